#include "schemacheck.h"

#include "core/data/sqlquery.h"
#include "testdata.h"

#include <stdexcept>

namespace talvane::test {

using namespace talvane::data;

namespace {

std::string caseName(const char* table, const char* column) { return std::string(table) + "." + column; }

} // namespace

void checkColumns(const SchemaRegistry& reg, std::span<const ColumnCase> cases, const QString& owner, SqlConnection* live) {
    for (const ColumnCase& k : cases) {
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
        if (k.type == ColType::Text) {
            EXPECT_EQ(col->size, k.size);
        }
        // The column exists in the created database.
        if (live) {
            EXPECT_NO_THROW(live->scalar(QStringLiteral("SELECT COUNT(%1) FROM %2")
                                             .arg(QString::fromLatin1(k.column), QString::fromLatin1(k.table))));
        }
    }
}

void checkReferences(const SchemaRegistry& reg, std::span<const ReferenceCase> cases) {
    for (const ReferenceCase& k : cases) {
        SCOPED_TRACE(caseName(k.table, k.column));
        if (!reg.find(QString::fromLatin1(k.table))) {
            ADD_FAILURE() << "no table " << k.table;
            continue;
        }
        const ForeignKeyDef* fk = foreignKey(reg, k.table, k.column);
        if (!fk) {
            ADD_FAILURE() << "no foreign key on " << caseName(k.table, k.column);
            continue;
        }
        EXPECT_EQ(fk->refTable, QLatin1String(k.refTable));
        EXPECT_EQ(fk->onDelete, k.onDelete);
    }
}

void checkIndexed(const SchemaRegistry& reg, std::span<const IndexCase> cases) {
    for (const auto& [t, columns] : cases) {
        SCOPED_TRACE(std::string(t) + " " + columns.join(',').toStdString());
        if (!reg.find(QString::fromLatin1(t))) {
            ADD_FAILURE() << "no table " << t;
            continue;
        }
        EXPECT_NE(indexStartingWith(reg, t, columns), nullptr);
    }
}

void checkEveryColumnSelectable(SqlConnection& c, const QString& owner) {
    for (const TableDef* t : SchemaRegistry::instance().tables()) {
        if (t->owner() != owner) continue;
        SCOPED_TRACE(t->name().toStdString());
        QStringList names;
        for (const auto& col : t->columns()) names << col.name;
        SqlQuery q(&c, QStringLiteral("SELECT %1 FROM %2 WHERE 1 = 0").arg(names.join(QStringLiteral(", ")), t->name()));
        EXPECT_NO_THROW(q.open());
    }
}

const TableDef& table(const SchemaRegistry& reg, const char* name) {
    const TableDef* t = reg.find(QString::fromLatin1(name));
    if (!t) throw std::runtime_error(std::string("missing table ") + name);
    return *t;
}

const ForeignKeyDef* foreignKey(const SchemaRegistry& reg, const char* t, const char* column) {
    for (const auto& fk : table(reg, t).foreignKeys())
        if (fk.column.compare(QLatin1String(column), Qt::CaseInsensitive) == 0) return &fk;
    return nullptr;
}

const IndexDef* indexStartingWith(const SchemaRegistry& reg, const char* t, const QStringList& columns) {
    for (const auto& ix : table(reg, t).indexes()) {
        if (ix.columns.size() < columns.size()) continue;
        bool same = true;
        for (int i = 0; i < columns.size(); ++i)
            same = same && ix.columns[i].compare(columns[i], Qt::CaseInsensitive) == 0;
        if (same) return &ix;
    }
    return nullptr;
}

qint64 insertRow(SqlConnection& c, const QString& sql, const QVariantMap& params) {
    SqlQuery q(&c, sql);
    for (auto it = params.begin(); it != params.end(); ++it) q.bind(it.key(), it.value());
    q.exec();
    return q.lastInsertId();
}

qint64 count(SqlConnection& c, const QString& sql, const QVariantMap& params) { return c.scalar(sql, params).toLongLong(); }

qint64 insertPerson(SqlConnection& c, qint64 empresa, const QString& nome) { return testdata::pessoa(c, empresa).nome(nome).cria(); }

std::string engineParamName(const ::testing::TestParamInfo<Engine>& info) {
    return engineTestName(info.param).toStdString();
}

int CompanyRowsTest::count(const QString& table, const QString& where) {
    return c().scalar(QStringLiteral("SELECT COUNT(*) FROM ") + table +
                      (where.isEmpty() ? QString() : QStringLiteral(" WHERE ") + where))
        .toInt();
}

} // namespace talvane::test
