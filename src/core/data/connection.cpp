/*
 * Carries a named Qt database connection through its life: settings, opening with per-engine
 * session setup, nested transactions, and closing. The open session lives in Qt's connection
 * registry under a unique name, so each method fetches it by that name. A depth counter turns
 * nested begin, commit and rollback calls into one real transaction with savepoints inside it.
 * Failures become exceptions, and a connection lost inside a transaction gets its own type,
 * because reconnecting cannot bring back the uncommitted work. Two caches sit beside this: the
 * last key noted per table and the origin of PostgreSQL columns.
 */
#include "core/data/connection.h"
#include "core/data/falha.h"

#include "core/data/arquivoprivado.h"
#include "core/data/sqlquery.h"
#include "core/data/textoportugues.h"

#include <QFileInfo>
#include <QDir>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>

#include <sqlite3.h>

namespace talvane::data {

namespace {
QString textoConexaoPerdida() {
    return QStringLiteral("A conexão com o banco de dados foi perdida durante a gravação; nada desta gravação foi "
                          "salvo. Tente gravar de novo.");
}
} // namespace

// This text goes into error messages, so the password is left out. With no host, port 5432,
// database vendas and user ana, the engine name is followed by "vendas@localhost:5432 (usuário
// ana)".
QString ConnectionSettings::describe() const {
    if (engine == Engine::SQLite) return QStringLiteral("SQLite %1").arg(database);
    QString s = QStringLiteral("%1 %2@%3").arg(engineName(engine), database, host.isEmpty() ? QStringLiteral("localhost") : host);
    if (port > 0) s += QStringLiteral(":%1").arg(port);
    if (!user.isEmpty()) s += QStringLiteral(" (usuário %1)").arg(user);
    return s;
}

// Qt's registry is shared by the whole process and adding a name twice replaces the first
// connection; the UUID lets two objects be given the same name.
SqlConnection::SqlConnection(QString name) : name_(std::move(name)) {
    name_ += QLatin1Char('#') + QUuid::createUuid().toString(QUuid::WithoutBraces);
}

SqlConnection::~SqlConnection() {
    forceClose();
    if (QSqlDatabase::contains(name_)) QSqlDatabase::removeDatabase(name_);
}

// Dropping the registration makes the next open() add it again with the new engine's driver. The
// origin cache goes too, since table oids have meaning only within one database.
void SqlConnection::setSettings(const ConnectionSettings& s) {
    forceClose();
    if (QSqlDatabase::contains(name_)) QSqlDatabase::removeDatabase(name_);
    settings_ = s;
    dialect_ = Dialect(s.engine);
    pgOrigins_.clear();
    pgOriginsLoaded_ = false;
}

// The false stops Qt from opening the connection by itself, which would bypass the session setup
// in open().
QSqlDatabase SqlConnection::db() const { return QSqlDatabase::database(name_, false); }

bool SqlConnection::isOpen() const {
    if (!QSqlDatabase::contains(name_)) return false;
    return QSqlDatabase::database(name_, false).isOpen();
}

void SqlConnection::ensureOpen() {
    if (isOpen()) return;
    // Reopening here would run the remaining commands in a new session, outside the transaction
    // that held the earlier ones. The depth stays above zero until rollback() or forceClose(), so
    // further calls keep failing.
    if (txDepth_ > 0) throw ConnectionLost(textoConexaoPerdida());
    open();
}

namespace {
QHash<const SqlConnection*, std::vector<QSqlQuery>>& comandosFalhos() {
    static QHash<const SqlConnection*, std::vector<QSqlQuery>> guardados;
    return guardados;
}
} // namespace

// After an error PostgreSQL refuses further commands in the transaction until a rollback,
// including one that frees a prepared statement. The failed query is therefore kept alive here and
// destroyed once rollback() or forceClose() has run.
void guardaComandoFalho(const SqlConnection& c, QSqlQuery&& q) {
    if (c.transactionDepth() == 0 || c.engine() != Engine::PostgreSQL) return;   // freed at once
    comandosFalhos()[&c].push_back(std::move(q));
}

void liberaComandosFalhos(const SqlConnection& c) { comandosFalhos().remove(&c); }

// Never returns: both paths throw. The depth must still count the open transaction when this is
// called, or a lost connection is reported as an ordinary error.
void falhaDeComando(const SqlConnection& c, const QString& texto) {
    if (c.transactionDepth() > 0 && !c.isOpen())
        throw ConnectionLost(textoConexaoPerdida() + QStringLiteral("\n\n") + texto);
    throw DatabaseError(texto);
}

void SqlConnection::open() {
    if (isOpen()) return;
    if (!settings_.isConfigured())
        throw DatabaseError(QStringLiteral("O banco de dados não está configurado."));
    if (!QSqlDatabase::isDriverAvailable(dialect_.qtDriver()))
        throw DatabaseError(QStringLiteral("O driver %1 não está instalado.").arg(dialect_.qtDriver()));
    // A registration left by an earlier close is reused; its driver still fits, because
    // setSettings() removes it whenever the settings change.
    QSqlDatabase d = QSqlDatabase::contains(name_) ? QSqlDatabase::database(name_, false)
                                                   : QSqlDatabase::addDatabase(dialect_.qtDriver(), name_);
    if (settings_.engine == Engine::SQLite) {
        const QFileInfo fi(settings_.database);
        if (settings_.database != QLatin1String(":memory:") && !fi.absoluteDir().exists())
            throw DatabaseError(QStringLiteral("A pasta do banco de dados não existe: %1")
                                    .arg(QDir::toNativeSeparators(fi.absolutePath())));
        // A new database file is private to the user from the start; SQLite
        // gives its -wal and -shm files the same mode.
        if (settings_.database != QLatin1String(":memory:") && !fi.exists() && !criaArquivoPrivado(settings_.database))
            throw DatabaseError(QStringLiteral("Não foi possível criar o banco de dados %1.")
                                    .arg(QDir::toNativeSeparators(settings_.database)));
        d.setDatabaseName(settings_.database);
        d.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=10000"));
    } else {
        d.setDatabaseName(settings_.database);
        d.setHostName(settings_.host);
        if (settings_.port > 0) d.setPort(settings_.port);
        d.setUserName(settings_.user);
        d.setPassword(settings_.password);
        QString opts = settings_.options;
        // The default applies only when the options name no timeout of their own:
        // "sslmode=require" becomes "sslmode=require;connect_timeout=60".
        if (settings_.engine == Engine::PostgreSQL && !opts.contains(QLatin1String("connect_timeout")))
            opts = opts.isEmpty() ? QStringLiteral("connect_timeout=60") : opts + QStringLiteral(";connect_timeout=60");
        if (settings_.engine == Engine::MySQL && !opts.contains(QLatin1String("MYSQL_OPT_CONNECT_TIMEOUT")))
            opts = opts.isEmpty() ? QStringLiteral("MYSQL_OPT_CONNECT_TIMEOUT=60;CLIENT_COMPRESS=1")
                                  : opts + QStringLiteral(";MYSQL_OPT_CONNECT_TIMEOUT=60");
        d.setConnectOptions(opts);
    }
    if (!d.open()) {
        const QString err = d.lastError().text().trimmed();
        throw DatabaseError(QStringLiteral("Não foi possível conectar ao banco de dados (%1).\n%2")
                                .arg(settings_.describe(), err));
    }
    QSqlQuery q(d);
    // These settings belong to the session, so they are sent on every open; SQLite, for one, does
    // not remember foreign_keys between connections.
    if (settings_.engine == Engine::SQLite) {
        q.exec(QStringLiteral("PRAGMA foreign_keys = ON"));
        q.exec(QStringLiteral("PRAGMA journal_mode = WAL"));
        q.exec(QStringLiteral("PRAGMA synchronous = NORMAL"));
        // Names order and compare as Portuguese reads them (textoportugues.h).
        const QVariant h = d.driver()->handle();
        sqlite3* handle = h.isValid() && qstrcmp(h.typeName(), "sqlite3*") == 0
                              ? *static_cast<sqlite3* const*>(h.constData())
                              : nullptr;
        if (!handle || !registraTextoSqlite(handle)) {
            // Left open, the connection would make the next open() return early and work without
            // the Portuguese name order.
            d.close();
            throw DatabaseError(QStringLiteral("Não foi possível preparar a ordem dos nomes no banco de dados (%1).")
                                    .arg(settings_.describe()));
        }
    } else if (settings_.engine == Engine::PostgreSQL) {
        q.exec(QStringLiteral("SET client_encoding = 'UTF8'"));
        // Dates come back in ISO form, while ambiguous input is read day first: 03/04/2024 is 3
        // April.
        q.exec(QStringLiteral("SET datestyle = 'ISO, DMY'"));
    }
    txDepth_ = 0;
}

bool SqlConnection::close() {
    if (inUse()) return false;
    forceClose();
    return true;
}

// Closes even when inUse() would make close() refuse, and resets the pins. The kept queries are
// freed first, while their connection still exists.
void SqlConnection::forceClose() {
    liberaComandosFalhos(*this);
    if (QSqlDatabase::contains(name_)) {
        QSqlDatabase d = QSqlDatabase::database(name_, false);
        if (d.isOpen()) d.close();
    }
    txDepth_ = 0;
    pins_ = 0;
}

// The first call starts the real transaction (depth 0 to 1), the second sets savepoint sp1 (1 to
// 2), the third sp2. The depth rises only after success, so a begin that throws needs no rollback.
void SqlConnection::begin() {
    ensureOpen();
    if (txDepth_ == 0) {
        QSqlDatabase d = db();
        if (!d.transaction())
            throw DatabaseError(QStringLiteral("Não foi possível iniciar a transação: %1").arg(d.lastError().text()));
    } else {
        QSqlQuery q(db());
        if (!q.exec(QStringLiteral("SAVEPOINT sp%1").arg(txDepth_))) falhaDeComando(*this, q.lastError().text());
    }
    ++txDepth_;
}

void SqlConnection::commit() {
    if (txDepth_ <= 0) throw DatabaseError(QStringLiteral("Nenhuma transação ativa."));
    // Lowered first so that the number matches the one begin() used: going from 2 to 1 releases
    // sp1.
    --txDepth_;
    if (txDepth_ == 0) {
        QSqlDatabase d = db();
        if (!d.commit()) {
            // Copied before the rollback, which may replace the driver's last error.
            const QString e = d.lastError().text();
            d.rollback();
            // Asked directly because the depth is already 0 here, and falhaDeComando() would take
            // that for no transaction.
            if (!isOpen()) throw ConnectionLost(textoConexaoPerdida() + QStringLiteral("\n\n") + e);
            throw DatabaseError(QStringLiteral("Não foi possível gravar a transação: %1").arg(e));
        }
    } else {
        QSqlQuery q(db());
        if (!q.exec(QStringLiteral("RELEASE SAVEPOINT sp%1").arg(txDepth_))) falhaDeComando(*this, q.lastError().text());
    }
}

// Does nothing without a transaction, so cleanup code may call it after an outermost commit() has
// failed and already rolled back.
void SqlConnection::rollback() {
    if (txDepth_ <= 0) return;
    --txDepth_;
    if (txDepth_ == 0) {
        db().rollback();
    } else {
        QSqlQuery q(db());
        q.exec(QStringLiteral("ROLLBACK TO SAVEPOINT sp%1").arg(txDepth_));
        // Rolling back to a savepoint leaves it defined; the release removes it.
        q.exec(QStringLiteral("RELEASE SAVEPOINT sp%1").arg(txDepth_));
    }
    liberaComandosFalhos(*this);
}

// Keeps only the latest key per table, ignoring case in the name; lastInsertedKey() answers 0 when
// none was noted.
void SqlConnection::noteInsertedKey(const QString& table, qint64 key) { insertedKeys_.insert(table.toLower(), key); }

qint64 SqlConnection::lastInsertedKey(const QString& table) const { return insertedKeys_.value(table.toLower(), 0); }

qint64 SqlConnection::execute(const QString& sql, const QVariantMap& params) {
    SqlQuery q(this, sql);
    for (auto it = params.begin(); it != params.end(); ++it) q.params().set(it.key(), it.value());
    return q.exec();
}

QVariant SqlConnection::scalar(const QString& sql, const QVariantMap& params) {
    SqlQuery q(this, sql);
    for (auto it = params.begin(); it != params.end(); ++it) q.params().set(it.key(), it.value());
    q.open();
    // No row gives an invalid QVariant; otherwise the first column of the first row is returned
    // and the rest ignored.
    if (q.eof() || q.columns().empty()) return QVariant();
    return q.value(0);
}

QPair<QString, QString> SqlConnection::pgColumnOrigin(unsigned int tableOid, int column) {
    if (!pgOriginsLoaded_) {
        // Set before the query runs, so a failed load is not repeated; lookups then go one by one
        // through the query below.
        pgOriginsLoaded_ = true;
        QSqlQuery q(db());
        q.setForwardOnly(true);
        if (q.exec(QStringLiteral("SELECT c.oid, a.attnum, c.relname, a.attname FROM pg_class c "
                                  "JOIN pg_attribute a ON a.attrelid = c.oid "
                                  "JOIN pg_namespace n ON n.oid = c.relnamespace "
                                  "WHERE c.relkind = 'r' AND a.attnum > 0 AND NOT a.attisdropped "
                                  "AND n.nspname NOT IN ('pg_catalog', 'information_schema')"))) {
            while (q.next()) {
                // The oid sits above the low 16 bits, which hold the column number: oid 16384,
                // column 3 gives 1073741827.
                const quint64 k = (quint64(q.value(0).toUInt()) << 16) | quint64(q.value(1).toInt());
                pgOrigins_.insert(k, {q.value(2).toString(), q.value(3).toString()});
            }
        }
    }
    const quint64 k = (quint64(tableOid) << 16) | quint64(column);
    auto it = pgOrigins_.find(k);
    if (it == pgOrigins_.end()) {
        // A table created after the cache was filled (a temporary table, a new table).
        QSqlQuery q(db());
        q.prepare(QStringLiteral("SELECT c.relname, a.attname FROM pg_class c JOIN pg_attribute a ON a.attrelid = c.oid "
                                 "WHERE c.oid = ? AND a.attnum = ?"));
        q.addBindValue(tableOid);
        q.addBindValue(column);
        if (q.exec() && q.next()) {
            const QPair<QString, QString> v{q.value(0).toString(), q.value(1).toString()};
            pgOrigins_.insert(k, v);
            return v;
        }
        // A column with no table behind it, such as an expression, yields an empty pair. The miss
        // is not cached, so it is queried again next time.
        return {};
    }
    return it.value();
}

} // namespace talvane::data
