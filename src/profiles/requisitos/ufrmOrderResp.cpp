/*
 * Shows the responsibilities of one link in a display-only grid and lets the user change their
 * order with two arrow buttons. The data module holds the rows and does the work: the arrows call
 * its sobe and desce, and the save button calls salva. The constructor builds and wires the
 * widgets first and opens the data last, because only then is it known whether there are rows to
 * order.
 */
#include "profiles/requisitos/ufrmOrderResp.h"

#include "core/access/controle.h"
#include "core/data/clientdataset.h"
#include "core/data/datasource.h"
#include "core/ui/dbgrid.h"
#include "core/ui/formkit.h"
#include "profiles/requisitos/udmOrderResp.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace talvane {

using namespace talvane::data;
using profiles::TdmOrderResp;

TfrmOrderResp::TfrmOrderResp(Sessao& sessao, QWidget* owner, int TituloAreaAtividadeID) : ui::TfrmBase(sessao, owner) {
    setObjectName(QStringLiteral("frmOrderResp"));
    setWindowTitle(QStringLiteral("Organizar prioridades das responsábilidades"));
    resize(720, 480);

    dmOrderResp = new TdmOrderResp(sessao, TituloAreaAtividadeID, this);
    dtsOrdem = new DataSource(dmOrderResp->cdsOrdem, this);
    dtsOrdem->setAutoEdit(false);

    dbgResponsabilidades = new ui::DBGrid(this);
    dbgResponsabilidades->setObjectName(QStringLiteral("dbgResponsabilidades"));
    dbgResponsabilidades->setDataSource(dtsOrdem);
    dbgResponsabilidades->setReadOnly(true);
    dbgResponsabilidades->setDeleteKeyEnabled(false);
    // The row order is what the user edits here, so a click on the column title must not sort the
    // grid and hide the current priorities.
    dbgResponsabilidades->setSortOnTitleClick(false);
    dbgResponsabilidades->setColumns({{QStringLiteral("Atividade"), QStringLiteral("Responsabilidades")}});
    dbgResponsabilidades->horizontalHeader()->setStretchLastSection(true);

    lblNenhuma = ui::rotulo(this, QStringLiteral("Nenhuma responsabilidade encontrada."), QStringLiteral("lblNenhuma"));
    lblNenhuma->setAlignment(Qt::AlignCenter);
    lblNenhuma->hide();

    btnSubir = ui::botao(this, QStringLiteral("Subir"), QStringLiteral("btnSubir"));
    btnSubir->setIcon(style()->standardIcon(QStyle::SP_ArrowUp));
    btnSubir->setToolTip(QStringLiteral("Aumentar a prioridade da responsabilidade selecionada"));
    btnDescer = ui::botao(this, QStringLiteral("Descer"), QStringLiteral("btnDescer"));
    btnDescer->setIcon(style()->standardIcon(QStyle::SP_ArrowDown));
    btnDescer->setToolTip(QStringLiteral("Diminuir a prioridade da responsabilidade selecionada"));
    btnSalvar = ui::botao(this, QStringLiteral("&Salvar"), QStringLiteral("btnSalvar"));
    btnCancelar = ui::botao(this, QStringLiteral("&Cancelar"), QStringLiteral("btnCancelar"));
    // Qt makes push buttons in a dialog auto-default, so Enter could press one of them while the
    // user is in the grid.
    for (QPushButton* b : {btnSubir, btnDescer, btnSalvar, btnCancelar}) b->setAutoDefault(false);

    auto* meio = new QHBoxLayout;
    meio->addWidget(dbgResponsabilidades, 1);
    auto* setas = new QVBoxLayout;
    setas->addStretch();
    setas->addWidget(btnSubir);
    setas->addWidget(btnDescer);
    setas->addStretch();
    meio->addLayout(setas);
    auto* root = new QVBoxLayout(this);
    root->addLayout(meio, 1);
    root->addWidget(lblNenhuma);
    root->addLayout(ui::linhaBotoes({btnSalvar, btnCancelar}));

    ui::aoClicar(btnSubir, access::Tag::Nenhuma, [this] { dmOrderResp->sobe(); });
    ui::aoClicar(btnDescer, access::Tag::Nenhuma, [this] { dmOrderResp->desce(); });
    ui::fechaAoClicar(btnCancelar, this);
    // The write permission is checked before anything else. The window closes only when executa
    // returns true; after a failed save it stays open and the user can try again or cancel.
    ui::aoClicar(btnSalvar, access::Tag::Salva, [this] {
        if (!access::podeEscrever(this)) return;
        if (ui::executa([this] { dmOrderResp->salva(); }, ui::Ampulheta::Sim)) accept();
    });

    // Errors reach the caller, which shows them ("Aviso") and does not show the window.
    dmOrderResp->abre();
    // With no rows the label appears, the save button is hidden and both arrows are disabled,
    // which leaves cancelling as the way out.
    const bool vazio = dmOrderResp->vazio();
    lblNenhuma->setVisible(vazio);
    btnSalvar->setVisible(!vazio);
    btnSubir->setEnabled(!vazio);
    btnDescer->setEnabled(!vazio);
}

// The data source is a child of the window and is deleted only later, by the QObject base, so its
// signals to the window are cut before the window's own part is gone.
TfrmOrderResp::~TfrmOrderResp() { dtsOrdem->disconnect(this); }

} // namespace talvane
