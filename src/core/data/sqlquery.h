#pragma once
// A statement with named parameters (":EmpresaID"), always bound, never
// spliced into the text. Stands for the scratch queries of the data modules.

#include "core/data/field.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <vector>

namespace talvane::data {

class SqlConnection;

// Ordered, case-insensitive list of named parameters.
class ParamList {
public:
    void setNames(const QStringList& names);   // keeps values of names that stay
    const QStringList& names() const { return names_; }
    bool has(const QString& name) const;
    void set(const QString& name, const QVariant& value); // throws when the name is unknown
    QVariant value(const QString& name) const;
    void clear() { names_.clear(); values_.clear(); index_.clear(); }
    int size() const { return int(names_.size()); }
private:
    int indexOf(const QString& name) const;
    QStringList names_;
    QList<QVariant> values_;
    QHash<QString, int> index_;   // lower-case name -> position
};

// Parses ":Name" parameters out of a statement, skipping quoted texts,
// comments and PostgreSQL "::" casts. Returns the text with "?" in their place.
QString translateNamedParameters(const QString& sql, QStringList* namesInOrder);
// Converts a value for binding on the engine (dates as text on SQLite, and so on).
QVariant bindableValue(const QVariant& v, bool sqlite);

// Result column as the driver reports it, with its origin where known.
struct ResultColumn {
    QString name;
    FieldType type = FieldType::Unknown;
    int size = 0;
    QString originTable;
    QString originColumn;
};

class SqlQuery {
public:
    explicit SqlQuery(SqlConnection* connection = nullptr, const QString& sql = QString());

    void setConnection(SqlConnection* c) { connection_ = c; }
    SqlConnection* connection() const { return connection_; }
    void setCommandText(const QString& sql);
    const QString& commandText() const { return sql_; }
    ParamList& params() { return params_; }
    const ParamList& params() const { return params_; }
    SqlQuery& bind(const QString& name, const QVariant& value) { params_.set(name, value); return *this; }

    // Runs a statement that returns no rows; returns the rows affected.
    // An INSERT into a table with a generated key records that key on the
    // connection (see SqlConnection::lastInsertedKey) and in lastInsertId().
    qint64 exec();
    qint64 lastInsertId() const { return lastInsertId_; }

    // Runs a SELECT and fetches every row. Rows get room for `extra` more
    // values, for a caller that appends its own (calculated fields).
    void open();
    void setExtraRowCapacity(int extra) { extraCapacity_ = extra; }
    void close() { rows_.clear(); columns_.clear(); cursor_ = 0; active_ = false; }
    bool active() const { return active_; }
    const std::vector<ResultColumn>& columns() const { return columns_; }
    const std::vector<std::vector<QVariant>>& rows() const { return rows_; }
    std::vector<std::vector<QVariant>>& takeRows() { return rows_; }
    int recordCount() const { return int(rows_.size()); }

    // Cursor over the fetched rows.
    bool eof() const { return cursor_ >= int(rows_.size()); }
    void next() { ++cursor_; }
    void first() { cursor_ = 0; }
    QVariant value(const QString& column) const;  // case-insensitive; throws when unknown
    QVariant value(int column) const;
    int columnIndex(const QString& column) const; // -1 when unknown

private:
    SqlConnection* connection_ = nullptr;
    QString sql_;
    ParamList params_;
    std::vector<ResultColumn> columns_;
    std::vector<std::vector<QVariant>> rows_;
    int cursor_ = 0;
    bool active_ = false;
    qint64 lastInsertId_ = 0;
    int extraCapacity_ = 0;
};

} // namespace talvane::data
