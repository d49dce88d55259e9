/*
 * Holds a query's rows in memory to be read, filtered, sorted and edited, and keeps what changed
 * until applyUpdates passes it to Aplicador. rows_ owns the live rows and deleted_ the removed
 * ones still to be deleted in the database, while view_ has plain pointers to the visible rows in
 * display order and cur_ is a position in it. Code that adds or frees rows must therefore bring
 * view_ up to date. An edit works on buffer_ and reaches its row in post. Reads go through
 * readValue and rowValue, which choose between the buffer, the stored row and the row being
 * calculated or filtered.
 */
#include "core/data/clientdataset.h"
#include "core/data/escrita.h"
#include "core/data/aplicador.h"
#include "core/data/connection.h"
#include "core/data/edicaodescartada.h"
#include "core/data/filterexpr.h"
#include "core/data/gravacaoconjunta.h"
#include "core/data/linhacache.h"
#include "core/data/schema.h"
#include "core/data/textocoluna.h"
#include "core/data/textoportugues.h"

#include <QRegularExpression>
#include <algorithm>
#include <cmath>
#include <string_view>
#include <unordered_map>

namespace talvane::data {

QString fieldDisplayText(const Field& f, const QVariant& v); // field.cpp

namespace {

AvisoEdicaoDescartada g_avisoEdicaoDescartada = nullptr;

// A new record as its dataset's own handlers left it (defaults of onNewRecord
// and afterInsert), kept only while a warning is installed: what differs from
// it later was typed.
std::unordered_map<const ClientDataSet*, std::vector<QVariant>>& iniciosDeInsercao() {
    static std::unordered_map<const ClientDataSet*, std::vector<QVariant>> inicios;
    return inicios;
}

// Two nulls are the same value, but a null differs from a zero or an empty text, so clearing a
// field counts as a change.
bool mesmoValor(const QVariant& a, const QVariant& b) { return a.isNull() == b.isNull() && (a.isNull() || a == b); }

// Nulls come before other values. The kind of comparison is chosen by the type of a, so both sides
// should come from the same column. With ci, texts that differ just in case or accents are equal;
// without it the exact text breaks that tie.
int compareForSort(const QVariant& a, const QVariant& b, bool ci) {
    const bool an = a.isNull(), bn = b.isNull();
    if (an || bn) return an == bn ? 0 : (an ? -1 : 1);
    switch (a.metaType().id()) {
    case QMetaType::Int: case QMetaType::LongLong: case QMetaType::Double: case QMetaType::Bool: {
        const double x = a.toDouble(), y = b.toDouble();
        return x < y ? -1 : x > y ? 1 : 0;
    }
    case QMetaType::QDate: { const QDate x = a.toDate(), y = b.toDate(); return x < y ? -1 : x > y ? 1 : 0; }
    case QMetaType::QDateTime: { const QDateTime x = a.toDateTime(), y = b.toDateTime(); return x < y ? -1 : x > y ? 1 : 0; }
    case QMetaType::QTime: { const QTime x = a.toTime(), y = b.toTime(); return x < y ? -1 : x > y ? 1 : 0; }
    default: break;
    }
    const QString x = a.toString(), y = b.toString();
    const int c = QString::compare(chaveTexto(x), chaveTexto(y));
    if (c != 0 || ci) return c;
    return QString::compare(x, y);
}

// Blank pieces are dropped, so " Nome ; ;Data" gives Nome and Data.
QStringList splitFields(const QString& s) {
    QStringList out;
    for (const QString& p : s.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const QString t = p.trimmed();
        if (!t.isEmpty()) out << t;
    }
    return out;
}

} // namespace

ClientDataSet::ClientDataSet(QObject* parent, const QString& name) : QObject(parent), name_(name) {
    if (!name.isEmpty()) setObjectName(name);
}

// The map is keyed by address: an entry left behind could be taken as the start of an insertion by
// a later dataset created at the same address.
ClientDataSet::~ClientDataSet() { iniciosDeInsercao().erase(this); }

void defineAvisoEdicaoDescartada(AvisoEdicaoDescartada aviso) {
    g_avisoEdicaoDescartada = aviso;
    // post and cancel drop their entries just while a warning is installed, so entries present
    // when it is removed have to go here.
    if (!aviso) iniciosDeInsercao().clear();
}

// ---- source -----------------------------------------------------------------------

void ClientDataSet::setCommandText(const QString& sql) {
    sql_ = sql;
    QStringList names;
    // The parameter names are read from the text itself, so params_ follows the command each time
    // it changes.
    translateNamedParameters(sql, &names);
    params_.setNames(names);
}

QString ClientDataSet::updateTable() const { return resolveUpdateTable(); }

// The sources are tried from the surest to the weakest: the table set explicitly, the origin of a
// key field, the first name after FROM, then the origin of a data field. A name found after FROM
// is returned in the registry's spelling when the registry knows the table. An empty result means
// that no source named one.
QString ClientDataSet::resolveUpdateTable() const {
    if (!updateTable_.isEmpty()) return updateTable_;
    for (const auto& f : fields_)
        if (f->isData() && f->inKey && !f->originTable.isEmpty()) return f->originTable;
    static const QRegularExpression fromRe(QStringLiteral("\\bFROM\\s+([A-Za-z_][A-Za-z0-9_]*)"),
                                           QRegularExpression::CaseInsensitiveOption);
    const auto m = fromRe.match(sql_);
    if (m.hasMatch()) {
        if (const TableDef* t = SchemaRegistry::instance().find(m.captured(1))) return t->name();
        return m.captured(1);
    }
    for (const auto& f : fields_)
        if (f->isData() && !f->originTable.isEmpty()) return f->originTable;
    return QString();
}

// Key fields set explicitly win over those marked inKey, and the registry's primary key is the
// last resort, used when the dataset has that field. The list may be empty; refresh then keeps the
// position instead of the record.
QStringList ClientDataSet::keyFieldNames() const {
    if (!keyFields_.isEmpty()) return splitFields(keyFields_);
    QStringList out;
    for (const auto& f : fields_)
        if (f->inKey) out << f->fieldName();
    if (!out.isEmpty()) return out;
    if (const TableDef* t = SchemaRegistry::instance().find(resolveUpdateTable()))
        if (!t->primaryKey().isEmpty() && findField(t->primaryKey())) out << findField(t->primaryKey())->fieldName();
    return out;
}

// ---- definitions --------------------------------------------------------------------

Field* ClientDataSet::addField(const QString& name, FieldType type, int size) {
    if (active()) throw DatabaseError(QStringLiteral("Não é possível definir campos com o conjunto de dados aberto."));
    // The object returned is the definition, with index -1, and not the field that holds data once
    // the dataset is open: buildFieldsFrom makes that one and copies the settings over. readValue
    // gives null for an index of -1 and writeValue refuses it.
    definedFields_.push_back(std::make_unique<Field>(this, -1, name, type, FieldKind::Data, size));
    return definedFields_.back().get();
}

Field* ClientDataSet::addCalculatedField(const QString& name, FieldType type, int size) {
    if (active()) throw DatabaseError(QStringLiteral("Não é possível definir campos com o conjunto de dados aberto."));
    definedFields_.push_back(std::make_unique<Field>(this, -1, name, type, FieldKind::Calculated, size));
    return definedFields_.back().get();
}

Field* ClientDataSet::addLookupField(const QString& name, FieldType type, const QString& keyFields, ClientDataSet* lookup,
                                     const QString& lookupKeyFields, const QString& lookupResultField, int size) {
    if (active()) throw DatabaseError(QStringLiteral("Não é possível definir campos com o conjunto de dados aberto."));
    definedFields_.push_back(std::make_unique<Field>(this, -1, name, type, FieldKind::Lookup, size));
    Field* f = definedFields_.back().get();
    // These three settings are resolved at each read by lookupValue, which pairs keyFields of this
    // dataset with lookupKeyFields of the other by position, so both lists need the same number of
    // names.
    f->keyFields = keyFields;
    f->lookupDataSet = lookup;
    f->lookupKeyFields = lookupKeyFields;
    f->lookupResultField = lookupResultField;
    return f;
}

// The presentation, editing and lookup settings of a defined field, given to
// the field that stands for it once the dataset is open.
static void copyFieldSettings(Field& to, const Field& from) {
    to.displayLabel = from.displayLabel;
    to.displayFormat = from.displayFormat;
    to.visible = from.visible;
    to.readOnly = from.readOnly;
    to.required = from.required;
    to.displayWidth = from.displayWidth;
    to.inUpdate = from.inUpdate;
    to.inKey = from.inKey;
    to.keyFields = from.keyFields;
    to.lookupDataSet = from.lookupDataSet;
    to.lookupKeyFields = from.lookupKeyFields;
    to.lookupResultField = from.lookupResultField;
}

// Data fields come first, in the order of the columns, and the calculated and lookup fields after
// them: three columns and two calculated fields get indexes 0 to 2 and 3 to 4. loadRows depends on
// this, since it takes the query's values by position and just lengthens the row for the rest.
void ClientDataSet::buildFieldsFrom(const std::vector<ResultColumn>& cols) {
    // Reuse the field objects of a previous opening when the columns are the same,
    // so pointers and presentation settings held by windows stay valid.
    bool same = !fields_.empty();
    if (same) {
        size_t dataCount = 0;
        for (const auto& f : fields_)
            if (f->isData() && f->index_ >= 0) ++dataCount;
        if (dataCount != cols.size()) same = false;
        for (size_t i = 0; same && i < cols.size(); ++i)
            if (fields_[i]->fieldName().compare(cols[i].name, Qt::CaseInsensitive) != 0) same = false;
    }
    if (same) {
        for (size_t i = 0; i < cols.size(); ++i) {
            Field* f = fields_[i].get();
            // A column that comes back with an unknown type does not erase a type already known,
            // and a type given through addField is left as defined.
            if (f->type_ == FieldType::Unknown || cols[i].type != FieldType::Unknown) {
                bool forced = false;
                for (const auto& d : definedFields_)
                    if (d->isData() && d->fieldName().compare(f->fieldName(), Qt::CaseInsensitive) == 0) forced = true;
                if (!forced) f->type_ = cols[i].type;
            }
            f->originTable = cols[i].originTable;
            f->originColumn = cols[i].originColumn;
        }
        return;
    }
    fields_.clear();
    int idx = 0;
    for (const auto& c : cols) {
        FieldType t = c.type;
        int size = c.size;
        const Field* def = nullptr;
        for (const auto& d : definedFields_)
            if (d->isData() && d->fieldName().compare(c.name, Qt::CaseInsensitive) == 0) def = d.get();
        if (def) {
            // The definition's type prevails over the query's, and loadRows then converts the
            // values of that column; its size counts when it is above zero.
            t = def->dataType();
            if (def->size() > 0) size = def->size();
        }
        auto f = std::make_unique<Field>(this, idx++, c.name, t, FieldKind::Data, size);
        f->originTable = c.originTable;
        f->originColumn = c.originColumn;
        if (def) copyFieldSettings(*f, *def);
        fields_.push_back(std::move(f));
    }
    for (const auto& d : definedFields_) {
        if (d->isData()) continue;
        auto f = std::make_unique<Field>(this, idx++, d->fieldName(), d->dataType(), d->kind(), d->size());
        copyFieldSettings(*f, *d);
        fields_.push_back(std::move(f));
    }
}

void ClientDataSet::createDataSet() {
    if (active()) close();
    std::vector<ResultColumn> cols;
    for (const auto& d : definedFields_)
        if (d->isData()) cols.push_back(ResultColumn{d->fieldName(), d->dataType(), d->size(), QString(), QString()});
    // With fields_ empty buildFieldsFrom cannot reuse anything, so the definitions are read anew.
    // Field pointers kept from an earlier opening are no longer valid after this.
    fields_.clear();
    buildFieldsFrom(cols);
    rows_.clear();
    deleted_.clear();
    state_ = DataSetState::Browse;
    rebuildView(nullptr);
    setCurrent(view_.empty() ? -1 : 0, false);
    notify(&ClientDataSet::stateChanged);
}

// ---- open / close ---------------------------------------------------------------------

void ClientDataSet::open() {
    if (active()) return;
    fire(beforeOpen);
    // Without a command the dataset lives in memory: its fields come from the definitions and it
    // opens with no rows.
    if (sql_.isEmpty()) {
        if (definedFields_.empty()) throw DatabaseError(QStringLiteral("%1: nenhum comando SQL definido.").arg(objectName()));
        createDataSet();
        fire(afterOpen);
        fire(afterScroll);
        return;
    }
    if (!connection_) throw DatabaseError(QStringLiteral("%1: nenhuma conexão definida.").arg(objectName()));
    SqlQuery q(connection_, sql_);
    for (const QString& n : params_.names()) q.params().set(n, params_.value(n));
    q.setExtraRowCapacity(extraFieldCount());
    q.open();
    buildFieldsFrom(q.columns());
    // Keys: the update table's primary key when the query brings it.
    if (keyFields_.isEmpty()) {
        // The field's origin must be unknown or the update table itself, so that a joined table's
        // column with the same name as the key is not taken for it.
        if (const TableDef* t = SchemaRegistry::instance().find(resolveUpdateTable()))
            for (const auto& f : fields_)
                if (f->isData() && f->fieldName().compare(t->primaryKey(), Qt::CaseInsensitive) == 0 &&
                    (f->originTable.isEmpty() || f->originTable.compare(t->name(), Qt::CaseInsensitive) == 0))
                    f->inKey = true;
    }
    loadRows(q);
    state_ = DataSetState::Browse;
    rebuildView(nullptr);
    cur_ = view_.empty() ? -1 : 0;
    bof_ = true;
    eof_ = view_.empty();
    notify(&ClientDataSet::stateChanged);
    fire(afterOpen);
    fire(afterScroll);
    notify(&ClientDataSet::scrolled);
}

// Drops an open edit and the pending changes without posting or writing them; the warning below
// tells of the open edit alone. The field objects stay, since buildFieldsFrom can reuse them at
// the next opening.
void ClientDataSet::close() {
    if (!active()) return;
    fire(beforeClose);
    if (g_avisoEdicaoDescartada && isEditing() && editingRow_) {
        // Only fields changed since the edit began: an edit begun and left
        // untouched, or a new record holding only its defaults, loses nothing.
        const auto inicio = iniciosDeInsercao().find(this);
        // An edit is compared with the row's values, which already include changes posted earlier,
        // and an insertion with the copy startInsert took. If that copy does not exist, antes is
        // null and no warning is given.
        const std::vector<QVariant>* antes = state_ == DataSetState::Edit          ? &editingRow_->values
                                             : inicio != iniciosDeInsercao().end() ? &inicio->second
                                                                                   : nullptr;
        QStringList campos;
        if (antes)
            for (size_t i = 0; i < fields_.size() && i < buffer_.size() && i < antes->size(); ++i)
                if (fields_[i]->isData() && !mesmoValor(buffer_[i], (*antes)[i])) campos << fields_[i]->fieldName();
        if (!campos.isEmpty()) g_avisoEdicaoDescartada(*this, campos);
    }
    iniciosDeInsercao().erase(this);
    // This frees the rows, so view_ and editingRow_, which merely point to them, are emptied along
    // with it.
    rows_.clear();
    deleted_.clear();
    view_.clear();
    buffer_.clear();
    editingRow_ = nullptr;
    cur_ = -1;
    bof_ = eof_ = true;
    state_ = DataSetState::Inactive;
    notify(&ClientDataSet::dataReset);
    notify(&ClientDataSet::stateChanged);
    fire(afterClose);
}

// Calculated and lookup fields: the values each row holds beyond the query's.
int ClientDataSet::extraFieldCount() const {
    int n = 0;
    for (const auto& d : definedFields_)
        if (!d->isData()) ++n;
    return n;
}

// Takes a query's rows as the dataset's rows, with no pending changes.
void ClientDataSet::loadRows(SqlQuery& q) {
    auto& src = q.takeRows();
    rows_.clear();
    rows_.reserve(src.size());
    deleted_.clear();
    const size_t nf = fields_.size();
    // The query already typed its values; only fields given another type convert again.
    std::vector<size_t> convert;
    // Collected once per load, so that a column whose field type matches the query's costs nothing
    // per row.
    for (size_t i = 0; i < q.columns().size() && i < nf; ++i)
        if (fields_[i]->type_ != q.columns()[i].type && fields_[i]->type_ != FieldType::Unknown) convert.push_back(i);
    for (auto& r : src) {
        auto row = std::make_unique<Row>();
        // Numbering goes on from one load to the next, so a bookmark taken before a refresh finds
        // no row instead of a wrong one.
        row->id = nextRowId_++;
        // Adds null places at the end for the calculated and lookup fields, so that a field's
        // index is valid in each row.
        r.resize(nf);
        for (size_t i : convert)
            if (!r[i].isNull()) r[i] = fields_[i]->coerce(r[i]);
        row->values = std::move(r);
        rows_.push_back(std::move(row));
    }
    if (onCalcFields)
        for (auto& r : rows_) computeCalcFields(*r);
}

void ClientDataSet::refresh() {
    checkActive();
    // An open edit is posted before the changes are counted. It then counts as a pending change
    // and stops the refresh, where otherwise the reload would discard it.
    checkBrowseMode();
    if (changeCount() > 0)
        throw DatabaseError(QStringLiteral("É necessário gravar as alterações antes de atualizar os dados."));
    if (sql_.isEmpty()) return;
    const QStringList keys = keyFieldNames();
    QVariantList keyValues;
    Row* cur = currentRow();
    // The key values are read now because loadRows frees the current rows.
    if (cur)
        for (const auto& k : keys) keyValues << cur->values[size_t(fieldByName(k).index())];
    const int oldRecNo = cur_;
    SqlQuery q(connection_, sql_);
    for (const QString& n : params_.names()) q.params().set(n, params_.value(n));
    q.setExtraRowCapacity(extraFieldCount());
    q.open();
    buildFieldsFrom(q.columns());
    loadRows(q);
    rebuildView(nullptr);
    // The position is the fallback when the keys are unknown or the record is gone: with the old
    // index at 8 and six rows left, the target is 5. It was saved beforehand because rebuildView
    // changes cur_.
    int target = view_.empty() ? -1 : std::clamp(oldRecNo, 0, int(view_.size()) - 1);
    if (!keys.isEmpty() && !keyValues.isEmpty()) {
        for (int i = 0; i < int(view_.size()); ++i) {
            bool match = true;
            for (int k = 0; k < keys.size() && match; ++k)
                match = view_[size_t(i)]->values[size_t(fieldByName(keys[k]).index())] == keyValues[k];
            if (match) { target = i; break; }
        }
    }
    cur_ = target;
    bof_ = eof_ = view_.empty();
    fire(afterScroll);
    notify(&ClientDataSet::scrolled);
}

// ---- fields -------------------------------------------------------------------------

Field* ClientDataSet::findField(const QString& name) const {
    // Case-insensitive equal names have the same length: most fields are
    // passed over on that alone (calculated fields look fields up per row).
    for (const auto& f : fields_)
        if (f->fieldName().size() == name.size() && f->fieldName().compare(name, Qt::CaseInsensitive) == 0)
            return f.get();
    if (fields_.empty())
        for (const auto& f : definedFields_)
            if (f->fieldName().compare(name, Qt::CaseInsensitive) == 0) return nullptr;
    return nullptr;
}

Field& ClientDataSet::fieldByName(const QString& name) const {
    Field* f = findField(name);
    if (!f)
        throw DatabaseError(QStringLiteral("%1: campo '%2' não encontrado.")
                                .arg(objectName().isEmpty() ? QStringLiteral("Conjunto de dados") : objectName(), name));
    return *f;
}

// Null when the view is empty or cur_ is -1. The pointer is valid while the row stays in rows_.
ClientDataSet::Row* ClientDataSet::currentRow() const {
    if (cur_ < 0 || cur_ >= int(view_.size())) return nullptr;
    return view_[size_t(cur_)];
}

// The keys of a row being edited come from the buffer, so the lookup follows what has just been
// entered. A key field that does not exist or is null gives null without searching the other
// dataset.
QVariant ClientDataSet::lookupValue(const Field& f, const Row& r) const {
    if (!f.lookupDataSet || !f.lookupDataSet->active()) return QVariant();
    QVariantList keys;
    for (const QString& k : splitFields(f.keyFields)) {
        const Field* kf = findField(k);
        if (!kf) return QVariant();
        const QVariant v = (&r == editingRow_) ? buffer_[size_t(kf->index())] : r.values[size_t(kf->index())];
        if (v.isNull()) return QVariant();
        keys << v;
    }
    return f.lookupDataSet->lookup(f.lookupKeyFields, keys, f.lookupResultField);
}

// A lookup field has no stored value and is searched at each read. The row being edited is read
// from the buffer, except while it is itself being calculated or tested by a filter predicate,
// when its stored values count.
QVariant ClientDataSet::rowValue(const Row& r, int i) const {
    const Field& f = *fields_[size_t(i)];
    if (f.kind() == FieldKind::Lookup) return lookupValue(f, r);
    if (&r == editingRow_ && calcRow_ != &r && filterRow_ != &r) return buffer_[size_t(i)];
    return r.values[size_t(i)];
}

// Event handlers and predicates read fields through the dataset, so the row they are working on
// comes first: the one being calculated, then the one being filtered, and last the current one.
// This lets them see any row without cur_ moving.
QVariant ClientDataSet::readValue(const Field& f) const {
    if (f.index() < 0) return QVariant();
    if (calcRow_) {
        if (f.kind() == FieldKind::Lookup) return lookupValue(f, *calcRow_);
        return calcRow_->values[size_t(f.index())];
    }
    if (filterRow_) return rowValue(*filterRow_, f.index());
    Row* r = currentRow();
    if (!r) return QVariant();
    return rowValue(*r, f.index());
}

// The value the record had before its pending changes. A new record has none, and an open edit
// does not show here because the buffer is not consulted.
QVariant ClientDataSet::originalValue(const Field& f) const {
    Row* r = currentRow();
    if (!r || f.index() < 0) return QVariant();
    if (r->status == Row::Modified && !r->original.empty()) return r->original[size_t(f.index())];
    if (r->status == Row::Inserted) return QVariant();
    return r->values[size_t(f.index())];
}

// The value goes to the edit buffer, or straight to the row while calculated fields are being
// computed. All refusals come before the buffer is touched, so a write that throws leaves the
// earlier value in place.
void ClientDataSet::writeValue(Field& f, const QVariant& v) {
    if (f.index() < 0) throw DatabaseError(QStringLiteral("O conjunto de dados não está aberto."));
    // During a calculation just calculated fields may be written. Returning here also skips the
    // recalculation and the signal further down, which would otherwise start from inside the
    // handler.
    if (calcRow_) {
        if (f.kind() != FieldKind::Calculated)
            throw DatabaseError(QStringLiteral("O campo '%1' não pode ser alterado no cálculo.").arg(f.fieldName()));
        calcRow_->values[size_t(f.index())] = f.coerce(v);
        return;
    }
    if (f.kind() == FieldKind::Lookup) throw DatabaseError(QStringLiteral("O campo '%1' não pode ser alterado.").arg(f.fieldName()));
    if (!isEditing())
        throw DatabaseError(QStringLiteral("O conjunto de dados não está em modo de edição ou inclusão."));
    if (f.readOnly) throw DatabaseError(QStringLiteral("O campo '%1' não pode ser alterado.").arg(f.fieldName()));
    // An invalid date, date-time or time stands for an empty value.
    const int vt = v.metaType().id();
    const bool emptyValue = v.isNull() || (vt == QMetaType::QString && v.toString().isEmpty()) ||
                            (vt == QMetaType::QDate && !v.toDate().isValid()) ||
                            (vt == QMetaType::QDateTime && !v.toDateTime().isValid()) ||
                            (vt == QMetaType::QTime && !v.toTime().isValid());
    const QVariant c = emptyValue ? QVariant() : f.coerce(v);
    // A value that was not empty and comes back null from coerce is taken as one the field's type
    // cannot hold, and is refused rather than stored as a blank.
    if (!emptyValue && c.isNull())
        throw DatabaseError(QStringLiteral("'%1' não é um valor válido para o campo '%2'.").arg(v.toString(), f.fieldName()));
    buffer_[size_t(f.index())] = c;
    // Calculated fields follow the edit buffer.
    if (onCalcFields && f.isData()) {
        // The handler works on a copy of the buffer, from which the calculated values alone are
        // taken back, so it cannot alter what was typed.
        Row tmp;
        tmp.values = buffer_;
        Row* saveEditing = editingRow_;
        editingRow_ = nullptr;
        computeCalcFields(tmp);
        editingRow_ = saveEditing;
        for (size_t i = 0; i < fields_.size(); ++i)
            if (fields_[i]->kind() == FieldKind::Calculated) buffer_[i] = tmp.values[i];
    }
    notify(&ClientDataSet::recordChanged);
}

// Points calcRow_ at the row while the handler runs, so that the handler's reads and writes go to
// it whatever the current record is. The calculated values are blanked first, so a handler that
// skips a field leaves it null instead of with an old result.
void ClientDataSet::computeCalcFields(Row& r) {
    if (!onCalcFields) return;
    bool any = false;
    for (size_t i = 0; i < fields_.size(); ++i)
        if (fields_[i]->kind() == FieldKind::Calculated) {
            r.values[i] = QVariant();
            any = true;
        }
    if (!any) return;
    // The previous row is put back on an exception as well; otherwise later reads would keep
    // answering for r.
    Row* save = calcRow_;
    calcRow_ = &r;
    try {
        onCalcFields.dispara(*this);
    } catch (...) {
        calcRow_ = save;
        throw;
    }
    calcRow_ = save;
}

QVariant ClientDataSet::valueAt(int visibleRow, int fieldIndex) const {
    if (visibleRow < 0 || visibleRow >= int(view_.size()) || fieldIndex < 0 || fieldIndex >= int(fields_.size()))
        return QVariant();
    return rowValue(*view_[size_t(visibleRow)], fieldIndex);
}

QString ClientDataSet::displayTextAt(int visibleRow, int fieldIndex) const {
    if (fieldIndex < 0 || fieldIndex >= int(fields_.size())) return QString();
    return fieldDisplayText(*fields_[size_t(fieldIndex)], valueAt(visibleRow, fieldIndex));
}

QVariantMap ClientDataSet::currentValues() const {
    QVariantMap m;
    for (const auto& f : fields_) m.insert(f->fieldName(), f->value());
    return m;
}

// ---- filter and sort -------------------------------------------------------------------

bool ClientDataSet::rowVisible(Row& r) {
    if (!filtered_) return true;
    if (filterExpr_) {
        // The expression reads r directly through rowValue and is tested before the predicate; a
        // row must pass both.
        const bool ok = filterExpr_->matches([&](int i) { return rowValue(r, i); }, filterCaseInsensitive_);
        if (!ok) return false;
    }
    if (filterPredicate_) {
        // The predicate receives the dataset and not the row, so filterRow_ makes readValue answer
        // for r meanwhile. It is restored on an exception too, or later reads would not follow the
        // current record.
        Row* save = filterRow_;
        filterRow_ = &r;
        bool ok = false;
        try {
            ok = filterPredicate_(*this);
        } catch (...) {
            filterRow_ = save;
            throw;
        }
        filterRow_ = save;
        if (!ok) return false;
    }
    return true;
}

// Builds view_ anew from rows_, filtered and then sorted. The current position follows keep when
// that row is still visible; if it is not, or keep is null, cur_ stays where it was, limited to
// the new size. keep is compared with the rows in the view and not read.
void ClientDataSet::rebuildView(Row* keep) {
    view_.clear();
    view_.reserve(rows_.size());
    // A record being inserted is shown whatever the filter says; without that it would vanish
    // while being filled in, and cur_ would stand on another record.
    for (auto& r : rows_)
        if (r.get() == editingRow_ && state_ == DataSetState::Insert) view_.push_back(r.get());
        else if (rowVisible(*r)) view_.push_back(r.get());

    // Sort by the current index.
    QStringList sortFields;
    QStringList descFields;
    bool ci = false;
    bool allDesc = false;
    if (!indexName_.isEmpty()) {
        // A named index has precedence over the list of fields, though the two setters clear each
        // other's choice.
        if (IndexDefinition* ix = findIndex(indexName_)) {
            sortFields = ix->fields;
            descFields = ix->descFields;
            ci = ix->caseInsensitive;
            allDesc = ix->descending;
        }
    } else if (!indexFieldNames_.isEmpty()) {
        sortFields = splitFields(indexFieldNames_);
    }
    if (!sortFields.isEmpty()) {
        struct Key { int field; bool desc; bool text; };
        std::vector<Key> keys;
        for (const QString& n : sortFields) {
            Field* f = findField(n);
            // A name without a field is passed over, so an index that mentions a column absent
            // from the query sorts by the remaining ones.
            if (!f) continue;
            bool desc = allDesc;
            for (const QString& d : descFields)
                if (d.compare(n, Qt::CaseInsensitive) == 0) desc = true;
            const bool text = f->dataType() == FieldType::String || f->dataType() == FieldType::Memo;
            keys.push_back({f->index(), desc, text});
        }
        // Every sort key is read once; texts compare without accents or case
        // first (their folded form is computed once per row), then as written.
        // Every sort key is read once. Texts become ranks: each distinct text is
        // ordered once (without accents or case first, then as written), so
        // rows compare by integers however many names repeat.
        const size_t n = view_.size();
        std::vector<std::vector<QVariant>> vals(keys.size());
        std::vector<std::vector<int>> ranks(keys.size());
        for (size_t k = 0; k < keys.size(); ++k) {
            vals[k].resize(n);
            for (size_t i = 0; i < n; ++i) vals[k][i] = rowValue(*view_[i], keys[k].field);
            if (!keys[k].text) continue;
            // Maps each distinct text to its position in texts. Rows holding Ana, Bia, Ana get 0,
            // 1, 0 in rk, numbers that are just positions until they are changed into ranks below.
            QHash<QString, int> distinct;
            std::vector<QString> texts;
            std::vector<int>& rk = ranks[k];
            // Nulls keep -1, below any rank.
            rk.assign(n, -1);
            for (size_t i = 0; i < n; ++i) {
                if (vals[k][i].isNull()) continue;
                const QString t = vals[k][i].toString();
                auto it = distinct.constFind(t);
                if (it == distinct.constEnd()) {
                    it = distinct.insert(t, int(texts.size()));
                    texts.push_back(t);
                }
                rk[i] = it.value();
            }
            std::vector<QString> folded(texts.size());
            for (size_t d = 0; d < texts.size(); ++d) folded[d] = chaveTexto(texts[d]);
            std::vector<int> byText(texts.size());
            for (size_t d = 0; d < byText.size(); ++d) byText[d] = int(d);
            std::sort(byText.begin(), byText.end(), [&](int a, int b) {
                const int c = folded[size_t(a)].compare(folded[size_t(b)]);
                if (c != 0) return c < 0;
                return ci ? false : texts[size_t(a)].compare(texts[size_t(b)]) < 0;
            });
            // For Bia, ana and Ana without ci, the exact text breaks the tie between the last two:
            // Ana gets 0, ana 1 and Bia 2. With ci both share rank 0 and Bia still gets 2; the gap
            // does no harm, as ranks are just compared.
            std::vector<int> rankOf(texts.size());
            for (size_t pos = 0; pos < byText.size(); ++pos) {
                // Texts equal for this index share a rank.
                const bool same = pos > 0 && folded[size_t(byText[pos])] == folded[size_t(byText[pos - 1])] &&
                                  (ci || texts[size_t(byText[pos])] == texts[size_t(byText[pos - 1])]);
                rankOf[size_t(byText[pos])] = same ? rankOf[size_t(byText[pos - 1])] : int(pos);
            }
            for (size_t i = 0; i < n; ++i)
                if (rk[i] >= 0) rk[i] = rankOf[size_t(rk[i])];
        }
        std::vector<size_t> order(n);
        for (size_t i = 0; i < order.size(); ++i) order[i] = i;
        // Ties keep the natural order (the position is the last key), so a plain sort is stable here.
        std::sort(order.begin(), order.end(), [&](size_t a, size_t b) {
            for (size_t k = 0; k < keys.size(); ++k) {
                int c;
                if (keys[k].text) {
                    const int ra = ranks[k][a], rb = ranks[k][b]; // -1: null, first
                    c = ra < rb ? -1 : ra > rb ? 1 : 0;
                } else {
                    c = compareForSort(vals[k][a], vals[k][b], ci);
                }
                // Descending reverses the whole comparison, nulls included, so they come last in
                // that order. The next key is reached only when this one is equal.
                if (c != 0) return keys[k].desc ? c > 0 : c < 0;
            }
            return a < b;
        });
        std::vector<Row*> sorted;
        sorted.reserve(view_.size());
        for (size_t i : order) sorted.push_back(view_[i]);
        view_.swap(sorted);
    }
    if (keep) {
        auto it = std::find(view_.begin(), view_.end(), keep);
        if (it != view_.end()) cur_ = int(it - view_.begin());
        else cur_ = view_.empty() ? -1 : std::clamp(cur_, 0, int(view_.size()) - 1);
    } else {
        cur_ = view_.empty() ? -1 : std::clamp(cur_, 0, int(view_.size()) - 1);
    }
    notify(&ClientDataSet::dataReset);
}

void ClientDataSet::setFilter(const QString& expression) {
    if (expression.trimmed().isEmpty()) {
        filterExpr_.reset();
    } else {
        // Names become field indexes while parsing, so that testing a row needs no search by name.
        // If the parser throws, the previous filter and its text stay in force.
        filterExpr_ = FilterExpression::parse(expression, [this](const QString& n) {
            Field* f = findField(n);
            return f ? f->index() : -1;
        });
    }
    filterText_ = expression;
    if (filtered_ && active()) {
        checkBrowseMode();
        rebuildView(currentRow());
        if (!view_.empty()) cur_ = 0;
        bof_ = true;
        eof_ = view_.empty();
        fire(afterScroll);
        notify(&ClientDataSet::scrolled);
    }
}

void ClientDataSet::setFiltered(bool on) {
    if (filtered_ == on) return;
    filtered_ = on;
    if (!active()) return;
    checkBrowseMode();
    rebuildView(currentRow());
    // Turning the filter on goes to the first record that passes; turning it off keeps the current
    // record, which rebuildView has found at its new position.
    if (on && !view_.empty()) cur_ = 0;
    bof_ = true;
    eof_ = view_.empty();
    fire(afterScroll);
    notify(&ClientDataSet::scrolled);
}

void ClientDataSet::setFilterCaseInsensitive(bool on) {
    filterCaseInsensitive_ = on;
    if (filtered_ && active()) {
        rebuildView(currentRow());
        notify(&ClientDataSet::scrolled);
    }
}

// An empty function removes the predicate. It works alongside the expression of setFilter, and
// neither has effect until the dataset is set as filtered.
void ClientDataSet::setFilterPredicate(RowPredicate p) {
    filterPredicate_ = std::move(p);
    if (filtered_ && active()) {
        checkBrowseMode();
        rebuildView(currentRow());
        if (!view_.empty()) cur_ = 0;
        bof_ = true;
        eof_ = view_.empty();
        fire(afterScroll);
        notify(&ClientDataSet::scrolled);
    }
}

void ClientDataSet::addIndex(const IndexDefinition& def) {
    for (auto& ix : indexes_)
        if (ix.name.compare(def.name, Qt::CaseInsensitive) == 0) {
            // The view is not rebuilt here: an index already in use shows its new definition at
            // the next rebuildView.
            ix = def;
            return;
        }
    indexes_.push_back(def);
}

// The pointer leads into indexes_, so it must not be kept across an addIndex that adds another
// index.
IndexDefinition* ClientDataSet::findIndex(const QString& name) {
    for (auto& ix : indexes_)
        if (ix.name.compare(name, Qt::CaseInsensitive) == 0) return &ix;
    return nullptr;
}

// An empty name goes back to the natural order of the rows. The check comes first, so an unknown
// name leaves the present order as it is.
void ClientDataSet::setIndexName(const QString& name) {
    if (!name.isEmpty() && !findIndex(name)) throw DatabaseError(QStringLiteral("Índice '%1' não encontrado.").arg(name));
    indexName_ = name;
    indexFieldNames_.clear();
    if (active()) {
        checkBrowseMode();
        rebuildView(currentRow());
        notify(&ClientDataSet::scrolled);
    }
}

void ClientDataSet::setIndexFieldNames(const QString& fields) {
    // Names can be checked just when the dataset is open, because before that fields_ may still be
    // empty; rebuildView skips the ones it does not find.
    for (const QString& f : splitFields(fields))
        if (active() && !findField(f)) throw DatabaseError(QStringLiteral("Campo '%1' não encontrado.").arg(f));
    indexFieldNames_ = fields;
    indexName_.clear();
    if (active()) {
        checkBrowseMode();
        rebuildView(currentRow());
        notify(&ClientDataSet::scrolled);
    }
}

// ---- navigation ------------------------------------------------------------------------

void ClientDataSet::checkActive() const {
    if (!active()) throw DatabaseError(QStringLiteral("%1: o conjunto de dados não está aberto.").arg(objectName()));
}

// Moving posts an open edit first, and a refusal there throws before the position changes. The
// post may also hide the row and shorten the view, so the index is limited afterwards. The bof_
// and eof_ flags are left to the callers.
void ClientDataSet::setCurrent(int index, bool fireEvents) {
    if (isEditing()) post();
    if (fireEvents) fire(beforeScroll);
    cur_ = view_.empty() ? -1 : std::clamp(index, 0, int(view_.size()) - 1);
    if (fireEvents) fire(afterScroll);
    notify(&ClientDataSet::scrolled);
}

void ClientDataSet::first() {
    checkActive();
    setCurrent(0);
    bof_ = true;
    eof_ = view_.empty();
}

void ClientDataSet::last() {
    checkActive();
    setCurrent(int(view_.size()) - 1);
    eof_ = true;
    bof_ = view_.empty();
}

// eof_ turns true on the step past the last record and not on reaching it, so a loop that runs
// until eof_ handles the last one too: with three records, it is the third call that sets it. cur_
// stays on the last record.
void ClientDataSet::next() {
    checkActive();
    if (cur_ + 1 < int(view_.size())) {
        setCurrent(cur_ + 1);
        bof_ = eof_ = false;
    } else {
        if (isEditing()) post();
        eof_ = true;
    }
}

void ClientDataSet::prior() {
    checkActive();
    if (cur_ > 0) {
        setCurrent(cur_ - 1);
        bof_ = eof_ = false;
    } else {
        if (isEditing()) post();
        bof_ = true;
    }
}

// A move past either end stops there and sets that end's flag: from index 1 of five records,
// moving by 10 gives target 11, index 4 and eof_ true.
void ClientDataSet::moveBy(int n) {
    checkActive();
    const int target = cur_ + n;
    if (target < 0) { setCurrent(0); bof_ = true; return; }
    if (target >= int(view_.size())) { setCurrent(int(view_.size()) - 1); eof_ = true; return; }
    setCurrent(target);
    bof_ = eof_ = false;
}

// Records count from 1 here while cur_ counts from 0; a number out of range is ignored without an
// error.
void ClientDataSet::setRecNo(int n) {
    checkActive();
    if (n < 1 || n > int(view_.size())) return;
    setCurrent(n - 1);
    bof_ = eof_ = false;
}

// A null matches nothing but a null, and an empty text asked of a field that is not text stands
// for null. The wanted value is converted to the field's type before comparing, and one that
// cannot be converted matches no row.
static bool valueMatches(const Field& f, const QVariant& have, const QVariant& want, int options) {
    if (want.isNull() || (want.metaType().id() == QMetaType::QString && want.toString().isEmpty() &&
                          f.dataType() != FieldType::String && f.dataType() != FieldType::Memo))
        return have.isNull();
    if (have.isNull()) return false;
    if (f.dataType() == FieldType::String || f.dataType() == FieldType::Memo) {
        // Case-insensitive is as Portuguese reads a text: accents aside too ("joao" finds "João").
        if (options & LocateCaseInsensitive) {
            const QString h = chaveTexto(have.toString()), w = chaveTexto(want.toString());
            return (options & LocatePartialKey) ? h.startsWith(w) : h == w;
        }
        if (options & LocatePartialKey) return have.toString().startsWith(want.toString());
        return have.toString() == want.toString();
    }
    const QVariant w = f.coerce(want);
    if (w.isNull()) return false;
    // qFuzzyCompare measures the difference relative to the smaller number, which fails around
    // zero; adding 1 to both gives it a scale, so 0 and 1e-13 match.
    if (f.dataType() == FieldType::Float || f.dataType() == FieldType::Currency) return qFuzzyCompare(have.toDouble() + 1.0, w.toDouble() + 1.0);
    return have == w;
}

// Searches the visible rows in view order and moves to the first that matches. An open edit is
// posted beforehand, even if nothing is found; in that case the position does not change.
bool ClientDataSet::locate(const QString& keyFields, const QVariantList& values, int options) {
    checkActive();
    checkBrowseMode();
    const QStringList names = splitFields(keyFields);
    if (names.size() != values.size()) throw DatabaseError(QStringLiteral("Locate: número de valores diferente do número de campos."));
    std::vector<Field*> fs;
    for (const auto& n : names) fs.push_back(&fieldByName(n));
    for (int i = 0; i < int(view_.size()); ++i) {
        bool ok = true;
        for (size_t k = 0; k < fs.size() && ok; ++k)
            ok = valueMatches(*fs[k], rowValue(*view_[size_t(i)], fs[k]->index()), values[int(k)], options);
        if (ok) {
            setCurrent(i);
            bof_ = eof_ = false;
            return true;
        }
    }
    return false;
}

// Finds a value without moving the current record or firing events, which is what lets lookup
// fields of other datasets read from this one. It sees just the rows the filter lets through. A
// wrong number of values gives null, whereas an unknown field name throws.
QVariant ClientDataSet::lookup(const QString& keyFields, const QVariantList& values, const QString& resultField) {
    if (!active()) return QVariant();
    const QStringList names = splitFields(keyFields);
    if (names.size() != values.size()) return QVariant();
    std::vector<Field*> fs;
    for (const auto& n : names) fs.push_back(&fieldByName(n));
    Field& rf = fieldByName(resultField);
    for (Row* r : view_) {
        bool ok = true;
        for (size_t k = 0; k < fs.size() && ok; ++k) ok = valueMatches(*fs[k], rowValue(*r, fs[k]->index()), values[int(k)], 0);
        if (ok) return rowValue(*r, rf.index());
    }
    return QVariant();
}

quint64 ClientDataSet::bookmark() const {
    Row* r = currentRow();
    return r ? r->id : 0;
}

// Fails, without moving, when the row is hidden by the filter, deleted or replaced by a reload.
bool ClientDataSet::gotoBookmark(quint64 b) {
    for (int i = 0; i < int(view_.size()); ++i)
        if (view_[size_t(i)]->id == b) {
            setCurrent(i);
            bof_ = eof_ = false;
            return true;
        }
    return false;
}

// ---- editing -----------------------------------------------------------------------------

void ClientDataSet::checkWritable() const {
    checkActive();
    // A window the user may only consult locks what it owns and shows; what
    // its commands reach in any other module is refused here, before the
    // change is made in memory.
    if ((consultaLocked() || !EscritaPermitida::agora()) && !inMemoryOnly())
        throw DatabaseError(QStringLiteral("Nível de acesso insuficiente."));
    if (readOnly_) throw DatabaseError(QStringLiteral("%1: o conjunto de dados é somente leitura.").arg(objectName()));
}

// Without an owner the lock is permanent. With one it lasts as long as the owner lives: the
// QPointer becomes null when the object is destroyed, so nobody has to unlock. Several owners may
// hold it at once, and the dataset opens up after the last is gone.
void ClientDataSet::lockForConsultation(QObject* dono) {
    if (!dono) {
        consultaLocked_ = true;
        return;
    }
    std::erase_if(donosConsulta_, [](const QPointer<QObject>& d) { return d.isNull(); });
    for (const QPointer<QObject>& d : donosConsulta_)
        if (d == dono) return;
    donosConsulta_.emplace_back(dono);
}

bool ClientDataSet::consultaLocked() const {
    if (consultaLocked_) return true;
    for (const QPointer<QObject>& d : donosConsulta_)
        if (d) return true;
    return false;
}

void ClientDataSet::checkBrowseMode() {
    if (isEditing()) post();
}

void ClientDataSet::append() { startInsert(true); }

void ClientDataSet::insert() { startInsert(false); }

// A new record, at the end or before the current one, in insert state.
void ClientDataSet::startInsert(bool atEnd) {
    checkWritable();
    checkBrowseMode();
    fire(beforeInsert);
    fire(beforeScroll);
    auto row = std::make_unique<Row>();
    row->id = nextRowId_++;
    row->values.resize(fields_.size());
    row->status = Row::Inserted;
    // The plain pointer is taken before ownership moves into rows_, since the unique_ptr is empty
    // after that.
    Row* r = row.get();
    Row* at = atEnd ? nullptr : currentRow();
    if (at) {
        // The row goes before the current one in rows_ and in view_ alike, so it keeps its place
        // when the view is rebuilt in natural order.
        auto it = std::find_if(rows_.begin(), rows_.end(), [at](const auto& p) { return p.get() == at; });
        rows_.insert(it, std::move(row));
        view_.insert(view_.begin() + cur_, r);
    } else if (atEnd) {
        rows_.push_back(std::move(row));
        view_.push_back(r);
        cur_ = int(view_.size()) - 1;
    } else {
        rows_.push_back(std::move(row));
        view_.insert(view_.begin(), r);
        cur_ = 0;
    }
    editingRow_ = r;
    buffer_.assign(fields_.size(), QVariant());
    // The insert state must be set before onNewRecord and afterInsert are fired, because
    // writeValue refuses the defaults they assign outside an edit.
    state_ = DataSetState::Insert;
    bof_ = eof_ = false;
    notify(&ClientDataSet::dataReset);
    notify(&ClientDataSet::stateChanged);
    fire(onNewRecord);
    fire(afterInsert);
    // A handler may already have posted or cancelled the record, so the start is kept just while
    // the insertion is open, and taken after both handlers have put in their defaults.
    if (g_avisoEdicaoDescartada && state_ == DataSetState::Insert) iniciosDeInsercao()[this] = buffer_;
    fire(afterScroll);
    notify(&ClientDataSet::scrolled);
}

// In an empty view editing means adding a record. A call during an edit or insertion does nothing,
// so the buffer is not overwritten.
void ClientDataSet::edit() {
    checkWritable();
    if (isEditing()) return;
    if (view_.empty()) {
        append();
        return;
    }
    fire(beforeEdit);
    Row* r = currentRow();
    editingRow_ = r;
    // A copy: the row keeps its values until post, which compares the two to learn whether
    // anything changed, and cancel has just to drop the buffer.
    buffer_ = r->values;
    state_ = DataSetState::Edit;
    notify(&ClientDataSet::stateChanged);
    fire(afterEdit);
}

// Fires the event post itself starts with, so a caller can have a refusal raised before it begins
// work that depends on the post.
void ClientDataSet::checkPendingRefusal() {
    if (isEditing()) fire(pendingRefusal);
}

// Moves the buffer into the row and marks the row for writing. Everything that can refuse the
// record runs before the row or the state is touched, so an exception up to that point leaves the
// edit open with what was typed.
void ClientDataSet::post() {
    checkActive();
    if (!isEditing()) return;
    // Nothing is posted past a text a bound control refused.
    fire(pendingRefusal);
    fire(beforePost);
    // Checked after beforePost, so that its handlers can still fill in a required field. A text of
    // blanks counts as empty.
    for (const auto& f : fields_) {
        if (!f->isData() || !f->required) continue;
        const QVariant& v = buffer_[size_t(f->index())];
        if (v.isNull() || (v.metaType().id() == QMetaType::QString && v.toString().trimmed().isEmpty()))
            throw DatabaseError(QStringLiteral("O campo '%1' deve ser preenchido.")
                                    .arg(f->displayLabel.isEmpty() ? f->fieldName() : f->displayLabel));
    }
    recusaTextoLongo();
    Row* r = editingRow_;
    if (g_avisoEdicaoDescartada) iniciosDeInsercao().erase(this);
    if (state_ == DataSetState::Edit) {
        bool changed = false;
        for (size_t i = 0; i < fields_.size(); ++i)
            if (fields_[i]->isData() && !(buffer_[i] == r->values[i] && buffer_[i].isNull() == r->values[i].isNull()))
                changed = true;
        // The original is saved at the first change alone. If 10 becomes 12 and later 15, it stays
        // 10, the value the database gave. A new record keeps the Inserted status however often it
        // is edited.
        if (changed && r->status == Row::Unmodified) {
            r->original = r->values;
            r->status = Row::Modified;
        }
        // Numbers the changes in the order they were last posted: a row changed again takes a new,
        // higher number, and an edit that altered nothing leaves the old one.
        if (changed) r->seq = ++changeSeq_;
    } else {
        r->seq = ++changeSeq_;
    }
    r->values = buffer_;
    // Cleared before the calculation below, so that the row is read from its stored values and no
    // longer from the emptied buffer.
    editingRow_ = nullptr;
    buffer_.clear();
    state_ = DataSetState::Browse;
    computeCalcFields(*r);
    // Only a filter or a sort order can move or hide the posted row.
    if ((filtered_ && (filterExpr_ || filterPredicate_)) || !indexName_.isEmpty() || !indexFieldNames_.isEmpty())
        rebuildView(r);
    notify(&ClientDataSet::stateChanged);
    notify(&ClientDataSet::recordChanged);
    fire(afterPost);
}

// A text longer than the column of the update table it is written to is
// refused here, where every writer of the record passes (a typed field, a
// paste, a module's rule, an import through the dataset), naming the field;
// the record stays in edit with the text. Only a value changed since it was
// read is looked at: the applier writes no other.
void ClientDataSet::recusaTextoLongo() const {
    const QString tabela = resolveUpdateTable();
    const TableDef* td = SchemaRegistry::instance().find(tabela);
    if (!td) return;
    const Row* r = editingRow_;
    for (const auto& f : fields_) {
        if (!f->isData() || !f->inUpdate) continue;
        const size_t i = size_t(f->index());
        const QVariant& v = buffer_[i];
        if (v.isNull() || v.metaType().id() != QMetaType::QString) continue;
        if (state_ == DataSetState::Edit && r) {
            // The comparison is with what was read from the database: the original of a row
            // already modified, otherwise its present values. A long text that came from there and
            // was not touched therefore passes.
            const std::vector<QVariant>& lido = r->status == Row::Modified && !r->original.empty() ? r->original : r->values;
            if (i < lido.size() && mesmoValor(v, lido[i])) continue;
        }
        QString coluna;
        if (!f->originTable.isEmpty()) {
            // A column brought in from another table by a join is not measured against this one.
            if (f->originTable.compare(td->name(), Qt::CaseInsensitive) != 0) continue;
            coluna = f->originColumn.isEmpty() ? f->fieldName() : f->originColumn;
        } else {
            coluna = f->fieldName();
        }
        const int limite = tamanhoColuna(td->name(), coluna);
        const QString texto = v.toString();
        // With a limit of 50, a text of 60 is refused; a limit of zero or less means there is
        // nothing to check.
        if (limite > 0 && texto.size() > limite)
            throw DatabaseError(
                textoMaiorQueCampo(f->displayLabel.isEmpty() ? f->fieldName() : f->displayLabel, texto.size(), limite) +
                QLatin1Char('.'));
    }
}

void ClientDataSet::cancel() {
    if (!isEditing()) return;
    fire(beforeCancel);
    if (g_avisoEdicaoDescartada) iniciosDeInsercao().erase(this);
    Row* r = editingRow_;
    // Read before the state is reset. A new record that was posted and is being edited again is in
    // Edit state, so it goes back to its posted values instead of disappearing.
    const bool inserting = state_ == DataSetState::Insert;
    editingRow_ = nullptr;
    buffer_.clear();
    state_ = DataSetState::Browse;
    if (inserting) {
        // The pointer leaves the view before the row is freed from rows_.
        auto vit = std::find(view_.begin(), view_.end(), r);
        if (vit != view_.end()) view_.erase(vit);
        rows_.erase(std::remove_if(rows_.begin(), rows_.end(), [r](const auto& p) { return p.get() == r; }), rows_.end());
        cur_ = view_.empty() ? -1 : std::clamp(cur_, 0, int(view_.size()) - 1);
        notify(&ClientDataSet::dataReset);
    }
    notify(&ClientDataSet::stateChanged);
    notify(&ClientDataSet::recordChanged);
    fire(afterCancel);
    if (inserting) {
        fire(afterScroll);
        notify(&ClientDataSet::scrolled);
    }
}

void ClientDataSet::remove() {
    checkWritable();
    // A record not yet posted is simply given up, without beforeDelete or afterDelete.
    if (state_ == DataSetState::Insert) {
        cancel();
        return;
    }
    if (!currentRow()) throw DatabaseError(QStringLiteral("Não há registro para excluir."));
    // The question and the refusals of beforeDelete come while the edit is
    // still on screen: a "Não" or a refusal keeps what was typed.
    fire(beforeDelete);
    // The edit is dropped before the row leaves rows_, so that editingRow_ does not point to a row
    // that is gone.
    if (state_ == DataSetState::Edit) cancel();
    Row* r = currentRow();
    auto it = std::find_if(rows_.begin(), rows_.end(), [r](const auto& p) { return p.get() == r; });
    std::unique_ptr<Row> owned = std::move(*it);
    rows_.erase(it);
    view_.erase(view_.begin() + cur_);
    // A record that was never stored disappears without trace. Any other goes to deleted_ with its
    // original values back, as the database has it: a field changed from 7 to 9 is 7 again, which
    // is also what cancelUpdates puts back on view.
    if (owned->status != Row::Inserted) {
        if (owned->status == Row::Modified && !owned->original.empty()) owned->values = owned->original;
        owned->seq = ++changeSeq_;
        deleted_.push_back(std::move(owned));
    }
    // Keeping the index makes the following record current; removing the last of five (index 4)
    // moves to index 3.
    cur_ = view_.empty() ? -1 : std::clamp(cur_, 0, int(view_.size()) - 1);
    eof_ = view_.empty();
    notify(&ClientDataSet::dataReset);
    fire(afterDelete);
    fire(afterScroll);
    notify(&ClientDataSet::scrolled);
}

int ClientDataSet::changeCount() const {
    // Deleted rows are no longer in rows_, so they are counted apart.
    int n = int(deleted_.size());
    for (const auto& r : rows_)
        if (r->status != Row::Unmodified && r.get() != editingRow_) ++n;
        // The record being edited counts when it already held a change: a
        // change posted before, or a new record posted before and not yet
        // stored (only a record still being inserted is not a change yet).
        else if (r.get() == editingRow_ && (r->status == Row::Modified ||
                                            (r->status == Row::Inserted && state_ == DataSetState::Edit))) ++n;
    return n;
}

// Takes the rows as they stand for what the database holds, without writing anything. The row in
// edit is skipped, since its status and original are still needed when it is posted.
void ClientDataSet::mergeChangeLog() {
    for (auto& r : rows_) {
        if (r.get() == editingRow_) continue;
        r->status = Row::Unmodified;
        r->original.clear();
    }
    deleted_.clear();
}

void ClientDataSet::cancelUpdates() {
    if (isEditing()) cancel();
    for (auto& r : rows_)
        if (r->status == Row::Modified) {
            // The original is a full row, so the later recalculation merely brings calculated
            // fields in line with the present handler.
            r->values = r->original;
            r->original.clear();
            r->status = Row::Unmodified;
            computeCalcFields(*r);
        }
    rows_.erase(std::remove_if(rows_.begin(), rows_.end(), [](const auto& p) { return p->status == Row::Inserted; }),
                rows_.end());
    // remove has already given these rows their original values, so clearing the status is enough.
    // They return at the end of rows_, not where they were before.
    for (auto& d : deleted_) {
        d->status = Row::Unmodified;
        d->original.clear();
        rows_.push_back(std::move(d));
    }
    deleted_.clear();
    rebuildView(nullptr);
    fire(afterScroll);
    notify(&ClientDataSet::scrolled);
}

// Copies of the rows themselves, with status, original and id, because the dataset's own rows may
// be freed or merged before a restore.
class ClientDataSet::ChangeSnapshot {
public:
    std::vector<Row> rows, deleted;
    quint64 current = 0;   // the id of the current row
};

std::shared_ptr<const ClientDataSet::ChangeSnapshot> ClientDataSet::snapshotChanges() const {
    checkActive();
    // The edit buffer is not part of the snapshot, so what was typed would be lost on a restore.
    if (isEditing()) throw DatabaseError(QStringLiteral("%1: registro em edição.").arg(objectName()));
    // Starts the list of changes undone from this moment on, which restoreChanges consults.
    desfeitas_.clear();
    auto s = std::make_shared<ChangeSnapshot>();
    s->rows.reserve(rows_.size());
    for (const auto& r : rows_) s->rows.push_back(*r);
    for (const auto& d : deleted_) s->deleted.push_back(*d);
    if (const Row* r = currentRow()) s->current = r->id;
    return s;
}

// Brings the rows back as they were at the snapshot, pending again, after a write that was rolled
// back. Ids are kept, so bookmarks still find their rows.
void ClientDataSet::restoreChanges(const ChangeSnapshot& snapshot) {
    checkActive();
    if (isEditing()) cancel();
    rows_.clear();
    deleted_.clear();
    // Moved to a local and cleared, because a vector's content after a move is unspecified and the
    // next snapshot must begin with an empty list.
    const std::vector<quint64> desfeitas = std::move(desfeitas_);
    desfeitas_.clear();
    const auto desfeita = [&desfeitas](const Row& r) {
        return std::find(desfeitas.begin(), desfeitas.end(), r.id) != desfeitas.end();
    };
    // A change the user undid stays undone, as the reconcile step left it.
    const auto comoLida = [](const Row& r) {
        auto linha = std::make_unique<Row>(r);
        if (r.status == Row::Modified) linha->values = r.original;
        linha->original.clear();
        linha->status = Row::Unmodified;
        return linha;
    };
    Row* atual = nullptr;
    for (const Row& r : snapshot.rows) {
        // A new record the user gave up has no earlier form to return to, so it is left out;
        // undone changes and deletions come back below as the database had them.
        if (desfeita(r) && r.status == Row::Inserted) continue;
        rows_.push_back(desfeita(r) ? comoLida(r) : std::make_unique<Row>(r));
        if (r.id == snapshot.current) atual = rows_.back().get();
    }
    for (const Row& d : snapshot.deleted) {
        if (desfeita(d)) rows_.push_back(comoLida(d));
        else deleted_.push_back(std::make_unique<Row>(d));
    }
    // atual is null when the current record was one of those left out, and rebuildView then keeps
    // the nearest position.
    rebuildView(atual);
    fire(afterScroll);
    notify(&ClientDataSet::dataReset);
    notify(&ClientDataSet::scrolled);
}

// applyUpdates marks the rows of a dataset as stored once its own writing succeeds. If a later
// dataset fails, the outer transaction undoes the writes of both, so the marks of the first would
// be false; the snapshots return all of them to pending. They are taken before the transaction
// opens, so a dataset still in edit stops everything at the start. Null entries are skipped.
void gravaJuntos(SqlConnection& conexao, std::initializer_list<ClientDataSet*> conjuntos,
                 const std::function<void()>& escrita) {
    std::vector<std::pair<ClientDataSet*, std::shared_ptr<const ClientDataSet::ChangeSnapshot>>> antes;
    for (ClientDataSet* ds : conjuntos)
        if (ds) antes.emplace_back(ds, ds->snapshotChanges());
    Transaction tx(conexao);
    try {
        escrita();
        // Inside the try because a commit that fails must also give the changes back.
        tx.commit();
    } catch (...) {
        for (auto& [ds, snapshot] : antes) ds->restoreChanges(*snapshot);
        throw;
    }
}

// ---- apply ----------------------------------------------------------------------------

// The dataset's rows and settings as the applier sees them.
class ClientDataSet::Alteracoes final : public RegistroAlteracoes {
public:
    explicit Alteracoes(ClientDataSet& ds) : ds_(ds) {}

    QString nome() const override { return ds_.objectName(); }
    SqlConnection* conexao() const override { return ds_.connection_; }
    QString tabela() const override { return ds_.resolveUpdateTable(); }
    QStringList chaves() const override { return ds_.keyFieldNames(); }

    const std::vector<std::unique_ptr<Field>>& campos() const override { return ds_.fields_; }
    Field* procuraCampo(const QString& nome) const override { return ds_.findField(nome); }
    Field& campo(const QString& nome) const override { return ds_.fieldByName(nome); }

    // Deletions come first, followed by the live rows in their stored order. The pointers stay
    // good while rows move between lists, since each row lives in its own unique_ptr and keeps its
    // address.
    std::vector<Alteracao> pendentes() override {
        std::vector<Alteracao> out;
        for (auto& d : ds_.deleted_) out.push_back({d.get(), UpdateKind::Delete});
        for (auto& r : ds_.rows_) {
            if (r->status == Row::Modified) out.push_back({r.get(), UpdateKind::Modify});
            else if (r->status == Row::Inserted) out.push_back({r.get(), UpdateKind::Insert});
        }
        return out;
    }
    void recalcula(Row& r) override { ds_.computeCalcFields(r); }

    bool reconciliaFalhas() const override { return bool(ds_.onReconcileError); }
    ReconcileAction reconcilia(const UpdateError& erro) override { return ds_.onReconcileError.dispara(ds_, erro); }

    // The written deletions are freed here, so pointers to them in linhas must not be used after
    // this call.
    void aplicadas(const std::vector<Row*>& linhas) override {
        auto aplicada = [&](Row* r) { return std::find(linhas.begin(), linhas.end(), r) != linhas.end(); };
        for (auto& r : ds_.rows_)
            if (aplicada(r.get())) {
                r->status = Row::Unmodified;
                r->original.clear();
            }
        auto& del = ds_.deleted_;
        del.erase(std::remove_if(del.begin(), del.end(), [&](const auto& d) { return aplicada(d.get()); }), del.end());
    }
    void cancelada(Row& r) override {
        // The id is kept so that a later restoreChanges does not bring back a change the user has
        // undone.
        ds_.desfeitas_.push_back(r.id);
        // The deleted case is tested first because a deleted row may still carry the Modified
        // status; remove has already restored its values, so clearing the marks is enough. In the
        // insertion case below descarta frees the row, and r must not be used after it.
        if (volta(r)) {
            r.status = Row::Unmodified;
            r.original.clear();
        } else if (r.status == Row::Inserted) {
            descarta(r);
        } else if (r.status == Row::Modified) {
            r.values = r.original;
            r.original.clear();
            r.status = Row::Unmodified;
        }
    }
    void relida(Row& r, bool existe) override {
        // A deleted row has to be among the live ones before anything else, as descarta searches
        // just there and a record that still exists must be shown again.
        volta(r);
        if (!existe) {
            descarta(r);
            return;
        }
        r.original.clear();
        r.status = Row::Unmodified;
        ds_.computeCalcFields(r);
    }

private:
    // A deleted row back among the live ones; false when it was not deleted.
    bool volta(Row& r) {
        auto& del = ds_.deleted_;
        auto it = std::find_if(del.begin(), del.end(), [&r](const auto& d) { return d.get() == &r; });
        if (it == del.end()) return false;
        // Moving the unique_ptr leaves the row at the same address, so the applier's reference to
        // it stays good.
        ds_.rows_.push_back(std::move(*it));
        del.erase(it);
        return true;
    }
    void descarta(Row& r) {
        auto& rows = ds_.rows_;
        rows.erase(std::remove_if(rows.begin(), rows.end(), [&r](const auto& p) { return p.get() == &r; }), rows.end());
    }

    ClientDataSet& ds_;
};

// The writing and the reconcile step are the applier's (aplicador.cpp); the
// dataset shows the rows as they stand afterwards.
int ClientDataSet::applyUpdates(int maxErrors) {
    checkActive();
    // Posting comes before counting, so the record being edited is included in what is written.
    checkBrowseMode();
    if (changeCount() == 0) return 0;
    // Asked before the transaction: a write stopped there leaves it as it was.
    if (!inMemoryOnly()) VetoEscrita::confere();
    Alteracoes alteracoes(*this);
    Aplicador aplicador(alteracoes);
    const int errors = aplicador.aplica(maxErrors);
    // The applier may have removed rows or brought some back, so view_ no longer matches rows_.
    rebuildView(currentRow());
    notify(&ClientDataSet::recordChanged);
    // Thrown after the view is rebuilt, so the dataset already shows its rows as they ended up.
    // With a reconcile handler the failures went through it, and the caller gets their number
    // instead.
    if (errors > 0 && !onReconcileError) throw DatabaseError(aplicador.primeiroErro());
    return errors;
}

// Turns failures already passed to the reconcile handler into an exception, so that an enclosing
// gravaJuntos rolls back and restores the other datasets too.
void ClientDataSet::applyUpdatesOrAbort(int maxErrors) {
    if (applyUpdates(maxErrors) > 0) throw Abort();
}

// ---- events and controls --------------------------------------------------------------------

void ClientDataSet::clearEventHandlers() {
    for (Event* e : {&beforeOpen, &afterOpen, &beforeClose, &afterClose, &beforeInsert, &afterInsert, &beforeEdit,
                     &afterEdit, &beforePost, &afterPost, &beforeCancel, &afterCancel, &beforeDelete, &afterDelete,
                     &beforeScroll, &afterScroll, &onNewRecord, &onCalcFields})
        e->desligaTodos();
    onReconcileError.desligaTodos();
}

// Events run even while controls are disabled; disableControls holds back the signals alone.
void ClientDataSet::fire(const Event& e) {
    e.dispara(*this);
}

// While controls are disabled the signal is dropped and just the fact that something happened is
// kept, so a long loop over the records costs the bound controls one update at the end.
void ClientDataSet::notify(void (ClientDataSet::*signal)()) {
    if (disabled_ > 0) {
        pendingReset_ = true;
        return;
    }
    (this->*signal)();
}

void ClientDataSet::disableControls() { ++disabled_; }

// Calls nest: after two disableControls the first enableControls merely lowers the count, and the
// second sends the held signals. A call without its pair is ignored, so the count does not go
// below zero.
void ClientDataSet::enableControls() {
    if (disabled_ == 0) return;
    if (--disabled_ == 0 && pendingReset_) {
        // Cleared before the signals go out, so that a slot which disables and enables the
        // controls again does not repeat them.
        pendingReset_ = false;
        Q_EMIT dataReset();
        Q_EMIT stateChanged();
        Q_EMIT scrolled();
    }
}

} // namespace talvane::data
