#pragma once
// The few differences between the engines, in one place. Statements are
// written once in portable SQL; where they cannot be, they ask the dialect.

#include <QList>
#include <QString>

namespace talvane::data {

enum class ColType;
enum class FieldType;
struct ColumnDef;

enum class Engine { SQLite, PostgreSQL, MySQL };

QString engineName(Engine e);
// "sqlite", "postgres"/"postgresql"/"pgsql", "mysql"/"mariadb"; false when unknown.
bool parseEngine(const QString& text, Engine* out);

class Dialect {
public:
    explicit Dialect(Engine e = Engine::SQLite) : engine_(e) {}
    Engine engine() const { return engine_; }

    QString qtDriver() const;                 // QSQLITE, QPSQL, QMYSQL
    QString columnType(const ColumnDef& c) const;
    QString identityColumn(const QString& name) const;

    // Current date and time of the database server.
    QString nowExpression() const;
    // Text that limits a SELECT to n rows, appended at its end.
    QString limit(int n) const { return QStringLiteral(" LIMIT %1").arg(n); }
    // A temporary table that lives as long as the connection.
    QString createTempTable(const QString& name, const QString& columnsAndTypes) const;
    // Days from `fromExpr` to `toExpr` (both date expressions), as an integer.
    QString daysBetween(const QString& fromExpr, const QString& toExpr) const;
    // Date expression plus `daysExpr` days.
    QString addDays(const QString& dateExpr, const QString& daysExpr) const;
    // Date expression plus `monthsExpr` calendar months; a day beyond the
    // target month's end becomes that month's last day (31/01 + 1 -> 28 or 29/02).
    QString addMonths(const QString& dateExpr, const QString& monthsExpr) const;
    // Month (1-12), day (1-31) and year of a date expression, as integers.
    QString monthOf(const QString& dateExpr) const;
    QString dayOf(const QString& dateExpr) const;
    QString yearOf(const QString& dateExpr) const;
    // Case-insensitive LIKE.
    QString ilike() const { return engine_ == Engine::PostgreSQL ? QStringLiteral("ILIKE") : QStringLiteral("LIKE"); }
    // String concatenation of two expressions.
    QString concat(const QString& a, const QString& b) const;
    bool supportsReturning() const { return engine_ != Engine::MySQL; }
    // Equality that holds for two nulls as well.
    QString nullSafeEquals(const QString& a, const QString& b) const;
    // A condition that holds when `column` still holds the value bound as
    // `param`, a value read from it earlier (null included), for fields of
    // `type`. Floating-point values are not compared here (see the client
    // dataset's apply).
    QString stillHolds(const QString& column, const QString& param, FieldType type) const;

    // A condition that holds when the integer expression `expr` is one of a
    // list of keys bound as the single parameter `param` (its value made by
    // keyList): one parameter however long the list, so the statement text
    // and its preparation stay the same size.
    QString inKeyList(const QString& expr, const QString& param) const;
    QString keyList(const QList<int>& keys) const;

private:
    Engine engine_;
};

} // namespace talvane::data
