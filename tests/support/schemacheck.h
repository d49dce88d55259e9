#pragma once
// Shared machinery of the schema tests: tables of expected columns and
// references checked against a schema registry (and the live database), finders
// for a table's keys and indexes, row helpers, and the fixtures that give a test
// a fresh database with a company. The expected facts stay in each subsystem's
// test file; only the checking lives here.

#include "testdb.h"

#include "core/data/connection.h"
#include "core/data/schema.h"

#include <QMap>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <gtest/gtest.h>

#include <memory>
#include <span>
#include <string>
#include <type_traits>
#include <utility>

namespace talvane::test {

// ---- Tables of cases ---------------------------------------------------------

// A column with the type (and, for text columns, the size) a window, report or
// reader relies on.
struct ColumnCase {
    const char* table;
    const char* column;
    data::ColType type;
    int size; // text columns only
};

// A foreign key and what deleting the referenced row does.
struct ReferenceCase {
    const char* table;
    const char* column;
    const char* refTable;
    data::OnDelete onDelete;
};

// A table and the leading columns of an index it must have.
using IndexCase = std::pair<const char*, QStringList>;

// A table and the primary key the windows look its rows up by.
struct KeyCase {
    const char* table;
    const char* key;
};

// Each case's table is in `reg` and has the column with the type (and the text
// size); with `owner`, the table belongs to that subsystem; with `live`, the
// column can be selected on that database. Every case is checked, failures
// named by table.column.
void checkColumns(const data::SchemaRegistry& reg, std::span<const ColumnCase> cases, const QString& owner = QString(),
                  data::SqlConnection* live = nullptr);

// Each case's column has a foreign key to the referenced table with the delete rule.
void checkReferences(const data::SchemaRegistry& reg, std::span<const ReferenceCase> cases);

// Each case's table has an index (unique or not) starting with the columns.
void checkIndexed(const data::SchemaRegistry& reg, std::span<const IndexCase> cases);

// Each case's table has that primary key; with `generated`, one the database
// generates (an identity).
void checkKeys(const data::SchemaRegistry& reg, std::span<const KeyCase> cases, bool generated = false);

// Every column of every table `owner` defines in the application's registry can
// be selected under its own name on the live database.
void checkEveryColumnSelectable(data::SqlConnection& c, const QString& owner);

// ---- The live database's catalogue ------------------------------------------

// A table as the database's own catalogue describes it (names in lower case).
struct LiveTable {
    QStringList key;                // primary key columns, in key order
    QList<QStringList> indexes;     // every index's columns in order, the key's included
    QList<QStringList> foreignKeys; // every foreign key's columns
    QString comment;                // COMMENT ON TABLE (PostgreSQL)
};
// Every table of the connection's schema, by lower-case name.
QMap<QString, LiveTable> readCatalogue(data::SqlConnection& c);

// What a database administrator asks of the central schema, checked for every
// table the database holds: it is a table of `reg` (or SchemaVersao); it has
// the primary key its definition gives; the columns of every foreign key lead
// an index; on PostgreSQL its comment is its definition's (on SQLite, which
// keeps none, the definition has one). Failures name the table.
void checkDatabaseRules(data::SqlConnection& c, const data::SchemaRegistry& reg);

// ---- Finders -----------------------------------------------------------------

// The table; throws when the registry has no such table, so that a finder's
// "not found" always means the key or index, never a missing table.
const data::TableDef& table(const data::SchemaRegistry& reg, const char* name);
// The foreign key on `column` (case-insensitive), or null.
const data::ForeignKeyDef* foreignKey(const data::SchemaRegistry& reg, const char* table, const char* column);
// An index (or unique index) whose leading columns are exactly `columns`, or null.
const data::IndexDef* indexStartingWith(const data::SchemaRegistry& reg, const char* table, const QStringList& columns);

// ---- Rows --------------------------------------------------------------------

// Runs an INSERT with bound parameters; returns the generated key.
qint64 insertRow(data::SqlConnection& c, const QString& sql, const QVariantMap& params = {});
// The number a COUNT (or any integer) query returns.
qint64 count(data::SqlConnection& c, const QString& sql, const QVariantMap& params = {});
// The same, then the connection closed whatever it holds, so that the next
// statement opens it afresh.
qint64 countAndClose(data::SqlConnection& c, const QString& sql, const QVariantMap& params = {});
// The same on a connection the program is using (the data module's): closed
// only when nothing holds it open (a transaction, a pinned temporary table),
// as the program itself closes it between statements.
qint64 countAndRelease(data::SqlConnection& c, const QString& sql, const QVariantMap& params = {});
// Rows of `table` on the connection, optionally only those matching `where`
// (an SQL condition, with its bound values).
qint64 countRows(data::SqlConnection& c, const QString& table, const QString& where = QString(),
                 const QVariantMap& params = {});
// A person (Colaborador) of the company.
qint64 insertPerson(data::SqlConnection& c, qint64 empresa, const QString& nome = QStringLiteral("Pessoa"));

// ---- Fixtures ----------------------------------------------------------------

// Test name suffix for a test parameterised by engine ("SQLite", "PostgreSQL").
std::string engineParamName(const ::testing::TestParamInfo<data::Engine>& info);

// Base of a test run on every engine of testEngines():
//   INSTANTIATE_TEST_SUITE_P(Engines, Suite, ::testing::ValuesIn(testEngines()), engineParamName);
using EngineTest = ::testing::TestWithParam<data::Engine>;

// A subsystem's table definitions in a registry of their own: SetUp registers
// them into `reg`; the finders look there.
class SchemaDefinitionTest : public ::testing::Test {
protected:
    const data::TableDef& table(const char* name) const { return talvane::test::table(reg, name); }
    const data::ForeignKeyDef* foreignKey(const char* t, const char* column) const {
        return talvane::test::foreignKey(reg, t, column);
    }
    const data::IndexDef* indexStartingWith(const char* t, const QStringList& columns) const {
        return talvane::test::indexStartingWith(reg, t, columns);
    }

    data::SchemaRegistry reg;
};

// A fresh database for each test: on the test's engine when Base is EngineTest,
// on the default engine when it is ::testing::Test.
template <class Base = ::testing::Test>
class DatabaseTest : public Base {
protected:
    void SetUp() override {
        if constexpr (std::is_base_of_v<::testing::WithParamInterface<data::Engine>, Base>)
            db = std::make_unique<TestDatabase>(Base::GetParam());
        else
            db = std::make_unique<TestDatabase>();
    }
    data::SqlConnection& c() { return db->conn(); }

    std::unique_ptr<TestDatabase> db;
};

// A fresh database with one company (TestDatabase::createCompany) and its people.
template <class Base = ::testing::Test>
class CompanyTest : public DatabaseTest<Base> {
protected:
    void SetUp() override {
        DatabaseTest<Base>::SetUp();
        empresa = this->db->createCompany();
    }
    qint64 person(const QString& nome = QStringLiteral("Pessoa")) { return insertPerson(this->c(), empresa, nome); }

    qint64 empresa = 0;
};

// A company's fresh database on every engine, for tests that count whole tables.
class CompanyRowsTest : public CompanyTest<EngineTest> {
protected:
    qint64 insert(const QString& sql, const QVariantMap& params = {}) { return insertRow(c(), sql, params); }
    // Rows of `table`, optionally only those matching `where` (an SQL condition).
    int count(const QString& table, const QString& where = QString()) { return int(countRows(c(), table, where)); }
};

} // namespace talvane::test
