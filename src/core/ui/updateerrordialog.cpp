#include "updateerrordialog.h"

#include "core/data/clientdataset.h"
#include "core/data/connection.h"
#include "core/ui/dbcontrols.h"
#include "core/ui/formkit.h"
#include "core/ui/messages.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace talvane::ui {

using data::ClientDataSet;
using data::Field;
using data::ReconcileAction;
using data::UpdateError;
using data::UpdateKind;

namespace {

QString kindText(UpdateKind k) {
    switch (k) {
    case UpdateKind::Insert: return QStringLiteral("Inclusão");
    case UpdateKind::Delete: return QStringLiteral("Exclusão");
    case UpdateKind::Modify: break;
    }
    return QStringLiteral("Alteração");
}

bool sameValue(const QVariant& a, const QVariant& b) {
    if (a.isNull() || b.isNull()) return a.isNull() == b.isNull();
    return a == b;
}

// Makes the record the update error is about the current one: by its key
// when it has one, otherwise by all its values. False when it is not shown.
bool goToRecord(ClientDataSet& ds, const UpdateError& e) {
    QList<QPair<int, QVariant>> match;
    const QStringList keys = ds.keyFieldNames();
    bool byKey = !keys.isEmpty();
    for (const QString& k : keys) {
        const Field* f = ds.findField(k);
        const QVariant v = e.oldValues.value(k, e.values.value(k));
        if (!f || v.isNull()) {
            byKey = false;
            break;
        }
        match.append({f->index(), v});
    }
    if (!byKey) {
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
        if (ds.recNo() != row + 1) ds.setRecNo(row + 1);
        return true;
    }
    return false;
}

} // namespace

UpdateErrorDialog::UpdateErrorDialog(ClientDataSet& dataSet, const UpdateError& error, QWidget* parent)
    : QDialog(parent), ds_(dataSet) {
    setObjectName(QStringLiteral("UpdateErrorDialog"));
    setWindowTitle(QStringLiteral("Erro de Atualização"));
    resize(560, 420);

    lblTipo_ = new QLabel(QStringLiteral("Tipo de atualização: ") + kindText(error.kind), this);
    lblTipo_->setObjectName(QStringLiteral("lblTipo"));
    auto* lblMensagem = new QLabel(QStringLiteral("Mensagem de erro:"), this);
    memMensagem_ = new QPlainTextEdit(error.message, this);
    memMensagem_->setObjectName(QStringLiteral("memMensagem"));
    memMensagem_->setReadOnly(true);
    memMensagem_->setMaximumHeight(70);

    // The record's values in the dataset's field order. When someone else
    // changed the record since it was read, the value the database holds now
    // is shown next to the user's.
    const bool hasCurrent = !error.currentValues.isEmpty();
    const int oldColumn = hasCurrent ? 3 : 2;
    QStringList headers{QStringLiteral("Campo"), QStringLiteral("Valor novo")};
    if (hasCurrent) headers << QStringLiteral("Valor no banco");
    headers << QStringLiteral("Valor antigo");
    grdValores_ = new QTableWidget(0, int(headers.size()), this);
    grdValores_->setObjectName(QStringLiteral("grdValores"));
    grdValores_->setHorizontalHeaderLabels(headers);
    grdValores_->verticalHeader()->hide();
    grdValores_->horizontalHeader()->setStretchLastSection(true);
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
        fieldNames_ << f->fieldName();
        shownNewValues_ << newText;
    }
    grdValores_->resizeColumnsToContents();

    auto [grpAcao, gl] = grupoGrade(this, QStringLiteral("Ação"), QStringLiteral("grpAcao"));
    auto radio = [grpAcao](const char* name, const QString& text, const QString& hint) {
        auto* r = new QRadioButton(text, grpAcao);
        r->setObjectName(QLatin1String(name));
        r->setToolTip(hint);
        return r;
    };
    rbIgnorar_ = radio("rbIgnorar", QStringLiteral("Ignorar"), QStringLiteral("Deixa o registro pendente e continua com os demais"));
    rbCancelar_ = radio("rbCancelar", QStringLiteral("Cancelar"), QStringLiteral("Desfaz a alteração deste registro"));
    rbCorrigir_ = radio("rbCorrigir", QStringLiteral("Corrigir"), QStringLiteral("Grava o registro com os valores corrigidos na lista"));
    rbAtualizar_ = radio("rbAtualizar", QStringLiteral("Atualizar"), QStringLiteral("Descarta a alteração e lê o registro do servidor"));
    rbMesclar_ = radio("rbMesclar", QStringLiteral("Mesclar"), QStringLiteral("Grava a alteração sobre o registro atual do servidor"));
    rbAbortar_ = radio("rbAbortar", QStringLiteral("Abortar"), QStringLiteral("Interrompe a gravação"));
    rbIgnorar_->setChecked(true);
    gl->addWidget(rbIgnorar_, 0, 0);
    gl->addWidget(rbCancelar_, 0, 1);
    gl->addWidget(rbCorrigir_, 0, 2);
    gl->addWidget(rbAtualizar_, 1, 0);
    gl->addWidget(rbMesclar_, 1, 1);
    gl->addWidget(rbAbortar_, 1, 2);
    if (error.kind == UpdateKind::Delete) rbCorrigir_->setEnabled(false);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &UpdateErrorDialog::accept);

    auto* root = new QVBoxLayout(this);
    root->addWidget(lblTipo_);
    root->addWidget(lblMensagem);
    root->addWidget(memMensagem_);
    root->addWidget(grdValores_, 1);
    root->addWidget(grpAcao);
    root->addWidget(buttons);
}

UpdateErrorDialog::~UpdateErrorDialog() = default;

ReconcileAction UpdateErrorDialog::action() const {
    if (rbCancelar_->isChecked()) return ReconcileAction::Cancel;
    if (rbCorrigir_->isChecked()) return ReconcileAction::Correct;
    if (rbAtualizar_->isChecked()) return ReconcileAction::Refresh;
    if (rbMesclar_->isChecked()) return ReconcileAction::Merge;
    if (rbAbortar_->isChecked()) return ReconcileAction::Abort;
    return ReconcileAction::Skip;
}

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

bool UpdateErrorDialog::correctedValues(QVariantMap* values, QString* error) const {
    values->clear();
    for (int row = 0; row < fieldNames_.size(); ++row) {
        const QTableWidgetItem* item = grdValores_->item(row, NewValueColumn);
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

ReconcileAction UpdateErrorDialog::reconcile(ClientDataSet& dataSet, const UpdateError& error, QWidget* parent) {
    UpdateErrorDialog dlg(dataSet, error, parent ? parent : dialogParent());
    if (execModal(&dlg) != QDialog::Accepted) return ReconcileAction::Abort;
    const ReconcileAction action = dlg.action();
    if (action != ReconcileAction::Correct) return action;

    QVariantMap values;
    QString why;
    if (!dlg.correctedValues(&values, &why)) {
        showError(why);
        return ReconcileAction::Skip;
    }
    if (values.isEmpty() || error.kind == UpdateKind::Delete) return action;
    const bool corrigido = executa([&] {
        if (!goToRecord(dataSet, error))
            throw data::DatabaseError(QStringLiteral("O registro não está mais disponível para correção."));
        dataSet.edit();
        for (auto it = values.cbegin(); it != values.cend(); ++it) dataSet.fieldByName(it.key()).setValue(it.value());
        dataSet.post();
    });
    if (!corrigido) {
        if (dataSet.isEditing()) dataSet.cancel();
        return ReconcileAction::Skip;
    }
    return action;
}

} // namespace talvane::ui
