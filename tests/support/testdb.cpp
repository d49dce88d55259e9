#include "testdb.h"

#include "core/data/schema.h"
#include "core/data/schemamanager.h"
#include "core/data/sqlquery.h"
#include "shell/schema_all.h"
#include "testdata.h"

#include <QDir>
#include <QFile>
#include <QLockFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QThread>
#include <QUuid>

namespace talvane::test {

using namespace talvane::data;

Engine TestDatabase::defaultEngine() {
    return qEnvironmentVariableIsSet("TALVANE_TEST_PG") && postgresAvailable() ? Engine::PostgreSQL : Engine::SQLite;
}

bool TestDatabase::postgresAvailable() { return !qEnvironmentVariable("TALVANE_TEST_PG_SERVER").isEmpty(); }

ConnectionSettings TestDatabase::pgServerSettings(const QString& database) {
    return testdata::servidorPostgres(qEnvironmentVariable("TALVANE_TEST_PG_SERVER"), database);
}

std::vector<Engine> testEngines() {
    std::vector<Engine> e{Engine::SQLite};
    if (TestDatabase::postgresAvailable()) e.push_back(Engine::PostgreSQL);
    return e;
}

QString engineTestName(Engine e) { return e == Engine::SQLite ? QStringLiteral("SQLite") : QStringLiteral("PostgreSQL"); }

namespace {

QString templateDir() {
    const QString d = QDir::tempPath() + QStringLiteral("/talvane-test-templates");
    QDir().mkpath(d);
    return d;
}

// Runs a statement on the PostgreSQL server's maintenance database.
void pgAdmin(const QString& sql) {
    SqlConnection admin(QStringLiteral("pgadmin"));
    admin.setSettings(TestDatabase::pgServerSettings(QStringLiteral("postgres")));
    admin.open();
    QSqlQuery q(admin.db());
    if (!q.exec(sql)) throw DatabaseError(q.lastError().text());
}

} // namespace

TestDatabase::TestDatabase(Engine engine, bool withSchema) {
    registerAllSchema();
    SchemaManager mgr(SchemaRegistry::instance());
    const QString fp = mgr.fingerprint().left(12);
    const QString id = QUuid::createUuid().toString(QUuid::Id128).left(16);

    if (engine == Engine::SQLite) {
        QTemporaryDir dir(QDir::tempPath() + QStringLiteral("/talvane-test-XXXXXX"));
        dir.setAutoRemove(false);
        tempDir_ = dir.path();
        settings_.engine = Engine::SQLite;
        settings_.database = tempDir_ + QStringLiteral("/test.db");
        if (withSchema) {
            const QString tpl = templateDir() + QStringLiteral("/schema-%1.db").arg(fp);
            QLockFile lock(tpl + QStringLiteral(".lock"));
            lock.setStaleLockTime(120000);
            lock.lock();
            if (!QFile::exists(tpl)) {
                const QString building = tpl + QStringLiteral(".building");
                QFile::remove(building);
                {
                    SqlConnection c(QStringLiteral("template"));
                    ConnectionSettings s;
                    s.engine = Engine::SQLite;
                    s.database = building;
                    c.setSettings(s);
                    c.open();
                    mgr.ensure(c);
                    c.execute(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
                    c.forceClose();
                }
                QFile::remove(building + QStringLiteral("-wal"));
                QFile::remove(building + QStringLiteral("-shm"));
                QFile::rename(building, tpl);
            }
            lock.unlock();
            QFile::copy(tpl, settings_.database);
        }
    } else {
        if (!postgresAvailable()) throw DatabaseError(QStringLiteral("TALVANE_TEST_PG_SERVER is not set"));
        const QString tplName = QStringLiteral("tpl_%1").arg(fp);
        const QString dbName = QStringLiteral("t_%1").arg(id);
        if (withSchema) {
            SqlConnection admin(QStringLiteral("pgadmin"));
            admin.setSettings(pgServerSettings(QStringLiteral("postgres")));
            admin.open();
            QSqlQuery q(admin.db());
            q.exec(QStringLiteral("SELECT pg_advisory_lock(4242)"));
            q.exec(QStringLiteral("SELECT 1 FROM pg_database WHERE datname = '%1'").arg(tplName));
            const bool exists = q.next();
            if (!exists) {
                const QString building = tplName + QStringLiteral("_b");
                q.exec(QStringLiteral("DROP DATABASE IF EXISTS %1").arg(building));
                if (!q.exec(QStringLiteral("CREATE DATABASE %1").arg(building)))
                    throw DatabaseError(q.lastError().text());
                {
                    SqlConnection c(QStringLiteral("template"));
                    c.setSettings(pgServerSettings(building));
                    c.open();
                    mgr.ensure(c);
                    c.forceClose();
                }
                if (!q.exec(QStringLiteral("ALTER DATABASE %1 RENAME TO %2").arg(building, tplName)))
                    throw DatabaseError(q.lastError().text());
            }
            q.exec(QStringLiteral("SELECT pg_advisory_unlock(4242)"));
            QSqlQuery q2(admin.db());
            bool ok = false;
            for (int attempt = 0; attempt < 50 && !ok; ++attempt) {
                ok = q2.exec(QStringLiteral("CREATE DATABASE %1 TEMPLATE %2").arg(dbName, tplName));
                if (!ok) QThread::msleep(100);
            }
            if (!ok) throw DatabaseError(q2.lastError().text());
        } else {
            pgAdmin(QStringLiteral("CREATE DATABASE %1").arg(dbName));
        }
        dropDatabase_ = dbName;
        settings_ = pgServerSettings(dbName);
    }
    conn_ = std::make_unique<SqlConnection>(QStringLiteral("test"));
    conn_->setSettings(settings_);
    conn_->open();
}

TestDatabase::~TestDatabase() {
    conn_.reset();
    if (!dropDatabase_.isEmpty()) {
        try {
            pgAdmin(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(dropDatabase_));
        } catch (...) {
        }
    }
    if (!tempDir_.isEmpty()) QDir(tempDir_).removeRecursively();
}

int TestDatabase::createCompany(const QString& nomeFantasia) { return int(testdata::empresa(*conn_).nome(nomeFantasia).cria()); }

} // namespace talvane::test
