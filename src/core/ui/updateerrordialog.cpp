/*
 * Shows the modal dialog that settles one record the database refused, and turns the user's choice
 * into a ReconcileAction for the data layer. The constructor works everything out once from the
 * UpdateError: the summary sentence, both tables, the choices on offer and what taking the other
 * user's side means for this record. Later action() only reads the radio buttons, and
 * correctedValues() reads either the stored values of the other user or the cells the user edited.
 * reconcile() runs these in order: show the dialog, read the action and, for Correct, write the
 * values into the dataset's record before answering. The helpers at the top compare values, find
 * the record and look up the labels that the window itself uses.
 */
#include "core/ui/updateerrordialog.h"

#include "core/data/clientdataset.h"
#include "core/data/connection.h"
#include "core/ui/dbcontrols.h"
#include "core/ui/formkit.h"
#include "core/ui/messages.h"
#include "core/ui/tamanhojanela.h"
#include "core/data/datasource.h"
#include "core/data/explicafalha.h"
#include "core/ui/mudanca.h"

#include <QButtonGroup>
#include <QCoreApplication>
#include <QLayout>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QPushButton>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QScreen>
#include <QTableWidget>
#include <QVBoxLayout>

namespace talvane::ui {

using data::ClientDataSet;
using data::Field;
using data::ReconcileAction;
using data::UpdateError;
using data::UpdateKind;

namespace {

// Modify leaves the switch and shares the final return, so a value outside the three kinds would
// also read as "Alteração". There is no default label, which lets a compiler warn when a new kind
// is added.
QString kindText(UpdateKind k) {
    switch (k) {
    case UpdateKind::Insert: return QStringLiteral("Inclusão");
    case UpdateKind::Delete: return QStringLiteral("Exclusão");
    case UpdateKind::Modify: break;
    }
    return QStringLiteral("Alteração");
}

// Nulls are settled before QVariant compares anything: two nulls are equal, and a null differs
// from any real value. A field cleared by one user and holding 0 for the other therefore counts as
// different.
bool sameValue(const QVariant& a, const QVariant& b) {
    if (a.isNull() || b.isNull()) return a.isNull() == b.isNull();
    return a == b;
}

// Makes the record the update error is about the current one: by its key
// when it has one, otherwise by all its values. False when it is not shown.
bool goToRecord(ClientDataSet& ds, const UpdateError& e) {
    // Pairs of field index and expected value; a row is the right one only when every pair agrees.
    QList<QPair<int, QVariant>> match;
    const QStringList keys = ds.keyFieldNames();
    bool byKey = !keys.isEmpty();
    for (const QString& k : keys) {
        const Field* f = ds.findField(k);
        // The key as it was read is preferred; the current values serve only when oldValues has no
        // entry for the field. An entry that is there but null is not replaced, and it ends the
        // search by key just below.
        const QVariant v = e.oldValues.value(k, e.values.value(k));
        // One unknown or null part rules out the whole key. With a key of two fields, matching on
        // the other part alone could stop at a different record.
        if (!f || v.isNull()) {
            byKey = false;
            break;
        }
        match.append({f->index(), v});
    }
    if (!byKey) {
        // Parts of the key collected before the loop gave up are dropped, so that the list holds
        // each value once. Names the dataset does not know and fields that are not data are left
        // out of the comparison.
        match.clear();
        for (auto it = e.values.cbegin(); it != e.values.cend(); ++it)
            if (const Field* f = ds.findField(it.key()); f && f->isData()) match.append({f->index(), it.value()});
    }
    for (int row = 0; row < ds.recordCount(); ++row) {
        bool all = true;
        for (const auto& [index, value] : match)
            if (!sameValue(ds.valueAt(row, index), value)) {
                all = false;
                break;
            }
        if (!all) continue;
        // Rows count from 0 here and records from 1, so row 4 is record 5. The move is skipped
        // when the dataset already stands there.
        if (ds.recNo() != row + 1) ds.setRecNo(row + 1);
        return true;
    }
    return false;
}

// The label of the control the window shows `campo` of `ds` in ("Celular:"
// becomes "Celular"); the field's own label, or its name, when no control has one.
QString rotuloDoCampo(QWidget* janela, const ClientDataSet& ds, const QString& campo) {
    // Walks the window's bindings, so a null window goes straight to the field's own label at the
    // end.
    if (janela) {
        for (const FieldBinding* b : janela->findChildren<FieldBinding*>()) {
            // The dataset is compared by address: a field of the same name shown from another
            // dataset in the same window must not lend its label.
            if (!b->dataSource() || b->dataSource()->dataSet() != &ds) continue;
            if (b->fieldName().compare(campo, Qt::CaseInsensitive) != 0 || !b->widget()) continue;
            // The control itself, or the row it sits in, in a form.
            for (QWidget* w = b->widget(); w && w != janela; w = w->parentWidget()) {
                // A form layout knows only the widget placed directly in its row. For an edit
                // inside a panel the first turns find nothing, and the label turns up when the
                // climb reaches the panel. The window's own layout is still looked at, as the
                // parent of the last widget visited.
                QWidget* pai = w->parentWidget();
                auto* form = pai ? qobject_cast<QFormLayout*>(pai->layout()) : nullptr;
                if (!form) continue;
                if (auto* l = qobject_cast<QLabel*>(form->labelForField(w))) {
                    // Takes out the keyboard shortcut mark and the closing colon: "&Celular:"
                    // gives "Celular". A label left empty by this does not count, and the climb
                    // goes on.
                    QString t = l->text().remove(QLatin1Char('&')).trimmed();
                    if (t.endsWith(QLatin1Char(':'))) t.chop(1);
                    if (!t.isEmpty()) return t;
                }
            }
            // With neither a label nor an accessible name, the loop goes on to the next control
            // bound to the same field.
            if (!b->widget()->accessibleName().isEmpty()) return b->widget()->accessibleName();
        }
    }
    if (const Field* f = ds.findField(campo); f && !f->displayLabel.isEmpty()) return f->displayLabel;
    return campo;
}

// Stamps the database sets by itself are never a user's conflict.
bool eCarimbo(const QString& campo) {
    return campo.compare(QLatin1String("CriadoEm"), Qt::CaseInsensitive) == 0 ||
           campo.compare(QLatin1String("AtualizadoEm"), Qt::CaseInsensitive) == 0;
}

} // namespace

// `error` is read only while the dialog is built; what is needed later is copied into members. The
// dataset is kept by reference, so it must outlive the dialog.
UpdateErrorDialog::UpdateErrorDialog(ClientDataSet& dataSet, const UpdateError& error, QWidget* parent)
    : QDialog(parent), ds_(dataSet) {
    setObjectName(QStringLiteral("UpdateErrorDialog"));
    setWindowTitle(QStringLiteral("Erro de Atualização"));
    // The width stays, but the height is only a starting point: the end of the constructor sets
    // another one, depending on whether the details open at once.
    resize(720, 420);

    lblTipo_ = new QLabel(QStringLiteral("Tipo de atualização: ") + kindText(error.kind), this);
    lblTipo_->setObjectName(QStringLiteral("lblTipo"));
    auto* lblMensagem = new QLabel(QStringLiteral("Mensagem de erro:"), this);
    memMensagem_ = new QPlainTextEdit(error.message, this);
    memMensagem_->setObjectName(QStringLiteral("memMensagem"));
    memMensagem_->setReadOnly(true);
    memMensagem_->setMaximumHeight(70);

    // The record's values in the dataset's field order. When someone else
    // changed the record since it was read, the value the database holds now
    // is shown next to the user's (a row re-read after another failure that
    // still holds what was read adds nothing).
    bool hasCurrent = false;
    // Stops at the first field that differs. The texts as shown are compared, not the raw values,
    // so two values that read the same do not bring up the extra column.
    for (auto it = error.currentValues.cbegin(); it != error.currentValues.cend() && !hasCurrent; ++it)
        if (const Field* f = dataSet.findField(it.key()); f && f->isData() && !eCarimbo(it.key()))
            hasCurrent = !sameValue(fieldEditText(*f, it.value()), fieldEditText(*f, error.oldValues.value(it.key())));
    // Without the database column the old value sits in column 2; with it, CurrentValueColumn
    // takes 2 and the old value moves to 3. NewValueColumn is 1 in both layouts.
    const int oldColumn = hasCurrent ? 3 : 2;
    QStringList headers{QStringLiteral("Campo"), QStringLiteral("Valor novo")};
    if (hasCurrent) headers << QStringLiteral("Valor no banco");
    headers << QStringLiteral("Valor antigo");
    grdValores_ = new QTableWidget(0, int(headers.size()), this);
    grdValores_->setObjectName(QStringLiteral("grdValores"));
    grdValores_->setHorizontalHeaderLabels(headers);
    grdValores_->verticalHeader()->hide();
    grdValores_->horizontalHeader()->setStretchLastSection(true);
    // A deletion has no new values and an insertion no old ones, so those cells stay empty rather
    // than repeat data that would mislead.
    const bool hasNew = error.kind != UpdateKind::Delete;
    const bool hasOld = error.kind != UpdateKind::Insert;
    for (int i = 0; i < dataSet.fieldCount(); ++i) {
        const Field* f = dataSet.field(i);
        if (!f->isData() || !error.values.contains(f->fieldName())) continue;
        const int row = grdValores_->rowCount();
        grdValores_->insertRow(row);
        auto* name = new QTableWidgetItem(f->fieldName());
        name->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        const QString newText = hasNew ? fieldEditText(*f, error.values.value(f->fieldName())) : QString();
        auto* now = new QTableWidgetItem(newText);
        Qt::ItemFlags nowFlags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
        // This flag is also what correctedValues() looks at later, so a field that must not be
        // written is kept out of the result here. Blob fields cannot be typed as text, and a
        // deletion has nothing to correct.
        if (hasNew && f->inUpdate && !f->readOnly && f->dataType() != data::FieldType::Blob) nowFlags |= Qt::ItemIsEditable;
        now->setFlags(nowFlags);
        auto* old = new QTableWidgetItem(hasOld ? fieldEditText(*f, error.oldValues.value(f->fieldName())) : QString());
        old->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        grdValores_->setItem(row, 0, name);
        grdValores_->setItem(row, NewValueColumn, now);
        grdValores_->setItem(row, oldColumn, old);
        if (hasCurrent) {
            const QString current = error.currentValues.contains(f->fieldName())
                                        ? fieldEditText(*f, error.currentValues.value(f->fieldName())) : QString();
            auto* db = new QTableWidgetItem(current);
            db->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
            grdValores_->setItem(row, CurrentValueColumn, db);
        }
        // Both lists grow with the table, so entry n of each belongs to row n. The values table
        // must not be sorted or lose rows, or correctedValues() would pair a cell with the wrong
        // field.
        fieldNames_ << f->fieldName();
        shownNewValues_ << newText;
    }
    grdValores_->resizeColumnsToContents();

    // ---- what happened, and the fields in conflict -------------------------------------
    const bool conflito = error.message.contains(QStringLiteral("alterado por outro usuário"));
    const bool sumiu = error.message.startsWith(QStringLiteral("Registro não encontrado"));
    const data::FalhaExplicada falha = data::explicaFalha(error.message);
    QString resumo;
    // The first case that fits wins, from the most specific to the most general. The explanation
    // from explicaFalha() is used only when no other user is involved, and the last branch quotes
    // just the first line of the message because the full text is in the details.
    if (conflito && error.kind == UpdateKind::Delete)
        resumo = QStringLiteral("Outro usuário alterou este registro depois que você o abriu; ele não foi excluído.");
    else if (conflito)
        resumo = QStringLiteral("Outro usuário gravou este registro depois que você o abriu. Os campos abaixo foram "
                                "alterados por vocês dois; a sua alteração ainda não foi gravada.");
    else if (sumiu)
        resumo = QStringLiteral("Este registro foi excluído por outro usuário depois que você o abriu; a sua "
                                "alteração não foi gravada.");
    else if (falha.tipo != data::TipoFalha::Outra)
        resumo = falha.mensagem;
    else
        resumo = QStringLiteral("O registro não pôde ser gravado: %1").arg(error.message.section(QLatin1Char('\n'), 0, 0));
    lblResumo_ = new QLabel(resumo, this);
    lblResumo_->setObjectName(QStringLiteral("lblResumo"));
    lblResumo_->setWordWrap(true);

    grdConflitos_ = new QTableWidget(0, 4, this);
    grdConflitos_->setObjectName(QStringLiteral("grdConflitos"));
    grdConflitos_->setHorizontalHeaderLabels({QStringLiteral("Campo"), QStringLiteral("Meu valor"),
                                              QStringLiteral("Valor gravado por outro usuário"),
                                              QStringLiteral("Valor lido antes")});
    grdConflitos_->verticalHeader()->hide();
    grdConflitos_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdConflitos_->horizontalHeader()->setStretchLastSection(true);
    // Climbs to the top-level window, so that labels are found even when the parent given is a
    // panel inside it.
    QWidget* janela = parent;
    while (janela && !janela->isWindow()) janela = janela->parentWidget();
    // Column 0 shows the label from the window while camposConflito_ keeps the field name, in the
    // same order, so that conflictFields() can be matched with the rows.
    auto linhaConflito = [&](const Field& f, const QString& meu, const QString& deles, const QString& lido) {
        const int row = grdConflitos_->rowCount();
        grdConflitos_->insertRow(row);
        const QStringList textos{rotuloDoCampo(janela, dataSet, f.fieldName()), meu, deles, lido};
        for (int c = 0; c < textos.size(); ++c) grdConflitos_->setItem(row, c, new QTableWidgetItem(textos[c]));
        camposConflito_ << f.fieldName();
    };
    for (int i = 0; i < dataSet.fieldCount(); ++i) {
        const Field* f = dataSet.field(i);
        const QString n = f->fieldName();
        if (!f->isData() || !error.values.contains(n) || eCarimbo(n)) continue;
        const QVariant meu = error.values.value(n), lido = error.oldValues.value(n);
        // Presence is asked for separately, because value() gives an invalid QVariant both for a
        // missing field and for one stored that way.
        const bool temDeles = error.currentValues.contains(n);
        const QVariant deles = error.currentValues.value(n);
        // Which fields are listed depends on the case. In a conflict all three values must differ:
        // read 5, mine 7, theirs 9 is listed, but mine 7 and theirs 7 is not, nor is a field only
        // one side touched. A deletion lists what the other user changed, and any other failed
        // change lists what this user changed. A failed insertion lists nothing unless the message
        // speaks of a conflict.
        bool mostra = false;
        if (error.kind == UpdateKind::Delete) mostra = temDeles && !sameValue(deles, lido);
        else if (conflito) mostra = temDeles && !sameValue(meu, lido) && !sameValue(deles, lido) && !sameValue(meu, deles);
        else if (error.kind == UpdateKind::Modify) mostra = !sameValue(meu, lido);
        if (!mostra) continue;
        linhaConflito(*f, error.kind == UpdateKind::Delete ? QStringLiteral("(excluído)") : fieldEditText(*f, meu),
                      temDeles ? fieldEditText(*f, deles) : (sumiu ? QStringLiteral("(excluído)") : QString()),
                      fieldEditText(*f, lido));
        // Only listed fields are kept. Taking the other user's side writes just these, and the
        // user's remaining changes stay in the record.
        if (temDeles) valoresDoOutro_.insert(n, deles);
    }
    // Without another user's write (a value the database refused, say) there
    // is no value of another user to show.
    if (!conflito && !sumiu && error.kind != UpdateKind::Delete) grdConflitos_->setColumnHidden(2, true);
    grdConflitos_->resizeColumnsToContents();
    grdConflitos_->setVisible(grdConflitos_->rowCount() > 0);
    // Leaves room for at most six rows, and the rest scroll: 2 rows give 92 pixels, 6 or more give
    // 196.
    grdConflitos_->setMaximumHeight(40 + 26 * qMin(grdConflitos_->rowCount(), 6));

    // ---- the choices -----------------------------------------------------------------------
    // "Take theirs": the other user's values of the fields in conflict, the
    // rest of the change saved; a record deleted, a deletion refused or any
    // other failure: the record as the database holds it, read again.
    acaoDoOutro_ = (error.kind == UpdateKind::Modify && conflito && !valoresDoOutro_.isEmpty())
                       ? ReconcileAction::Correct : ReconcileAction::Refresh;
    auto [grpAcao, gl] = grupoGrade(this, QStringLiteral("O que fazer"), QStringLiteral("grpAcao"));
    // Radio buttons exclude each other by themselves only under the same parent, and these sit in
    // two group boxes. The shared group makes all seven exclusive, which action() relies on.
    auto* grupo = new QButtonGroup(this);
    auto radio = [grupo](QWidget* pai, const char* name, const QString& text, const QString& hint) {
        auto* r = new QRadioButton(text, pai);
        r->setObjectName(QLatin1String(name));
        r->setToolTip(hint);
        grupo->addButton(r);
        return r;
    };
    rbIgnorar_ = radio(grpAcao, "rbIgnorar", QStringLiteral("Revisar: deixar as minhas alterações na tela, sem gravar"),
                       QStringLiteral("O registro fica pendente; grave de novo ou descarte quando quiser"));
    // Only the wording changes from case to case: the first choice is still Merge and the second
    // still acaoDoOutro_. Deletion is tested first because its message may also speak of a
    // conflict or a missing record.
    QString meu, deles;
    if (error.kind == UpdateKind::Delete) {
        meu = QStringLiteral("Excluir assim mesmo");
        deles = QStringLiteral("Não excluir: ficar com o registro gravado pelo outro usuário");
    } else if (sumiu) {
        meu = QStringLiteral("Tentar gravar de novo");
        deles = QStringLiteral("Descartar as minhas alterações");
    } else if (conflito) {
        meu = QStringLiteral("Manter o meu valor (gravar por cima do valor do outro usuário)");
        deles = QStringLiteral("Ficar com o valor gravado por outro usuário (e gravar as minhas demais alterações)");
    } else {
        meu = QStringLiteral("Tentar gravar de novo");
        deles = QStringLiteral("Descartar as minhas alterações e ler o registro gravado");
    }
    rbMesclar_ = radio(grpAcao, "rbMesclar", meu, QStringLiteral("Grava a sua alteração sobre o registro como está agora"));
    rbUsarOutro_ = radio(grpAcao, "rbUsarOutro", deles, QStringLiteral("Abre mão dos seus valores em conflito"));
    // The record is gone from the database, so there is nothing left to write the change onto.
    if (sumiu && error.kind == UpdateKind::Modify) rbMesclar_->setEnabled(false);
    gl->addWidget(rbIgnorar_, 0, 0);
    gl->addWidget(rbMesclar_, 1, 0);
    gl->addWidget(rbUsarOutro_, 2, 0);
    // OK pressed without choosing anything gives Skip, so nothing is written or discarded by
    // accident.
    rbIgnorar_->setChecked(true);

    // ---- "Detalhes": the server's message, the whole record, the other actions -----------
    pnlDetalhes_ = new QWidget(this);
    pnlDetalhes_->setObjectName(QStringLiteral("pnlDetalhes"));
    auto [grpOutras, go] = grupoGrade(pnlDetalhes_, QStringLiteral("Outras ações"), QStringLiteral("grpOutras"));
    rbCorrigir_ = radio(grpOutras, "rbCorrigir", QStringLiteral("Gravar com os valores corrigidos na lista"),
                        QStringLiteral("Grava o registro com os valores que você corrigiu na coluna \"Valor novo\""));
    rbCancelar_ = radio(grpOutras, "rbCancelar", QStringLiteral("Desfazer as minhas alterações deste registro"),
                        QStringLiteral("Volta o registro aos valores lidos antes"));
    rbAtualizar_ = radio(grpOutras, "rbAtualizar", QStringLiteral("Descartar as minhas alterações e ler o registro gravado"),
                         QStringLiteral("Lê de novo o registro como está no banco de dados"));
    rbAbortar_ = radio(grpOutras, "rbAbortar", QStringLiteral("Parar a gravação"),
                       QStringLiteral("Não tenta gravar os demais registros pendentes"));
    go->addWidget(rbCorrigir_, 0, 0);
    go->addWidget(rbCancelar_, 0, 1);
    go->addWidget(rbAtualizar_, 1, 0);
    go->addWidget(rbAbortar_, 1, 1);
    // A deletion shows no new values, so there is nothing in the list to correct.
    if (error.kind == UpdateKind::Delete) rbCorrigir_->setEnabled(false);
    auto* det = new QVBoxLayout(pnlDetalhes_);
    det->setContentsMargins(0, 0, 0, 0);
    det->addWidget(lblTipo_);
    det->addWidget(lblMensagem);
    det->addWidget(memMensagem_);
    det->addWidget(grdValores_, 1);
    det->addWidget(grpOutras);
    // A hidden widget takes no room in its layout, so the size hints read at the end of the
    // constructor describe the short form of the dialog.
    pnlDetalhes_->hide();

    // There is no cancel button. Escape or closing the window rejects the dialog, which
    // reconcile() turns into Abort.
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    // The action role neither accepts nor rejects, so pressing this button leaves the dialog open.
    btnDetalhes_ = buttons->addButton(QStringLiteral("Detalhes"), QDialogButtonBox::ActionRole);
    btnDetalhes_->setObjectName(QStringLiteral("btnDetalhes"));
    btnDetalhes_->setCheckable(true);
    // The whole record needs room: about a dozen of its fields at a time.
    grdValores_->setMinimumHeight(grdValores_->horizontalHeader()->sizeHint().height() +
                                  12 * grdValores_->verticalHeader()->defaultSectionSize());
    // Opening the details never makes the dialog lower than it already is; closing them takes it
    // down to its minimum height. The layout is activated first so that the hints count the
    // panel's new state.
    ui::aoAlternar(btnDetalhes_, [this](bool on) {
        pnlDetalhes_->setVisible(on);
        layout()->activate();
        mantemNaTela(on ? qMax(height(), sizeHint().height()) : minimumSizeHint().height());
    });
    // Leads to this class's accept(), which checks the corrected values before the dialog may
    // close.
    connect(buttons, &QDialogButtonBox::accepted, this, &UpdateErrorDialog::accept);

    auto* root = new QVBoxLayout(this);
    root->addWidget(lblResumo_);
    root->addWidget(grdConflitos_);
    root->addWidget(grpAcao);
    // The only item with a positive stretch factor, so extra height goes to the details while they
    // are visible.
    root->addWidget(pnlDetalhes_, 1);
    root->addStretch(0);
    root->addWidget(buttons);
    // A failure the dialog cannot explain opens with its details (shown as
    // the dialog is built, not a press of "Detalhes").
    if (!conflito && !sumiu && falha.tipo == data::TipoFalha::Outra) {
        // With its signals blocked the button does not run its toggle handler, so the panel is
        // shown and the height set by hand in the next lines.
        const QSignalBlocker semComando(btnDetalhes_);
        btnDetalhes_->setChecked(true);
        pnlDetalhes_->setVisible(true);
        mantemNaTela(qMax(height(), sizeHint().height()));
    } else {
        resize(width(), sizeHint().height());
    }
}

UpdateErrorDialog::~UpdateErrorDialog() = default;

// `alto` is the height without the window frame. The steps depend on their order: settle the
// layouts, see what fits on the screen, shrink the list if needed, then place and resize the
// dialog.
void UpdateErrorDialog::mantemNaTela(int alto) {
    // The layouts learn what was shown, hidden or shrunk now, not at the next
    // event, the dialog shown or not yet (a layout whose widget is not on the
    // screen acts on no request: the details' panel and the dialog are told).
    auto acomoda = [this] {
        ui::assentaLayout(this);
        if (QLayout* l = pnlDetalhes_->layout()) l->invalidate();
        pnlDetalhes_->updateGeometry();
        layout()->invalidate();
        layout()->activate();
    };
    // The size hints read below are right only once the layouts have taken in what was just shown
    // or hidden.
    acomoda();
    const QScreen* tela = screen();
    // Without a screen the area is empty, and the tests on `tela` further down skip both the limit
    // and the repositioning.
    const QRect area = tela ? tela->availableGeometry() : QRect();
    // The frame (title bar) comes on top of the dialog's own height; before
    // the dialog is on the screen, the one the window manager will draw is
    // assumed.
    const QMargins m = ui::moldura(this);
    const int moldura = m.top() + m.bottom();
    const int cabe = area.height() - moldura;
    if (tela && alto > cabe && !pnlDetalhes_->isHidden()) {
        // The whole record's list gives up rows first (it scrolls), down to four.
        const int minimo = grdValores_->horizontalHeader()->sizeHint().height() +
                           4 * grdValores_->verticalHeader()->defaultSectionSize();
        // The list gives up exactly the excess. With 700 pixels free and a frame of 30, 670 fit; a
        // request for 800 lowers the list's minimum by 130, but not below four rows.
        grdValores_->setMinimumHeight(qMax(minimo, grdValores_->minimumHeight() - (alto - cabe)));
        acomoda();
        // The layouts are settled again just above because the lower list changes the dialog's
        // minimum. If that minimum is still taller than the room available, it wins, since the
        // contents cannot be squeezed further.
        alto = qMax(minimumSizeHint().height(), cabe);
    }
    alto = qMax(alto, minimumSizeHint().height());
    QRect g(pos(), QSize(width(), alto + moldura));   // the frame's rectangle
    if (tela) {
        // The bottom edge is corrected before the top one. A dialog taller than the area thus ends
        // with its top, and so its title bar, in view, and runs over at the bottom.
        if (g.bottom() > area.bottom()) g.moveBottom(area.bottom());
        if (g.top() < area.top()) g.moveTop(area.top());
    }
    resize(width(), alto);
    // Moves only when the position really changed: an explicit move before the first show would
    // make Qt give up its own placing of the dialog over its parent.
    if (g.topLeft() != pos()) move(g.topLeft());
}

// Correct can come from two buttons, the corrected list or the other user's values;
// correctedValues() tells them apart by looking at the button again. "Revisar" has no test of its
// own and falls through to Skip.
ReconcileAction UpdateErrorDialog::action() const {
    if (rbUsarOutro_->isChecked()) return acaoDoOutro_;
    if (rbCancelar_->isChecked()) return ReconcileAction::Cancel;
    if (rbCorrigir_->isChecked()) return ReconcileAction::Correct;
    if (rbAtualizar_->isChecked()) return ReconcileAction::Refresh;
    if (rbMesclar_->isChecked()) return ReconcileAction::Merge;
    if (rbAbortar_->isChecked()) return ReconcileAction::Abort;
    return ReconcileAction::Skip;
}

// Correct and Refresh select their own buttons among the other actions. Taking the other user's
// side cannot be selected from here, although it answers with one of those same two actions.
void UpdateErrorDialog::setAction(ReconcileAction action) {
    switch (action) {
    case ReconcileAction::Skip: rbIgnorar_->setChecked(true); break;
    case ReconcileAction::Cancel: rbCancelar_->setChecked(true); break;
    case ReconcileAction::Correct: rbCorrigir_->setChecked(true); break;
    case ReconcileAction::Refresh: rbAtualizar_->setChecked(true); break;
    case ReconcileAction::Merge: rbMesclar_->setChecked(true); break;
    case ReconcileAction::Abort: rbAbortar_->setChecked(true); break;
    }
}

QString UpdateErrorDialog::message() const { return memMensagem_->toPlainText(); }

// `values` must not be null and is emptied first, while `error` may be null. On failure the map
// may already hold the fields of earlier rows, so callers must not use it after a false.
bool UpdateErrorDialog::correctedValues(QVariantMap* values, QString* error) const {
    values->clear();
    if (rbUsarOutro_->isChecked()) {
        // The other user's values of the fields in conflict.
        *values = valoresDoOutro_;
        return true;
    }
    for (int row = 0; row < fieldNames_.size(); ++row) {
        const QTableWidgetItem* item = grdValores_->item(row, NewValueColumn);
        // Compared with the text first shown, so a cell edited and then put back counts as
        // untouched. Untouched values are not read back from their text, which could lose detail
        // that the display leaves out.
        if (!item || !(item->flags() & Qt::ItemIsEditable) || item->text() == shownNewValues_[row]) continue;
        const Field* f = ds_.findField(fieldNames_[row]);
        if (!f) continue;
        QVariant v;
        QString why;
        if (!parseFieldText(*f, item->text(), &v, &why)) {
            if (error) *error = QStringLiteral("%1: %2").arg(f->fieldName(), why);
            return false;
        }
        values->insert(f->fieldName(), v);
    }
    return true;
}

// A value that cannot be read keeps the dialog open with the typed text in place, so the user can
// mend it. Other actions close at once, without looking at the list.
void UpdateErrorDialog::accept() {
    if (action() == ReconcileAction::Correct) {
        QVariantMap values;
        QString error;
        if (!correctedValues(&values, &error)) {
            showError(error);
            return;
        }
    }
    QDialog::accept();
}

std::function<ReconcileAction(ClientDataSet&, const UpdateError&)> UpdateErrorDialog::reconciliador(QWidget* janela) {
    // A window closed before the dataset's next apply leaves the dialog without an owner.
    return [dono = QPointer<QWidget>(janela)](ClientDataSet& ds, const UpdateError& erro) {
        // Once the window is destroyed the pointer reads null, and reconcile() falls back to
        // dialogParent().
        return reconcile(ds, erro, dono.data());
    };
}

// What it returns is the data layer's instruction for this record. For Correct the values are
// already posted to the dataset when it returns; if that could not be done the answer becomes
// Skip, and the record stays pending.
ReconcileAction UpdateErrorDialog::reconcile(ClientDataSet& dataSet, const UpdateError& error, QWidget* parent) {
    UpdateErrorDialog dlg(dataSet, error, parent ? parent : dialogParent());
    if (execModal(&dlg) != QDialog::Accepted) return ReconcileAction::Abort;
    const ReconcileAction action = dlg.action();
    if (action != ReconcileAction::Correct) return action;

    QVariantMap values;
    QString why;
    // accept() checked these values but did not keep them, so they are read from the list once
    // more.
    if (!dlg.correctedValues(&values, &why)) {
        showError(why);
        return ReconcileAction::Skip;
    }
    // Correct with nothing edited goes back as it is, since there is nothing to write into the
    // record.
    if (values.isEmpty() || error.kind == UpdateKind::Delete) return action;
    // The record must be found first, because edit() works on the current one, which may be
    // another row by now. A record that cannot be found is raised as an error, so it ends the same
    // way as a refused post.
    const bool corrigido = executa([&] {
        if (!goToRecord(dataSet, error))
            throw data::DatabaseError(QStringLiteral("O registro não está mais disponível para correção."));
        dataSet.edit();
        for (auto it = values.cbegin(); it != values.cend(); ++it) dataSet.fieldByName(it.key()).setValue(it.value());
        dataSet.post();
    });
    if (!corrigido) {
        // A failure between edit() and post() would leave the dataset in edit mode, so the
        // half-made correction is undone before the record is skipped.
        if (dataSet.isEditing()) dataSet.cancel();
        return ReconcileAction::Skip;
    }
    return action;
}

} // namespace talvane::ui
