#include "leave/ferias/ufrmFeriasColetivas.h"
#include "leave/ferias/udmFeriasColetivas.h"

#include "core/ui/comando.h"
#include "core/data/clientdataset.h"
#include "core/data/dialect.h"
#include "core/format/brformat.h"
#include "core/ui/dbgrid.h"
#include "core/ui/formkit.h"
#include "core/ui/messages.h"
#include "leave/ferias/feriascoletivas.h"
#include "leave/gradeferias.h"
#include "leave/ferias/udmFerias.h"
#include "leave/ferias/ufrmFeriasColetivasAdd.h"
#include "core/ui/mudanca.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace talvane {

using data::ClientDataSet;

namespace {

QLineEdit* leitura(QWidget* pai, const QString& nome) {
    auto* e = new QLineEdit(pai);
    e->setObjectName(nome);
    e->setReadOnly(true);
    e->setMaximumWidth(120);
    return e;
}

const QString kErroExclusao = QStringLiteral("Ocorreu um erro ao excluír as férias coletivas, tente novamente.\n\nSe o erro "
                                             "continuar, entre em contato com o GrupoMORV.\n\n\n\nDetalhe Técnico: ");

} // namespace

TfrmFeriasColetivas::TfrmFeriasColetivas(Sessao& sessao, QWidget* AOwner)
    : ui::TfrmBase(sessao, AOwner), ferias_(moduloFerias(sessao, this)) {
    setObjectName(QStringLiteral("frmFeriasColetivas"));
    setWindowTitle(QStringLiteral("Gestão de Férias Coletivas"));
    resize(820, 560);

    dm_ = new TdmFeriasColetivas(sessao_, this);
    cdsFC = dm_->cdsFC;
    cdsFCColaborador = dm_->cdsFCColaborador;

    auto* raiz = new QVBoxLayout(this);
    pgcFerias = new QTabWidget(this);
    pgcFerias->setObjectName(QStringLiteral("pgcFerias"));
    raiz->addWidget(pgcFerias, 1);

    auto* tabLista = new QWidget(pgcFerias);
    tabLista->setObjectName(QStringLiteral("tabListagem"));
    auto* ll = new QVBoxLayout(tabLista);
    dbgFC = leave::gradeDe(tabLista, QStringLiteral("dbgFC"), cdsFC);
    dbgFC->setColumns({{QStringLiteral("DataInicio"), QStringLiteral("Data Início"), 110},
                       {QStringLiteral("DataFim"), QStringLiteral("Data Fim"), 110},
                       {QStringLiteral("DiasFeriasColetivas"), QStringLiteral("Qtd. Dias de Férias Coletivas"), 200},
                       {QStringLiteral("QtdColaborador"), QStringLiteral("Qtd. Colaboradores Envolvidos"), 200}});
    ll->addWidget(dbgFC);
    pgcFerias->addTab(tabLista, QStringLiteral("Listagem de Férias Coletivas"));

    auto* tabGestao = new QWidget(pgcFerias);
    tabGestao->setObjectName(QStringLiteral("tabGestao"));
    auto* lg = new QVBoxLayout(tabGestao);
    auto* fg = new QFormLayout;
    edtInicio = leitura(tabGestao, QStringLiteral("edtInicio"));
    edtTermino = leitura(tabGestao, QStringLiteral("edtTermino"));
    edtRetorno = leitura(tabGestao, QStringLiteral("edtRetorno"));
    edtDias = leitura(tabGestao, QStringLiteral("edtDias"));
    fg->addRow(QStringLiteral("Data de Início do Gozo:"), edtInicio);
    fg->addRow(QStringLiteral("Data Término do Gozo:"), edtTermino);
    fg->addRow(QStringLiteral("Retorno ao Trabalho:"), edtRetorno);
    fg->addRow(QStringLiteral("Número de Dias"), edtDias);
    mObs = new QPlainTextEdit(tabGestao);
    mObs->setObjectName(QStringLiteral("mObs"));
    mObs->setMaximumHeight(70);
    fg->addRow(QStringLiteral("Observação:"), mObs);
    lg->addLayout(fg);
    lg->addWidget(new QLabel(QStringLiteral("Listagem de Colaboradores Inclusos na Férias Coletivas:"), tabGestao));
    dbgColaborador = leave::gradeDe(tabGestao, QStringLiteral("dbgColaborador"), cdsFCColaborador);
    dbgColaborador->setColumns({{QStringLiteral("Nome"), QStringLiteral("Nome"), 400}});
    lg->addWidget(dbgColaborador, 1);
    btnRemoverColaborador = ui::botao(tabGestao, QStringLiteral("&Remover Colaborador da Férias Coletiva"),
                                      QStringLiteral("btnRemoverColaborador"));
    lg->addLayout(ui::linhaBotoes({btnRemoverColaborador}));
    pgcFerias->addTab(tabGestao, QStringLiteral("Gestão de Férias Coletivas"));

    btnAdicionar = ui::botao(this, QStringLiteral("Adicionar Férias Coletivas"), QStringLiteral("btnAdicionar"));
    btnExcluir = ui::botao(this, QStringLiteral("&Excluir"), QStringLiteral("btnExcluir"));
    btnFechar = ui::botao(this, QStringLiteral("&Fechar"), QStringLiteral("btnFechar"));
    raiz->addLayout(ui::linhaBotoes({btnAdicionar, btnExcluir}, {btnFechar}));

    ui::aoMudarAba(pgcFerias, [this](int i) {
        if (i == 1 && !emGestao_ && !AbreGestao()) pgcFerias->setCurrentIndex(0);
    });
    ui::aoClicar(btnAdicionar, access::Tag::Inclui, [this] { Adicionar(); });
    ui::aoClicar(btnExcluir, access::Tag::ExcluiImportaExporta, [this] { Excluir(); });
    ui::aoClicar(btnRemoverColaborador, access::Tag::ExcluiImportaExporta, [this] { RemoverColaborador(); });
    ui::aoClicar(btnFechar, access::Tag::Nenhuma, [this] { accept(); });
}

void TfrmFeriasColetivas::showEvent(QShowEvent* e) {
    ui::TfrmBase::showEvent(e);
    if (cdsFC->active()) return;
    pgcFerias->setCurrentIndex(0);
    ui::executa([this] { cdsFC->open(); });
}

bool TfrmFeriasColetivas::AbreGestao() {
    if (!cdsFC->active() || cdsFC->isEmpty()) return false;
    return ui::executa([this] {
        dm_->abreColaboradores(cdsFC->fieldByName(QStringLiteral("ColaboradorFeriasColetivaID")).asInteger());
        mostraDetalhes();
        emGestao_ = true;
        pgcFerias->setCurrentIndex(1);
        emGestao_ = false;
    });
}

void TfrmFeriasColetivas::mostraDetalhes() {
    edtInicio->setText(fmt::date(cdsFC->fieldByName(QStringLiteral("DataInicio")).asDate()));
    edtTermino->setText(fmt::date(cdsFC->fieldByName(QStringLiteral("DataFim")).asDate()));
    edtRetorno->setText(fmt::date(cdsFC->fieldByName(QStringLiteral("DataRetorno")).asDate()));
    edtDias->setText(cdsFC->fieldByName(QStringLiteral("DiasFeriasColetivas")).asString());
    mObs->setPlainText(cdsFC->fieldByName(QStringLiteral("Obs")).asString());
}

void TfrmFeriasColetivas::recarrega(bool gerarPeriodos) {
    pgcFerias->setCurrentIndex(0);
    // A restored counting start gets its periods back at once; a failure is
    // said here, after the message of what did succeed.
    if (gerarPeriodos) {
        ferias_.geraFerias();
        if (!ferias_.ultimoErroGeraFerias().isEmpty())
            ui::showError(QStringLiteral("Os períodos de férias dos colaboradores não puderam ser gerados de novo; o painel "
                                         "tenta gerá-los na próxima atualização.\n\n") +
                          ferias_.ultimoErroGeraFerias());
    } else {
        ferias_.refreshFerias();
    }
    dm_->reabre();
}

void TfrmFeriasColetivas::Adicionar() {
    ui::executa([this] {
        QPointer<TfrmFeriasColetivasAdd> add = new TfrmFeriasColetivasAdd(sessao_, this);
        ui::execModal(add.data());
        delete add.data();
        recarrega(false);
    });
}

bool TfrmFeriasColetivas::Excluir() {
    if (!cdsFC->active() || cdsFC->isEmpty()) {
        ui::messages().show(QStringLiteral("Atenção"), QStringLiteral("Necessário selecionar uma férias coletivas."),
                            ui::Icon::Information);
        return false;
    }
    if (!ui::confirm(QStringLiteral("Tem certeza que deseja excluír a férias coletiva selecionada?\n\nAo excluír a férias "
                                    "coletiva do colaborador irá excluír todo o registro de férias relacionado.\n\n\n"
                                    "Confirma realmente a exclusão?")))
        return false;
    if (!ui::executaComAviso(kErroExclusao, [this] {
            leave::removeFeriasColetivas(sessao_, cdsFC->fieldByName(QStringLiteral("ColaboradorFeriasColetivaID")).asInteger());
        }))
        return false;
    ui::messages().show(QStringLiteral("Atenção"), QStringLiteral("Férias coletivas excluída com sucesso."), ui::Icon::Information);
    ui::executa([this] { recarrega(true); });
    return true;
}

bool TfrmFeriasColetivas::RemoverColaborador() {
    if (!cdsFCColaborador->active() || cdsFCColaborador->isEmpty()) {
        ui::messages().show(QStringLiteral("Atenção"), QStringLiteral("Necessário selecionar uma Colaborador."),
                            ui::Icon::Information);
        return false;
    }
    const QString nome = cdsFCColaborador->fieldByName(QStringLiteral("Nome")).asString();
    if (!ui::confirm(QStringLiteral("Tem certeza que deseja remover o colaborador ") + nome +
                     QStringLiteral(" das férias coletiva selecionada?\n\nAo excluír o colaborador, ele perderá todo o "
                                    "histórico referente a está férias coletiva.\n\n\nEsse processo é irreversível. "
                                    "Confirma realmente a exclusão?")))
        return false;
    if (!ui::executaComAviso(kErroExclusao, [this] {
            leave::removeFeriasColetivas(sessao_, cdsFC->fieldByName(QStringLiteral("ColaboradorFeriasColetivaID")).asInteger(),
                                         cdsFCColaborador->fieldByName(QStringLiteral("ColaboradorID")).asInteger());
        }))
        return false;
    ui::messages().show(QStringLiteral("Atenção"), QStringLiteral("Colaborador removeido com sucesso."), ui::Icon::Information);
    ui::executa([this] { recarrega(true); });
    return true;
}

} // namespace talvane
