#include "clientdataset.h"
#include "connection.h"
#include "filterexpr.h"
#include "schema.h"

#include <QRegularExpression>
#include <algorithm>
#include <cmath>
#include <string_view>

namespace talvane::data {

QString fieldDisplayText(const Field& f, const QVariant& v); // field.cpp

struct ClientDataSet::Row {
    enum Status { Unmodified, Inserted, Modified };
    quint64 id = 0;
    std::vector<QVariant> values;    // one per field (lookup slots unused)
    std::vector<QVariant> original;  // values as last read, kept from the first change on
    Status status = Unmodified;
    quint64 seq = 0;                 // order of the change
};

namespace {

// Folds a text for ordering: lower case, accents removed. Latin-1 letters (all
// of Portuguese) are mapped by table; anything else goes through decomposition.
QString stripAccentsFold(const QString& s) {
    static const char latin1[] =
        // 0xC0..0xFF
        "aaaaaaaceeeeiiii"   // C0-CF
        "dnooooo*ouuuuyts"   // D0-DF
        "aaaaaaaceeeeiiii"   // E0-EF
        "dnooooo/ouuuuyty";  // F0-FF
    QString out(s.size(), Qt::Uninitialized);
    QChar* o = out.data();
    for (const QChar c : s) {
        const char16_t u = c.unicode();
        if (u < 128) {
            *o++ = QChar(u >= 'A' && u <= 'Z' ? u + 32 : u);
        } else if (u >= 0xC0 && u <= 0xFF && u != 0xD7 && u != 0xF7 && u != 0xDF) {
            *o++ = QChar(latin1[u - 0xC0]);
        } else {
            QString d = s.normalized(QString::NormalizationForm_D);
            QString slow;
            slow.reserve(d.size());
            for (const QChar x : d)
                if (x.category() != QChar::Mark_NonSpacing) slow += x;
            return slow.toCaseFolded();
        }
    }
    return out;
}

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
    const int c = QString::compare(stripAccentsFold(x), stripAccentsFold(y));
    if (c != 0 || ci) return c;
    return QString::compare(x, y);
}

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

ClientDataSet::~ClientDataSet() = default;

// ---- source -----------------------------------------------------------------------

void ClientDataSet::setCommandText(const QString& sql) {
    sql_ = sql;
    QStringList names;
    translateNamedParameters(sql, &names);
    params_.setNames(names);
}

QString ClientDataSet::updateTable() const { return resolveUpdateTable(); }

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

void ClientDataSet::close() {
    if (!active()) return;
    fire(beforeClose);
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
    for (size_t i = 0; i < q.columns().size() && i < nf; ++i)
        if (fields_[i]->type_ != q.columns()[i].type && fields_[i]->type_ != FieldType::Unknown) convert.push_back(i);
    for (auto& r : src) {
        auto row = std::make_unique<Row>();
        row->id = nextRowId_++;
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
    checkBrowseMode();
    if (changeCount() > 0)
        throw DatabaseError(QStringLiteral("É necessário gravar as alterações antes de atualizar os dados."));
    if (sql_.isEmpty()) return;
    const QStringList keys = keyFieldNames();
    QVariantList keyValues;
    Row* cur = currentRow();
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

ClientDataSet::Row* ClientDataSet::currentRow() const {
    if (cur_ < 0 || cur_ >= int(view_.size())) return nullptr;
    return view_[size_t(cur_)];
}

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

QVariant ClientDataSet::rowValue(const Row& r, int i) const {
    const Field& f = *fields_[size_t(i)];
    if (f.kind() == FieldKind::Lookup) return lookupValue(f, r);
    if (&r == editingRow_ && calcRow_ != &r && filterRow_ != &r) return buffer_[size_t(i)];
    return r.values[size_t(i)];
}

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

QVariant ClientDataSet::originalValue(const Field& f) const {
    Row* r = currentRow();
    if (!r || f.index() < 0) return QVariant();
    if (r->status == Row::Modified && !r->original.empty()) return r->original[size_t(f.index())];
    if (r->status == Row::Inserted) return QVariant();
    return r->values[size_t(f.index())];
}

void ClientDataSet::writeValue(Field& f, const QVariant& v) {
    if (f.index() < 0) throw DatabaseError(QStringLiteral("O conjunto de dados não está aberto."));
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
    if (!emptyValue && c.isNull())
        throw DatabaseError(QStringLiteral("'%1' não é um valor válido para o campo '%2'.").arg(v.toString(), f.fieldName()));
    buffer_[size_t(f.index())] = c;
    // Calculated fields follow the edit buffer.
    if (onCalcFields && f.isData()) {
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

void ClientDataSet::computeCalcFields(Row& r) {
    if (!onCalcFields) return;
    bool any = false;
    for (size_t i = 0; i < fields_.size(); ++i)
        if (fields_[i]->kind() == FieldKind::Calculated) {
            r.values[i] = QVariant();
            any = true;
        }
    if (!any) return;
    Row* save = calcRow_;
    calcRow_ = &r;
    try {
        onCalcFields(*this);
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
        const bool ok = filterExpr_->matches([&](int i) { return rowValue(r, i); }, filterCaseInsensitive_);
        if (!ok) return false;
    }
    if (filterPredicate_) {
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

void ClientDataSet::rebuildView(Row* keep) {
    view_.clear();
    view_.reserve(rows_.size());
    for (auto& r : rows_)
        if (r.get() == editingRow_ && state_ == DataSetState::Insert) view_.push_back(r.get());
        else if (rowVisible(*r)) view_.push_back(r.get());

    // Sort by the current index.
    QStringList sortFields;
    QStringList descFields;
    bool ci = false;
    bool allDesc = false;
    if (!indexName_.isEmpty()) {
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
            QHash<QString, int> distinct;
            std::vector<QString> texts;
            std::vector<int>& rk = ranks[k];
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
            for (size_t d = 0; d < texts.size(); ++d) folded[d] = stripAccentsFold(texts[d]);
            std::vector<int> byText(texts.size());
            for (size_t d = 0; d < byText.size(); ++d) byText[d] = int(d);
            std::sort(byText.begin(), byText.end(), [&](int a, int b) {
                const int c = folded[size_t(a)].compare(folded[size_t(b)]);
                if (c != 0) return c < 0;
                return ci ? false : texts[size_t(a)].compare(texts[size_t(b)]) < 0;
            });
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
            ix = def;
            return;
        }
    indexes_.push_back(def);
}

IndexDefinition* ClientDataSet::findIndex(const QString& name) {
    for (auto& ix : indexes_)
        if (ix.name.compare(name, Qt::CaseInsensitive) == 0) return &ix;
    return nullptr;
}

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

void ClientDataSet::moveBy(int n) {
    checkActive();
    const int target = cur_ + n;
    if (target < 0) { setCurrent(0); bof_ = true; return; }
    if (target >= int(view_.size())) { setCurrent(int(view_.size()) - 1); eof_ = true; return; }
    setCurrent(target);
    bof_ = eof_ = false;
}

void ClientDataSet::setRecNo(int n) {
    checkActive();
    if (n < 1 || n > int(view_.size())) return;
    setCurrent(n - 1);
    bof_ = eof_ = false;
}

static bool valueMatches(const Field& f, const QVariant& have, const QVariant& want, int options) {
    if (want.isNull() || (want.metaType().id() == QMetaType::QString && want.toString().isEmpty() &&
                          f.dataType() != FieldType::String && f.dataType() != FieldType::Memo))
        return have.isNull();
    if (have.isNull()) return false;
    if (f.dataType() == FieldType::String || f.dataType() == FieldType::Memo) {
        const Qt::CaseSensitivity cs = (options & LocateCaseInsensitive) ? Qt::CaseInsensitive : Qt::CaseSensitive;
        if (options & LocatePartialKey) return have.toString().startsWith(want.toString(), cs);
        return have.toString().compare(want.toString(), cs) == 0;
    }
    const QVariant w = f.coerce(want);
    if (w.isNull()) return false;
    if (f.dataType() == FieldType::Float || f.dataType() == FieldType::Currency) return qFuzzyCompare(have.toDouble() + 1.0, w.toDouble() + 1.0);
    return have == w;
}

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
    if (consultaLocked_ && !inMemoryOnly()) throw DatabaseError(QStringLiteral("Nível de acesso insuficiente."));
    if (readOnly_) throw DatabaseError(QStringLiteral("%1: o conjunto de dados é somente leitura.").arg(objectName()));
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
    Row* r = row.get();
    Row* at = atEnd ? nullptr : currentRow();
    if (at) {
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
    state_ = DataSetState::Insert;
    bof_ = eof_ = false;
    notify(&ClientDataSet::dataReset);
    notify(&ClientDataSet::stateChanged);
    fire(onNewRecord);
    fire(afterInsert);
    fire(afterScroll);
    notify(&ClientDataSet::scrolled);
}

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
    buffer_ = r->values;
    state_ = DataSetState::Edit;
    notify(&ClientDataSet::stateChanged);
    fire(afterEdit);
}

void ClientDataSet::post() {
    checkActive();
    if (!isEditing()) return;
    fire(beforePost);
    for (const auto& f : fields_) {
        if (!f->isData() || !f->required) continue;
        const QVariant& v = buffer_[size_t(f->index())];
        if (v.isNull() || (v.metaType().id() == QMetaType::QString && v.toString().trimmed().isEmpty()))
            throw DatabaseError(QStringLiteral("O campo '%1' deve ser preenchido.")
                                    .arg(f->displayLabel.isEmpty() ? f->fieldName() : f->displayLabel));
    }
    Row* r = editingRow_;
    if (state_ == DataSetState::Edit) {
        bool changed = false;
        for (size_t i = 0; i < fields_.size(); ++i)
            if (fields_[i]->isData() && !(buffer_[i] == r->values[i] && buffer_[i].isNull() == r->values[i].isNull()))
                changed = true;
        if (changed && r->status == Row::Unmodified) {
            r->original = r->values;
            r->status = Row::Modified;
        }
        if (changed) r->seq = ++changeSeq_;
    } else {
        r->seq = ++changeSeq_;
    }
    r->values = buffer_;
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

void ClientDataSet::cancel() {
    if (!isEditing()) return;
    fire(beforeCancel);
    Row* r = editingRow_;
    const bool inserting = state_ == DataSetState::Insert;
    editingRow_ = nullptr;
    buffer_.clear();
    state_ = DataSetState::Browse;
    if (inserting) {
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
    if (state_ == DataSetState::Insert) {
        cancel();
        return;
    }
    if (!currentRow()) throw DatabaseError(QStringLiteral("Não há registro para excluir."));
    // The question and the refusals of beforeDelete come while the edit is
    // still on screen: a "Não" or a refusal keeps what was typed.
    fire(beforeDelete);
    if (state_ == DataSetState::Edit) cancel();
    Row* r = currentRow();
    auto it = std::find_if(rows_.begin(), rows_.end(), [r](const auto& p) { return p.get() == r; });
    std::unique_ptr<Row> owned = std::move(*it);
    rows_.erase(it);
    view_.erase(view_.begin() + cur_);
    if (owned->status != Row::Inserted) {
        if (owned->status == Row::Modified && !owned->original.empty()) owned->values = owned->original;
        owned->seq = ++changeSeq_;
        deleted_.push_back(std::move(owned));
    }
    cur_ = view_.empty() ? -1 : std::clamp(cur_, 0, int(view_.size()) - 1);
    eof_ = view_.empty();
    notify(&ClientDataSet::dataReset);
    fire(afterDelete);
    fire(afterScroll);
    notify(&ClientDataSet::scrolled);
}

int ClientDataSet::changeCount() const {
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
            r->values = r->original;
            r->original.clear();
            r->status = Row::Unmodified;
            computeCalcFields(*r);
        }
    rows_.erase(std::remove_if(rows_.begin(), rows_.end(), [](const auto& p) { return p->status == Row::Inserted; }),
                rows_.end());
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

class ClientDataSet::ChangeSnapshot {
public:
    std::vector<Row> rows, deleted;
    quint64 current = 0;   // the id of the current row
};

std::shared_ptr<const ClientDataSet::ChangeSnapshot> ClientDataSet::snapshotChanges() const {
    checkActive();
    if (isEditing()) throw DatabaseError(QStringLiteral("%1: registro em edição.").arg(objectName()));
    auto s = std::make_shared<ChangeSnapshot>();
    s->rows.reserve(rows_.size());
    for (const auto& r : rows_) s->rows.push_back(*r);
    for (const auto& d : deleted_) s->deleted.push_back(*d);
    if (const Row* r = currentRow()) s->current = r->id;
    return s;
}

void ClientDataSet::restoreChanges(const ChangeSnapshot& snapshot) {
    checkActive();
    if (isEditing()) cancel();
    rows_.clear();
    deleted_.clear();
    Row* atual = nullptr;
    for (const Row& r : snapshot.rows) {
        rows_.push_back(std::make_unique<Row>(r));
        if (r.id == snapshot.current) atual = rows_.back().get();
    }
    for (const Row& d : snapshot.deleted) deleted_.push_back(std::make_unique<Row>(d));
    rebuildView(atual);
    fire(afterScroll);
    notify(&ClientDataSet::dataReset);
    notify(&ClientDataSet::scrolled);
}

// ---- apply ----------------------------------------------------------------------------

// What an apply needs of its update table, worked out once per apply, and what
// the last record applied left behind when it failed.
struct ClientDataSet::ApplyContext {
    QString table;
    const TableDef* td = nullptr;
    QStringList keys;
    // Set when a change or deletion found no row as it was read: `current` is
    // the row as the database holds it now (empty when the row is gone).
    bool conflict = false;
    QVariantMap current;
};

namespace {

bool sameValue(const QVariant& a, const QVariant& b) { return a == b && a.isNull() == b.isNull(); }

// Kinds of value that compare alike, of a field and of a column.
int valueFamily(FieldType t) {
    switch (t) {
    case FieldType::Integer: case FieldType::LargeInt: return 1;
    case FieldType::Float: case FieldType::Currency: return 2;
    case FieldType::String: case FieldType::Memo: return 3;
    case FieldType::Boolean: return 4;
    case FieldType::Date: return 5;
    case FieldType::DateTime: return 6;
    case FieldType::Time: return 7;
    case FieldType::Blob: return 8;
    case FieldType::Unknown: break;
    }
    return 0;
}

int valueFamily(ColType t) {
    switch (t) {
    case ColType::Integer: case ColType::BigInt: return 1;
    case ColType::Float: case ColType::Money: return 2;
    case ColType::Text: case ColType::Memo: return 3;
    case ColType::Boolean: return 4;
    case ColType::Date: return 5;
    case ColType::DateTime: return 6;
    case ColType::Time: return 7;
    case ColType::Blob: return 8;
    }
    return 0;
}

// The column of the update table a data field stands for; empty when it
// belongs to another table or the table has no such column.
QString tableColumn(const Field& f, const QString& table, const TableDef* td) {
    if (!f.isData()) return QString();
    if (!f.originTable.isEmpty()) {
        if (f.originTable.compare(table, Qt::CaseInsensitive) != 0) return QString();
        return f.originColumn.isEmpty() ? f.fieldName() : f.originColumn;
    }
    if (td) {
        const ColumnDef* c = td->findColumn(f.fieldName());
        return c ? c->name : QString();
    }
    return f.fieldName();
}

// Whether the field's value as last read is the column's value, so the column
// can be checked against it. Only a field the driver reports as read from the
// column qualifies: an expression under a column's name (a password hash left
// out of a list as a null, say) or a row built in memory was never read from
// it. A field read into a type that holds less than the column (a date-time
// shown as a date) cannot be compared either.
bool readFromColumn(const Field& f, const QString& table, const TableDef* td, const QString& column) {
    if (f.originTable.isEmpty() || f.originTable.compare(table, Qt::CaseInsensitive) != 0) return false;
    const int family = valueFamily(f.dataType());
    if (family == 0) return false;
    if (td)
        if (const ColumnDef* c = td->findColumn(column)) return valueFamily(c->type) == family;
    return true;
}

// Stamps the database writes itself, by its own clock, in the statement that
// stores the row: CriadoEm when the row is added, AtualizadoEm when it is added
// and at every change. A window's value for them is never written, and they
// are never compared with what was read (two users changing different columns
// both stand). Only columns of a table the schema knows, of a date type.
enum class Carimbo { Nenhum, Criacao, Atualizacao };

Carimbo carimboDe(const QString& column, const TableDef* td) {
    if (!td) return Carimbo::Nenhum;
    const ColumnDef* c = td->findColumn(column);
    if (!c || (c->type != ColType::DateTime && c->type != ColType::Date)) return Carimbo::Nenhum;
    if (c->name.compare(QLatin1String("CriadoEm"), Qt::CaseInsensitive) == 0) return Carimbo::Criacao;
    if (c->name.compare(QLatin1String("AtualizadoEm"), Qt::CaseInsensitive) == 0) return Carimbo::Atualizacao;
    return Carimbo::Nenhum;
}

// The server's "now" for a stamp column: a date column takes the day alone.
QString agoraDoServidor(const Dialect& d, const QString& column, const TableDef* td) {
    const ColumnDef* c = td ? td->findColumn(column) : nullptr;
    if (c && c->type == ColType::Date) {
        switch (d.engine()) {
        case Engine::SQLite: return QStringLiteral("date('now', 'localtime')");
        case Engine::PostgreSQL: return QStringLiteral("CURRENT_DATE");
        case Engine::MySQL: return QStringLiteral("CURDATE()");
        }
    }
    return d.nowExpression();
}

} // namespace

QVariantMap ClientDataSet::rowMap(const Row& r, bool original) const {
    QVariantMap m;
    const auto& vals = (original && !r.original.empty()) ? r.original : r.values;
    for (size_t i = 0; i < fields_.size(); ++i)
        if (fields_[i]->isData()) m.insert(fields_[i]->fieldName(), vals[i]);
    return m;
}

// "Key1 = :k0 AND ..." with the row's key as last read.
QString ClientDataSet::keyCondition(const Row& r, const QStringList& keys, QVariantMap* params) const {
    const auto& vals = r.original.empty() ? r.values : r.original;
    QString where;
    for (int k = 0; k < keys.size(); ++k) {
        const Field& f = fieldByName(keys[k]);
        if (!where.isEmpty()) where += QStringLiteral(" AND ");
        where += QStringLiteral("%1 = :k%2").arg(f.originColumn.isEmpty() ? f.fieldName() : f.originColumn).arg(k);
        params->insert(QStringLiteral("k%1").arg(k), vals[size_t(f.index())]);
    }
    return where;
}

// A change is applied by key and by the values as last read of the columns it
// changes, so a column someone else changed since the read is never silently
// overwritten, while changes of different columns by two users both stand (and
// so does a column both changed to the same value). A
// deletion is applied by key and by every updatable column as read, so a row
// someone else changed since is not deleted unseen. Memos and pictures take
// part too: both engines compare them exactly (SQLite in their canonical form,
// see Dialect::stillHolds), and a deletion sends back nothing bigger than what
// was read. Floating-point and money columns compare within a millionth of a
// millionth of the value: what a client holds may have come from PostgreSQL
// through a text form of 15 digits (servers before version 12, or a session
// with fewer float digits), which rounds the last ones; distinct amounts of
// money differ by far more than that. When no row is affected the row is read
// again by key, for the reconcile callback to show next to the user's values.
void ClientDataSet::applyRow(Row& r, UpdateKind kind, ApplyContext& ctx) {
    const QString& table = ctx.table;
    const TableDef* td = ctx.td;
    auto columnOf = [&](const Field& f) -> QString { return f.inUpdate ? tableColumn(f, table, td) : QString(); };
    QVariantMap params;
    QString where = keyCondition(r, ctx.keys, &params);
    const Dialect& dialect = connection_->dialect();
    int checks = 0;
    // Adds the condition that the column still holds the value read from it;
    // for a change, holding the value being written also does (someone else
    // made the same change meanwhile: nothing of theirs is overwritten).
    auto stillHolds = [&](const Field& f, const QString& col, const QVariant& was, const QVariant* now = nullptr) {
        if (!readFromColumn(f, table, td, col) || carimboDe(col, td) != Carimbo::Nenhum) return;
        auto holds = [&](const QVariant& v) {
            const QString p = QStringLiteral("o%1").arg(checks++);
            if (f.dataType() == FieldType::Float || f.dataType() == FieldType::Currency) {
                if (v.isNull()) return QStringLiteral("%1 IS NULL").arg(col);
                params.insert(p, v);
                params.insert(QStringLiteral("t") + p, 1e-12 * std::abs(v.toDouble()));
                return QStringLiteral("ABS(%1 - :%2) <= :t%2").arg(col, p);
            }
            params.insert(p, v);
            return dialect.stillHolds(col, QLatin1Char(':') + p, f.dataType());
        };
        where += QStringLiteral(" AND ");
        where += now ? QStringLiteral("(%1 OR %2)").arg(holds(was), holds(*now)) : holds(was);
    };
    auto notApplied = [&]() {
        ctx.conflict = true;
        const bool present = readCurrent(r, ctx, &ctx.current);
        return DatabaseError(present ? QStringLiteral("Registro alterado por outro usuário depois de lido.")
                                     : QStringLiteral("Registro não encontrado: foi excluído por outro usuário."));
    };
    // Reads the given fields' columns of the row as stored into the record.
    auto readBack = [&](const std::vector<size_t>& which) {
        if (which.empty()) return;
        QVariantMap kp;
        const QString kw = keyCondition(r, ctx.keys, &kp);
        for (auto it = kp.cbegin(); it != kp.cend(); ++it)
            if (it.value().isNull()) return;
        QString list;
        for (size_t i : which) list += (list.isEmpty() ? QString() : QStringLiteral(", ")) + columnOf(*fields_[i]);
        SqlQuery back(connection_, QStringLiteral("SELECT %1 FROM %2 WHERE %3").arg(list, table, kw));
        for (auto it = kp.cbegin(); it != kp.cend(); ++it) back.params().set(it.key(), it.value());
        back.open();
        if (back.eof()) return;
        for (size_t c = 0; c < which.size(); ++c) {
            r.values[which[c]] = fields_[which[c]]->coerce(back.value(int(c)));
            if (!r.original.empty()) r.original[which[c]] = r.values[which[c]];
        }
        computeCalcFields(r);
    };
    SqlQuery q(connection_);
    if (kind == UpdateKind::Delete) {
        const auto& was = r.original.empty() ? r.values : r.original;
        std::vector<bool> isKey(fields_.size(), false);
        for (const QString& k : ctx.keys) isKey[size_t(fieldByName(k).index())] = true;
        for (size_t i = 0; i < fields_.size(); ++i) {
            const QString col = columnOf(*fields_[i]);
            if (!col.isEmpty() && !isKey[i]) stillHolds(*fields_[i], col, was[i]);
        }
        q.setCommandText(QStringLiteral("DELETE FROM %1 WHERE %2").arg(table, where));
        for (auto it = params.begin(); it != params.end(); ++it) q.params().set(it.key(), it.value());
        if (q.exec() < 1) throw notApplied();
        return;
    }
    if (kind == UpdateKind::Modify) {
        QString set;
        int n = 0;
        std::vector<size_t> stamped;   // fields of the stamp columns, read back after the change
        for (size_t i = 0; i < fields_.size(); ++i) {
            const Field& f = *fields_[i];
            const QString col = columnOf(f);
            if (col.isEmpty()) continue;
            if (const Carimbo k = carimboDe(col, td); k != Carimbo::Nenhum) {
                if (k == Carimbo::Atualizacao) stamped.push_back(i);
                continue;
            }
            const QVariant& now = r.values[i];
            const QVariant& was = r.original.empty() ? r.values[i] : r.original[i];
            if (sameValue(now, was)) continue;
            if (!set.isEmpty()) set += QStringLiteral(", ");
            set += QStringLiteral("%1 = :v%2").arg(col).arg(n);
            params.insert(QStringLiteral("v%1").arg(n), now);
            ++n;
            stillHolds(f, col, was, &now);
        }
        if (set.isEmpty()) return;
        if (td)
            for (const ColumnDef& cd : td->columns())
                if (carimboDe(cd.name, td) == Carimbo::Atualizacao)
                    set += QStringLiteral(", %1 = %2").arg(cd.name, agoraDoServidor(dialect, cd.name, td));
        q.setCommandText(QStringLiteral("UPDATE %1 SET %2 WHERE %3").arg(table, set, where));
        for (auto it = params.begin(); it != params.end(); ++it) q.params().set(it.key(), it.value());
        if (q.exec() < 1) throw notApplied();
        readBack(stamped);
        return;
    }
    // Insert: the columns that have a value, so the database's defaults apply to the others.
    QString cols, vals;
    QVariantMap ip;
    int n = 0;
    std::vector<size_t> defaulted; // fields whose column took its default
    for (size_t i = 0; i < fields_.size(); ++i) {
        const Field& f = *fields_[i];
        const QString col = columnOf(f);
        if (col.isEmpty()) continue;
        if (carimboDe(col, td) != Carimbo::Nenhum) {
            defaulted.push_back(i);
            continue;
        }
        if (r.values[i].isNull()) {
            if (const ColumnDef* cd = td ? td->findColumn(col) : nullptr; cd && !cd->defaultValue.isEmpty())
                defaulted.push_back(i);
            continue;
        }
        if (!cols.isEmpty()) { cols += QStringLiteral(", "); vals += QStringLiteral(", "); }
        cols += col;
        vals += QStringLiteral(":v%1").arg(n);
        ip.insert(QStringLiteral("v%1").arg(n), r.values[i]);
        ++n;
    }
    if (td)
        for (const ColumnDef& cd : td->columns()) {
            if (carimboDe(cd.name, td) == Carimbo::Nenhum) continue;
            if (!cols.isEmpty()) { cols += QStringLiteral(", "); vals += QStringLiteral(", "); }
            cols += cd.name;
            vals += agoraDoServidor(dialect, cd.name, td);
        }
    if (cols.isEmpty()) {
        q.setCommandText(QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(table));
    } else {
        q.setCommandText(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(table, cols, vals));
        for (auto it = ip.begin(); it != ip.end(); ++it) q.params().set(it.key(), it.value());
    }
    q.exec();
    if (td && td->hasIdentity() && q.lastInsertId() > 0) {
        if (Field* kf = findField(td->primaryKey())) {
            if (r.values[size_t(kf->index())].isNull())
                r.values[size_t(kf->index())] = kf->coerce(q.lastInsertId());
        }
    }
    // The defaults and stamps the database gave are read back, so the record
    // holds what was stored (a later change of such a column is checked against it).
    readBack(defaulted);
}

// The row as the database holds it now, read by its key: the values of the
// fields read from the update table, by field name. False when it is gone.
bool ClientDataSet::readCurrent(const Row& r, const ApplyContext& ctx, QVariantMap* out) const {
    out->clear();
    QVariantMap params;
    const QString where = keyCondition(r, ctx.keys, &params);
    SqlQuery q(connection_, QStringLiteral("SELECT * FROM %1 WHERE %2").arg(ctx.table, where));
    for (auto it = params.begin(); it != params.end(); ++it) q.params().set(it.key(), it.value());
    q.open();
    if (q.eof()) return false;
    for (const auto& f : fields_) {
        if (!f->isData() || f->originTable.compare(ctx.table, Qt::CaseInsensitive) != 0) continue;
        const int c = q.columnIndex(f->originColumn.isEmpty() ? f->fieldName() : f->originColumn);
        if (c >= 0) out->insert(f->fieldName(), f->coerce(q.value(c)));
    }
    return true;
}

// Takes the row as the database holds it now as the record's values as read,
// keeping the user's own changes, so applying again writes those changes onto
// the current row ("Mesclar", or a correction of a record someone else changed).
void ClientDataSet::rebaseRow(Row& r, const QVariantMap& current) {
    for (size_t i = 0; i < fields_.size(); ++i) {
        const Field& f = *fields_[i];
        if (!f.isData()) continue;
        const auto it = current.constFind(f.fieldName());
        if (it == current.cend()) continue;
        if (r.original.empty()) {
            r.values[i] = *it;
            continue;
        }
        if (sameValue(r.values[i], r.original[i])) r.values[i] = *it;
        r.original[i] = *it;
    }
    computeCalcFields(r);
}

bool ClientDataSet::reReadRow(Row& r, const QString& table, const QStringList& keys) {
    QVariantMap params;
    const QString where = keyCondition(r, keys, &params);
    SqlQuery q(connection_);
    q.setCommandText(QStringLiteral("SELECT * FROM %1 WHERE %2").arg(table, where));
    for (auto it = params.begin(); it != params.end(); ++it) q.params().set(it.key(), it.value());
    q.open();
    if (q.eof()) return false;
    // Only fields read from the table are read again: a column the statement
    // computes keeps its value, even when the table has a column of its name
    // (a password column the statement reads as NULL stays NULL).
    for (size_t i = 0; i < fields_.size(); ++i) {
        Field& f = *fields_[i];
        if (!f.isData() || f.originTable.compare(table, Qt::CaseInsensitive) != 0) continue;
        const int c = q.columnIndex(f.originColumn.isEmpty() ? f.fieldName() : f.originColumn);
        if (c >= 0) r.values[i] = f.coerce(q.value(c));
    }
    r.original.clear();
    r.status = Row::Unmodified;
    computeCalcFields(r);
    return true;
}

int ClientDataSet::applyUpdates(int maxErrors) {
    checkActive();
    checkBrowseMode();
    if (changeCount() == 0) return 0;
    if (!connection_) throw DatabaseError(QStringLiteral("%1: nenhuma conexão definida.").arg(objectName()));
    const QString table = resolveUpdateTable();
    if (table.isEmpty()) throw DatabaseError(QStringLiteral("%1: tabela de atualização não definida.").arg(objectName()));
    const QStringList keys = keyFieldNames();
    if (keys.isEmpty()) throw DatabaseError(QStringLiteral("%1: nenhum campo chave para atualizar a tabela %2.").arg(objectName(), table));

    struct Change { Row* row; UpdateKind kind; bool deleted; };
    std::vector<Change> changes;
    for (auto& d : deleted_) changes.push_back({d.get(), UpdateKind::Delete, true});
    for (auto& r : rows_) {
        if (r->status == Row::Modified) changes.push_back({r.get(), UpdateKind::Modify, false});
        else if (r->status == Row::Inserted) changes.push_back({r.get(), UpdateKind::Insert, false});
    }
    // Deletions first, then changes, then new rows, each in the order they were made.
    std::stable_sort(changes.begin(), changes.end(), [](const Change& a, const Change& b) {
        auto rank = [](UpdateKind k) { return k == UpdateKind::Delete ? 0 : k == UpdateKind::Modify ? 1 : 2; };
        if (rank(a.kind) != rank(b.kind)) return rank(a.kind) < rank(b.kind);
        return a.row->seq < b.row->seq;
    });

    ApplyContext ctx;
    ctx.table = table;
    ctx.td = SchemaRegistry::instance().find(table);
    ctx.keys = keys;
    int errors = 0;
    QString firstError;
    std::vector<Row*> applied;
    std::vector<Row*> cancelled;
    std::vector<Row*> refreshed;
    bool stop = false;
    connection_->begin();
    try {
        for (const Change& c : changes) {
            if (stop) break;
            for (int attempt = 0; attempt < 3; ++attempt) {
                ctx.conflict = false;
                ctx.current.clear();
                connection_->begin(); // savepoint: a failed row leaves the others intact
                try {
                    applyRow(*c.row, c.kind, ctx);
                    connection_->commit();
                    applied.push_back(c.row);
                    break;
                } catch (const ConnectionLost&) {
                    connection_->rollback();
                    throw;   // the whole apply is gone with the session
                } catch (const DatabaseError& e) {
                    connection_->rollback();
                    // Any other failure of a change or deletion (a deadlock, a
                    // lock wait) also shows the row as the database holds it now.
                    if (!ctx.conflict && c.kind != UpdateKind::Insert) {
                        try {
                            readCurrent(*c.row, ctx, &ctx.current);
                        } catch (const ConnectionLost&) {
                            throw;
                        } catch (const DatabaseError&) {
                            ctx.current.clear();
                        }
                    }
                    ++errors;
                    if (firstError.isEmpty()) firstError = e.message();
                    if (!onReconcileError) {
                        if (maxErrors >= 0 && errors > maxErrors) throw;
                        break;
                    }
                    UpdateError ue{c.kind, e.message(), rowMap(*c.row, false), rowMap(*c.row, true), ctx.current};
                    const ReconcileAction a = onReconcileError(*this, ue);
                    if (a == ReconcileAction::Correct || a == ReconcileAction::Merge) {
                        --errors; // tried again with the record as it is now
                        // After someone else's change, onto the row as the database holds it.
                        if (ctx.conflict && !ctx.current.isEmpty()) rebaseRow(*c.row, ctx.current);
                        if (attempt < 2) continue;
                        ++errors;
                        break;
                    }
                    if (a == ReconcileAction::Cancel) cancelled.push_back(c.row);
                    else if (a == ReconcileAction::Refresh) refreshed.push_back(c.row);
                    else if (a == ReconcileAction::Abort) stop = true;
                    else if (a == ReconcileAction::Skip && maxErrors >= 0 && errors > maxErrors) stop = true;
                    break;
                }
            }
        }
        connection_->commit();
    } catch (...) {
        connection_->rollback();
        throw;
    }

    // Merge what was applied into the cached rows.
    auto isIn = [](const std::vector<Row*>& v, Row* r) { return std::find(v.begin(), v.end(), r) != v.end(); };
    for (auto& r : rows_)
        if (isIn(applied, r.get())) {
            r->status = Row::Unmodified;
            r->original.clear();
        }
    deleted_.erase(std::remove_if(deleted_.begin(), deleted_.end(), [&](const auto& d) { return isIn(applied, d.get()); }),
                   deleted_.end());
    // Records whose changes the user chose to cancel or re-read.
    for (Row* r : cancelled) {
        auto dit = std::find_if(deleted_.begin(), deleted_.end(), [r](const auto& d) { return d.get() == r; });
        if (dit != deleted_.end()) {
            (*dit)->status = Row::Unmodified;
            (*dit)->original.clear();
            rows_.push_back(std::move(*dit));
            deleted_.erase(dit);
        } else if (r->status == Row::Inserted) {
            rows_.erase(std::remove_if(rows_.begin(), rows_.end(), [r](const auto& p) { return p.get() == r; }), rows_.end());
        } else if (r->status == Row::Modified) {
            r->values = r->original;
            r->original.clear();
            r->status = Row::Unmodified;
        }
    }
    for (Row* r : refreshed) {
        auto dit = std::find_if(deleted_.begin(), deleted_.end(), [r](const auto& d) { return d.get() == r; });
        if (dit != deleted_.end()) {
            rows_.push_back(std::move(*dit));
            deleted_.erase(dit);
        }
        // A new record, or one the database no longer has, leaves the dataset.
        if (r->status == Row::Inserted || !reReadRow(*r, table, keys))
            rows_.erase(std::remove_if(rows_.begin(), rows_.end(), [r](const auto& p) { return p.get() == r; }), rows_.end());
    }
    rebuildView(currentRow());
    notify(&ClientDataSet::recordChanged);
    if (errors > 0 && !onReconcileError) throw DatabaseError(firstError);
    return errors;
}

// ---- events and controls --------------------------------------------------------------------

void ClientDataSet::clearEventHandlers() {
    for (Handler* h : {&beforeOpen, &afterOpen, &beforeClose, &afterClose, &beforeInsert, &afterInsert, &beforeEdit,
                       &afterEdit, &beforePost, &afterPost, &beforeCancel, &afterCancel, &beforeDelete, &afterDelete,
                       &beforeScroll, &afterScroll, &onNewRecord, &onCalcFields})
        *h = nullptr;
    onReconcileError = nullptr;
}

void ClientDataSet::fire(const Handler& h) {
    if (h) h(*this);
}

void ClientDataSet::notify(void (ClientDataSet::*signal)()) {
    if (disabled_ > 0) {
        pendingReset_ = true;
        return;
    }
    (this->*signal)();
}

void ClientDataSet::disableControls() { ++disabled_; }

void ClientDataSet::enableControls() {
    if (disabled_ == 0) return;
    if (--disabled_ == 0 && pendingReset_) {
        pendingReset_ = false;
        Q_EMIT dataReset();
        Q_EMIT stateChanged();
        Q_EMIT scrolled();
    }
}

} // namespace talvane::data
