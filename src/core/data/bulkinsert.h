#pragma once
// Many rows of one table written at once: one prepared statement run per row
// on SQLite, COPY ... FROM STDIN through libpq on PostgreSQL (the Qt driver
// would send one row per round trip). Every value travels as data, never as
// SQL text. The rows go in one transaction (a savepoint when the caller has
// one open), so a failure writes none of them.
//
//     data::BulkInsert b(conn, "ColaboradorPonto", {"ColaboradorID", "Data", "Horario"});
//     for (...) b.add({id, data, hora});
//     b.finish();              // throws DatabaseError; nothing stays written then
//
// Values are QVariants of the column's kind: integers, doubles, texts, QDate,
// QTime, QDateTime, bool, or a null QVariant. Table and column names come from
// the program, never from outside text.

#include "core/data/connection.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <memory>

namespace talvane::data {

class BulkInsert {
public:
    BulkInsert(SqlConnection& c, const QString& table, const QStringList& columns);
    ~BulkInsert();   // rolls back what was added unless finish() ran
    BulkInsert(const BulkInsert&) = delete;
    BulkInsert& operator=(const BulkInsert&) = delete;

    // One row, its values in the order of the columns.
    void add(const QVariantList& values);
    // Writes what is pending and commits; returns the rows written.
    qint64 finish();
    qint64 count() const { return count_; }

    struct Impl;

private:
    SqlConnection& c_;
    std::unique_ptr<Impl> engine_;
    std::unique_ptr<Transaction> tx_;
    qint64 count_ = 0;
    int columns_ = 0;
    bool finished_ = false;
};

} // namespace talvane::data
