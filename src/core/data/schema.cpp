/*
 * Collects table definitions as data: chained builder calls fill a TableDef, and the registry owns
 * these and serves the lookups, dependency order, seeders and upgrades that SchemaManager works
 * from. Column builders append to one list and modifiers act on its last entry, so a column must
 * be added before anything modifies, indexes or keys it. Names keep their defined casing but are
 * compared without regard to case. A duplicate table or column, or an index or key on an undefined
 * column, throws std::logic_error while the definition is being built.
 */
#include "core/data/schema.h"

#include <QSet>
#include <algorithm>
#include <stdexcept>

namespace talvane::data {

// ---- TableDef -------------------------------------------------------------

ColumnDef& TableDef::last() {
    // The reference points into columns_ and may dangle once another column is appended, so
    // modifiers use it at once.
    if (columns_.isEmpty())
        throw std::logic_error(("table " + name_ + ": modifier before any column").toStdString());
    return columns_.last();
}

TableDef& TableDef::column(const ColumnDef& c) {
    if (findColumn(c.name))
        throw std::logic_error(("table " + name_ + ": column " + c.name + " defined twice").toStdString());
    columns_.append(c);
    return *this;
}

TableDef& TableDef::id(const QString& name) {
    // id(), key() and naturalKey() share this condition, so whichever comes first excludes the
    // others.
    if (!primaryKey_.isEmpty() || !naturalKey_.isEmpty())
        throw std::logic_error(("table " + name_ + ": a second primary key").toStdString());
    ColumnDef c;
    c.name = name;
    c.type = ColType::Integer;
    c.identity = true;
    c.notNull = true;
    primaryKey_ = name;
    return column(c);
}

TableDef& TableDef::key(const QString& name, ColType t) {
    if (!primaryKey_.isEmpty() || !naturalKey_.isEmpty())
        throw std::logic_error(("table " + name_ + ": a second primary key").toStdString());
    ColumnDef c;
    c.name = name;
    c.type = t;
    c.notNull = true;
    primaryKey_ = name;
    return column(c);
}

static ColumnDef make(const QString& name, ColType t, int size = 0) {
    ColumnDef c;
    c.name = name;
    c.type = t;
    c.size = size;
    return c;
}

TableDef& TableDef::integer(const QString& n) { return column(make(n, ColType::Integer)); }
TableDef& TableDef::bigint(const QString& n) { return column(make(n, ColType::BigInt)); }
TableDef& TableDef::floating(const QString& n) { return column(make(n, ColType::Float)); }
TableDef& TableDef::money(const QString& n) { return column(make(n, ColType::Money)); }
TableDef& TableDef::text(const QString& n, int size) { return column(make(n, ColType::Text, size)); }
TableDef& TableDef::memo(const QString& n) { return column(make(n, ColType::Memo)); }
TableDef& TableDef::boolean(const QString& n) { return column(make(n, ColType::Boolean)); }
TableDef& TableDef::date(const QString& n) { return column(make(n, ColType::Date)); }
TableDef& TableDef::dateTime(const QString& n) { return column(make(n, ColType::DateTime)); }
TableDef& TableDef::time(const QString& n) { return column(make(n, ColType::Time)); }
TableDef& TableDef::blob(const QString& n) { return column(make(n, ColType::Blob)); }

// SchemaManager drops this when it adds a column without a default to an existing table, whose
// rows would have no value for it.
TableDef& TableDef::notNull() {
    last().notNull = true;
    return *this;
}

TableDef& TableDef::defaultValue(const QString& sqlLiteral) {
    last().defaultValue = sqlLiteral;
    return *this;
}

TableDef& TableDef::references(const QString& table, OnDelete onDelete, const QString& refColumn) {
    return foreignKey(last().name, table, onDelete, refColumn);
}

TableDef& TableDef::index(const QStringList& columns, bool unique, const QString& name) {
    for (const auto& c : columns)
        if (!findColumn(c))
            throw std::logic_error(("table " + name_ + ": index on unknown column " + c).toStdString());
    indexes_.append(IndexDef{name, columns, unique});
    return *this;
}

TableDef& TableDef::unique(const QStringList& columns, const QString& name) { return index(columns, true, name); }

TableDef& TableDef::foreignKey(const QString& column, const QString& table, OnDelete onDelete,
                               const QString& refColumn) {
    // Only the referring column is checked: the referenced table may be registered later, and an
    // empty refColumn is resolved when the DDL is written.
    if (!findColumn(column))
        throw std::logic_error(("table " + name_ + ": foreign key on unknown column " + column).toStdString());
    foreignKeys_.append(ForeignKeyDef{column, table, refColumn, onDelete});
    return *this;
}

// Works on columns already defined, unlike id() and key(), which add their own.
TableDef& TableDef::naturalKey(const QStringList& columns) {
    if (!primaryKey_.isEmpty() || !naturalKey_.isEmpty() || columns.isEmpty())
        throw std::logic_error(("table " + name_ + ": a second or empty primary key").toStdString());
    for (const auto& n : columns) {
        auto it = std::find_if(columns_.begin(), columns_.end(),
                               [&](const ColumnDef& c) { return c.name.compare(n, Qt::CaseInsensitive) == 0; });
        if (it == columns_.end())
            throw std::logic_error(("table " + name_ + ": key on unknown column " + n).toStdString());
        it->notNull = true;
        // Stores the defined spelling rather than the caller's: "empresaid" is kept as
        // "EmpresaID".
        naturalKey_ << it->name;
    }
    return *this;
}

// The text counts in SchemaManager's fingerprint, so changing it alone makes ensure() go through
// an existing database again.
TableDef& TableDef::comment(const QString& text) {
    comment_ = text;
    return *this;
}

bool TableDef::hasIdentity() const {
    for (const auto& c : columns_)
        if (c.identity) return true;
    return false;
}

const ColumnDef* TableDef::findColumn(const QString& name) const {
    for (const auto& c : columns_)
        if (c.name.compare(name, Qt::CaseInsensitive) == 0) return &c;
    return nullptr;
}

// An explicit name is returned as given; a derived one is lower-cased, so "EmpresaID" of
// "Colaborador" gives "ix_colaborador_empresaid".
QString TableDef::indexName(const IndexDef& ix) const {
    if (!ix.name.isEmpty()) return ix.name;
    QString n = QStringLiteral("ix_") + name_;
    for (const auto& c : ix.columns) n += QLatin1Char('_') + c;
    // PostgreSQL truncates identifiers at 63 bytes; keep names unique below that.
    if (n.size() > 60) n = n.left(50) + QLatin1Char('_') + QString::number(qHash(n) % 100000);
    return n.toLower();
}

// ---- SchemaRegistry ---------------------------------------------------------

SchemaRegistry& SchemaRegistry::instance() {
    static SchemaRegistry r;
    return r;
}

TableDef& SchemaRegistry::table(const QString& name, const QString& owner) {
    const QString k = name.toLower();
    if (byName_.contains(k))
        throw std::logic_error(("table " + name + " defined twice").toStdString());
    // Each TableDef has its own allocation, so the pointers in byName_ and the reference returned
    // stay valid while tables_ grows.
    tables_.push_back(std::make_unique<TableDef>(name, owner));
    byName_.insert(k, tables_.back().get());
    // The caller adds the columns after this, so a definition must be complete before
    // canonicalColumnName next rebuilds its map and clears the flag.
    canonicalDirty_ = true;
    return *tables_.back();
}

const TableDef* SchemaRegistry::find(const QString& name) const { return byName_.value(name.toLower(), nullptr); }

QList<const TableDef*> SchemaRegistry::tables() const {
    QList<const TableDef*> out;
    for (const auto& t : tables_) out.append(t.get());
    return out;
}

// The name counts in SchemaManager's fingerprint but the function does not: changed code under the
// same name leaves the fingerprint as it was.
void SchemaRegistry::addSeeder(const QString& name, Seeder s) { seeders_.emplace_back(name, std::move(s)); }

// SchemaManager copies the upgrades when it is constructed, so they must be registered before
// that; it sorts them by version itself.
void SchemaRegistry::addUpgrade(int version, const QString& description, Seeder run) {
    upgrades_.push_back({version, description, std::move(run)});
}

QString SchemaRegistry::canonicalColumnName(const QString& anyCase) const {
    if (canonicalDirty_) {
        canonical_.clear();
        for (const auto& t : tables_)
            for (const auto& c : t->columns()) {
                const QString k = c.name.toLower();
                // When tables spell a column differently, the table defined first decides.
                if (!canonical_.contains(k)) canonical_.insert(k, c.name);
            }
        canonicalDirty_ = false;
    }
    return canonical_.value(anyCase.toLower(), anyCase);
}

// Depth-first walk that appends a table after those it refers to: if A refers to B and B to C, the
// result is C, B, A.
QList<const TableDef*> SchemaRegistry::tablesInDependencyOrder() const {
    QList<const TableDef*> out;
    QSet<QString> placed;
    QSet<QString> visiting;
    std::function<void(const TableDef*)> visit = [&](const TableDef* t) {
        const QString k = t->name().toLower();
        // A table still being visited ends the recursion. If A and B refer to each other and A is
        // defined first, B is placed before A.
        if (placed.contains(k) || visiting.contains(k)) return; // cycles: keep definition order
        visiting.insert(k);
        for (const auto& fk : t->foreignKeys()) {
            const TableDef* ref = find(fk.refTable);
            // References to unregistered tables are passed over and do not affect the order.
            if (ref && ref != t) visit(ref);
        }
        visiting.remove(k);
        placed.insert(k);
        out.append(t);
    };
    for (const auto& t : tables_) visit(t.get());
    return out;
}

// Destroys the definitions, so references from table() and pointers from find() or tables() must
// not be used afterwards.
void SchemaRegistry::clearForTests() {
    tables_.clear();
    byName_.clear();
    seeders_.clear();
    upgrades_.clear();
    canonicalDirty_ = true;
}

} // namespace talvane::data
