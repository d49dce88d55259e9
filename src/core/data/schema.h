#pragma once
// Schema as data: every table is defined once here, in neutral terms, and the
// DDL for each engine plus the statements the datasets apply are derived from it.
//
// A subsystem defines its tables in a function that receives the registry:
//
//   void registerPeopleTables(SchemaRegistry& r) {
//       r.table("Colaborador", "people")
//           .id("ColaboradorID")
//           .integer("EmpresaID").notNull().references("Empresa", OnDelete::Cascade)
//           .text("Nome", 120).notNull()
//           .boolean("Ativo").defaultValue("TRUE")
//           .date("DataNascimento")
//           .money("Salario")
//           .memo("Observacao")
//           .index({"EmpresaID"});
//   }

#include <QList>
#include <QHash>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

namespace talvane::data {

class SqlConnection;

enum class ColType {
    Integer,   // 32-bit integer
    BigInt,    // 64-bit integer
    Float,     // double precision (decimal values, percentages)
    Money,     // double precision shown as money; never rounded in computation
    Text,      // varchar(size)
    Memo,      // unbounded text
    Boolean,   // true/false; SQL literals TRUE and FALSE work on both engines
    Date,      // calendar date
    DateTime,  // date and time to the millisecond
    Time,      // time of day or a duration below 24 h
    Blob,      // bytes (pictures, files)
};

enum class OnDelete { NoAction, Cascade, SetNull, Restrict };

struct ColumnDef {
    QString name;
    ColType type = ColType::Integer;
    int size = 0;          // for Text
    bool notNull = false;
    bool identity = false; // generated key
    QString defaultValue;  // SQL literal, e.g. "0", "TRUE", "'A'"
};

struct ForeignKeyDef {
    QString column;
    QString refTable;
    QString refColumn;     // empty: the referenced table's key
    OnDelete onDelete = OnDelete::NoAction;
};

struct IndexDef {
    QString name;          // empty: derived from the table and the columns
    QStringList columns;
    bool unique = false;
};

class TableDef {
public:
    TableDef(QString name, QString owner) : name_(std::move(name)), owner_(std::move(owner)) {}

    // Column builders; each returns *this so definitions read as one statement.
    TableDef& id(const QString& name);                      // identity primary key
    TableDef& key(const QString& name, ColType t = ColType::Integer); // primary key without identity
    TableDef& integer(const QString& name);
    TableDef& bigint(const QString& name);
    TableDef& floating(const QString& name);
    TableDef& money(const QString& name);
    TableDef& text(const QString& name, int size);
    TableDef& memo(const QString& name);
    TableDef& boolean(const QString& name);
    TableDef& date(const QString& name);
    TableDef& dateTime(const QString& name);
    TableDef& time(const QString& name);
    TableDef& blob(const QString& name);
    TableDef& column(const ColumnDef& c);

    // Modifiers of the column added last.
    TableDef& notNull();
    TableDef& defaultValue(const QString& sqlLiteral);
    TableDef& references(const QString& table, OnDelete onDelete = OnDelete::NoAction,
                         const QString& refColumn = QString());

    // Table-level definitions.
    TableDef& index(const QStringList& columns, bool unique = false, const QString& name = QString());
    TableDef& unique(const QStringList& columns, const QString& name = QString());
    TableDef& foreignKey(const QString& column, const QString& table, OnDelete onDelete = OnDelete::NoAction,
                         const QString& refColumn = QString());
    // The row's own columns as its primary key (they become NOT NULL), for a
    // table whose rows are a combination of other rows' keys.
    TableDef& naturalKey(const QStringList& columns);
    TableDef& comment(const QString& text);

    const QString& name() const { return name_; }
    const QString& owner() const { return owner_; }
    const QString& note() const { return comment_; }
    const QList<ColumnDef>& columns() const { return columns_; }
    const QList<IndexDef>& indexes() const { return indexes_; }
    const QList<ForeignKeyDef>& foreignKeys() const { return foreignKeys_; }
    // The single-column primary key; empty for a natural key of several columns.
    QString primaryKey() const { return primaryKey_; }
    // Every column of the primary key, in order.
    QStringList primaryKeyColumns() const { return primaryKey_.isEmpty() ? naturalKey_ : QStringList{primaryKey_}; }
    bool hasIdentity() const;
    const ColumnDef* findColumn(const QString& name) const; // case-insensitive
    QString indexName(const IndexDef& ix) const;

private:
    ColumnDef& last();
    QString name_;
    QString owner_;
    QString comment_;
    QString primaryKey_;
    QStringList naturalKey_;
    QList<ColumnDef> columns_;
    QList<IndexDef> indexes_;
    QList<ForeignKeyDef> foreignKeys_;
};

// Rows delivered with the database (states, cities, factor tables...).
// A seeder runs inside a transaction each time a program connects and must be
// idempotent: insert what is missing, never duplicate.
using Seeder = std::function<void(SqlConnection&)>;

class SchemaRegistry {
public:
    static SchemaRegistry& instance();

    TableDef& table(const QString& name, const QString& owner);
    const TableDef* find(const QString& name) const; // case-insensitive
    QList<const TableDef*> tables() const;           // in definition order
    void addSeeder(const QString& name, Seeder s);   // run in registration order
    const std::vector<std::pair<QString, Seeder>>& seeders() const { return seeders_; }

    // A numbered upgrade of an existing database that adding tables, columns
    // and indexes cannot make (a column that becomes nullable, say). Every
    // SchemaManager built on this registry runs it once, in version order,
    // on a database stamped with an older version. The baseline every
    // database without upgrades carries is version 1: upgrades start at 2.
    struct Upgrade {
        int version;
        QString description;
        Seeder run;
    };
    void addUpgrade(int version, const QString& description, Seeder run);
    const std::vector<Upgrade>& upgrades() const { return upgrades_; }

    // Canonical spelling of a column name that any table defines (PostgreSQL
    // folds unquoted names to lower case; the datasets show the defined casing).
    QString canonicalColumnName(const QString& anyCase) const;

    // Tables in an order where referenced tables come before those referring to them.
    QList<const TableDef*> tablesInDependencyOrder() const;

    void clearForTests();

private:
    std::vector<std::unique_ptr<TableDef>> tables_;
    QHash<QString, TableDef*> byName_;
    mutable QHash<QString, QString> canonical_;
    mutable bool canonicalDirty_ = true;
    std::vector<std::pair<QString, Seeder>> seeders_;
    std::vector<Upgrade> upgrades_;
};

} // namespace talvane::data
