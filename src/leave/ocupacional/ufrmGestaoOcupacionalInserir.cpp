/*
 * Builds the dialog that records a new exam for one employee through leave::insereExame. Each
 * entry of the exam combo carries both its id and a flag telling whether that type changes the
 * employee's position; mostraCargo uses the flag to show or hide the position row, and Salvar uses
 * the id. The TdmOcupacional module can switch the same row through a callback that lives as long
 * as the dialog. Salvar sends the position only while its row is shown, and closes the dialog once
 * the insert has succeeded.
 */
#include "leave/ocupacional/ufrmGestaoOcupacionalInserir.h"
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
#include "core/ui/mudanca.h"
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

// ---- insert dialog --------------------------------------------------------------------------

TfrmGestaoOcupacionalInserir::TfrmGestaoOcupacionalInserir(Sessao& sessao, QWidget* owner, int ColaboradorID)
    : ui::TfrmBase(sessao, owner), ColaboradorID_(ColaboradorID) {
    setObjectName(QStringLiteral("frmGestaoOcupacionalInserir"));
    // No access levels of its own: the command that opens it decides who may use it.
    access::semNivelProprio(this);
    setWindowTitle(QStringLiteral("Inserir Exame"));

    cbxExame = new QComboBox(this);
    cbxExame->setObjectName(QStringLiteral("cbxExame"));
    dtpRealizado = new ui::SeletorData(QDate::currentDate(), this);
    dtpRealizado->setObjectName(QStringLiteral("dtpRealizado"));
    dtpRealizado->setCalendarPopup(true);
    dtpRealizado->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    edtCRM = new QLineEdit(this);
    edtCRM->setObjectName(QStringLiteral("edtCRM"));
    ui::limitaTexto(edtCRM, 15);
    edtNomeMedico = new QLineEdit(this);
    edtNomeMedico->setObjectName(QStringLiteral("edtNomeMedico"));
    ui::limitaTexto(edtNomeMedico, 100);
    cbxClinica = new QComboBox(this);
    cbxClinica->setObjectName(QStringLiteral("cbxClinica"));
    cbxCargo = new QComboBox(this);
    cbxCargo->setObjectName(QStringLiteral("cbxCargo"));
    lblCargo = new QLabel(QStringLiteral("Cargo:"), this);
    auto* f = new QFormLayout;
    f->addRow(QStringLiteral("Exame:"), cbxExame);
    f->addRow(QStringLiteral("Data que foi Realizado:"), dtpRealizado);
    f->addRow(QStringLiteral("CRM:"), edtCRM);
    f->addRow(QStringLiteral("Nome do Médico:"), edtNomeMedico);
    f->addRow(QStringLiteral("Clínica:"), cbxClinica);
    f->addRow(lblCargo, cbxCargo);
    btnSalvar = ui::botao(this, QStringLiteral("&Salvar e sair"), QStringLiteral("btnSalvar"));
    btnCancelar = ui::botao(this, QStringLiteral("&Cancelar"), QStringLiteral("btnCancelar"));
    auto* v = new QVBoxLayout(this);
    v->addLayout(f);
    v->addLayout(ui::linhaBotoes({btnSalvar, btnCancelar}));

    ui::executa([&] {
        // The periodic type is made with its admission, never chosen here.
        cbxExame->clear();
        // The two values are stored by position: index 0 is the id Salvar reads, index 1 the flag
        // mostraCargo reads. Changing the order here means changing both readers.
        for (const leave::ocupacional::Opcao& o : leave::ocupacional::tiposSemPeriodico(sessao_))
            cbxExame->addItem(o.texto, QVariantList{o.id, o.mudaCargo});
        enche(cbxClinica, leave::ocupacional::clinicas(sessao_), true);
        enche(cbxCargo, leave::ocupacional::cargos(sessao_), true);
        const QVariant atual = leave::ocupacional::cargoDoColaborador(sessao_, ColaboradorID_);
        // A null or non-positive position is turned into an empty QVariant before the selection,
        // since toInt gives 0 for null.
        escolhe(cbxCargo, atual.toInt() > 0 ? atual : QVariant());
    });
    // The callback captures this dialog while being stored in a module that can outlive it, so the
    // destructor has to clear it. The module may be absent, in which case the row follows the
    // combo alone.
    if (TdmOcupacional* ocupacional = sessao_.modulos.modulo<TdmOcupacional>()) ocupacional->aoMudarExame = [this](bool muda) {
        lblCargo->setVisible(muda);
        cbxCargo->setVisible(muda);
    };
    // Connected after the combo is filled, so filling it does not run mostraCargo; the call at the
    // end of the constructor sets the row for the entry selected first.
    ui::aoMudarIndice(cbxExame, [this] { mostraCargo(); });
    ui::aoClicar(btnSalvar, access::Tag::Nenhuma, [this] { Salvar(); });
    access::escreve(btnSalvar);
    ui::aoClicar(btnCancelar, access::Tag::Nenhuma, [this] {
        if (ui::confirm(QStringLiteral("Tem certez que deseja cancelar?"))) {
            salvo_ = true;
            QDialog::reject();
        }
    });
    mostraCargo();
    cdsCargos_ = nullptr;
}

TfrmGestaoOcupacionalInserir::~TfrmGestaoOcupacionalInserir() {
    // Without this the module would keep a function pointing at a destroyed dialog and its
    // widgets. The module is looked up again because no pointer to it is kept.
    if (TdmOcupacional* ocupacional = sessao_.modulos.modulo<TdmOcupacional>()) ocupacional->aoMudarExame = nullptr;
}

void TfrmGestaoOcupacionalInserir::mostraCargo() {
    const QVariantList d = cbxExame->currentData().toList();
    // With nothing selected currentData is invalid and converts to an empty list, so the size test
    // both prevents reading d[1] and hides the row.
    const bool muda = d.size() > 1 && d[1].toBool();
    lblCargo->setVisible(muda);
    cbxCargo->setVisible(muda);
}

// Calls QDialog directly, so a reject defined in TfrmBase would not run for this dialog.
void TfrmGestaoOcupacionalInserir::reject() { QDialog::reject(); }

bool TfrmGestaoOcupacionalInserir::Salvar() {
    const QVariantList d = cbxExame->currentData().toList();
    // An empty list means no exam is selected, for instance when the company has no type to offer;
    // d[0] below relies on this test.
    if (d.isEmpty()) {
        ui::showInfo(QStringLiteral("Selecione o exame."), QStringLiteral("Atenção"));
        cbxExame->setFocus();
        return false;
    }
    leave::NovoExame e;
    e.ColaboradorID = ColaboradorID_;
    e.MedicinaOcupacionalID = d[0].toInt();
    e.DataRealizado = dtpRealizado->date();
    e.ClinicasID = cbxClinica->currentData();
    e.CRM = edtCRM->text();
    e.NomeMedico = edtNomeMedico->text();
    // The combo keeps its selection while hidden, so visibility decides whether a position is
    // sent. isVisibleTo(this) asks about the combo's own state within the dialog, which holds even
    // if the dialog itself is not on screen, and it covers both mostraCargo and the module's
    // callback.
    e.TituloID = cbxCargo->isVisibleTo(this) ? cbxCargo->currentData() : QVariant();
    leave::ExameInserido r;
    if (!ui::executa([&] { r = leave::insereExame(sessao_, sessao_.EmpresaID, e); })) return false;
    // The admission exam is already stored at this point, so the missing periodic type is reported
    // as information and the dialog still closes; staying open would invite a second insert of the
    // same admission.
    if (r.faltaPeriodico)
        ui::showInfo(QStringLiteral("O exame admissional foi salvo, mas a empresa não tem o exame \"%1\": "
                                    "o exame periódico não foi criado.\n\nCadastre-o em Exames e insira-o depois.")
                         .arg(kExamePeriodico),
                     QStringLiteral("Atenção"));
    salvo_ = true;
    accept();
    return true;
}

} // namespace talvane
