#include "testdb.h"

#include "core/data/schema.h"
#include "core/data/schemamanager.h"
#include "core/data/sqlquery.h"
#include "shell/schema_all.h"
#include "testdata.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QThread>
#include <QHash>
#include <QPair>
#include <QSet>
#include <QSysInfo>
#include <QCryptographicHash>
#include <QUuid>

#include <cerrno>
#include <csignal>
#include <sys/statvfs.h>
#include <unistd.h>

#include <condition_variable>
#include <deque>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <thread>
#include <tuple>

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

// The temporary folder as the process started: a test that points TMPDIR at
// a folder of its own for what it checks does not move the template (which
// would be built again for every such test) nor the databases.
const QString g_pastaTemporaria = QDir::tempPath();

// The folder of the tests' database files: a test database is thrown away
// with its test, so it is kept in memory (a tmpfs) when the machine has one
// with room to spare; on a disk, every close of the last connection to it
// (the programs close theirs after a load) waits for SQLite's checkpoint to
// reach the disk and for its log file to be removed. TALVANE_TEST_DB_DIR
// names another folder.
QString pastaDosBancos() {
    static const QString pasta = [] {
        const QString pedida = qEnvironmentVariable("TALVANE_TEST_DB_DIR");
        if (!pedida.isEmpty() && QDir().mkpath(pedida)) return pedida;
        struct statvfs fs{};
        const QString memoria = QStringLiteral("/dev/shm");
        if (::statvfs("/dev/shm", &fs) == 0 && qint64(fs.f_bavail) * qint64(fs.f_frsize) >= (qint64(512) << 20)) {
            const QString d = memoria + QStringLiteral("/talvane-test-%1").arg(::getuid());
            if (QDir().mkpath(d) && QFileInfo(d).isWritable() && QFileInfo(d).ownerId() == ::getuid()) return d;
        }
        return g_pastaTemporaria;
    }();
    return pasta;
}

QString templateDir() {
    static const QString d = [] {
        const QString pasta = g_pastaTemporaria + QStringLiteral("/talvane-test-templates");
        QDir().mkpath(pasta);
        return pasta;
    }();
    return d;
}

// A session on the PostgreSQL server's maintenance database, opened in the
// calling thread under the connection name `nome`.
QSqlDatabase sessaoServidor(const QString& nome) {
    const ConnectionSettings s = TestDatabase::pgServerSettings(QStringLiteral("postgres"));
    QSqlDatabase d = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), nome);
    d.setDatabaseName(s.database);
    d.setHostName(s.host);
    if (s.port > 0) d.setPort(s.port);
    d.setUserName(s.user);
    d.setPassword(s.password);
    d.setConnectOptions(QStringLiteral("connect_timeout=60"));
    if (!d.open()) throw DatabaseError(d.lastError().text());
    return d;
}

// Runs a statement on a new session of the maintenance database.
void pgAdmin(const QString& sql) {
    const QString nome = QStringLiteral("pgadmin-%1").arg(QUuid::createUuid().toString(QUuid::Id128));
    {
        QSqlDatabase d = sessaoServidor(nome);
        QSqlQuery q(d);
        const bool ok = q.exec(sql);
        const QString erro = q.lastError().text();
        q = QSqlQuery();
        d.close();
        if (!ok) {
            d = QSqlDatabase();
            QSqlDatabase::removeDatabase(nome);
            throw DatabaseError(erro);
        }
    }
    QSqlDatabase::removeDatabase(nome);
}

// The server work around the tests' databases, off the tests' path: a thread
// of its own with one session on the maintenance database for the whole
// process (a login costs the server a process and a password exchange).
// While a test runs, the database of the next one is copied from the
// template and the database of the one before is dropped; a test waits only
// when its copy is not ready yet. Every test still gets a copy of its own,
// made after the template was complete and used by nobody before it.
class Servidor {
public:
    static Servidor& instancia() {
        // Never destroyed: the end of the application (or of the process,
        // when there is none) ends the thread.
        static Servidor* s = new Servidor;
        return *s;
    }

    // A new database copied from `modelo` under a new name; the copy made
    // ahead when it is of that template, and another made ahead for the next test.
    QString novaCopia(const QString& modelo) {
        std::shared_ptr<Copia> c;
        {
            std::lock_guard<std::mutex> l(m_);
            c = std::move(adiantada_);
        }
        if (c && c->modelo != modelo) {
            c->resultado.wait();
            descarta(c->nome);
            c.reset();
        }
        if (!c) c = pedeCopia(modelo);
        const QString erro = c->resultado.get();
        if (!erro.isEmpty()) {
            descarta(c->nome);
            throw DatabaseError(erro);
        }
        std::shared_ptr<Copia> proxima = pedeCopia(modelo);
        {
            std::lock_guard<std::mutex> l(m_);
            if (!terminado_) adiantada_ = std::move(proxima);
        }
        return c->nome;
    }

    // A new database copied from `modelo` now, for a template of its own (a
    // seed's): its name, when the copy is made.
    QString copiaAgora(const QString& modelo) {
        std::shared_ptr<Copia> c = pedeCopia(modelo);
        const QString erro = c->resultado.get();
        if (!erro.isEmpty()) throw DatabaseError(erro);
        return c->nome;
    }

    // t_<machine>_<process>_<random>: the sweep knows whose it is.
    static QString nomeNovo() {
        return QStringLiteral("t_%1_%2_%3")
            .arg(maquina())
            .arg(QCoreApplication::applicationPid())
            .arg(QUuid::createUuid().toString(QUuid::Id128).left(12));
    }

    // Drops `nome` (sessions still on it are ended) before the process ends.
    void descarta(const QString& nome) {
        {
            std::lock_guard<std::mutex> l(m_);
            if (!terminado_) {
                tarefas_.push_back([nome](QSqlDatabase& d) {
                    QSqlQuery q(d);
                    q.exec(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(nome));
                });
                cv_.notify_one();
                return;
            }
        }
        try {
            pgAdmin(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(nome));
        } catch (...) {
        }
    }

private:
    struct Copia {
        QString nome, modelo;
        std::shared_future<QString> resultado;   // empty: made; else the server's error
    };

    Servidor() {
        thread_ = std::thread([this] { laco(); });
        // The drops still queued run before the application goes.
        qAddPostRoutine([] { instancia().termina(); });
    }

    std::shared_ptr<Copia> pedeCopia(const QString& modelo) {
        auto c = std::make_shared<Copia>();
        c->nome = nomeNovo();
        c->modelo = modelo;
        auto promessa = std::make_shared<std::promise<QString>>();
        c->resultado = promessa->get_future().share();
        std::lock_guard<std::mutex> l(m_);
        if (terminado_) {
            promessa->set_value(QStringLiteral("the test database server was closed"));
            return c;
        }
        tarefas_.push_back([nome = c->nome, modelo, promessa](QSqlDatabase& d) {
            // The files copied as they are (from PostgreSQL 15; before it the
            // only way): about half the server's work of a copy written to
            // the log page by page, its default, and half of the later drop.
            QSqlQuery q(d);
            static const bool copiaArquivos =
                q.exec(QStringLiteral("SHOW server_version_num")) && q.next() && q.value(0).toInt() >= 150000;
            const QString como = copiaArquivos ? QStringLiteral(" STRATEGY FILE_COPY") : QString();
            // Another process copying the same template at the same moment
            // holds it for a while: try again.
            bool ok = false;
            for (int tentativa = 0; tentativa < 50 && !ok; ++tentativa) {
                ok = q.exec(QStringLiteral("CREATE DATABASE %1 TEMPLATE %2%3").arg(nome, modelo, como));
                if (!ok) QThread::msleep(100);
            }
            promessa->set_value(ok ? QString() : q.lastError().text());
        });
        cv_.notify_one();
        return c;
    }

    void laco() {
        const QString nome = QStringLiteral("pgservidor");
        {
            QSqlDatabase d;
            QString erro;
            try {
                d = sessaoServidor(nome);
            } catch (const DatabaseError& e) {
                erro = e.message();
            }
            // What ended processes left is dropped one database at a time
            // when there is nothing else to do.
            bool procurou = false;
            QStringList sobras;
            for (;;) {
                std::function<void(QSqlDatabase&)> t;
                {
                    std::unique_lock<std::mutex> l(m_);
                    cv_.wait(l, [&] { return fim_ || !tarefas_.empty() || !procurou || !sobras.isEmpty(); });
                    if (fim_ && tarefas_.empty()) break;
                    if (!tarefas_.empty()) {
                        t = std::move(tarefas_.front());
                        tarefas_.pop_front();
                    }
                }
                // A lost session is opened again for the next task.
                if (!d.isOpen()) {
                    d.open();
                    if (!d.isOpen() && !erro.isEmpty()) qWarning("test database server: %s", qPrintable(erro));
                }
                if (t) {
                    t(d);
                } else if (!procurou) {
                    sobras = sobrasDe(d);
                    procurou = true;
                } else {
                    QSqlQuery q(d);
                    q.exec(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(sobras.takeFirst()));
                }
            }
            d.close();
        }
        QSqlDatabase::removeDatabase(nome);
    }

    // At the end of the application: the copy made ahead and the drops not
    // yet started are left to the next process's sweep (sobrasDe), so the
    // end of a test binary waits at most for the statement under way.
    void termina() {
        {
            std::lock_guard<std::mutex> l(m_);
            terminado_ = fim_ = true;
            tarefas_.clear();
            cv_.notify_one();
        }
        if (thread_.joinable()) thread_.join();
    }

    // The databases of this machine's test processes that have ended, which
    // their process left behind (see termina); a process that died leaves its
    // own there too.
    static QStringList sobrasDe(QSqlDatabase& d) {
        QSqlQuery q(d);
        if (!q.exec(QStringLiteral("SELECT datname FROM pg_database WHERE datname LIKE 't\\_%1\\_%'").arg(maquina())))
            return {};
        QStringList mortas;
        while (q.next()) {
            const QStringList partes = q.value(0).toString().split(QLatin1Char('_'));
            bool ok = false;
            const qint64 pid = partes.size() == 4 ? partes[2].toLongLong(&ok) : 0;
            if (ok && pid > 0 && pid != QCoreApplication::applicationPid() && ::kill(pid_t(pid), 0) != 0 && errno == ESRCH)
                mortas << q.value(0).toString();
        }
        return mortas;
    }

    // This machine, in the names of its test databases (a server may serve several).
    static QString maquina() {
        static const QString m = QString::fromLatin1(
            QCryptographicHash::hash(QSysInfo::machineUniqueId() + QSysInfo::machineHostName().toUtf8(), QCryptographicHash::Sha1)
                .toHex()
                .left(8));
        return m;
    }

    std::mutex m_;
    std::condition_variable cv_;
    std::deque<std::function<void(QSqlDatabase&)>> tarefas_;
    std::shared_ptr<Copia> adiantada_;
    bool fim_ = false, terminado_ = false;
    std::thread thread_;
};

// The schema's fingerprint, which names its templates: worked out again only
// when the registry changed in size (it is filled once per process, by
// registerAllSchema), not for every test.
QString impressaoDoEsquema(const SchemaManager& mgr) {
    static QString impressao;
    static std::tuple<qsizetype, size_t, size_t> medida{-1, 0, 0};
    const SchemaRegistry& r = SchemaRegistry::instance();
    const std::tuple<qsizetype, size_t, size_t> agora{r.tables().size(), r.seeders().size(), r.upgrades().size()};
    if (impressao.isEmpty() || agora != medida) {
        impressao = mgr.fingerprint().left(12);
        medida = agora;
    }
    return impressao;
}

// The templates of the fixtures' seeds made in this process, per seed and
// engine: a file (SQLite) or a database (PostgreSQL, left for the sweep of the
// next process, as the copy made ahead is).
QHash<QPair<QString, int>, QString>& modelosSemeados() {
    static QHash<QPair<QString, int>, QString> m;
    return m;
}

// The folder of this process's SQLite seed templates, removed as it ends.
QString pastaSementes() {
    static QTemporaryDir pasta(pastaDosBancos() + QStringLiteral("/talvane-sementes-XXXXXX"));
    return pasta.path();
}

} // namespace

TestDatabase::TestDatabase(Engine engine, const QString& semente) : semente_(semente) {
    const QString modelo = modelosSemeados().value({semente, int(engine)});
    if (modelo.isEmpty()) {
        abre(engine, true, QString());
        return;
    }
    abre(engine, true, modelo);
    semeado_ = true;
}

void TestDatabase::guardaSemente() {
    const QPair<QString, int> chave{semente_, int(engine())};
    if (semente_.isEmpty() || modelosSemeados().contains(chave)) return;
    if (engine() == Engine::SQLite) {
        // Everything the log holds goes into the file first: the copy is the file alone.
        conn_->ensureOpen();
        QSqlQuery q(conn_->db());
        if (!q.exec(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)")) || !q.next() || q.value(0).toInt() != 0)
            throw DatabaseError(QStringLiteral("the seed's database could not be checkpointed"));
        q = QSqlQuery();
        const QString arquivo = pastaSementes() + QStringLiteral("/semente-%1.db").arg(modelosSemeados().size());
        QFile::remove(arquivo);
        if (!QFile::copy(settings_.database, arquivo)) throw DatabaseError(QStringLiteral("could not copy %1").arg(settings_.database));
        modelosSemeados().insert(chave, arquivo);
    } else {
        // A template takes no copy while a session is on it.
        conn_->forceClose();
        modelosSemeados().insert(chave, Servidor::instancia().copiaAgora(dropDatabase_));
        conn_->open();
    }
}

TestDatabase::TestDatabase(Engine engine, bool withSchema) { abre(engine, withSchema, QString()); }

void TestDatabase::abre(Engine engine, bool withSchema, const QString& semeado) {
    registerAllSchema();
    SchemaManager mgr(SchemaRegistry::instance());
    const QString fp = impressaoDoEsquema(mgr);

    if (engine == Engine::SQLite) {
        QTemporaryDir dir(pastaDosBancos() + QStringLiteral("/talvane-test-XXXXXX"));
        dir.setAutoRemove(false);
        tempDir_ = dir.path();
        settings_.engine = Engine::SQLite;
        settings_.database = tempDir_ + QStringLiteral("/test.db");
        if (withSchema) {
            const QString tpl = templateDir() + QStringLiteral("/schema-%1.db").arg(fp);
            // The template appears whole (renamed into place) and never
            // changes: once it is there, no lock is needed to copy it.
            QLockFile lock(tpl + QStringLiteral(".lock"));
            lock.setStaleLockTime(120000);
            if (!QFile::exists(tpl)) lock.lock();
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
            if (lock.isLocked()) lock.unlock();
            QFile::copy(semeado.isEmpty() ? tpl : semeado, settings_.database);
        }
    } else {
        if (!postgresAvailable()) throw DatabaseError(QStringLiteral("TALVANE_TEST_PG_SERVER is not set"));
        const QString tplName = QStringLiteral("tpl_%1").arg(fp);
        QString dbName = Servidor::nomeNovo();
        if (withSchema) {
            // The template is checked (and built when missing) once per process.
            static QSet<QString> modelosProntos;
            if (!modelosProntos.contains(tplName)) {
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
                modelosProntos.insert(tplName);
            }
            dbName = Servidor::instancia().novaCopia(semeado.isEmpty() ? tplName : semeado);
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
        // Dropped while the next test runs (at the latest as the application ends).
        Servidor::instancia().descarta(dropDatabase_);
    }
    if (!tempDir_.isEmpty()) QDir(tempDir_).removeRecursively();
}

int TestDatabase::createCompany(const QString& nomeFantasia) { return int(testdata::empresa(*conn_).nome(nomeFantasia).cria()); }

} // namespace talvane::test
