/*
 * Edits the company's exam types in a list tab and a detail tab over the base class's cdsPadrao.
 * Most detail fields are bound to the record, but the validity is a plain text box: mostraRegistro
 * fills it from the record and the data module reads its text back through a callback. For that
 * reason the dataset events call mostraRegistro after a move, save, cancel or delete, which also
 * locks the fields of standard types. An insert sets its own starting state instead.
 */
#include "leave/ocupacional/ufrmExames.h"
#include "leave/consultasCadastros.h"

#include "core/access/semnivel.h"
#include "core/data/clientdataset.h"
#include "core/data/connection.h"
#include "core/data/datasource.h"
#include "core/ui/dbgrid.h"
#include "core/ui/formkit.h"
#include "core/ui/exclusao.h"
#include "core/ui/messages.h"
#include "leave/ocupacional/cadastroeditavel.h"
#include "leave/ocupacional/ocupacional.h"
#include "leave/ocupacional/udmExames.h"
#include "leave/ocupacional/udmOcupacional.h"

#include <QAction>
#include <QCheckBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QVBoxLayout>

namespace talvane {

using data::ClientDataSet;
using data::FieldType;

void mostraRecusaOcupacional(const data::Recusa& r) {
    if (r.titulo == QStringLiteral("Aviso")) ui::showError(r.texto, r.titulo);
    else ui::showInfo(r.texto, r.titulo);
}

TfrmExames::TfrmExames(Sessao& sessao, QWidget* parent) : TfrmCadSimples(sessao, parent) {
    setObjectName(QStringLiteral("frmExames"));
    // No access levels of its own: the command that opens it decides who may use it.
    access::semNivelProprio(this);
    for (QAction* a : {dsNovo, dsSalvar, dsCancelar, dsExcluir}) ui::setTag(a, access::Tag::Nenhuma);
    access::escreve({dsNovo, dsSalvar, dsExcluir});
    setWindowTitle(QStringLiteral("Cadastro de Exames"));
    resize(640, 460);
    sSQLTotRegistro = leave::consultas::totalExames();
    dm_ = new TdmExames(sessao_, cdsPadrao, this);
    inicializa();

    pgcPadrao->setTabText(0, QStringLiteral("Listagem"));
    auto* lblLista = new QLabel(QStringLiteral("  Listagem de Exames"), tabLista);
    static_cast<QVBoxLayout*>(tabLista->layout())->insertWidget(0, lblLista);
    DBGrid1->setReadOnly(true);
    DBGrid1->setColumns({{QStringLiteral("Titulo"), QStringLiteral("Exame"), 360},
                         {QStringLiteral("calcDias"), QStringLiteral("Validade"), 120}});

    // edtTitulo does not exist yet at this point; the lambda reads the member when the edit action
    // runs.
    dsEditar = leave::acaoEditar({*this, cdsPadrao, dtsPadrao, pgcPadrao, tabLista, tabDetalhe, spdNovo},
                                 QStringLiteral("Editar Exame"), [this] { return edtTitulo; });
    dsNovo->setToolTip(QStringLiteral("Inserir Novo Exame"));

    // Detail.
    auto* v = new QVBoxLayout(tabDetalhe);
    auto* form = new QFormLayout;
    v->addLayout(form);
    ui::Formulario f(form, dtsPadrao);
    edtTitulo = f.texto(QStringLiteral("Titulo"), QStringLiteral("edtTitulo"), QStringLiteral("Titulo"));
    memObs = f.memo(QStringLiteral("Observação:"), QStringLiteral("memObs"), QStringLiteral("Obs"), 120);
    // Created by hand, without a data field, so the dataset neither fills nor restores it;
    // mostraRegistro has to do both.
    edtDiasValidade = new QLineEdit(tabDetalhe);
    edtDiasValidade->setObjectName(QStringLiteral("edtDiasValidade"));
    edtDiasValidade->setMaximumWidth(100);
    lblSemValidade = ui::rotulo(tabDetalhe, QStringLiteral("Exame sem período de validade"), QStringLiteral("lblSemValidade"));
    f.linha(QStringLiteral("Nº Dias de Validade:"), edtDiasValidade,
            {ui::rotulo(tabDetalhe, QStringLiteral("(Informe 0 para deixar sem validade)")), lblSemValidade});
    chkMudaCargo = f.check(QStringLiteral("Exame com mudança de Cargo"), QStringLiteral("chkMudaCargo"), QStringLiteral("MudaCargo"));
    lblExamePadrao = ui::rotulo(tabDetalhe, QStringLiteral("Impossível editar este exame padrão"), QStringLiteral("lblExamePadrao"));
    lblExamePadrao->setStyleSheet(QStringLiteral("color: red; font-weight: bold"));
    lblExamePadrao->hide();
    v->addWidget(lblExamePadrao);
    v->addStretch(1);

    // Kept in a member and given to the module. Only refusals on the validity or the title move
    // the focus; others just show their message.
    aoRecusar_ = [this](const data::Recusa& r) {
        mostraRecusaOcupacional(r);
        if (r.campo == QStringLiteral("DiasValidade")) edtDiasValidade->setFocus();
        else if (r.campo == QStringLiteral("Titulo")) edtTitulo->setFocus();
    };
    dm_->aoRecusar = aoRecusar_;
    // The module gets a function rather than a value, so it reads whatever the box holds at the
    // moment it asks.
    dm_->textoDiasValidade = [this] { return edtDiasValidade->text(); };

    // Typing the validity puts the record into edit and follows the label.
    connect(edtDiasValidade, &QLineEdit::textEdited, this, [this](const QString& t) {
        lblSemValidade->setVisible(t.trimmed() == QStringLiteral("0"));
        // textEdited is emitted for typing and not for setText, so filling the box in
        // mostraRegistro does not put the record into edit.
        if (cdsPadrao->active() && !cdsPadrao->isEditing()) ui::executa([this] { cdsPadrao->edit(); });
    });

    ui::executa([this] { AbreDataSetEmpresaLocal(); });
    pgcPadrao->setCurrentWidget(tabLista);
}

// The explicit mostraRegistro settles the unbound box and the labels after opening, also when the
// company has no exam types.
void TfrmExames::AbreDataSetEmpresaLocal() {
    dm_->abre();
    mostraRegistro();
}

// Brings the controls that are not bound to data in line with the current record. A validity of
// 365 shows "365" without the label, 0 shows "0" with the label, and a null shows an empty box
// without it. With no record the box is empty and nothing is locked. Whether a type is locked
// depends on its title alone.
void TfrmExames::mostraRegistro() {
    const bool vazio = !cdsPadrao->active() || cdsPadrao->isEmpty();
    const QString titulo = vazio ? QString() : cdsPadrao->fieldByName(QStringLiteral("Titulo")).asString();
    const bool travado = !vazio && leave::exameTravado(titulo);
    edtTitulo->setEnabled(!travado);
    edtDiasValidade->setEnabled(!travado);
    lblExamePadrao->setVisible(travado);
    const QVariant dias = vazio ? QVariant() : cdsPadrao->fieldByName(QStringLiteral("DiasValidade")).value();
    edtDiasValidade->setText(dias.isNull() ? QString() : QString::number(dias.toInt()));
    lblSemValidade->setVisible(!dias.isNull() && dias.toInt() == 0);
}

// Undoes what the previously shown record may have left: a locked type has both fields disabled
// and the red label visible. The box starts at "0", so a new type has no validity period until a
// number is typed.
void TfrmExames::cdsPadraoNewRecord() {
    TfrmCadSimples::cdsPadraoNewRecord();
    edtTitulo->setEnabled(true);
    edtDiasValidade->setEnabled(true);
    lblExamePadrao->hide();
    edtDiasValidade->setText(QStringLiteral("0"));
    lblSemValidade->show();
    edtTitulo->setFocus();
}

void TfrmExames::cdsPadraoAfterScroll() {
    TfrmCadSimples::cdsPadraoAfterScroll();
    // During an insert the state set by cdsPadraoNewRecord must stand; reading a blank record here
    // could wipe the "0" from the box.
    if (cdsPadrao->state() != data::DataSetState::Insert) mostraRegistro();
}

void TfrmExames::cdsPadraoAfterInsert() {
    TfrmCadSimples::cdsPadraoAfterInsert();
    pgcPadrao->setCurrentWidget(tabDetalhe);
    edtTitulo->setFocus();
}

void TfrmExames::cdsPadraoAfterPost() {
    TfrmCadSimples::cdsPadraoAfterPost();
    // Shows the number now held by the record in place of the text as typed, and applies the lock
    // again in case the title changed.
    mostraRegistro();
    pgcPadrao->setCurrentWidget(tabLista);
}

void TfrmExames::cdsPadraoAfterCancel() {
    TfrmCadSimples::cdsPadraoAfterCancel();
    // Cancelling restores the record but not the unbound box, so the typed validity is replaced
    // here by the stored one.
    mostraRegistro();
    pgcPadrao->setCurrentWidget(tabLista);
}

void TfrmExames::cdsPadraoBeforeDelete() {
    // The module's refusal of a kept type comes first.
    if (!ui::confirmaExclusao(QString())) throw data::Abort();
}

void TfrmExames::cdsPadraoAfterDelete() {
    TfrmCadSimples::cdsPadraoAfterDelete();
    leave::gravaExclusao(*this, *cdsPadrao);
    // Comes after the deletion is stored, to show the record that is now current, or the empty
    // state when the last type is gone.
    mostraRegistro();
    pgcPadrao->setCurrentWidget(tabLista);
}

void TfrmExames::DBGrid1DblClick() {
    if (cdsPadrao->active() && !cdsPadrao->isEmpty()) pgcPadrao->setCurrentWidget(tabDetalhe);
}

} // namespace talvane
