/*
 * Writes rows through the database's own C API, on the handle taken from the Qt connection, so the
 * rows fall inside the transaction that BulkInsert opens on that same connection. The constructor
 * checks that writing is allowed, opens the transaction and then creates the engine for SQLite or
 * PostgreSQL. Rows pass from add to the engine, which converts each value by its QVariant type,
 * and finish closes the engine before it commits. Destruction ends a COPY still running before the
 * transaction goes, because PostgreSQL takes no other command in the middle of one.
 */
#include "core/data/bulkinsert.h"

#include "core/data/escrita.h"
#include "core/data/sqlquery.h"

#include <QDate>
#include <QDateTime>
#include <QSqlDriver>
#include <QTime>

#include <cstdio>

#include <libpq-fe.h>
#include <sqlite3.h>

namespace talvane::data {

namespace {

// The driver's QVariant holds the pointer itself, so constData points to a Handle*. The type name
// is compared before the cast because a handle of another driver would be read as the wrong type;
// the result is then null and the engine's constructor throws.
template <class Handle>
Handle* driverHandle(SqlConnection& c, std::initializer_list<const char*> names) {
    const QVariant h = c.db().driver()->handle();
    if (!h.isValid()) return nullptr;
    for (const char* n : names)
        if (qstrcmp(h.typeName(), n) == 0) return *static_cast<Handle* const*>(h.constData());
    return nullptr;
}

QString dateTimeText(const QDateTime& dt) { return dt.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz")); }

} // namespace

// The BulkInsert destructor calls abandon even after a successful finish, so an engine with
// something to undo must remember that it is already closed, as PostgresBulk does with copying_.
struct BulkInsert::Impl {
    virtual ~Impl() = default;
    virtual void add(const QVariantList& values) = 0;
    virtual void finish() = 0;
    virtual void abandon() {}
};

namespace {

// SQLite: one prepared statement, bound and stepped per row.
class SqliteBulk final : public BulkInsert::Impl {
public:
    SqliteBulk(SqlConnection& c, const QString& table, const QStringList& columns) {
        db_ = driverHandle<sqlite3>(c, {"sqlite3*"});
        if (!db_) throw DatabaseError(QStringLiteral("Conexão SQLite indisponível para gravação em lote."));
        QStringList marks;
        for (int i = 0; i < columns.size(); ++i) marks << QStringLiteral("?");
        const QByteArray sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                   .arg(table, columns.join(QStringLiteral(", ")), marks.join(QStringLiteral(", ")))
                                   .toUtf8();
        // On failure sqlite3_prepare_v2 leaves stmt_ null, so nothing is left to finalize although
        // the destructor does not run for an object whose constructor threw.
        if (sqlite3_prepare_v2(db_, sql.constData(), int(sql.size()), &stmt_, nullptr) != SQLITE_OK) fail();
    }
    ~SqliteBulk() override { sqlite3_finalize(stmt_); }

    void add(const QVariantList& values) override {
        // SQLite numbers its parameters from 1, the list from 0.
        for (int i = 0; i < values.size(); ++i) bind(i + 1, values.at(i));
        // The result is kept aside so that the statement is reset after a failed step too; SQLite
        // refuses new bindings on a statement that has been stepped and not reset.
        const int rc = sqlite3_step(stmt_);
        sqlite3_reset(stmt_);
        sqlite3_clear_bindings(stmt_);
        if (rc != SQLITE_DONE) fail();
    }
    void finish() override {}

private:
    void bind(int pos, const QVariant& v) {
        int rc = SQLITE_OK;
        if (!v.isValid() || v.isNull()) {
            rc = sqlite3_bind_null(stmt_, pos);
        } else {
            switch (v.metaType().id()) {
            case QMetaType::Int:
            case QMetaType::UInt:
            case QMetaType::LongLong:
            case QMetaType::ULongLong:
            case QMetaType::Long:
            case QMetaType::Short:
                rc = sqlite3_bind_int64(stmt_, pos, v.toLongLong());
                break;
            case QMetaType::Bool: rc = sqlite3_bind_int(stmt_, pos, v.toBool() ? 1 : 0); break;
            case QMetaType::Double:
            case QMetaType::Float: rc = sqlite3_bind_double(stmt_, pos, v.toDouble()); break;
            case QMetaType::QByteArray: {
                const QByteArray b = v.toByteArray();
                // SQLITE_TRANSIENT makes SQLite copy the bytes at once. That is needed here and in
                // the text cases below, whose buffers are gone before add steps the statement.
                rc = sqlite3_bind_blob(stmt_, pos, b.constData(), int(b.size()), SQLITE_TRANSIENT);
                break;
            }
            case QMetaType::QDate: {
                // The layer's "yyyy-MM-dd", written without the formatter: many rows carry dates.
                const QDate d = v.toDate();
                // Ten characters and the terminator. An invalid date, or a year outside 0 to 9999,
                // leaves n at 0 and is bound as null.
                char t[11];
                const int n = d.isValid() && d.year() >= 0 && d.year() <= 9999
                                  ? std::snprintf(t, sizeof t, "%04d-%02d-%02d", d.year(), d.month(), d.day())
                                  : 0;
                rc = n == 10 ? sqlite3_bind_text(stmt_, pos, t, 10, SQLITE_TRANSIENT) : sqlite3_bind_null(stmt_, pos);
                break;
            }
            case QMetaType::QTime: {
                const QTime h = v.toTime();
                // Whole seconds are stored: 08:15:30.250 goes in as 08:15:30.
                char t[9];
                std::snprintf(t, sizeof t, "%02d:%02d:%02d", h.hour(), h.minute(), h.second());
                rc = h.isValid() ? sqlite3_bind_text(stmt_, pos, t, 8, SQLITE_TRANSIENT) : sqlite3_bind_null(stmt_, pos);
                break;
            }
            default: {
                // Dates and times in the layer's text forms, texts as UTF-8.
                const QByteArray t = bindableValue(v, true).toString().toUtf8();
                rc = sqlite3_bind_text(stmt_, pos, t.constData(), int(t.size()), SQLITE_TRANSIENT);
            }
            }
        }
        if (rc != SQLITE_OK) fail();
    }
    [[noreturn]] void fail() { throw DatabaseError(QString::fromUtf8(sqlite3_errmsg(db_))); }

    sqlite3* db_ = nullptr;
    sqlite3_stmt* stmt_ = nullptr;
};

// PostgreSQL: COPY in text format, rows sent in blocks.
class PostgresBulk final : public BulkInsert::Impl {
public:
    PostgresBulk(SqlConnection& c, const QString& table, const QStringList& columns) {
        pg_ = driverHandle<PGconn>(c, {"PGconn*", "pg_conn*"});
        if (!pg_) throw DatabaseError(QStringLiteral("Conexão PostgreSQL indisponível para gravação em lote."));
        const QByteArray sql =
            QStringLiteral("COPY %1 (%2) FROM STDIN").arg(table, columns.join(QStringLiteral(", "))).toUtf8();
        PGresult* r = PQexec(pg_, sql.constData());
        const bool ok = PQresultStatus(r) == PGRES_COPY_IN;
        const QString err = ok ? QString() : QString::fromUtf8(PQresultErrorMessage(r));
        PQclear(r);
        if (!ok) throw DatabaseError(err.trimmed());
        // From here the connection accepts nothing but copy data until the COPY is ended; copying_
        // tells abandon that this is still owed.
        copying_ = true;
        buffer_.reserve(kBlock + 4096);
    }
    ~PostgresBulk() override { abandon(); }

    // Tabs part the values and a line feed ends the row. Whole rows gather in buffer_ until it
    // reaches kBlock, so a row the server refuses may show up as an error well after the add that
    // brought it.
    void add(const QVariantList& values) override {
        for (int i = 0; i < values.size(); ++i) {
            if (i) buffer_.append('\t');
            append(values.at(i));
        }
        buffer_.append('\n');
        if (buffer_.size() >= kBlock) send();
    }
    void finish() override {
        send();
        // Cleared before the COPY is ended, so that the destructor's abandon does not try to end
        // it a second time if one of the steps below throws.
        copying_ = false;
        if (PQputCopyEnd(pg_, nullptr) != 1) throw DatabaseError(QString::fromUtf8(PQerrorMessage(pg_)).trimmed());
        QString err;
        // libpq wants the results read until null before the next command, so the loop goes on
        // past an error and keeps the first message.
        while (PGresult* r = PQgetResult(pg_)) {
            if (PQresultStatus(r) != PGRES_COMMAND_OK && err.isEmpty()) err = QString::fromUtf8(PQresultErrorMessage(r));
            PQclear(r);
        }
        if (!err.isEmpty()) throw DatabaseError(err.trimmed());
    }
    void abandon() override {
        if (!copying_) return;
        copying_ = false;
        // An error text instead of null makes the server fail the COPY and discard its rows; the
        // results still have to be drained before the rollback can be sent.
        PQputCopyEnd(pg_, "gravação em lote interrompida");
        while (PGresult* r = PQgetResult(pg_)) PQclear(r);
    }

private:
    static constexpr qsizetype kBlock = 256 * 1024;

    void send() {
        if (buffer_.isEmpty()) return;
        if (PQputCopyData(pg_, buffer_.constData(), int(buffer_.size())) != 1) {
            // The message is copied before abandon, whose own calls on the connection may replace
            // it.
            const QString err = QString::fromUtf8(PQerrorMessage(pg_)).trimmed();
            abandon();
            throw DatabaseError(err);
        }
        buffer_.clear();
    }
    // Escapes what the COPY text format reads as structure. Going byte by byte is enough in UTF-8:
    // the bytes of a multi-byte character are all 0x80 or above and cannot match these four.
    void appendText(const QString& s) {
        const QByteArray u = s.toUtf8();
        for (char ch : u) {
            switch (ch) {
            case '\\': buffer_.append("\\\\", 2); break;
            case '\t': buffer_.append("\\t", 2); break;
            case '\n': buffer_.append("\\n", 2); break;
            case '\r': buffer_.append("\\r", 2); break;
            default: buffer_.append(ch);
            }
        }
    }
    void append(const QVariant& v) {
        if (!v.isValid() || v.isNull()) {
            // An unescaped \N is COPY's null. A text that really holds those two characters has
            // its backslash doubled by appendText and stays a text.
            buffer_.append("\\N", 2);
            return;
        }
        switch (v.metaType().id()) {
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
        case QMetaType::Long:
        case QMetaType::Short: buffer_.append(QByteArray::number(v.toLongLong())); break;
        case QMetaType::Bool: buffer_.append(v.toBool() ? 't' : 'f'); break;
        case QMetaType::Double:
        // Seventeen significant digits bring back the same double: 0.1 travels as
        // 0.10000000000000001.
        case QMetaType::Float: buffer_.append(QByteArray::number(v.toDouble(), 'g', 17)); break;
        case QMetaType::QDate: {
            const QDate d = v.toDate();
            char t[16];
            const int n = std::snprintf(t, sizeof t, "%04d-%02d-%02d", d.year(), d.month(), d.day());
            buffer_.append(t, n);
            break;
        }
        case QMetaType::QTime: {
            const QTime h = v.toTime();
            char t[16];
            const int n = std::snprintf(t, sizeof t, "%02d:%02d:%02d.%03d", h.hour(), h.minute(), h.second(), h.msec());
            buffer_.append(t, n);
            break;
        }
        case QMetaType::QDateTime: buffer_.append(dateTimeText(v.toDateTime()).toLatin1()); break;
        case QMetaType::QByteArray: {
            // bytea in hex form; the backslash itself escaped for the text format.
            buffer_.append("\\\\x", 3);
            buffer_.append(v.toByteArray().toHex());
            break;
        }
        default: appendText(v.toString());
        }
    }

    PGconn* pg_ = nullptr;
    QByteArray buffer_;
    bool copying_ = false;
};

} // namespace

BulkInsert::BulkInsert(SqlConnection& c, const QString& table, const QStringList& columns)
    : c_(c), columns_(int(columns.size())) {
    if (columns.isEmpty()) throw DatabaseError(QStringLiteral("Gravação em lote sem colunas."));
    if (!EscritaPermitida::agora()) throw DatabaseError(QStringLiteral("Nível de acesso insuficiente."));
    VetoEscrita::confere();
    // Opened before the engine exists: if the engine's constructor throws, tx_ is already a built
    // member and its destruction rolls back.
    tx_ = std::make_unique<Transaction>(c_);
    switch (c_.engine()) {
    case data::Engine::SQLite: engine_ = std::make_unique<SqliteBulk>(c_, table, columns); break;
    case data::Engine::PostgreSQL: engine_ = std::make_unique<PostgresBulk>(c_, table, columns); break;
    default: throw DatabaseError(QStringLiteral("Gravação em lote não disponível neste banco de dados."));
    }
}

// The order is set by hand because members are destroyed in reverse of their declaration, which
// would end the transaction while the engine still had its COPY or statement open.
BulkInsert::~BulkInsert() {
    if (engine_) engine_->abandon();
    engine_.reset();
    tx_.reset();   // rolls back unless committed
}

void BulkInsert::add(const QVariantList& values) {
    if (finished_) throw DatabaseError(QStringLiteral("Gravação em lote já encerrada."));
    // Checked before the engine sees the row: in SQLite a missing value would otherwise go in
    // silently as null.
    if (values.size() != columns_)
        throw DatabaseError(QStringLiteral("Linha com %1 valores para %2 colunas.").arg(values.size()).arg(columns_));
    engine_->add(values);
    ++count_;
}

qint64 BulkInsert::finish() {
    // A repeated call returns the same count without touching the engine or the transaction again.
    if (finished_) return count_;
    engine_->finish();
    finished_ = true;
    tx_->commit();
    return count_;
}

} // namespace talvane::data
