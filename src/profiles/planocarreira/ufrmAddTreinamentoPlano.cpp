/*
 * Shows a list of trainings with a tick column and adds the ticked ones to a career-plan level.
 * The window holds no tick state of its own: dm_ loads the rows, toggles and reports the ticks and
 * writes the links, while the form handles clicks, the total and the messages. carrega() runs on
 * opening and again after the training register closes, so list and total are refreshed together.
 */
#include "profiles/planocarreira/ufrmAddTreinamentoPlano.h"

#include "core/data/clientdataset.h"
#include "core/data/datasource.h"
#include "core/data/field.h"
#include "core/ui/dbgrid.h"
#include "core/ui/formkit.h"
#include "core/ui/messages.h"
#include "core/ui/registro.h"
#include "profiles/planocarreira/udmAddTreinamentoPlano.h"

#include <QHeaderView>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace talvane {

using namespace talvane::data;

TfrmAddTreinamentoPlano::TfrmAddTreinamentoPlano(Sessao& sessao, QWidget* owner, int TituloPlanoCarreiraID)
    : ui::TfrmBase(sessao, owner) {
    setObjectName(QStringLiteral("frmAddTreinamentoPlano"));
    setWindowTitle(QStringLiteral("Adicionar Treinamento"));
    resize(620, 460);

    // The module comes first because cdsTreinamento is borrowed from it and the data source below
    // is built on that dataset.
    dm_ = new profiles::TdmAddTreinamentoPlano(sessao_, TituloPlanoCarreiraID, this);
    cdsTreinamento = dm_->cdsTreinamento;
    dtsTreinamento = new DataSource(cdsTreinamento, this);

    auto* lblSelecione = ui::rotulo(this, QStringLiteral("Selecione os treinamentos:"), QStringLiteral("lblSelecione"));
    dbgTreinamento = new ui::DBGrid(this);
    dbgTreinamento->setObjectName(QStringLiteral("dbgTreinamento"));
    dbgTreinamento->setDataSource(dtsTreinamento);
    // Read-only also covers the tick column, so a tick changes through the click handler below and
    // not by editing the cell.
    dbgTreinamento->setReadOnly(true);
    dbgTreinamento->setDeleteKeyEnabled(false);
    dbgTreinamento->setSortOnTitleClick(false);
    dbgTreinamento->setColumns({{QStringLiteral("icalcSelecionado"), QStringLiteral(" "), 30},
                                {QStringLiteral("Codigo"), QStringLiteral("Código"), 110},
                                {QStringLiteral("Titulo"), QStringLiteral("Título")}});
    dbgTreinamento->horizontalHeader()->setStretchLastSection(true);
    lblTotal = ui::rotulo(this, QString(), QStringLiteral("lblTotal"));
    btnGerenciar = ui::botao(this, QStringLiteral("Gerenciar Treinamentos"), QStringLiteral("btnGerenciar"));
    btnConfirmar = ui::botao(this, QStringLiteral("C&onfirmar"), QStringLiteral("btnConfirmar"));
    btnCancelar = ui::botao(this, QStringLiteral("&Cancelar"), QStringLiteral("btnCancelar"));
    for (QPushButton* b : {btnGerenciar, btnConfirmar, btnCancelar}) b->setAutoDefault(false);

    auto* root = new QVBoxLayout(this);
    root->addWidget(lblSelecione);
    root->addWidget(dbgTreinamento, 1);
    root->addWidget(lblTotal);
    root->addLayout(ui::linhaBotoes({btnGerenciar}, {btnConfirmar, btnCancelar}));

    ui::aoClicarItem(dbgTreinamento, access::Tag::Nenhuma, [this](const QModelIndex& i) {
        // The index serves only to ignore clicks outside a row. alterna() receives no row, so it
        // relies on the module's current record being the clicked one.
        if (i.isValid()) alterna();
    });
    ui::aoClicar(btnGerenciar, access::Tag::Nenhuma, [this] { gerenciar(); });
    ui::aoClicar(btnConfirmar, access::Tag::Inclui, [this] { confirmar(); });
    ui::fechaAoClicar(btnCancelar, this);

    ui::executa([this] { carrega(); });
}

TfrmAddTreinamentoPlano::~TfrmAddTreinamentoPlano() = default;

void TfrmAddTreinamentoPlano::carrega() {
    dm_->carrega();
    // The count is read after the load, otherwise it would show the previous list's total.
    lblTotal->setText(QStringLiteral("Total de treinamentos: %1").arg(cdsTreinamento->recordCount()));
}

void TfrmAddTreinamentoPlano::alterna() { dm_->alterna(); }

QList<int> TfrmAddTreinamentoPlano::marcados() const { return dm_->marcados(); }

// The training register is the window of its own command, opened through the
// registry with that command's rights.
void TfrmAddTreinamentoPlano::gerenciar() {
    // The QPointer turns null if the window is destroyed during its modal loop, which makes the
    // delete below harmless in that case.
    QPointer<QWidget> p = ui::criaJanelaComando(QStringLiteral("actTreinamento"), this, sessao_);
    // With no window created, nothing can have changed, so the list is not read again.
    if (!p) return;
    if (auto* dlg = qobject_cast<QDialog*>(p.data())) ui::execModal(dlg);
    delete p.data();
    carrega();
}

bool TfrmAddTreinamentoPlano::confirmar() {
    // This list serves only the empty check; adicionaMarcados() takes no argument and works from
    // the module's own ticks.
    const QList<int> lista = marcados();
    if (lista.isEmpty()) {
        ui::messages().show(QStringLiteral("Aviso"), QStringLiteral("Selecione ao menos um treinamento."), ui::Icon::Information);
        return false;
    }
    const bool ok = ui::executa([this] { dm_->adicionaMarcados(); }, ui::Ampulheta::Sim);
    // On failure the window stays open, so the user can try again or cancel.
    if (!ok) return false;
    ui::messages().show(QStringLiteral("Aviso"), QStringLiteral("Treinamento(s) adicionado(s) com sucesso."), ui::Icon::Information);
    accept();
    return true;
}

} // namespace talvane
