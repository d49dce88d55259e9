#include "core/ui/dbgrid.h"
#include "core/utils/utils_dataset.h"

#include "core/data/connection.h"
#include "core/ui/dbcontrols.h"
#include "core/ui/confirmaedicao.h"
#include "core/ui/cursorespera.h"
#include "core/ui/messages.h"

#include <QFont>
#include <QGuiApplication>
#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QIcon>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QScopedValueRollback>
#include <QSet>
#include <QStyledItemDelegate>
#include <QTimer>
#include <algorithm>
#include <array>

namespace talvane::ui {

using data::ClientDataSet;
using data::DataSource;
using data::Field;
using data::FieldKind;
using data::FieldType;

namespace {

bool isNumeric(FieldType t) {
    return t == FieldType::Integer || t == FieldType::LargeInt || t == FieldType::Float || t == FieldType::Currency;
}

bool sameFieldValue(const Field& f, const QVariant& a, const QVariant& b) {
    const bool an = a.isNull() || !a.isValid(), bn = b.isNull() || !b.isValid();
    if (an || bn) return an == bn;
    return f.coerce(a) == f.coerce(b);
}

} // namespace

// ---- sorting by a title ----------------------------------------------------------------

bool sortDataSetByField(ClientDataSet& ds, const QString& fieldName) {
    Field* f = ds.findField(fieldName);
    if (!f || !f->isData() || !ds.active()) return false;
    const QString name = f->fieldName();
    if (data::IndexDefinition* ix = ds.findIndex(name)) {
        const bool wasDescending = ix->descending || !ix->descFields.isEmpty();
        ix->descending = !wasDescending;
        ix->descFields.clear();
        ix->caseInsensitive = false;
    } else {
        data::IndexDefinition def;
        def.name = name;
        def.fields = QStringList{name};
        ds.addIndex(def);
    }
    // Re-sorts the cached rows; the rows are not fetched again, so changes not
    // yet applied, the filter and the current record stay as they are.
    ds.setIndexName(name);
    return true;
}

// ---- model -------------------------------------------------------------------------------

DataSetTableModel::DataSetTableModel(QObject* parent) : QAbstractTableModel(parent) {}

DataSetTableModel::DataSetTableModel(ClientDataSet* dataSet, QObject* parent) : QAbstractTableModel(parent) {
    setDataSet(dataSet);
}

void DataSetTableModel::setDataSet(ClientDataSet* ds) {
    if (ds_ == ds) return;
    beginResetModel();
    for (const auto& c : std::as_const(conns_)) disconnect(c);
    conns_.clear();
    ds_ = ds;
    fieldSig_ = fieldSignature();
    if (!custom_) columns_ = defaultColumns();
    resolveFields();
    rows_ = (ds && ds->active()) ? ds->recordCount() : 0;
    connectDataSet();
    endResetModel();
    Q_EMIT currentRowChanged(currentRow());
}

void DataSetTableModel::connectDataSet() {
    ClientDataSet* ds = ds_.data();
    if (!ds) return;
    conns_ << connect(ds, &ClientDataSet::dataReset, this, &DataSetTableModel::onDataReset);
    conns_ << connect(ds, &ClientDataSet::stateChanged, this, &DataSetTableModel::onStateChanged);
    conns_ << connect(ds, &ClientDataSet::recordChanged, this, &DataSetTableModel::onRecordChanged);
    conns_ << connect(ds, &ClientDataSet::scrolled, this, [this] { Q_EMIT currentRowChanged(currentRow()); });
    conns_ << connect(ds, &QObject::destroyed, this, [this] {
        beginResetModel();
        for (const auto& c : std::as_const(conns_)) disconnect(c);
        conns_.clear();
        ds_ = nullptr;
        rows_ = 0;
        fieldSig_.clear();
        if (!custom_) columns_.clear();
        resolveFields();
        endResetModel();
        Q_EMIT currentRowChanged(-1);
    });
}

QStringList DataSetTableModel::fieldSignature() const {
    QStringList sig;
    if (!ds_) return sig;
    const int n = ds_->fieldCount();
    sig.reserve(n);
    for (int i = 0; i < n; ++i) {
        const Field* f = ds_->field(i);
        sig << f->fieldName() + QLatin1Char(':') + QString::number(int(f->dataType()));
    }
    return sig;
}

QList<GridColumn> DataSetTableModel::defaultColumns() const {
    QList<GridColumn> cols;
    if (!ds_) return cols;
    for (int i = 0; i < ds_->fieldCount(); ++i) {
        const Field* f = ds_->field(i);
        if (f->visible) cols << GridColumn{f->fieldName(), QString(), 0, true};
    }
    return cols;
}

void DataSetTableModel::resolveFields() {
    fieldIndex_.assign(size_t(columns_.size()), -1);
    if (!ds_) return;
    for (int c = 0; c < columns_.size(); ++c)
        if (const Field* f = ds_->findField(columns_[c].fieldName)) fieldIndex_[size_t(c)] = f->index();
}

bool DataSetTableModel::syncStructure() {
    const QStringList sig = fieldSignature();
    const bool fieldsChanged = sig != fieldSig_;
    fieldSig_ = sig;
    if (custom_) {
        if (fieldsChanged) resolveFields();
        return false;
    }
    QList<GridColumn> cols = defaultColumns();
    bool same = cols.size() == columns_.size();
    for (int i = 0; same && i < cols.size(); ++i) same = cols[i].fieldName == columns_[i].fieldName;
    if (same) {
        if (fieldsChanged) resolveFields();
        return false;
    }
    // Columns that stay keep the width the user gave them.
    for (GridColumn& c : cols)
        for (const GridColumn& old : std::as_const(columns_))
            if (old.fieldName.compare(c.fieldName, Qt::CaseInsensitive) == 0) c.width = old.width;
    beginResetModel();
    columns_ = cols;
    resolveFields();
    rows_ = (ds_ && ds_->active()) ? ds_->recordCount() : 0;
    endResetModel();
    return true;
}

void DataSetTableModel::syncRowCount() {
    const int n = (ds_ && ds_->active()) ? ds_->recordCount() : 0;
    if (n > rows_) {
        beginInsertRows(QModelIndex(), rows_, n - 1);
        rows_ = n;
        endInsertRows();
    } else if (n < rows_) {
        beginRemoveRows(QModelIndex(), n, rows_ - 1);
        rows_ = n;
        endRemoveRows();
    }
}

void DataSetTableModel::onDataReset() {
    if (!syncStructure()) {
        syncRowCount();
        // Rows were filtered, sorted, added or removed: repaint what is shown.
        if (rows_ > 0 && !columns_.isEmpty())
            Q_EMIT dataChanged(index(0, 0), index(rows_ - 1, int(columns_.size()) - 1));
        if (!columns_.isEmpty()) Q_EMIT headerDataChanged(Qt::Horizontal, 0, int(columns_.size()) - 1);
    }
    Q_EMIT currentRowChanged(currentRow());
}

void DataSetTableModel::onStateChanged() {
    if (!syncStructure()) syncRowCount();
    Q_EMIT currentRowChanged(currentRow());
}

void DataSetTableModel::onRecordChanged() {
    const int r = currentRow();
    if (r >= 0 && r < rows_ && !columns_.isEmpty()) Q_EMIT dataChanged(index(r, 0), index(r, int(columns_.size()) - 1));
}

void DataSetTableModel::setColumns(const QList<GridColumn>& columns) {
    beginResetModel();
    custom_ = true;
    columns_ = columns;
    resolveFields();
    endResetModel();
    Q_EMIT currentRowChanged(currentRow());
}

void DataSetTableModel::resetColumns() {
    beginResetModel();
    custom_ = false;
    fieldSig_ = fieldSignature();
    columns_ = defaultColumns();
    resolveFields();
    endResetModel();
    Q_EMIT currentRowChanged(currentRow());
}

void DataSetTableModel::refreshColumns() {
    if (!syncStructure() && !columns_.isEmpty()) Q_EMIT headerDataChanged(Qt::Horizontal, 0, int(columns_.size()) - 1);
}

void DataSetTableModel::recordColumnWidth(int column, int width) {
    if (column >= 0 && column < columns_.size()) columns_[column].width = width;
}

Field* DataSetTableModel::fieldAt(int column) const {
    if (!ds_ || column < 0 || column >= int(fieldIndex_.size())) return nullptr;
    const int fi = fieldIndex_[size_t(column)];
    if (fi < 0 || fi >= ds_->fieldCount()) return nullptr;
    return ds_->field(fi);
}

int DataSetTableModel::columnOfField(const QString& fieldName) const {
    for (int c = 0; c < columns_.size(); ++c)
        if (columns_[c].fieldName.compare(fieldName, Qt::CaseInsensitive) == 0) return c;
    return -1;
}

QString DataSetTableModel::titleAt(int column) const {
    if (column < 0 || column >= columns_.size()) return QString();
    const GridColumn& c = columns_[column];
    if (!c.title.isEmpty()) return c.title;
    if (const Field* f = fieldAt(column); f && !f->displayLabel.isEmpty()) return f->displayLabel;
    return c.fieldName;
}

void DataSetTableModel::setEditable(bool on) { editable_ = on; }

int DataSetTableModel::currentRow() const {
    if (!ds_ || !ds_->active() || ds_->isEmpty()) return -1;
    return ds_->recNo() - 1;
}

int DataSetTableModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : rows_; }

int DataSetTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(columns_.size());
}

QVariant DataSetTableModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || !ds_) return QVariant();
    const int row = index.row(), col = index.column();
    if (row < 0 || row >= rows_ || col < 0 || col >= int(fieldIndex_.size())) return QVariant();
    // Rows with an even record number (2, 4, 6...) are shaded; the selection
    // highlight is drawn over it.
    if (role == Qt::BackgroundRole) return row % 2 == 1 ? QVariant(evenRowColor()) : QVariant();
    const int fi = fieldIndex_[size_t(col)];
    if (fi < 0 || fi >= ds_->fieldCount()) return QVariant();
    const Field* f = ds_->field(fi);
    const bool boolean = f->dataType() == FieldType::Boolean;
    switch (role) {
    case Qt::DisplayRole:
        // Boolean columns show a tick box, no text.
        return boolean ? QVariant() : QVariant(ds_->displayTextAt(row, fi));
    case Qt::EditRole: {
        if (f->kind() == FieldKind::Lookup) {
            const Field* key = ds_->findField(f->keyFields.trimmed());
            return key ? ds_->valueAt(row, key->index()) : QVariant();
        }
        const QVariant v = ds_->valueAt(row, fi);
        return boolean ? v : QVariant(fieldEditText(*f, v));
    }
    case Qt::CheckStateRole:
        if (!boolean) return QVariant();
        return int(ds_->valueAt(row, fi).toBool() ? Qt::Checked : Qt::Unchecked);
    case Qt::TextAlignmentRole:
        if (boolean) return int(Qt::AlignCenter);
        if (isNumeric(f->dataType())) return int(Qt::AlignRight | Qt::AlignVCenter);
        return QVariant();
    case FieldValueRole:
        return ds_->valueAt(row, fi);
    default:
        return QVariant();
    }
}

void DataSetTableModel::setBoldTitleFields(const QStringList& fields) {
    boldTitles_ = fields;
    if (columnCount() > 0) emit headerDataChanged(Qt::Horizontal, 0, columnCount() - 1);
}

QVariant DataSetTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role == Qt::FontRole && orientation == Qt::Horizontal && !boldTitles_.isEmpty() && section >= 0 &&
        section < columns_.size() && boldTitles_.contains(columns_[section].fieldName, Qt::CaseInsensitive)) {
        QFont f;
        f.setBold(true);
        return f;
    }
    if (role != Qt::DisplayRole) return QAbstractTableModel::headerData(section, orientation, role);
    if (orientation == Qt::Horizontal) return titleAt(section);
    return section + 1;
}

bool DataSetTableModel::fieldEditable(const Field* f) const {
    if (!f || !ds_ || !ds_->active() || ds_->readOnly()) return false;
    if (f->kind() == FieldKind::Calculated) return false;
    if (f->kind() == FieldKind::Lookup) {
        // Chosen from the lookup list: writes the single key field.
        const Field* key = ds_->findField(f->keyFields.trimmed());
        return f->lookupDataSet && key && key->isData() && !key->readOnly && !f->readOnly;
    }
    return !f->readOnly;
}

Qt::ItemFlags DataSetTableModel::flags(const QModelIndex& index) const {
    if (!index.isValid()) return Qt::NoItemFlags;
    Qt::ItemFlags fl = Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
    if (!editable_) return fl;
    const Field* f = fieldAt(index.column());
    if (!fieldEditable(f)) return fl;
    if (rowEditable_ && !rowEditable_(index.row())) return fl;
    if (f->dataType() == FieldType::Boolean && f->isData()) return fl | Qt::ItemIsUserCheckable;
    return fl | Qt::ItemIsEditable;
}

static void recusaCelula(QObject* modelo, const QString& mensagem) {
    // The grid's commands learn from the count that the cell was refused.
    modelo->setProperty("recusas", modelo->property("recusas").toInt() + 1);
    if (QGuiApplication::mouseButtons() != Qt::NoButton) marcaRecusaNoClique();
    showError(mensagem);
}

bool DataSetTableModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (!editable_ || !index.isValid() || !ds_ || !ds_->active()) return false;
    if (!(flags(index) & (Qt::ItemIsEditable | Qt::ItemIsUserCheckable))) return false;
    Field* f = fieldAt(index.column());
    QString target = f->fieldName();
    QVariant v;
    if (f->dataType() == FieldType::Boolean && f->isData()) {
        if (role == Qt::CheckStateRole) v = value.toInt() == int(Qt::Checked);
        else if (role == Qt::EditRole) v = value.toBool();
        else return false;
    } else if (role != Qt::EditRole) {
        return false;
    } else if (f->kind() == FieldKind::Lookup) {
        target = f->keyFields.trimmed();
        v = value;
    } else if (value.metaType().id() == QMetaType::QString) {
        QString error;
        if (!parseFieldText(*f, value.toString(), &v, &error)) {
            recusaCelula(this, error);
            return false;
        }
    } else {
        v = value;
    }
    ClientDataSet* ds = ds_.data();
    QString error;
    try {
        if (ds->recNo() != index.row() + 1) ds->setRecNo(index.row() + 1);
        if (ds->recNo() != index.row() + 1) return false;
        Field& tf = ds->fieldByName(target);
        if (!ds->isEditing()) {
            if (sameFieldValue(tf, tf.value(), v)) return true;
            if (!autoEdit_) return false;
            ds->edit();
        }
        tf.setValue(v);
        return true;
    } catch (const data::Abort&) {
        return false;
    } catch (const data::DatabaseError& e) {
        error = e.message();
    }
    recusaCelula(this, error);
    return false;
}

// ---- delegate: tick boxes and editors ----------------------------------------------------------

namespace {

// The entry the clerk moved to by keys in a cell's open list (its first
// letters, the arrows) is the one chosen when the list closes otherwise than
// by Esc: a click on the next cell takes it, where Qt would close the list
// with nothing chosen and the cell keep no item.
class EscolhaPeloTeclado : public QObject {
public:
    explicit EscolhaPeloTeclado(QComboBox* lista) : QObject(lista), lista_(lista) {
        lista->view()->installEventFilter(this);
        lista->view()->window()->installEventFilter(this);
    }

    bool eventFilter(QObject* objeto, QEvent* evento) override {
        QAbstractItemView* vista = lista_->view();
        if (objeto == vista && evento->type() == QEvent::KeyPress) {
            digitou_ = static_cast<QKeyEvent*>(evento)->key() != Qt::Key_Escape;
        } else if (objeto == vista->window() && evento->type() == QEvent::Show) {
            digitou_ = false;
        } else if ((objeto == vista && evento->type() == QEvent::FocusOut) ||
                   (objeto == vista->window() && evento->type() == QEvent::Hide)) {
            // The list losing the keyboard (the click that closes it hands the
            // cell's text to the grid at once) or closing.
            toma();
        }
        return false;
    }

private:
    void toma() {
        const QModelIndex i = lista_->view()->currentIndex();
        if (digitou_ && i.isValid() && i.row() != lista_->currentIndex()) lista_->setCurrentIndex(i.row());
        digitou_ = false;
    }

public:
private:
    QComboBox* lista_;
    bool digitou_ = false;
};

class DBGridDelegate : public QStyledItemDelegate {
public:
    explicit DBGridDelegate(DBGrid* grade) : QStyledItemDelegate(grade), grade_(grade) {}

    static QStyle* styleOf(const QStyleOptionViewItem& o) { return o.widget ? o.widget->style() : QApplication::style(); }

    static QRect checkRect(const QStyleOptionViewItem& o) {
        QStyle* s = styleOf(o);
        const QSize sz(s->pixelMetric(QStyle::PM_IndicatorWidth, &o, o.widget),
                       s->pixelMetric(QStyle::PM_IndicatorHeight, &o, o.widget));
        return QStyle::alignedRect(o.direction, Qt::AlignCenter, sz, o.rect);
    }

    // The window's style of the cell (DBGrid::setCellStyle) over the grid's own look.
    static void aplicaEstilo(QStyleOptionViewItem* o, const CellStyle& e) {
        if (e.background.isValid()) o->backgroundBrush = e.background;
        QColor texto = e.text;
        if (!texto.isValid() && e.background.isValid() && e.background.lightness() < 128) texto = Qt::white;
        if (texto.isValid()) {
            o->palette.setColor(QPalette::Text, texto);
            o->palette.setColor(QPalette::HighlightedText, texto);
        }
        if (e.bold) o->font.setBold(true);
        if (e.hideSelection) o->state &= ~QStyle::State_Selected;
        if (e.hideText) {
            o->text.clear();
            o->icon = QIcon();
            o->features &= ~(QStyleOptionViewItem::HasDecoration | QStyleOptionViewItem::HasCheckIndicator);
        }
    }

    // The cell's background and selection with the window's style, its text,
    // or for a boolean cell a tick box in the middle, then the style's picture.
    void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        const CellStyle estilo = grade_->cellStyle(index);
        const QVariant cs = index.data(Qt::CheckStateRole);
        QStyleOptionViewItem opt(option);
        QStyledItemDelegate::initStyleOption(&opt, index);
        aplicaEstilo(&opt, estilo);
        if (cs.isValid()) {
            opt.features &= ~QStyleOptionViewItem::HasCheckIndicator;
            opt.text.clear();
        }
        QStyle* s = styleOf(option);
        s->drawControl(QStyle::CE_ItemViewItem, &opt, p, option.widget);
        if (cs.isValid() && !estilo.hideText) desenhaCaixa(p, option, cs);
        if (estilo.draw) {
            p->save();
            estilo.draw(p, option.rect);
            p->restore();
        }
    }

    static void desenhaCaixa(QPainter* p, const QStyleOptionViewItem& option, const QVariant& cs) {
        QStyle* s = styleOf(option);
        QStyleOptionViewItem box(option);
        box.rect = checkRect(option);
        box.state &= ~QStyle::State_HasFocus;
        box.state |= cs.toInt() == int(Qt::Checked) ? QStyle::State_On : QStyle::State_Off;
        s->drawPrimitive(QStyle::PE_IndicatorItemViewItemCheck, &box, p, option.widget);
    }

protected:
    void initStyleOption(QStyleOptionViewItem* opcao, const QModelIndex& indice) const override {
        QStyledItemDelegate::initStyleOption(opcao, indice);
        aplicaEstilo(opcao, grade_->cellStyle(indice));
    }

public:
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override {
        if (!index.data(Qt::CheckStateRole).isValid()) return QStyledItemDelegate::editorEvent(event, model, option, index);
        if (!(model->flags(index) & Qt::ItemIsUserCheckable)) return false;
        bool toggle = false;
        switch (event->type()) {
        case QEvent::MouseButtonRelease: {
            auto* me = static_cast<QMouseEvent*>(event);
            if (me->button() != Qt::LeftButton || !option.rect.contains(me->position().toPoint())) return false;
            toggle = true;
            break;
        }
        case QEvent::MouseButtonDblClick:
            return true;
        case QEvent::KeyPress: {
            const int k = static_cast<QKeyEvent*>(event)->key();
            if (k != Qt::Key_Space && k != Qt::Key_Select) return false;
            toggle = true;
            break;
        }
        default:
            return false;
        }
        if (!toggle) return false;
        const bool checked = index.data(Qt::CheckStateRole).toInt() == int(Qt::Checked);
        return model->setData(index, int(checked ? Qt::Unchecked : Qt::Checked), Qt::CheckStateRole);
    }

    static Field* fieldOf(const QModelIndex& index) {
        auto* m = qobject_cast<const DataSetTableModel*>(index.model());
        return m ? m->fieldAt(index.column()) : nullptr;
    }

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        Field* f = fieldOf(index);
        if (f && f->kind() == FieldKind::Lookup && f->lookupDataSet) {
            // A pick list of the lookup's rows; the key goes to the key field.
            auto* combo = new QComboBox(parent);
            ClientDataSet* list = f->lookupDataSet;
            const Field* key = list->findField(f->lookupKeyFields.trimmed());
            const Field* text = list->findField(f->lookupResultField);
            if (list->active() && key && text)
                for (int r = 0; r < list->recordCount(); ++r)
                    combo->addItem(list->displayTextAt(r, text->index()), list->valueAt(r, key->index()));
            new EscolhaPeloTeclado(combo);
            return combo;
        }
        auto* m = qobject_cast<const DataSetTableModel*>(index.model());
        if (m && index.column() < m->columns().size() && !m->columns()[index.column()].pickList.isEmpty()) {
            // The column's own pick list: the chosen text goes to the field.
            auto* combo = new QComboBox(parent);
            for (const QString& item : m->columns()[index.column()].pickList) combo->addItem(item, item);
            new EscolhaPeloTeclado(combo);
            return combo;
        }
        auto* e = new QLineEdit(parent);
        e->setFrame(false);
        e->setProperty(kCelula, QVariant::fromValue(QPersistentModelIndex(index)));
        if (f && f->dataType() == FieldType::Date) e->setInputMask(QStringLiteral("99/99/9999;_"));
        // A text longer than the column is refused when the cell takes it
        // (parseFieldText), not cut by the editor without a word.
        if (f && isNumeric(f->dataType())) e->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        Q_UNUSED(option);
        return e;
    }

    void setEditorData(QWidget* editor, const QModelIndex& index) const override {
        const QVariant v = index.data(Qt::EditRole);
        if (auto* combo = qobject_cast<QComboBox*>(editor)) {
            int found = -1;
            for (int i = 0; i < combo->count() && !v.isNull(); ++i)
                if (combo->itemData(i).toString() == v.toString()) found = i;
            combo->setCurrentIndex(found);
        } else if (auto* e = qobject_cast<QLineEdit*>(editor)) {
            e->setText(v.toString());
        }
    }

    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override {
        if (auto* combo = qobject_cast<QComboBox*>(editor)) {
            if (combo->currentIndex() >= 0) model->setData(index, combo->currentData(), Qt::EditRole);
        } else if (auto* e = qobject_cast<QLineEdit*>(editor)) {
            if (!e->inputMask().isEmpty()) {
                QString texto, erro;
                if (!textoDaMascara(e, fieldOf(index), &texto, &erro)) {
                    recusaCelula(model, erro);
                    return;
                }
                if (texto != index.data(Qt::EditRole).toString()) model->setData(index, texto, Qt::EditRole);
            } else if (e->isModified()) {
                if (e->text() != index.data(Qt::EditRole).toString()) model->setData(index, e->text(), Qt::EditRole);
            }
        }
    }

    // A date cell's editor (a mask) ends as a date field does: Enter or Tab on
    // a mask with no figure typed writes an empty date and moves on (Qt would
    // keep such an editor open and say nothing); a date typed in part or one
    // that does not exist is refused with a message and stays in the editor,
    // selected, for correction. Leaving the cell otherwise (a click elsewhere)
    // writes the empty date too, and tells about a partial one, which Qt would
    // drop without a word.
    bool eventFilter(QObject* object, QEvent* event) override {
        // The window losing the keyboard (a refusal's box over it) leaves any
        // editor open as the user left it: Qt would close it, and the text
        // kept for correction with it, and the keys typed once the box is
        // closed would go to the window's first field.
        if (event->type() == QEvent::FocusOut && static_cast<QFocusEvent*>(event)->reason() == Qt::ActiveWindowFocusReason)
            return false;
        auto* e = qobject_cast<QLineEdit*>(object);
        if (!e || e->inputMask().isEmpty()) return QStyledItemDelegate::eventFilter(object, event);
        if (event->type() == QEvent::KeyPress) {
            const int k = static_cast<QKeyEvent*>(event)->key();
            QAbstractItemDelegate::EndEditHint dica = QAbstractItemDelegate::SubmitModelCache;
            if (k == Qt::Key_Tab) dica = QAbstractItemDelegate::EditNextItem;
            else if (k == Qt::Key_Backtab) dica = QAbstractItemDelegate::EditPreviousItem;
            else if (k != Qt::Key_Return && k != Qt::Key_Enter) return QStyledItemDelegate::eventFilter(object, event);
            const auto celula = e->property(kCelula).value<QPersistentModelIndex>();
            QString texto, erro;
            if (!textoDaMascara(e, fieldOf(celula), &texto, &erro)) {
                if (auto* modelo = const_cast<QAbstractItemModel*>(celula.model())) recusaCelula(modelo, erro);
                else showError(erro);
                e->selectAll();
                return true;
            }
            if (!e->hasAcceptableInput()) {
                Q_EMIT commitData(e);
                Q_EMIT closeEditor(e, dica);
                return true;
            }
        } else if (event->type() == QEvent::FocusOut && !e->hasAcceptableInput() && focoSaiu(e)) {
            // Qt closes an editor whose mask is not filled without writing it.
            Q_EMIT commitData(e);
        }
        return QStyledItemDelegate::eventFilter(object, event);
    }

private:
    const DBGrid* grade_;

    // The cell an editor was opened on (a property of the editor).
    static constexpr const char* kCelula = "talvane_celula";

    // The focus went somewhere outside the editor: the item view then closes it.
    static bool focoSaiu(const QWidget* editor) {
        if (editor->isActiveWindow() && QApplication::focusWidget() == editor) return false;
        for (const QWidget* w = QApplication::focusWidget(); w; w = w->parentWidget())
            if (w == editor) return false;
        return true;
    }

    // The text of a masked (date) editor as the cell takes it, as a bound date
    // field reads it: no figure typed is an empty date; a mask filled in part,
    // or a text that is no value of the field (31/02/2024), is refused with
    // the message in `erro`.
    static bool textoDaMascara(const QLineEdit* e, const Field* f, QString* texto, QString* erro) {
        const QString t = e->text();
        if (std::none_of(t.begin(), t.end(), [](QChar c) { return c.isDigit(); })) {
            texto->clear();
            return true;
        }
        if (!e->hasAcceptableInput()) {
            *erro = mensagemDataInvalida(e->displayText());
            return false;
        }
        if (f && !parseFieldText(*f, t, nullptr, erro)) return false;
        *texto = t;
        return true;
    }
};

} // namespace

// ---- grid -----------------------------------------------------------------------------------------

DBGrid::DBGrid(QWidget* parent) : QTableView(parent), model_(new DataSetTableModel(this)) {
    setModel(model_);
    setItemDelegate(new DBGridDelegate(this));
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSortingEnabled(false);
    setWordWrap(false);
    QHeaderView* h = horizontalHeader();
    h->setSectionsClickable(true);
    h->setSectionsMovable(true);
    h->setSectionResizeMode(QHeaderView::Interactive);
    h->setHighlightSections(false);
    h->setStretchLastSection(false);
    QHeaderView* v = verticalHeader();
    v->hide();
    v->setSectionResizeMode(QHeaderView::Fixed);
    v->setDefaultSectionSize(fontMetrics().height() + 6);
    connect(h, &QHeaderView::sectionClicked, this, &DBGrid::onTitleClicked);
    connect(h, &QHeaderView::sectionResized, this, [this](int logical, int, int size) {
        if (!applyingGeometry_ && size > 0) model_->recordColumnWidth(logical, size);
    });
    connect(model_, &QAbstractItemModel::modelReset, this, [this] {
        applyColumnGeometry();
        syncToDataSet();
    });
    connect(model_, &DataSetTableModel::currentRowChanged, this, [this] { syncToDataSet(); });
}

DBGrid::~DBGrid() = default;

void DBGrid::setCellStyle(std::function<CellStyle(const QModelIndex&)> style) {
    cellStyle_ = std::move(style);
    viewport()->update();
}

CellStyle DBGrid::cellStyle(const QModelIndex& index) const {
    if (!cellStyle_ || !index.isValid()) return {};
    return cellStyle_(index);
}

void DBGrid::setDataSource(DataSource* source) {
    for (const auto& c : std::as_const(sourceConns_)) disconnect(c);
    sourceConns_.clear();
    source_ = source;
    if (source) {
        sourceConns_ << connect(source, &DataSource::dataSetChanged, this, &DBGrid::onSourceChanged);
        sourceConns_ << connect(source, &DataSource::stateChanged, this, [this] { updateEditing(); });
        sourceConns_ << connect(source, &QObject::destroyed, this, [this] {
            source_ = nullptr;
            onSourceChanged();
        });
    }
    onSourceChanged();
}

ClientDataSet* DBGrid::dataSet() const {
    DataSource* s = source_.data();
    return s ? s->activeDataSet() : nullptr;
}

void DBGrid::onSourceChanged() {
    model_->setDataSet(dataSet());
    updateEditing();
}

void DBGrid::updateEditing() {
    DataSource* s = source_.data();
    model_->setAutoEdit(s && s->autoEdit());
    const bool cells = !rowSelect_ && !readOnly_;
    model_->setEditable(cells);
    setEditTriggers(cells ? (QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                             QAbstractItemView::AnyKeyPressed)
                          : QAbstractItemView::NoEditTriggers);
    setSelectionBehavior(rowSelect_ ? QAbstractItemView::SelectRows : QAbstractItemView::SelectItems);
}

void DBGrid::setRowSelect(bool on) {
    rowSelect_ = on;
    updateEditing();
    syncToDataSet();
}

void DBGrid::setReadOnly(bool on) {
    readOnly_ = on;
    updateEditing();
}

int DBGrid::derivedWidth(int column) const {
    const Field* f = model_->fieldAt(column);
    int chars = 10;
    if (f && f->displayWidth > 0) {
        chars = f->displayWidth;
    } else if (f) {
        switch (f->dataType()) {
        case FieldType::String: chars = f->size() > 0 ? qMin(f->size(), 40) : 20; break;
        case FieldType::Memo: chars = 30; break;
        case FieldType::Integer: case FieldType::LargeInt: chars = 8; break;
        case FieldType::Float: case FieldType::Currency: chars = 12; break;
        case FieldType::Date: chars = 10; break;
        case FieldType::DateTime: chars = 19; break;
        case FieldType::Time: chars = 6; break;
        case FieldType::Boolean: chars = 4; break;
        default: chars = 10; break;
        }
    }
    const int text = fontMetrics().averageCharWidth() * chars + 10;
    const int title = horizontalHeader()->fontMetrics().horizontalAdvance(model_->titleAt(column)) + 16;
    return qMax(text, title);
}

void DBGrid::applyColumnGeometry() {
    QScopedValueRollback<bool> guard(applyingGeometry_, true);
    const auto& cols = model_->columns();
    for (int i = 0; i < cols.size(); ++i) {
        setColumnWidth(i, cols[i].width > 0 ? cols[i].width : derivedWidth(i));
        setColumnHidden(i, !cols[i].visible);
    }
}

QList<GridColumn> DBGrid::columns() const {
    QList<GridColumn> out;
    const auto& cols = model_->columns();
    const QHeaderView* h = horizontalHeader();
    for (int v = 0; v < h->count(); ++v) {
        const int l = h->logicalIndex(v);
        if (l < 0 || l >= cols.size()) continue;
        GridColumn c = cols[l];
        c.title = model_->titleAt(l);
        c.visible = !isColumnHidden(l);
        if (c.visible) c.width = columnWidth(l);
        else if (c.width <= 0) c.width = derivedWidth(l);
        out << c;
    }
    return out;
}

void DBGrid::setColumns(const QList<GridColumn>& columns) { model_->setColumns(columns); }
void DBGrid::resetColumns() { model_->resetColumns(); }
void DBGrid::refreshColumns() { model_->refreshColumns(); }

QByteArray DBGrid::saveLayout() const {
    QJsonArray arr;
    for (const GridColumn& c : columns()) {
        QJsonObject o;
        o.insert(QStringLiteral("field"), c.fieldName);
        o.insert(QStringLiteral("title"), c.title);
        o.insert(QStringLiteral("width"), c.width);
        o.insert(QStringLiteral("visible"), c.visible);
        arr.append(o);
    }
    QJsonObject root;
    root.insert(QStringLiteral("layout"), QStringLiteral("grid"));
    root.insert(QStringLiteral("version"), 1);
    root.insert(QStringLiteral("columns"), arr);
    return QJsonDocument(root).toJson(QJsonDocument::Indented);
}

bool DBGrid::restoreLayout(const QByteArray& layout) {
    // A layout names each column of the grid once in about a hundred bytes; a
    // file far larger than that is not one of ours and is not even parsed.
    constexpr qsizetype kTamanhoMaximoLayout = 1024 * 1024;
    // Widths beyond this are no user's choice (a few screens wide).
    constexpr int kLarguraMaxima = 4000;
    // Without fields nor columns to compare with, no grid of the system has more.
    constexpr int kColunasSemReferencia = 256;
    if (layout.size() > kTamanhoMaximoLayout) return false;
    QJsonParseError err{};
    const QJsonDocument doc = QJsonDocument::fromJson(layout, &err);
    if (err.error != QJsonParseError::NoError || !doc.isObject()) return false;
    const QJsonObject root = doc.object();
    if (root.value(QStringLiteral("layout")).toString() != QLatin1String("grid") ||
        !root.value(QStringLiteral("columns")).isArray())
        return false;
    const ClientDataSet* ds = dataSet();
    const bool fieldsKnown = ds && ds->fieldCount() > 0;
    // The grid's own columns bound the layout: one column per field, and no
    // more columns than the grid can show.
    const int ownColumns = int(model_->columns().size());
    const int maxColumns = fieldsKnown ? ds->fieldCount() : ownColumns > 0 ? ownColumns : kColunasSemReferencia;
    QList<GridColumn> cols;
    QSet<QString> seen;
    for (const QJsonValue& v : root.value(QStringLiteral("columns")).toArray()) {
        if (!v.isObject()) return false;
        const QJsonObject o = v.toObject();
        const QString field = o.value(QStringLiteral("field")).toString();
        if (field.isEmpty()) return false;
        if (cols.size() >= maxColumns) break;
        if (fieldsKnown && !ds->findField(field)) continue; // a field the query no longer brings
        if (seen.contains(field.toUpper())) continue;        // a field shows once
        seen.insert(field.toUpper());
        GridColumn c;
        c.fieldName = field;
        c.title = o.value(QStringLiteral("title")).toString();
        c.width = qBound(0, o.value(QStringLiteral("width")).toInt(), kLarguraMaxima);
        c.visible = o.value(QStringLiteral("visible")).toBool(true);
        cols << c;
    }
    if (cols.isEmpty()) return false;
    setColumns(cols);
    return true;
}

namespace {
// The grid whose own current cell is moving the dataset (a click, a key): the
// dataset's move it hears back finds the view there already.
const DBGrid* g_gradeMovendo = nullptr;
} // namespace

void DBGrid::syncToDataSet() {
    if (syncing_) return;
    QScopedValueRollback<bool> guard(syncing_, true);
    QItemSelectionModel* sm = selectionModel();
    if (!sm) return;
    const int row = model_->currentRow();
    if (row < 0 || row >= model_->rowCount() || model_->columnCount() == 0) {
        sm->clear();
        return;
    }
    int col = currentIndex().isValid() ? currentIndex().column() : -1;
    if (col < 0 || isColumnHidden(col)) {
        col = 0;
        for (int v = 0; v < horizontalHeader()->count(); ++v) {
            const int l = horizontalHeader()->logicalIndex(v);
            if (!isColumnHidden(l)) {
                col = l;
                break;
            }
        }
    }
    const QModelIndex idx = model_->index(row, col);
    // The view's own move leaves its selection as the press made it (a row
    // added with Ctrl or Shift in a grid of several selected rows).
    if (currentIndex() == idx && (sm->isSelected(idx) || g_gradeMovendo == this)) return;
    QItemSelectionModel::SelectionFlags flags = QItemSelectionModel::ClearAndSelect;
    if (rowSelect_) flags |= QItemSelectionModel::Rows;
    sm->setCurrentIndex(idx, flags);
    scrollTo(idx);
}

void DBGrid::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
    QTableView::currentChanged(current, previous);
    if (syncing_ || !current.isValid()) return;
    ClientDataSet* ds = dataSet();
    if (!ds || !ds->active() || ds->recNo() == current.row() + 1) return;
    // A value refused in a field of the window keeps the clerk on the row
    // it was typed for (a click on another row is a move like "Próximo").
    if (mantemRecusa(this)) {
        QTimer::singleShot(0, this, [this] { syncToDataSet(); });
        return;
    }
    QString error;
    try {
        QScopedValueRollback<const DBGrid*> movendo(g_gradeMovendo, this);
        ds->setRecNo(current.row() + 1);
    } catch (const data::Abort&) {
    } catch (const data::DatabaseError& e) {
        error = e.message();
    }
    if (!error.isEmpty()) showError(error);
    // A move the dataset refused (a record that cannot be posted, a handler
    // that aborts) puts the selection back on the dataset's record.
    if (ds->recNo() != current.row() + 1) QTimer::singleShot(0, this, [this] { syncToDataSet(); });
}

void DBGrid::onTitleClicked(int logical) {
    const auto& cols = model_->columns();
    const QString field = logical >= 0 && logical < cols.size() ? cols[logical].fieldName : QString();
    Q_EMIT titleClicked(logical, field);
    if (sortOnTitleClick_) sortByTitle(logical);
}

void DBGrid::sortByTitle(int column) {
    {
        WaitCursor ampulheta;
        try {
            ClientDataSet* ds = dataSet();
            const Field* f = fieldAt(column);
            if (ds && f && f->isData()) sortDataSetByField(*ds, f->fieldName());
        } catch (...) {
            // A click on a title never reports anything.
        }
    }
    QCoreApplication::processEvents();
}

bool confirmaCelula(DBGrid* grade) {
    if (!grade || !grade->isEditingCell()) return true;
    QWidget* editor = grade->indexWidget(grade->currentIndex());
    QAbstractItemDelegate* delegado = grade->itemDelegateForIndex(grade->currentIndex());
    if (!editor || !delegado) return true;
    const int antes = grade->model()->property("recusas").toInt();
    // The delegate's own signals: the view writes the editor's text to the
    // model (which refuses a text that is not a value) and closes the editor,
    // which then shows the stored value.
    const QPointer<QWidget> aberto = editor;
    Q_EMIT delegado->commitData(editor);
    if (grade->model()->property("recusas").toInt() != antes) {
        // Refused: the cell stays open on what was typed, selected for
        // correction, and keeps the keyboard, so what is typed next goes to
        // it and to no other field of the window.
        if (aberto) {
            if (auto* e = qobject_cast<QLineEdit*>(aberto.data())) e->selectAll();
            aberto->setFocus(Qt::OtherFocusReason);
        }
        return false;
    }
    if (aberto) Q_EMIT delegado->closeEditor(aberto, QAbstractItemDelegate::NoHint);
    return true;
}

void descartaCelula(DBGrid* grade) {
    if (!grade || !grade->isEditingCell()) return;
    QWidget* editor = grade->indexWidget(grade->currentIndex());
    QAbstractItemDelegate* delegado = grade->itemDelegateForIndex(grade->currentIndex());
    // Closed without its text reaching the model: the cell shows the stored value.
    if (editor && delegado) Q_EMIT delegado->closeEditor(editor, QAbstractItemDelegate::RevertModelCache);
}

bool DBGrid::deleteCurrentRecord() {
    ClientDataSet* ds = dataSet();
    if (readOnly_ || !ds || !ds->active() || ds->readOnly() || ds->isEmpty()) return false;
    if (confirmDelete_ && !confirm(QStringLiteral("Excluir registro?"))) return false;
    QString error;
    try {
        ds->remove();
        return true;
    } catch (const data::Abort&) {
        return false;
    } catch (const data::DatabaseError& e) {
        error = e.message();
    } catch (const std::exception& e) {
        error = QString::fromLocal8Bit(e.what());
    }
    showError(error);
    return false;
}

void DBGrid::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Delete && state() != QAbstractItemView::EditingState) {
        const Qt::KeyboardModifiers mods = event->modifiers() & ~Qt::KeypadModifier;
        // Ctrl+Delete does nothing in data grids.
        if (mods & Qt::ControlModifier) {
            event->accept();
            return;
        }
        if (mods == Qt::NoModifier) {
            if (deleteKeyEnabled_) deleteCurrentRecord();
            event->accept();
            return;
        }
    }
    QTableView::keyPressEvent(event);
}

void DBGrid::mouseDoubleClickEvent(QMouseEvent* event) {
    QTableView::mouseDoubleClickEvent(event);
    if (indexAt(event->position().toPoint()).isValid()) Q_EMIT recordDoubleClicked();
}

} // namespace talvane::ui
