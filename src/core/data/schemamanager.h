#pragma once
// Creates the central database from the schema registry, or brings an existing
// one up to date without losing rows: missing tables, columns and indexes are
// added, numbered migrations run once, and the seeders deliver their rows.
// A fingerprint of the definitions is kept in table SchemaVersao so a database
// that is already current is recognised with one query.

#include "core/data/schema.h"

#include <QString>
#include <QStringList>
#include <functional>

namespace talvane::data {

class SqlConnection;

struct Migration {
    int version;                                   // runs once, in order, when the database is older
    QString description;
    std::function<void(SqlConnection&)> run;
};

class SchemaManager {
public:
    explicit SchemaManager(SchemaRegistry& registry);

    void addMigration(Migration m);
    // Everything in one transaction; throws DatabaseError and leaves the database as it was.
    void ensure(SqlConnection& c, const std::function<void(int done, int total)>& progress = {});

    QString fingerprint() const;
    int targetVersion() const;

    // DDL of one table for the connection's engine (without foreign keys on PostgreSQL).
    static QStringList createTableStatements(const TableDef& t, SqlConnection& c, bool inlineForeignKeys);
    static QString columnDefinition(const ColumnDef& col, SqlConnection& c);

private:
    SchemaRegistry& reg_;
    QList<Migration> migrations_;
};

} // namespace talvane::data
