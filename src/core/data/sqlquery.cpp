/*
 * Runs SQL text with :name parameters through Qt's SQL drivers and keeps a result in memory as
 * typed rows. Setting the text comes first, because it rebuilds the parameter list that callers
 * then fill. At run time the text is translated to positional placeholders and the values are
 * bound in the form the engine expects. A statement run for its effect reports the affected rows
 * and notes a generated key. A query loads its rows, straight from the SQLite or PostgreSQL handle
 * where possible, then settles one type per column and converts the values that do not yet match
 * it.
 */
#include "core/data/sqlquery.h"
#include "core/data/connection.h"
#include "core/data/escrita.h"
#include "core/data/falha.h"
#include "core/data/schema.h"

#include <QRegularExpression>
#include <algorithm>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QSqlResult>

#include <libpq-fe.h>
#include <charconv>
#include <limits>
#include <sqlite3.h>

namespace talvane::data {

// ---- ParamList ---------------------------------------------------------------

int ParamList::indexOf(const QString& name) const { return index_.value(name.toLower(), -1); }

// Rebuilds the list for a new statement while keeping the values of names that occur in both the
// old and the new one. Names compare without case, so a text using :id and :ID yields one entry,
// spelled as it first appeared.
void ParamList::setNames(const QStringList& names) {
    QStringList newNames;
    QList<QVariant> newValues;
    QHash<QString, int> newIndex;
    for (const auto& n : names) {
        const QString k = n.toLower();
        if (newIndex.contains(k)) continue;
        // indexOf still searches the old index here, because the members are replaced only after
        // the loop. Updating index_ inside the loop would pair names with the wrong old values.
        const int old = indexOf(n);
        newIndex.insert(k, int(newNames.size()));
        newNames << n;
        // A name that was not there before starts as an invalid QVariant, which binds as NULL
        // until set() gives it a value.
        newValues << (old >= 0 ? values_[old] : QVariant());
    }
    names_ = newNames;
    values_ = newValues;
    index_ = newIndex;
}

bool ParamList::has(const QString& name) const { return indexOf(name) >= 0; }

// Only names found in the statement are accepted. The text therefore has to be set before its
// values, and a misspelled name fails here instead of being ignored.
void ParamList::set(const QString& name, const QVariant& value) {
    const int i = indexOf(name);
    if (i < 0) throw DatabaseError(QStringLiteral("Parâmetro '%1' não encontrado.").arg(name));
    values_[i] = value;
}

QVariant ParamList::value(const QString& name) const {
    const int i = indexOf(name);
    if (i < 0) throw DatabaseError(QStringLiteral("Parâmetro '%1' não encontrado.").arg(name));
    return values_[i];
}

// ---- parameter translation ----------------------------------------------------

QString translateNamedParameters(const QString& sql, QStringList* names) {
    // One pass over the text that swaps each :name for ? and appends the name once per occurrence,
    // repeats included, so names[i] belongs to placeholder i. For example "a = :x OR b = :x"
    // becomes "a = ? OR b = ?" with the names x, x. Quoted parts and comments are copied
    // unchanged, so a colon inside them is not taken for a parameter.
    QString out;
    out.reserve(sql.size());
    const int n = int(sql.size());
    for (int i = 0; i < n; ++i) {
        const QChar c = sql[i];
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            // Quoted text or identifier: copied as is (a doubled quote stays inside).
            out += c;
            // In 'it''s :x' the doubled quote is copied as a pair and j skips both, so the scan
            // goes on to the real closing quote. On leaving, i stands on that quote and the outer
            // ++i steps past it. An unterminated quote copies the rest of the text.
            int j = i + 1;
            while (j < n) {
                out += sql[j];
                if (sql[j] == c) {
                    if (j + 1 < n && sql[j + 1] == c) { out += sql[j + 1]; j += 2; continue; }
                    break;
                }
                ++j;
            }
            i = j;
            continue;
        }
        if (c == QLatin1Char('-') && i + 1 < n && sql[i + 1] == QLatin1Char('-')) {
            int j = i;
            while (j < n && sql[j] != QLatin1Char('\n')) out += sql[j++];
            // One step back, because the outer ++i follows. The newline is then handled as
            // ordinary text and still ends the comment in the output.
            i = j - 1;
            continue;
        }
        if (c == QLatin1Char('/') && i + 1 < n && sql[i + 1] == QLatin1Char('*')) {
            const int end = sql.indexOf(QLatin1String("*/"), i + 2);
            const int stop = end < 0 ? n : end + 2;
            out += QStringView(sql).mid(i, stop - i);
            i = stop - 1;
            continue;
        }
        if (c == QLatin1Char(':')) {
            // A double colon is PostgreSQL's cast, as in total::int. Both characters are consumed
            // together, otherwise the second one would turn "int" into a parameter.
            if (i + 1 < n && sql[i + 1] == QLatin1Char(':')) { out += QLatin1String("::"); ++i; continue; }
            int j = i + 1;
            while (j < n && (sql[j].isLetterOrNumber() || sql[j] == QLatin1Char('_'))) ++j;
            // At least one name character must follow the colon, so a lone one, as in ":=", falls
            // through and is copied.
            if (j > i + 1 && (i == 0 || sql[i - 1] != QLatin1Char(':'))) {
                if (names) names->append(sql.mid(i + 1, j - i - 1));
                out += QLatin1Char('?');
                i = j - 1;
                continue;
            }
        }
        out += c;
    }
    return out;
}

// The fraction is written only when there are milliseconds, so whole seconds always give the same
// 19-character text.
static QString formatDateTime(const QDateTime& dt) {
    return dt.time().msec() ? dt.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"))
                            : dt.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

// Turns dates and times into ISO text, whose alphabetical order is also their order in time, and
// booleans into 1 or 0 on SQLite, which has no boolean storage. Null values pass through first,
// since formatting them would produce an empty text instead of NULL.
QVariant bindableValue(const QVariant& v, bool sqlite) {
    if (!v.isValid() || v.isNull()) return v;
    switch (v.metaType().id()) {
    case QMetaType::QDate: return v.toDate().toString(QStringLiteral("yyyy-MM-dd"));
    case QMetaType::QDateTime: return formatDateTime(v.toDateTime());
    case QMetaType::QTime: return v.toTime().toString(QStringLiteral("HH:mm:ss"));
    case QMetaType::Bool: return sqlite ? QVariant(v.toBool() ? 1 : 0) : v;
    default: return v;
    }
}

// ---- column typing ---------------------------------------------------------------

static FieldType typeFromDecl(const QString& declIn, int* size) {
    // The order of the tests matters, because they match prefixes and fragments: BIGINT contains
    // INT, DATETIME starts with DATE and TIMESTAMP starts with TIME, so the longer word is tried
    // first. The size is written only for character types that carry one: VARCHAR(40) gives String
    // with size 40.
    const QString decl = declIn.toUpper();
    if (decl.isEmpty()) return FieldType::Unknown;
    if (decl.startsWith(QLatin1String("BOOL"))) return FieldType::Boolean;
    if (decl.contains(QLatin1String("BIGINT"))) return FieldType::LargeInt;
    if (decl.contains(QLatin1String("INT"))) return FieldType::Integer;
    if (decl.startsWith(QLatin1String("DATETIME")) || decl.startsWith(QLatin1String("TIMESTAMP"))) return FieldType::DateTime;
    if (decl.startsWith(QLatin1String("DATE"))) return FieldType::Date;
    if (decl.startsWith(QLatin1String("TIME"))) return FieldType::Time;
    if (decl.startsWith(QLatin1String("MONEY"))) return FieldType::Currency;
    if (decl.contains(QLatin1String("DOUB")) || decl.contains(QLatin1String("REAL")) || decl.contains(QLatin1String("FLOA")) ||
        decl.startsWith(QLatin1String("NUMERIC")) || decl.startsWith(QLatin1String("DECIMAL")))
        return FieldType::Float;
    if (decl.contains(QLatin1String("CHAR"))) {
        static const QRegularExpression re(QStringLiteral("\\((\\d+)\\)"));
        const auto m = re.match(decl);
        if (m.hasMatch() && size) *size = m.captured(1).toInt();
        return FieldType::String;
    }
    if (decl.contains(QLatin1String("TEXT")) || decl.contains(QLatin1String("CLOB"))) return FieldType::Memo;
    if (decl.contains(QLatin1String("BLOB")) || decl.contains(QLatin1String("BYTEA"))) return FieldType::Blob;
    return FieldType::Unknown;
}

// The size is written only for Text; callers must set it to 0 beforehand for the other types.
static FieldType typeFromSchema(const ColumnDef& c, int* size) {
    switch (c.type) {
    case ColType::Integer: return FieldType::Integer;
    case ColType::BigInt: return FieldType::LargeInt;
    case ColType::Float: return FieldType::Float;
    case ColType::Money: return FieldType::Currency;
    case ColType::Text: if (size) *size = c.size; return FieldType::String;
    case ColType::Memo: return FieldType::Memo;
    case ColType::Boolean: return FieldType::Boolean;
    case ColType::Date: return FieldType::Date;
    case ColType::DateTime: return FieldType::DateTime;
    case ColType::Time: return FieldType::Time;
    case ColType::Blob: return FieldType::Blob;
    }
    return FieldType::Unknown;
}

// Used by typeColumns for engines other than SQLite when the schema does not settle the type.
// Whatever is not listed stays Unknown and is then typed from the column's values.
static FieldType typeFromMeta(int id) {
    switch (id) {
    case QMetaType::Int: case QMetaType::Short: case QMetaType::UShort: case QMetaType::UInt: return FieldType::Integer;
    case QMetaType::LongLong: case QMetaType::ULongLong: return FieldType::LargeInt;
    case QMetaType::Double: case QMetaType::Float: return FieldType::Float;
    case QMetaType::Bool: return FieldType::Boolean;
    case QMetaType::QDate: return FieldType::Date;
    case QMetaType::QDateTime: return FieldType::DateTime;
    case QMetaType::QTime: return FieldType::Time;
    case QMetaType::QByteArray: return FieldType::Blob;
    case QMetaType::QString: return FieldType::String;
    default: return FieldType::Unknown;
    }
}

// Last resort for a column without any known type, judged by one non-null value. Everything
// outside the listed types counts as String, which widen() treats as the end of the line.
static FieldType typeFromValue(const QVariant& v) {
    switch (v.metaType().id()) {
    case QMetaType::Int: return FieldType::Integer;
    case QMetaType::LongLong: return FieldType::LargeInt;
    case QMetaType::Double: return FieldType::Float;
    case QMetaType::QByteArray: return FieldType::Blob;
    case QMetaType::Bool: return FieldType::Boolean;
    default: return FieldType::String;
    }
}

// "yyyy-MM-dd" exactly, as SQLite keeps dates; an invalid QDate otherwise.
static QDate isoDateFromUtf8(const char* t, int bytes) {
    // The length is tested first, so the fixed positions read afterwards are inside the text.
    if (bytes != 10 || t[4] != '-' || t[7] != '-') return QDate();
    int v[3] = {0, 0, 0};
    const int from[3] = {0, 5, 8}, len[3] = {4, 2, 2};
    for (int k = 0; k < 3; ++k)
        for (int i = from[k]; i < from[k] + len[k]; ++i) {
            if (t[i] < '0' || t[i] > '9') return QDate();
            v[k] = v[k] * 10 + (t[i] - '0');
        }
    // Digits alone do not make a date: 2023-02-30 passes the loop, but QDate makes it invalid and
    // callers check for that.
    return QDate(v[0], v[1], v[2]);
}

// "HH:mm:ss" or "HH:mm:ss.zzz", as SQLite keeps times; an invalid QTime otherwise.
static QTime isoTimeFromUtf8(const char* t, int bytes) {
    if ((bytes != 8 && bytes != 12) || t[2] != ':' || t[5] != ':' || (bytes == 12 && t[8] != '.')) return QTime();
    int v[4] = {0, 0, 0, 0};
    // With 8 bytes the fourth part has length 0, so its loop does not run and the milliseconds
    // stay 0. "08:05:30.250" gives 8, 5, 30 and 250.
    const int from[4] = {0, 3, 6, 9}, len[4] = {2, 2, 2, bytes == 12 ? 3 : 0};
    for (int k = 0; k < 4; ++k)
        for (int i = from[k]; i < from[k] + len[k]; ++i) {
            if (t[i] < '0' || t[i] > '9') return QTime();
            v[k] = v[k] * 10 + (t[i] - '0');
        }
    return QTime(v[0], v[1], v[2], v[3]);
}

// One value of the current row of a SQLite statement. Values whose storage
// matches the column's type become the held type at once, as
// coerceToFieldType would make them; others keep their storage type.
static void readSqliteValue(sqlite3_stmt* stmt, int i, FieldType type, QVariant& out) {
    // SQLite stores a type per value, not per column, so the storage class is asked again for each
    // value. For NULL, out is left untouched and keeps the invalid QVariant that newRow put there.
    switch (sqlite3_column_type(stmt, i)) {
    case SQLITE_INTEGER: {
        const qint64 v = sqlite3_column_int64(stmt, i);
        switch (type) {
        // A number outside the int range is kept as 64 bits instead of being cut here. Its meta
        // type then differs from the column's, so the last pass of open() hands it to
        // coerceToFieldType.
        case FieldType::Integer:
            if (v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max()) out = QVariant(int(v));
            else out = QVariant(v);
            break;
        case FieldType::Float: case FieldType::Currency: out = QVariant(double(v)); break;
        case FieldType::Boolean: out = QVariant(v != 0); break;
        default: out = QVariant(v); break;
        }
        break;
    }
    case SQLITE_FLOAT: out = QVariant(sqlite3_column_double(stmt, i)); break;
    case SQLITE_TEXT: {
        // The text is requested before its byte count, because sqlite3_column_text may convert the
        // value and the count must describe the converted form. The pointer lasts only until the
        // next step, so the values below are built as copies.
        const char* t = reinterpret_cast<const char*>(sqlite3_column_text(stmt, i));
        const int bytes = sqlite3_column_bytes(stmt, i);
        // Text that is not in the exact ISO form is not lost: it falls through to the plain string
        // below and is converted at the end of open(). DateTime columns take that path too.
        if (type == FieldType::Date) {
            const QDate d = isoDateFromUtf8(t, bytes);
            if (d.isValid()) { out = QVariant(d); break; }
        } else if (type == FieldType::Time) {
            const QTime h = isoTimeFromUtf8(t, bytes);
            if (h.isValid()) { out = QVariant(h); break; }
        }
        out = QVariant(QString::fromUtf8(t, bytes));
        break;
    }
    case SQLITE_BLOB: {
        const void* b = sqlite3_column_blob(stmt, i);
        out = QVariant(QByteArray(static_cast<const char*>(b), sqlite3_column_bytes(stmt, i)));
        break;
    }
    default: break; // NULL
    }
}

// One value of a PostgreSQL result in text form, for the types most lists
// carry, made as the driver and coerceToFieldType together would make it.
// Returns false for anything else, which the driver then converts.
static bool readPgValue(Oid type, const char* val, int len, FieldType field, QVariant& out) {
    // The numbers are PostgreSQL's built-in type OIDs. A value is taken only when the column's
    // field type fits it; on false, out has not been written and open() reads the value through
    // the driver.
    switch (type) {
    case 16: // bool
        if (field != FieldType::Boolean) return false;
        out = QVariant(val[0] == 't');
        return true;
    case 21: case 23: { // int2, int4
        int v = 0;
        const auto r = std::from_chars(val, val + len, v);
        // The whole text must have been consumed. A partial parse or an overflow goes to the
        // driver rather than yielding a shortened number.
        if (r.ec != std::errc() || r.ptr != val + len) return false;
        switch (field) {
        case FieldType::Integer: out = QVariant(v); return true;
        case FieldType::LargeInt: out = QVariant(qint64(v)); return true;
        default: return false;
        }
    }
    case 20: { // int8
        qint64 v = 0;
        const auto r = std::from_chars(val, val + len, v);
        if (r.ec != std::errc() || r.ptr != val + len || field != FieldType::LargeInt) return false;
        out = QVariant(v);
        return true;
    }
    case 700: case 701: { // float4, float8; "NaN" and "Infinity" parse as the driver reads them
        if (field != FieldType::Float && field != FieldType::Currency) return false;
        double v = 0;
        // from_chars ignores the locale, so the decimal point is read correctly even where the
        // system uses a comma.
        const auto r = std::from_chars(val, val + len, v);
        if (r.ec != std::errc() || r.ptr != val + len) return false;
        out = QVariant(v);
        return true;
    }
    case 25: case 1043: case 1042: // text, varchar, char
        if (field != FieldType::String && field != FieldType::Memo) return false;
        out = QVariant(QString::fromUtf8(val, len));
        return true;
    case 1082: { // date
        if (field != FieldType::Date) return false;
        const QDate d = isoDateFromUtf8(val, len);
        if (!d.isValid()) return false;
        out = QVariant(d);
        return true;
    }
    default: return false;
    }
}

// ---- SqlQuery ----------------------------------------------------------------------

SqlQuery::SqlQuery(SqlConnection* connection, const QString& sql) : connection_(connection) {
    if (!sql.isEmpty()) setCommandText(sql);
}

// The translation is run here only to collect the names; sql_ keeps the named form and is
// translated again at each run. Values already set survive for names that the new text also uses.
void SqlQuery::setCommandText(const QString& sql) {
    sql_ = sql;
    QStringList names;
    translateNamedParameters(sql, &names);
    params_.setNames(names);
    close();
}

namespace {

struct Prepared {
    QString sql;
    QStringList names;
};

// The server's own message is preferred; the general text of the error is used only when the
// database gave none.
QString errorText(const QSqlError& e) {
    QString t = e.databaseText().trimmed();
    if (t.isEmpty()) t = e.text().trimmed();
    return t;
}

// Prepares the statement with its values bound; a statement without parameters
// runs as it is (PostgreSQL cannot prepare DDL). Returns false when nothing was prepared.
bool prepareAndBind(QSqlQuery& q, SqlConnection& c, const QString& sql, const ParamList& params) {
    // A failed prepare leaves by exception, with the statement appended to the message. False
    // means only that the text has no parameters and still has to be executed.
    QStringList names;
    const QString positional = translateNamedParameters(sql, &names);
    if (names.isEmpty()) return false;
    if (!q.prepare(positional))
        throw DatabaseError(QStringLiteral("%1\n%2").arg(errorText(q.lastError()), sql.trimmed()));
    const bool sqlite = c.engine() == Engine::SQLite;
    for (int i = 0; i < names.size(); ++i) {
        // The value is looked up by name for each placeholder, so one set() of x fills both marks
        // of "a = :x OR b = :x".
        const QVariant v = params.value(names[i]);
        q.bindValue(i, bindableValue(v, sqlite));
    }
    return true;
}

bool run(QSqlQuery& q, SqlConnection& c, const QString& sql, const ParamList& params) {
    // The text goes to EscritaPermitida before anything reaches the database, and both exec() and
    // open() come through here. A new way of running SQL has to keep this call.
    EscritaPermitida::confere(sql);
    if (prepareAndBind(q, c, sql, params)) return q.exec();
    return q.exec(sql);
}

} // namespace

qint64 SqlQuery::exec() {
    if (!connection_) throw DatabaseError(QStringLiteral("Consulta sem conexão."));
    connection_->ensureOpen();
    close();
    lastInsertId_ = 0;

    // An INSERT into a table with a generated key hands that key back.
    static const QRegularExpression insertRe(QStringLiteral("^\\s*INSERT\\s+INTO\\s+([A-Za-z_][A-Za-z0-9_]*)"),
                                             QRegularExpression::CaseInsensitiveOption);
    // Works on a copy, so the added RETURNING clause never ends up in sql_ and a second exec()
    // starts from the original text.
    QString sql = sql_;
    QString table;
    bool returning = false;
    const auto m = insertRe.match(sql);
    if (m.hasMatch() && connection_->dialect().supportsReturning() &&
        !sql.contains(QLatin1String("RETURNING"), Qt::CaseInsensitive)) {
        // Only tables known to the registry as having a generated key are extended; other inserts
        // run as written and report their affected rows.
        const TableDef* t = SchemaRegistry::instance().find(m.captured(1));
        if (t && t->hasIdentity()) {
            table = t->name();
            // The closing semicolon has to go, or the clause would stand outside the statement:
            // "INSERT INTO t (a) VALUES (:a);" becomes "INSERT INTO t (a) VALUES (:a) RETURNING "
            // plus the key column.
            QString trimmed = sql.trimmed();
            if (trimmed.endsWith(QLatin1Char(';'))) trimmed.chop(1);
            sql = trimmed + QStringLiteral(" RETURNING ") + t->primaryKey();
            returning = true;
        }
    }

    QSqlQuery q(connection_->db());
    q.setForwardOnly(true);
    if (!run(q, *connection_, sql, params_)) {
        // The message is read before q is moved into guardaComandoFalho; afterwards q no longer
        // holds the error.
        const QString erro = errorText(q.lastError());
        guardaComandoFalho(*connection_, std::move(q));
        falhaDeComando(*connection_, erro);
    }
    if (returning) {
        if (q.next()) lastInsertId_ = q.value(0).toLongLong();
        connection_->noteInsertedKey(table, lastInsertId_);
        return 1;
    }
    // MySQL gets the key from the driver after the insert, as no RETURNING row exists to read it
    // from. The table name is passed as the statement spells it.
    if (m.hasMatch() && connection_->engine() == Engine::MySQL) {
        lastInsertId_ = q.lastInsertId().toLongLong();
        connection_->noteInsertedKey(m.captured(1), lastInsertId_);
    }
    return q.numRowsAffected();
}

void SqlQuery::open() {
    if (!connection_) throw DatabaseError(QStringLiteral("Consulta sem conexão."));
    connection_->ensureOpen();
    close();
    const Engine engine = connection_->engine();
    QSqlQuery q(connection_->db());
    // PostgreSQL: the whole result in one piece, read below straight from it;
    // row by row the driver makes a result object for every row.
    q.setForwardOnly(engine != Engine::PostgreSQL);
    // Has the driver deliver numerics as double, the type in which Float and Currency columns are
    // held, instead of as text.
    q.setNumericalPrecisionPolicy(QSql::LowPrecisionDouble);
    if (!run(q, *connection_, sql_, params_)) {
        const QString erro = errorText(q.lastError());
        guardaComandoFalho(*connection_, std::move(q));
        falhaDeComando(*connection_, erro);
    }

    // The record describes the columns even when no row came back, so an empty result still has
    // names and types.
    const QSqlRecord rec = q.record();
    const int n = rec.count();
    columns_.resize(size_t(n));
    const auto& reg = SchemaRegistry::instance();

    sqlite3_stmt* stmt = nullptr;
    PGresult* pgres = nullptr;
    // The handle is a QVariant around the driver's raw pointer. The type name is compared before
    // the cast, because reading it as another type would be undefined. If nothing matches, both
    // pointers stay null and the rows are read through Qt.
    const QVariant h = q.result()->handle();
    if (engine == Engine::SQLite && h.isValid() && qstrcmp(h.typeName(), "sqlite3_stmt*") == 0)
        stmt = *static_cast<sqlite3_stmt* const*>(h.constData());
    // PGresult is a typedef of the struct pg_result, so either spelling can appear as the type
    // name.
    if (engine == Engine::PostgreSQL && h.isValid() && (qstrcmp(h.typeName(), "PGresult*") == 0 || qstrcmp(h.typeName(), "pg_result*") == 0))
        pgres = *static_cast<PGresult* const*>(h.constData());

    // Origins and declared types are read from the driver's result before the
    // rows are fetched (on a connection that reads rows one at a time, a second
    // statement would discard the rest of them).
    std::vector<QPair<unsigned int, int>> pgOrigins(size_t(n), {0u, 0});
    std::vector<FieldType> declTypes(size_t(n), FieldType::Unknown);
    std::vector<int> declSizes(size_t(n), 0);
    for (int i = 0; i < n; ++i) {
        ResultColumn& col = columns_[size_t(i)];
        col.name = rec.fieldName(i);
        if (stmt) {
            // SQLite returns null for the table, origin and declared type of an expression such as
            // SUM(x). Such a column stays without an origin and with type Unknown.
            if (const char* tn = sqlite3_column_table_name(stmt, i)) col.originTable = QString::fromUtf8(tn);
            if (const char* on = sqlite3_column_origin_name(stmt, i)) col.originColumn = QString::fromUtf8(on);
            if (const char* d = sqlite3_column_decltype(stmt, i))
                declTypes[size_t(i)] = typeFromDecl(QString::fromUtf8(d), &declSizes[size_t(i)]);
        }
        if (pgres) {
            const Oid oid = PQftable(pgres, i);
            // A computed column has no table and keeps the pair {0, 0}, which typeColumns takes as
            // having no origin.
            if (oid != InvalidOid) pgOrigins[size_t(i)] = {oid, PQftablecol(pgres, i)};
        }
    }
    // Types from the schema (by origin), the declared type or the driver's.
    auto typeColumns = [&] {
        // Runs once per open(): before the rows for the two direct readers, which need the field
        // types, and after them for the generic path.
        for (int i = 0; i < n; ++i) {
            ResultColumn& col = columns_[size_t(i)];
            int size = declSizes[size_t(i)];
            FieldType t = declTypes[size_t(i)];
            if (pgOrigins[size_t(i)].first != 0) {
                const auto origin = connection_->pgColumnOrigin(pgOrigins[size_t(i)].first, pgOrigins[size_t(i)].second);
                col.originTable = origin.first;
                col.originColumn = origin.second;
            }
            if (!col.originTable.isEmpty()) {
                if (const TableDef* td = reg.find(col.originTable)) {
                    col.originTable = td->name();
                    if (const ColumnDef* cd = td->findColumn(col.originColumn)) {
                        col.originColumn = cd->name;
                        // Gives back the schema's spelling, which PostgreSQL folds to lower case.
                        // An alias differs from the column name and is left alone.
                        if (col.name.compare(cd->name, Qt::CaseInsensitive) == 0) col.name = cd->name;
                        int s2 = 0;
                        const FieldType st = typeFromSchema(*cd, &s2);
                        // On SQLite the type declared in the database wins if it is known, except
                        // where the schema says Currency or Memo. On other engines the schema wins
                        // whenever it knows the column.
                        if (t == FieldType::Unknown || engine != Engine::SQLite || st == FieldType::Currency ||
                            st == FieldType::Memo) {
                            t = st;
                            size = s2;
                        }
                    }
                }
            }
            // A name entirely in lower case may be one the server folded, so the registry is asked
            // for its usual spelling. One capital letter is enough to leave it as it is.
            if (col.name == col.name.toLower()) col.name = reg.canonicalColumnName(col.name);
            // SQLite is left out on purpose: its untyped columns stay Unknown here and are typed
            // from all their values further down.
            if (t == FieldType::Unknown && engine != Engine::SQLite) {
                t = typeFromMeta(rec.field(i).metaType().id());
                if (t == FieldType::String && rec.field(i).length() > 0) size = rec.field(i).length();
            }
            col.type = t;
            col.size = size;
        }
    };
    auto newRow = [&] {
        std::vector<QVariant> row;
        // Reserves room for extraCapacity_ more values, so appending them to a row does not
        // reallocate. Rows are moved into rows_, because copying a vector need not keep its
        // reserve.
        row.reserve(size_t(n + std::max(0, extraCapacity_)));
        row.resize(size_t(n));
        return row;
    };
    rows_.clear();
    if (stmt) {
        // SQLite: the driver has already stepped to the first row and holds it;
        // take that one through the driver and read the rest straight from the
        // statement, which avoids the driver's per-value copies. The columns
        // are typed first, so the usual values go straight into the type their
        // field holds; anything else is stored as read and converted below.
        typeColumns();
        std::vector<FieldType> types(static_cast<size_t>(n));
        for (int i = 0; i < n; ++i) types[size_t(i)] = columns_[size_t(i)].type;
        // sqlite3_step may follow only if there was a first row; stepping a statement that has
        // already finished would run it again.
        if (q.next()) {
            std::vector<QVariant> row = newRow();
            for (int i = 0; i < n; ++i) row[size_t(i)] = q.value(i);
            rows_.push_back(std::move(row));
            int rc;
            while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
                std::vector<QVariant> r = newRow();
                for (int i = 0; i < n; ++i) readSqliteValue(stmt, i, types[size_t(i)], r[size_t(i)]);
                rows_.push_back(std::move(r));
            }
            if (rc != SQLITE_DONE) {
                // The message is read before q.finish() resets the statement it belongs to.
                const QString err = QString::fromUtf8(sqlite3_errmsg(sqlite3_db_handle(stmt)));
                q.finish();
                throw DatabaseError(err);
            }
        }
    } else if (pgres && !q.isForwardOnly() && PQresultStatus(pgres) == PGRES_TUPLES_OK) {
        typeColumns();
        std::vector<Oid> oids(static_cast<size_t>(n));
        std::vector<FieldType> types(static_cast<size_t>(n));
        for (int i = 0; i < n; ++i) {
            oids[size_t(i)] = PQftype(pgres, i);
            types[size_t(i)] = columns_[size_t(i)].type;
        }
        const int count = PQntuples(pgres);
        rows_.reserve(size_t(count));
        for (int r = 0; r < count; ++r) {
            std::vector<QVariant> row = newRow();
            bool positioned = false;
            for (int i = 0; i < n; ++i) {
                // NULL needs no work, since newRow already filled the row with invalid values.
                if (PQgetisnull(pgres, r, i)) continue;
                if (readPgValue(oids[size_t(i)], PQgetvalue(pgres, r, i), PQgetlength(pgres, r, i), types[size_t(i)],
                                row[size_t(i)]))
                    continue;
                // The driver is positioned at most once per row, and only when readPgValue refused
                // a value, so rows of common types never touch it.
                if (!positioned) positioned = q.seek(r);
                row[size_t(i)] = q.value(i);
            }
            rows_.push_back(std::move(row));
        }
    } else {
        while (q.next()) {
            std::vector<QVariant> row = newRow();
            for (int i = 0; i < n; ++i) row[size_t(i)] = q.value(i);
            rows_.push_back(std::move(row));
        }
    }
    // Worked out before q.finish(), because pgres belongs to the result that call ends.
    const bool typed = stmt || (pgres && !q.isForwardOnly() && PQresultStatus(pgres) == PGRES_TUPLES_OK);
    q.finish();

    if (!typed) typeColumns();

    // Columns without a declared type (expressions on SQLite) take the type of
    // all their values, not of the first one: a sum that is whole in one row and
    // has cents in the next is a float column (typed as an integer, the cents of
    // every later row would be cut off); numbers mixed with texts are texts.
    auto widen = [](FieldType a, FieldType b) {
        // Integer with LargeInt gives LargeInt, a whole number with Float gives Float, and any
        // other mix gives String, including Boolean with Integer.
        if (a == b) return a;
        auto whole = [](FieldType t) { return t == FieldType::Integer || t == FieldType::LargeInt; };
        if (whole(a) && whole(b)) return FieldType::LargeInt;
        if ((whole(a) || a == FieldType::Float) && (whole(b) || b == FieldType::Float)) return FieldType::Float;
        return FieldType::String;
    };
    for (int i = 0; i < n; ++i) {
        ResultColumn& col = columns_[size_t(i)];
        if (col.type != FieldType::Unknown) continue;
        FieldType t = FieldType::Unknown;
        for (const auto& r : rows_) {
            const QVariant& v = r[size_t(i)];
            // Nulls say nothing about the type. A column holding 3, NULL and 2.5 goes from
            // LargeInt to Float, and the 3 is converted in the last pass.
            if (v.isNull()) continue;
            const FieldType u = typeFromValue(v);
            t = t == FieldType::Unknown ? u : widen(t, u);
            if (t == FieldType::String) break;
        }
        // Without a single non-null value, or without rows, the column becomes String, so no
        // column leaves here as Unknown.
        col.type = t == FieldType::Unknown ? FieldType::String : t;
    }
    // The meta type each field type is held in; values already in it stay as they are.
    auto heldAs = [](FieldType t) {
        switch (t) {
        case FieldType::Integer: return int(QMetaType::Int);
        case FieldType::LargeInt: return int(QMetaType::LongLong);
        case FieldType::Float: case FieldType::Currency: return int(QMetaType::Double);
        case FieldType::String: case FieldType::Memo: return int(QMetaType::QString);
        case FieldType::Boolean: return int(QMetaType::Bool);
        case FieldType::Date: return int(QMetaType::QDate);
        case FieldType::DateTime: return int(QMetaType::QDateTime);
        case FieldType::Time: return int(QMetaType::QTime);
        case FieldType::Blob: return int(QMetaType::QByteArray);
        case FieldType::Unknown: break;
        }
        return -1;
    };
    std::vector<int> held(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) held[size_t(i)] = heldAs(columns_[size_t(i)].type);
    for (auto& r : rows_)
        for (int i = 0; i < n; ++i) {
            QVariant& v = r[size_t(i)];
            // Drivers may return nulls that carry a type; they are reduced to the plain invalid
            // QVariant, so a null looks the same whatever path read it.
            if (v.isNull()) { if (v.isValid()) v = QVariant(); continue; }
            // Most directly read values already match, and this comparison spares them the
            // conversion.
            if (v.metaType().id() == held[size_t(i)]) continue;
            v = coerceToFieldType(v, columns_[size_t(i)].type);
        }
    cursor_ = 0;
    active_ = true;
}

// Case is ignored and the first match wins, so with two columns of the same name the later one can
// be reached only by its index.
int SqlQuery::columnIndex(const QString& column) const {
    for (size_t i = 0; i < columns_.size(); ++i)
        if (columns_[i].name.compare(column, Qt::CaseInsensitive) == 0) return int(i);
    return -1;
}

QVariant SqlQuery::value(const QString& column) const {
    const int i = columnIndex(column);
    if (i < 0) throw DatabaseError(QStringLiteral("Campo '%1' não encontrado.").arg(column));
    return value(i);
}

// Unlike the lookup by name, which throws for an unknown column, a bad index or a cursor past the
// last row gives an invalid QVariant.
QVariant SqlQuery::value(int column) const {
    if (eof() || column < 0 || column >= int(columns_.size())) return QVariant();
    return rows_[size_t(cursor_)][size_t(column)];
}

} // namespace talvane::data
