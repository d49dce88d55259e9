/*
 * Checks expected schema facts against a registry's definitions, and those definitions against a
 * live database, reporting mismatches as non-fatal GoogleTest failures so one run shows them
 * together. The case-table checks look a table up first and skip to the next case when it is
 * missing, because the finders they call afterwards throw on an unknown table. The live check
 * first reads the engine's own catalogue into lower-case LiveTable records, by separate routes for
 * PostgreSQL and SQLite, then walks them against the registry. The row helpers at the end run
 * single statements on a connection the caller supplies.
 */
#include "schemacheck.h"

#include "core/data/sqlquery.h"
#include "testdata.h"

#include <algorithm>
#include <stdexcept>

namespace talvane::test {

using namespace talvane::data;

namespace {

std::string caseName(const char* table, const char* column) { return std::string(table) + "." + column; }

} // namespace

void checkColumns(const SchemaRegistry& reg, std::span<const ColumnCase> cases, const QString& owner, SqlConnection* live) {
    for (const ColumnCase& k : cases) {
        // The trace lasts for this iteration only, so the failures below, which carry no case name
        // of their own, are still reported with table.column.
        SCOPED_TRACE(caseName(k.table, k.column));
        const TableDef* t = reg.find(QString::fromLatin1(k.table));
        if (!t) {
            ADD_FAILURE() << "no table " << k.table;
            continue;
        }
        if (!owner.isEmpty()) {
            EXPECT_EQ(t->owner(), owner);
        }
        const ColumnDef* col = t->findColumn(QString::fromLatin1(k.column));
        if (!col) {
            ADD_FAILURE() << "no column " << k.column << " in " << k.table;
            continue;
        }
        EXPECT_EQ(col->type, k.type);
        // The case's size counts only for Text; for other types it is ignored, whatever the table
        // of cases holds.
        if (k.type == ColType::Text) {
            EXPECT_EQ(col->size, k.size);
        }
        // The column exists in the created database.
        if (live) {
            // COUNT makes the engine resolve the column name yet gives one row even when the table
            // is empty, so no data is needed. Both names go into the SQL unquoted, and the
            // two-argument arg() fills %1 and %2 in one pass.
            EXPECT_NO_THROW(live->scalar(QStringLiteral("SELECT COUNT(%1) FROM %2")
                                             .arg(QString::fromLatin1(k.column), QString::fromLatin1(k.table))));
        }
    }
}

void checkReferences(const SchemaRegistry& reg, std::span<const ReferenceCase> cases) {
    for (const ReferenceCase& k : cases) {
        SCOPED_TRACE(caseName(k.table, k.column));
        // This must come before foreignKey, which goes through table() and throws for an unknown
        // table; the exception would leave the loop and the remaining cases would go unchecked.
        if (!reg.find(QString::fromLatin1(k.table))) {
            ADD_FAILURE() << "no table " << k.table;
            continue;
        }
        const ForeignKeyDef* fk = foreignKey(reg, k.table, k.column);
        if (!fk) {
            ADD_FAILURE() << "no foreign key on " << caseName(k.table, k.column);
            continue;
        }
        // The referenced table's name is compared with its case, whereas foreignKey finds the
        // column without regard to case.
        EXPECT_EQ(fk->refTable, QLatin1String(k.refTable));
        EXPECT_EQ(fk->onDelete, k.onDelete);
    }
}

void checkIndexed(const SchemaRegistry& reg, std::span<const IndexCase> cases) {
    for (const auto& [t, columns] : cases) {
        SCOPED_TRACE(std::string(t) + " " + columns.join(',').toStdString());
        // As in checkReferences, this keeps indexStartingWith from throwing out of the loop.
        if (!reg.find(QString::fromLatin1(t))) {
            ADD_FAILURE() << "no table " << t;
            continue;
        }
        EXPECT_NE(indexStartingWith(reg, t, columns), nullptr);
    }
}

void checkKeys(const SchemaRegistry& reg, std::span<const KeyCase> cases, bool generated) {
    for (const KeyCase& k : cases) {
        SCOPED_TRACE(k.table);
        const TableDef* t = reg.find(QString::fromLatin1(k.table));
        if (!t) {
            ADD_FAILURE() << "no table " << k.table;
            continue;
        }
        EXPECT_EQ(t->primaryKey(), QLatin1String(k.key));
        // With `generated` false nothing is asserted about the identity, so a table that has one
        // still passes.
        if (generated) {
            EXPECT_TRUE(t->hasIdentity());
        }
    }
}

// Works on the application-wide registry, not one passed in, so the owner's tables must already be
// registered there; an owner with no tables passes without running a query.
void checkEveryColumnSelectable(SqlConnection& c, const QString& owner) {
    for (const TableDef* t : SchemaRegistry::instance().tables()) {
        if (t->owner() != owner) continue;
        SCOPED_TRACE(t->name().toStdString());
        QStringList names;
        for (const auto& col : t->columns()) names << col.name;
        // The condition is false for every row, so the engine must resolve all the column names
        // but returns no data.
        SqlQuery q(&c, QStringLiteral("SELECT %1 FROM %2 WHERE 1 = 0").arg(names.join(QStringLiteral(", ")), t->name()));
        EXPECT_NO_THROW(q.open());
    }
}

namespace {

// The catalogue readers lower-case the column names they return, so names from a definition need
// the same before the two can be compared.
QStringList lowered(const QStringList& l) {
    QStringList out;
    for (const QString& s : l) out << s.toLower();
    return out;
}

// First column of each row, lower-cased, in the order the SQL gives; no rows give an empty list.
// Parameters are bound before the query is opened.
QStringList column0(SqlConnection& c, const QString& sql, const QVariantMap& params = {}) {
    SqlQuery q(&c, sql);
    for (auto it = params.begin(); it != params.end(); ++it) q.bind(it.key(), it.value());
    q.open();
    QStringList out;
    for (; !q.eof(); q.next()) out << q.value(0).toString().toLower();
    return out;
}

// Groups rows of (group, column) in the order read into lists of columns.
QList<QStringList> grouped(SqlConnection& c, const QString& sql, const QVariantMap& params) {
    SqlQuery q(&c, sql);
    for (auto it = params.begin(); it != params.end(); ++it) q.bind(it.key(), it.value());
    q.open();
    QList<QStringList> out;
    QString last;
    for (bool first = true; !q.eof(); q.next(), first = false) {
        const QString g = q.value(0).toString();
        // A new list starts whenever the group value changes, so the SQL must order by group: rows
        // (a, X), (a, Y), (b, Z) give [[x, y], [z]]. `first` covers the opening row, whose group
        // could be an empty string equal to the initial `last`; without it out.last() would be
        // called on an empty list.
        if (first || g != last) out.append(QStringList());
        out.last() << q.value(1).toString().toLower();
        last = g;
    }
    return out;
}

// Rows of (table, group, column) in the order read: each table's lists of columns.
QMap<QString, QList<QStringList>> groupedByTable(SqlConnection& c, const QString& sql) {
    SqlQuery q(&c, sql);
    q.open();
    QMap<QString, QList<QStringList>> out;
    QString lastTable, lastGroup;
    for (bool first = true; !q.eof(); q.next(), first = false) {
        const QString t = q.value(0).toString(), g = q.value(1).toString();
        QList<QStringList>& lists = out[t];
        // A change of table also starts a list, as each table's lists are kept apart. The table
        // name keeps the catalogue's case as the map key; only the column names are lower-cased.
        if (first || t != lastTable || g != lastGroup) lists.append(QStringList());
        lists.last() << q.value(2).toString().toLower();
        lastTable = t;
        lastGroup = g;
    }
    return out;
}

} // namespace

QMap<QString, LiveTable> readCatalogue(SqlConnection& c) {
    QMap<QString, LiveTable> out;
    const bool pg = c.engine() == Engine::PostgreSQL;
    // Views are left out on both engines. In the SQLite pattern the backslash makes the underscore
    // literal, since a bare one in LIKE matches any character; this drops internal tables such as
    // sqlite_sequence.
    const QStringList names = pg ? column0(c, QStringLiteral("SELECT table_name FROM information_schema.tables "
                                                             "WHERE table_schema = current_schema() AND table_type = 'BASE TABLE'"))
                                 : column0(c, QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' "
                                                             "AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\'"));
    if (pg) {
        // The whole schema with one query per kind (one per table and kind
        // costs the server a plan each, hundreds of times over), grouped by
        // the table's name as the catalogue keeps it.
        const QString doEsquema = QStringLiteral("c.relnamespace = CAST(current_schema() AS regnamespace)");
        // Every index's columns in order; `onde` narrows the indexes.
        const auto colunasDosIndices = [&](const QString& onde) {
            return groupedByTable(c, QStringLiteral(
                "SELECT c.relname, i.indexrelid, a.attname FROM pg_index i JOIN pg_class c ON c.oid = i.indrelid "
                "CROSS JOIN LATERAL unnest(CAST(i.indkey AS int2[])) WITH ORDINALITY AS k(attnum, n) "
                "JOIN pg_attribute a ON a.attrelid = i.indrelid AND a.attnum = k.attnum "
                "WHERE %1 ORDER BY c.relname, i.indexrelid, k.n").arg(onde));
        };
        const QMap<QString, QList<QStringList>> chaves = colunasDosIndices(doEsquema + QStringLiteral(" AND i.indisprimary"));
        // No filter on indisprimary here, so the primary key's index is in the list too and can
        // serve a foreign key in checkDatabaseRules.
        const QMap<QString, QList<QStringList>> indices = colunasDosIndices(doEsquema);
        const QMap<QString, QList<QStringList>> estrangeiras = groupedByTable(c, QStringLiteral(
            "SELECT c.relname, f.oid, a.attname FROM pg_constraint f JOIN pg_class c ON c.oid = f.conrelid "
            "CROSS JOIN LATERAL unnest(f.conkey) WITH ORDINALITY AS k(attnum, n) "
            "JOIN pg_attribute a ON a.attrelid = f.conrelid AND a.attnum = k.attnum "
            "WHERE %1 AND f.contype = 'f' ORDER BY c.relname, f.oid, k.n").arg(doEsquema));
        QMap<QString, QString> comentarios;
        {
            // pg_class also lists indexes and sequences; their entries do no harm, as a relation's
            // name is unique within its schema and only table names are looked up below.
            SqlQuery q(&c, QStringLiteral("SELECT c.relname, obj_description(c.oid, 'pg_class') FROM pg_class c WHERE %1")
                               .arg(doEsquema));
            q.open();
            for (; !q.eof(); q.next()) comentarios.insert(q.value(0).toString(), q.value(1).toString());
        }
        // value() yields an empty result for a table absent from a map, so a table without a key
        // or foreign keys still gets its entry and checkDatabaseRules can report it.
        for (const QString& n : names) {
            LiveTable t;
            // A table has one primary key: its columns, in key order.
            if (const QList<QStringList> k = chaves.value(n); !k.isEmpty()) t.key = k.first();
            t.indexes = indices.value(n);
            t.foreignKeys = estrangeiras.value(n);
            t.comment = comentarios.value(n);
            out.insert(n, t);
        }
        return out;
    }
    for (const QString& n : names) {
        LiveTable t;
        const QVariantMap p{{QStringLiteral("t"), n}};
        // `pk` is the column's 1-based place in the primary key and 0 outside it, so the filter
        // and the order together give the key in key order.
        t.key = column0(c, QStringLiteral("SELECT name FROM pragma_table_info(:t) WHERE pk > 0 ORDER BY pk"), p);
        t.indexes = grouped(c, QStringLiteral("SELECT l.name, i.name FROM pragma_index_list(:t) l, pragma_index_info(l.name) i "
                                              "ORDER BY l.name, i.seqno"), p);
        // An INTEGER PRIMARY KEY is the table's row number, indexed without an index of its own.
        if (!t.key.isEmpty() && !t.indexes.contains(t.key)) t.indexes.prepend(t.key);
        // The columns of one composite foreign key share an id, and seq is their place in it.
        // "from" is quoted because it is an SQL keyword.
        t.foreignKeys = grouped(c, QStringLiteral("SELECT id, \"from\" FROM pragma_foreign_key_list(:t) ORDER BY id, seq"), p);
        out.insert(n, t);
    }
    return out;
}

void checkDatabaseRules(SqlConnection& c, const SchemaRegistry& reg) {
    const QMap<QString, LiveTable> live = readCatalogue(c);
    // At least as many, not equal: the database may also hold schemaversao, which the registry
    // need not define.
    EXPECT_GE(live.size(), reg.tables().size());
    for (auto it = live.begin(); it != live.end(); ++it) {
        SCOPED_TRACE(it.key().toStdString());
        const LiveTable& t = it.value();
        const TableDef* def = reg.find(it.key());
        // The map's keys are lower case, hence the lower-case literal. Without a definition
        // schemaversao still goes through the key and index checks below; only the comparisons
        // with `def` are skipped.
        if (!def && it.key() != QLatin1String("schemaversao")) {
            ADD_FAILURE() << "a table the schema does not define";
            continue;
        }
        EXPECT_FALSE(t.key.isEmpty()) << "no primary key";
        if (def) {
            // Order counts here: a key on (a, b) does not match one defined as (b, a). Joined into
            // text, both sides print readably on failure.
            EXPECT_EQ(t.key.join(QLatin1Char(',')).toStdString(), lowered(def->primaryKeyColumns()).join(QLatin1Char(',')).toStdString());
        }
        for (const QStringList& fk : t.foreignKeys) {
            // Order within the leading columns does not count, so sorted copies are compared. A
            // foreign key on (a, b) is served by an index on (b, a, c), whose first two columns
            // sort to a, b, but not by (a, c, b), whose first two are a, c.
            const bool indexed = std::any_of(t.indexes.begin(), t.indexes.end(), [&](const QStringList& ix) {
                if (ix.size() < fk.size()) return false;
                QStringList lead = ix.mid(0, fk.size()), cols = fk;
                lead.sort();
                cols.sort();
                return lead == cols;
            });
            EXPECT_TRUE(indexed) << "no index leads with the foreign key's columns " << fk.join(", ").toStdString();
        }
        const QString note = def ? def->note() : QString();
        if (def) {
            EXPECT_FALSE(note.isEmpty()) << "no comment in the definition";
        }
        // readCatalogue fills `comment` only on PostgreSQL, so this check would fail for every
        // table on SQLite.
        if (c.engine() == Engine::PostgreSQL) {
            EXPECT_FALSE(t.comment.isEmpty()) << "no COMMENT ON TABLE";
            if (def) {
                EXPECT_EQ(t.comment.toStdString(), note.toStdString());
            }
        }
    }
}

const TableDef& table(const SchemaRegistry& reg, const char* name) {
    const TableDef* t = reg.find(QString::fromLatin1(name));
    if (!t) throw std::runtime_error(std::string("missing table ") + name);
    return *t;
}

const ForeignKeyDef* foreignKey(const SchemaRegistry& reg, const char* t, const char* column) {
    // The first match wins if several foreign keys name the column.
    for (const auto& fk : table(reg, t).foreignKeys())
        if (fk.column.compare(QLatin1String(column), Qt::CaseInsensitive) == 0) return &fk;
    return nullptr;
}

const IndexDef* indexStartingWith(const SchemaRegistry& reg, const char* t, const QStringList& columns) {
    for (const auto& ix : table(reg, t).indexes()) {
        // A shorter index cannot lead with all the columns, and the loop below would index past
        // its end.
        if (ix.columns.size() < columns.size()) continue;
        bool same = true;
        for (int i = 0; i < columns.size(); ++i)
            same = same && ix.columns[i].compare(columns[i], Qt::CaseInsensitive) == 0;
        // Unlike the live check, the order must match: for (a, b) an index on (a, b, c) is found,
        // one on (b, a) is not. An empty `columns` matches the table's first index.
        if (same) return &ix;
    }
    return nullptr;
}

qint64 insertRow(SqlConnection& c, const QString& sql, const QVariantMap& params) {
    SqlQuery q(&c, sql);
    for (auto it = params.begin(); it != params.end(); ++it) q.bind(it.key(), it.value());
    q.exec();
    // Read from the same query object, after exec() has run the INSERT.
    return q.lastInsertId();
}

qint64 count(SqlConnection& c, const QString& sql, const QVariantMap& params) { return c.scalar(sql, params).toLongLong(); }

qint64 countAndClose(SqlConnection& c, const QString& sql, const QVariantMap& params) {
    // The number is taken before the connection closes, since the query needs it open.
    const qint64 n = count(c, sql, params);
    c.forceClose();
    return n;
}

qint64 countAndRelease(SqlConnection& c, const QString& sql, const QVariantMap& params) {
    const qint64 n = count(c, sql, params);
    c.close();
    return n;
}

// `table` and `where` become part of the SQL text as they stand; only values named in `where` go
// through `params`. An empty `where` counts the whole table.
qint64 countRows(SqlConnection& c, const QString& table, const QString& where, const QVariantMap& params) {
    return count(
        c, QStringLiteral("SELECT COUNT(*) FROM ") + table + (where.isEmpty() ? QString() : QStringLiteral(" WHERE ") + where),
        params);
}

qint64 insertPerson(SqlConnection& c, qint64 empresa, const QString& nome) { return testdata::pessoa(c, empresa).nome(nome).cria(); }

// GoogleTest accepts only letters, digits and underscores in these suffixes and needs them unique
// within a suite, so engineTestName must keep to that for every engine.
std::string engineParamName(const ::testing::TestParamInfo<Engine>& info) {
    return engineTestName(info.param).toStdString();
}

} // namespace talvane::test
