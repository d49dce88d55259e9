/*
 * Builds the dialog that extends one existing exam and hands the result to leave::prorrogaExame.
 * The constructor lays out the fields, then loads the exam, the clinics and the positions in one
 * guarded step and proposes a new date from the old one and the validity in days. What that step
 * finds in mudaCargo_ decides whether the position row is shown and, later, whether Salvar sends a
 * position. Salvar only gathers the fields; a refusal comes back through a callback that leaves
 * the dialog open.
 */
#include "leave/ocupacional/ufrmGestaoOcupacionalAlteraData.h"
#include "leave/ocupacional/combosOcupacional.h"

#include "core/ui/comando.h"
#include "core/access/semnivel.h"
#include "core/data/clientdataset.h"
#include "core/data/datasource.h"
#include "core/data/dialect.h"
#include "core/ui/dbgrid.h"
#include "core/ui/formkit.h"
#include "core/ui/messages.h"
#include "core/ui/registro.h"
#include "core/ui/seletordata.h"
#include "leave/gradeferias.h"
#include "leave/ocupacional/ocupacional.h"
#include "leave/ocupacional/udmOcupacional.h"
#include "leave/ocupacional/ufrmExames.h"
#include "core/ui/textolimitado.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSplitter>
#include <QTabWidget>
#include <QVBoxLayout>

namespace talvane {

using data::ClientDataSet;
using data::FieldType;

using leave::ocupacional::enche;
using leave::ocupacional::escolhe;

// ---- extension dialog -----------------------------------------------------------------------

TfrmGestaoOcupacionalAlteraData::TfrmGestaoOcupacionalAlteraData(Sessao& sessao, QWidget* owner, qint64 ExamID)
    : ui::TfrmBase(sessao, owner), ExamID_(ExamID) {
    setObjectName(QStringLiteral("frmGestaoOcupacionalAlteraData"));
    // No access levels of its own: the command that opens it decides who may use it.
    access::semNivelProprio(this);
    setWindowTitle(QStringLiteral("Atualização de Exame"));
    cdsClinicas_ = nullptr;
    cdsCargos_ = nullptr;

    lblExame = ui::rotulo(this, QString(), QStringLiteral("lblExame"));
    lblDataAntiga = ui::rotulo(this, QString(), QStringLiteral("lblDataAntiga"));
    edtNovaData = new QLineEdit(this);
    edtNovaData->setObjectName(QStringLiteral("edtNovaData"));
    // The slashes belong to the mask, so an untouched field still reads as "//" and not as an
    // empty string; Salvar's date parse turns that into an invalid QDate.
    edtNovaData->setInputMask(QStringLiteral("99/99/9999"));
    cbxClinica = new QComboBox(this);
    cbxClinica->setObjectName(QStringLiteral("cbxClinica"));
    edtCRM = new QLineEdit(this);
    edtCRM->setObjectName(QStringLiteral("edtCRM"));
    ui::limitaTexto(edtCRM, 15);
    edtNomeMedico = new QLineEdit(this);
    edtNomeMedico->setObjectName(QStringLiteral("edtNomeMedico"));
    ui::limitaTexto(edtNomeMedico, 100);
    lblCargo = new QLabel(QStringLiteral("Novo Cargo:"), this);
    cbxCargo = new QComboBox(this);
    cbxCargo->setObjectName(QStringLiteral("cbxCargo"));
    auto* f = new QFormLayout;
    f->addRow(QStringLiteral("Exame:"), lblExame);
    f->addRow(QStringLiteral("Data Antiga:"), lblDataAntiga);
    f->addRow(QStringLiteral("Nova Data:"), edtNovaData);
    f->addRow(QStringLiteral("Clínica:"), cbxClinica);
    f->addRow(QStringLiteral("CRM:"), edtCRM);
    f->addRow(QStringLiteral("Nome do Médico:"), edtNomeMedico);
    f->addRow(lblCargo, cbxCargo);
    btnSalvar = ui::botao(this, QStringLiteral("&Salvar e Fechar"), QStringLiteral("btnSalvar"));
    btnCancelar = ui::botao(this, QStringLiteral("&Cancelar"), QStringLiteral("btnCancelar"));
    auto* v = new QVBoxLayout(this);
    v->addLayout(f);
    v->addStretch(1);
    v->addLayout(ui::linhaBotoes({btnSalvar, btnCancelar}));

    ui::executa([&] {
        const leave::ocupacional::ExameAProrrogar q = leave::ocupacional::exameAProrrogar(sessao_, ExamID_);
        // With no exam found the combos stay empty and mudaCargo_ keeps its false, so the code
        // after this block lays out the dialog without the position row.
        if (!q.achado) return;
        enche(cbxClinica, leave::ocupacional::clinicas(sessao_), true);
        enche(cbxCargo, leave::ocupacional::cargos(sessao_), true);
        const QDate antiga = q.DataRealizado;
        lblExame->setText(q.Titulo);
        lblDataAntiga->setText(antiga.isValid() ? antiga.toString(QStringLiteral("dd/MM/yyyy")) : QStringLiteral("-"));
        // An invalid result leaves the field blank for the user to fill in.
        const QDate nova = leave::dataProrrogada(antiga, q.DiasValidade);
        edtNovaData->setText(nova.isValid() ? nova.toString(QStringLiteral("dd/MM/yyyy")) : QString());
        escolhe(cbxClinica, q.ClinicasID);
        edtCRM->setText(q.CRM);
        edtNomeMedico->setText(q.NomeMedico);
        mudaCargo_ = q.MudaCargo;
        const QVariant atual = q.CargoAtual;
        // A null position converts to 0, so null and non-positive identifiers both reach escolhe
        // as an empty QVariant instead of as an id to look up.
        escolhe(cbxCargo, atual.toInt() > 0 ? atual : QVariant());
    });
    // Must come after the load, which is where mudaCargo_ gets its value.
    lblCargo->setVisible(mudaCargo_);
    cbxCargo->setVisible(mudaCargo_);
    resize(420, mudaCargo_ ? 320 : 290);
    if (!mudaCargo_) setFixedHeight(290);

    ui::aoClicar(btnSalvar, access::Tag::Nenhuma, [this] { Salvar(); });
    access::escreve(btnSalvar);
    ui::fechaAoClicar(btnCancelar, this);
}

bool TfrmGestaoOcupacionalAlteraData::Salvar() {
    leave::Prorrogacao p;
    p.ExamID = ExamID_;
    // An incomplete or impossible date, such as 31/02/2024, becomes an invalid QDate and is passed
    // on as such; nothing is checked here.
    p.NovaData = QDate::fromString(edtNovaData->text(), QStringLiteral("dd/MM/yyyy"));
    p.ClinicasID = cbxClinica->currentData();
    p.CRM = edtCRM->text();
    p.NomeMedico = edtNomeMedico->text();
    // The hidden combo still holds the employee's current position, so it is read only when the
    // exam type changes the position; otherwise a null goes out.
    p.TituloID = mudaCargo_ ? cbxCargo->currentData() : QVariant();
    const data::AoRecusar aoRecusar = [this](const data::Recusa& r) {
        mostraRecusaOcupacional(r);
        // Only a refusal about DataRealizado returns the focus to the date; a refusal on another
        // field, or on none, goes to the CRM.
        if (r.campo == QStringLiteral("DataRealizado")) edtNovaData->setFocus();
        else edtCRM->setFocus();
    };
    // When executa reports failure the dialog stays open with what was typed; accept runs only
    // after the extension went through.
    if (!ui::executa([&] { leave::prorrogaExame(sessao_, p, aoRecusar); })) return false;
    accept();
    return true;
}

} // namespace talvane
