#include "profiles/ocupacao/ufrmSelecionarDepSetor.h"
#include "core/access/sessaobanco.h"

#include "core/data/clientdataset.h"
#include "core/data/datasource.h"
#include "core/data/field.h"
#include "core/data/relogio.h"
#include "core/ui/dbgrid.h"
#include "profiles/pecasJanela.h"
#include "core/ui/formkit.h"
#include "core/ui/messages.h"
#include "core/ui/seletordata.h"
#include "profiles/ocupacao/udmSelecionarDepSetor.h"

#include <QSet>
#include <QVBoxLayout>

namespace talvane {

using namespace talvane::data;

// ---- TfrmSelecionarDepSetor ----------------------------------------------------------------------

std::function<void(QWidget*, Sessao&)> TfrmSelecionarDepSetor::abreCadastroEquipe;

TfrmSelecionarDepSetor::TfrmSelecionarDepSetor(Sessao& sessao, QWidget* owner, const QString& Cargo, int TituloID)
    : ui::TfrmBase(sessao, owner) {
    setObjectName(QStringLiteral("frmSelecionarDepSetor"));
    setWindowTitle(QStringLiteral("Seleção do departamento/setor"));
    resize(520, 460);

    dm_ = new profiles::TdmSelecionarDepSetor(sessao_, TituloID, this);
    cdsEquipe = dm_->cdsEquipe;

    auto* l = new QVBoxLayout(this);
    lblCargo = ui::rotulo(this, Cargo, QStringLiteral("lblCargo"));
    QFont f = lblCargo->font();
    f.setBold(true);
    lblCargo->setFont(f);
    l->addWidget(lblCargo);
    l->addWidget(ui::rotulo(this, QStringLiteral("Selecione os departamentos:")));
    dbgEquipe = profiles::gradeLeitura(this, QStringLiteral("dbgEquipe"), cdsEquipe,
                             {{QStringLiteral("icalcSelecionado"), QStringLiteral(" "), 30},
                              {QStringLiteral("Nome"), QStringLiteral("Departamento / Setor")}});
    l->addWidget(dbgEquipe, 1);
    btnAdicionarEquipe = ui::botao(this, QStringLiteral("Adicionar equipe"), QStringLiteral("btnAdicionarEquipe"));
    btnConfirmar = ui::botao(this, QStringLiteral("&Confirmar"), QStringLiteral("btnConfirmar"));
    btnFechar = ui::botao(this, QStringLiteral("&Fechar"), QStringLiteral("btnFechar"));
    l->addLayout(ui::linhaBotoes({btnAdicionarEquipe}, {btnConfirmar, btnFechar}));
    btnAdicionarEquipe->setEnabled(bool(abreCadastroEquipe));

    ui::aoClicarItem(dbgEquipe, access::Tag::Nenhuma, [this](const QModelIndex&) {
        ui::executa([this] { dm_->alterna(); });
    });
    ui::aoClicar(btnAdicionarEquipe, access::Tag::Nenhuma, [this] {
        ui::executa([this] {
            if (!abreCadastroEquipe) return;
            abreCadastroEquipe(this, sessao_);
            carrega();
        });
    });
    ui::aoClicar(btnConfirmar, access::Tag::Inclui, [this] {
        if (ui::executa([this] { confirma(); }, ui::Ampulheta::Sim)) accept();
    });
    ui::fechaAoClicar(btnFechar, this);
    ui::executa([this] { carrega(); });
}

TfrmSelecionarDepSetor::~TfrmSelecionarDepSetor() = default;

void TfrmSelecionarDepSetor::carrega() { dm_->carrega(); }

int TfrmSelecionarDepSetor::confirma() { return dm_->confirma(); }

} // namespace talvane
