#include "profiles/perfilideal/ufrmPerfilIdealFuncao.h"
#include "core/access/sessaobanco.h"

#include "core/access/controle.h"
#include "core/access/sessao.h"
#include "core/data/clientdataset.h"
#include "core/data/datasource.h"
#include "core/ui/dbcontrols.h"
#include "core/ui/dbgrid.h"
#include "core/ui/formkit.h"
#include "core/ui/messages.h"
#include "profiles/perfilideal/udmPerfilIdealFuncao.h"
#include "profiles/perfilideal/ufrmPerfilIdealFuncaoDetalheCliente.h"
#include "core/ui/mudanca.h"

#include <QAction>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QVBoxLayout>
#include <memory>

namespace talvane {

TfrmPerfilIdealFuncao::TfrmPerfilIdealFuncao(Sessao& sessao, QWidget* parent)
    : ui::TfrmBase(sessao, parent), dmPerfilIdealFuncao(new TdmPerfilIdealFuncao(sessao, this)) {
    setObjectName(QStringLiteral("frmPerfilIdealFuncao"));
    setWindowTitle(QStringLiteral("Mapeamento do Pefil Ideal da Função"));
    resize(760, 520);

    dtsPerfil = new data::DataSource(dmPerfilIdealFuncao->cdsAreaAtividadePerfilIdeal, this);
    dtsPerfil->setObjectName(QStringLiteral("dtsAreaAtividadePerfilIdeal"));
    dtsPerfil->setAutoEdit(false);

    actConfirmar = ui::makeAction(this, QStringLiteral("actConfirmar"), QStringLiteral("Confirmar Mapeamento Selecionado"),
                                  QStringLiteral("Confirmar Mapeamento Selecionado"), access::Tag::Salva);
    actVisualizar = ui::makeAction(this, QStringLiteral("actVisualizar"),
                                   QStringLiteral("Vizualizar Mapeamento Selecionado"),
                                   QStringLiteral("Vizualizar Mapeamento Selecionado"), access::Tag::Nenhuma);
    ui::aoAcionar(actConfirmar, [this] { Confirmar(); });
    ui::aoAcionar(actVisualizar, [this] { Visualizar(); });

    cmbStatus = new QComboBox(this);
    cmbStatus->setObjectName(QStringLiteral("cmbStatus"));
    cmbStatus->addItems({QStringLiteral("Abertos"), QStringLiteral("Aprovados"), QStringLiteral("Reprovados")});
    auto* linhaStatus = new QHBoxLayout;
    linhaStatus->addWidget(ui::rotulo(this, QStringLiteral("Selecionar por:")));
    linhaStatus->addWidget(cmbStatus);
    linhaStatus->addStretch(1);

    dbgPerfil = new ui::DBGrid(this);
    dbgPerfil->setObjectName(QStringLiteral("dbgPerfil"));
    dbgPerfil->setReadOnly(true);
    dbgPerfil->setDeleteKeyEnabled(false);
    dbgPerfil->setDataSource(dtsPerfil);
    dbgPerfil->setColumns({{QStringLiteral("Familia"), QStringLiteral("Família"), 300},
                           {QStringLiteral("Area"), QStringLiteral("Função/Cargo"), 400}});

    dbmObservacao = ui::campoMemo(this, QStringLiteral("dbmObservacao"), dtsPerfil, QStringLiteral("ObsParaCliente"), 110);
    dbmObservacao->setReadOnly(true);

    auto* v = new QVBoxLayout(this);
    v->addLayout(linhaStatus);
    v->addWidget(dbgPerfil, 1);
    v->addWidget(ui::rotulo(this, QStringLiteral("Observação")));
    v->addWidget(dbmObservacao);
    v->addLayout(ui::linhaBotoes({ui::botao(this, actConfirmar, QStringLiteral("btnConfirmar")),
                                  ui::botao(this, actVisualizar, QStringLiteral("btnVisualizar"))}));

    ui::aoEscolherLista(cmbStatus, [this](int i) { selecionaStatus(i); });
    ui::aoDuploCliqueRegistro(dbgPerfil, access::Tag::Nenhuma, [this] {
        if (actVisualizar->isEnabled()) actVisualizar->trigger();
    });

    ui::executa([this] {
        const StatusPerfilIdeal s = dmPerfilIdealFuncao->abre();
        cmbStatus->setCurrentIndex(int(s));
        atualizaAcoes();
    });
}

// Closing releases the window: the list is closed and the central connection with it.
TfrmPerfilIdealFuncao::~TfrmPerfilIdealFuncao() {
    dmPerfilIdealFuncao->cdsAreaAtividadePerfilIdeal->close();
    fechaConexao(sessao_);
}

void TfrmPerfilIdealFuncao::selecionaStatus(int indice) {
    ui::executa([&] {
        dmPerfilIdealFuncao->filtra(StatusPerfilIdeal(indice));
        atualizaAcoes();
    });
}

void TfrmPerfilIdealFuncao::atualizaAcoes() {
    const bool linhas = dmPerfilIdealFuncao->quantos() > 0;
    const bool abertos = dmPerfilIdealFuncao->status() == StatusPerfilIdeal::Abertos;
    // What the user's level withholds stays off.
    actConfirmar->setEnabled(abertos && linhas && !access::retido(actConfirmar));
    actVisualizar->setEnabled(!abertos && linhas && !access::retido(actVisualizar));
    dbgPerfil->setVerticalScrollBarPolicy(dmPerfilIdealFuncao->quantos() > 1 ? Qt::ScrollBarAlwaysOn
                                                                              : Qt::ScrollBarAsNeeded);
}

void TfrmPerfilIdealFuncao::abreRevisao(bool somenteLeitura) {
    const int id = dmPerfilIdealFuncao->selecionado();
    if (id <= 0) return;
    ui::executa([&] {
        auto janela = std::make_unique<TfrmPerfilIdealFuncaoDetalheCliente>(sessao_, this, id, somenteLeitura);
        ui::execModal(janela.get());
        dmPerfilIdealFuncao->atualiza();
        atualizaAcoes();
    });
}

void TfrmPerfilIdealFuncao::Confirmar() { abreRevisao(false); }

void TfrmPerfilIdealFuncao::Visualizar() { abreRevisao(true); }

} // namespace talvane
