/*
 * Gives the benchmarks a throwaway database, sample rows, a clock and a common way to print
 * results. BenchDatabase creates a new SQLite file or PostgreSQL database, applies the registered
 * schema and removes it all on destruction; registerBenchTables therefore has to run earlier if
 * its constructor is to create BenchPessoa. benchMotores runs a measuring function once per
 * engine, and benchFigura turns a measured figure into a readable line and, through
 * benchResultado, a RESULT line with fixed columns.
 */
#include "benchdata.h"

#include "core/data/schema.h"
#include "core/data/schemamanager.h"
#include "core/data/sqlquery.h"
#include "shell/schema_all.h"
#include "testdata.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTextStream>
#include <QUuid>
#include <sys/resource.h>
#include <algorithm>
#include <chrono>
#include <ctime>
#include <cstdio>

namespace talvane::bench {

using namespace talvane::data;

static ConnectionSettings pgSettings(const QString& database) {
    return testdata::servidorPostgres(qEnvironmentVariable("TALVANE_BENCH_PG_SERVER"), database);
}

// An empty variable counts the same as an unset one.
bool BenchDatabase::postgresAvailable() { return !qEnvironmentVariable("TALVANE_BENCH_PG_SERVER").isEmpty(); }

BenchDatabase::BenchDatabase(Engine engine) {
    registerAllSchema();
    if (engine == Engine::SQLite) {
        QTemporaryDir dir(QDir::tempPath() + QStringLiteral("/talvane-bench-XXXXXX"));
        // The QTemporaryDir object goes out of scope at the end of this block, before the database
        // file is even opened. Automatic removal would take the directory with it, so the path is
        // kept in tempDir_ and the destructor deletes it.
        dir.setAutoRemove(false);
        tempDir_ = dir.path();
        settings_.engine = Engine::SQLite;
        settings_.database = tempDir_ + QStringLiteral("/bench.db");
    } else {
        // The Id128 form has neither braces nor hyphens, so the first 12 hex digits can go into
        // CREATE DATABASE unquoted. The random part lets several runs share a server.
        dropDatabase_ = QStringLiteral("bench_%1").arg(QUuid::createUuid().toString(QUuid::Id128).left(12));
        // A database cannot be created from within itself, so a short-lived connection to the
        // server's postgres database does it.
        SqlConnection admin(QStringLiteral("benchadmin"));
        admin.setSettings(pgSettings(QStringLiteral("postgres")));
        admin.open();
        QSqlQuery q(admin.db());
        q.exec(QStringLiteral("CREATE DATABASE %1").arg(dropDatabase_));
        settings_ = pgSettings(dropDatabase_);
    }
    conn_ = std::make_unique<SqlConnection>(QStringLiteral("bench"));
    conn_->setSettings(settings_);
    conn_->open();
    // Works from the registry as it stands now: tables registered later are not created by this
    // call.
    SchemaManager(SchemaRegistry::instance()).ensure(*conn_);
}

// Our own connection is closed first, so that neither the file nor the server database is still in
// use by it; FORCE ends other sessions that might block the drop. The constructor fills just one
// of dropDatabase_ and tempDir_, so only the matching cleanup runs.
BenchDatabase::~BenchDatabase() {
    conn_.reset();
    if (!dropDatabase_.isEmpty()) {
        SqlConnection admin(QStringLiteral("benchadmin"));
        admin.setSettings(pgSettings(QStringLiteral("postgres")));
        admin.open();
        QSqlQuery q(admin.db());
        q.exec(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(dropDatabase_));
    }
    if (!tempDir_.isEmpty()) QDir(tempDir_).removeRecursively();
}

void registerBenchTables() {
    registerAllSchema();
    auto& r = SchemaRegistry::instance();
    // Makes repeated calls harmless: the table is described only the first time.
    if (r.find(QStringLiteral("BenchPessoa"))) return;
    r.table(QStringLiteral("BenchPessoa"), QStringLiteral("bench"))
        .id(QStringLiteral("BenchPessoaID"))
        .integer(QStringLiteral("EmpresaID"))
        .text(QStringLiteral("Nome"), 120)
        .text(QStringLiteral("Email"), 120)
        .text(QStringLiteral("Cidade"), 120)
        .date(QStringLiteral("DataNascimento"))
        .money(QStringLiteral("Salario"))
        .boolean(QStringLiteral("Ativo"))
        .text(QStringLiteral("CPF"), 14)
        .memo(QStringLiteral("Observacao"))
        .index({QStringLiteral("EmpresaID")});
}

void fillPeople(SqlConnection& c, int n) {
    static const char* first[] = {"Ana", "Bruno", "Carla", "Diego", "Élida", "Fábio", "Gabriela", "Heitor", "Íris", "João",
                                  "Karina", "Lúcio", "Marta", "Nélson", "Otávio", "Paula", "Quirino", "Renata", "Sérgio", "Tânia"};
    static const char* last[] = {"Silva", "Souza", "Oliveira", "Santos", "Lima", "Pereira", "Conceição", "Araújo", "Ribeiro",
                                 "Gonçalves", "Almeida", "Barbosa", "Cardoso", "Teixeira", "Rocha"};
    static const char* cities[] = {"São Paulo", "Rio de Janeiro", "Belo Horizonte", "Curitiba", "Porto Alegre", "Recife",
                                   "Salvador", "Fortaleza", "Manaus", "Goiânia"};
    QRandomGenerator rng(42);
    Transaction tx(c);
    testdata::Lote lote(c, 100);
    for (int k = 0; k < n; ++k) {
        const QString nome = QStringLiteral("%1 %2 %3").arg(QString::fromUtf8(first[rng.bounded(20)]),
                                                            QString::fromUtf8(last[rng.bounded(15)]),
                                                            QString::fromUtf8(last[rng.bounded(15)]));
        // EmpresaID cycles through 1, 2 and 3, so k = 4 belongs to company 2 and a filter by
        // company hits about a third of the rows. The CPF is 10000000000 + k, distinct for each
        // row, and every seventh row, beginning with k = 0, has a null Observacao.
        lote.add(testdata::linha(c, QStringLiteral("BenchPessoa"))
                     .com(QStringLiteral("EmpresaID"), 1 + k % 3)
                     .com(QStringLiteral("Nome"), nome)
                     .com(QStringLiteral("Email"), QStringLiteral("pessoa%1@exemplo.com.br").arg(k))
                     .com(QStringLiteral("Cidade"), QString::fromUtf8(cities[rng.bounded(10)]))
                     .com(QStringLiteral("DataNascimento"), QDate(1960, 1, 1).addDays(rng.bounded(15000)))
                     .com(QStringLiteral("Salario"), 1500.0 + rng.bounded(20000) / 3.0)
                     .com(QStringLiteral("Ativo"), rng.bounded(10) != 0)
                     .com(QStringLiteral("CPF"), QStringLiteral("%1").arg(10000000000LL + k, 11, 10, QLatin1Char('0')))
                     .com(QStringLiteral("Observacao"),
                          k % 7 == 0 ? QVariant() : QVariant(QStringLiteral("Observação da pessoa %1").arg(k))));
    }
    lote.fecha();
    tx.commit();
}

// Wall-clock time; with TALVANE_BENCH_CLOCK=cpu the process's CPU time instead,
// which a busy machine disturbs far less when comparing two builds (a
// server's own work is then not counted).
static qint64 nowNs() {
    // Read once per process, so the start and end of a measurement cannot come from different
    // clocks.
    static const bool cpu = qEnvironmentVariable("TALVANE_BENCH_CLOCK") == QLatin1String("cpu");
    if (cpu) {
        timespec ts{};
        clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
        return qint64(ts.tv_sec) * 1000000000 + ts.tv_nsec;
    }
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

Stopwatch::Stopwatch() : start_(nowNs()) {}

double Stopwatch::seconds() const { return double(nowNs() - start_) / 1e9; }

// Linux reports ru_maxrss in KiB, hence the division. It is the highest value since the process
// started and never falls, so a later measurement includes the peaks of earlier ones.
double peakMemoryMiB() {
    rusage ru{};
    getrusage(RUSAGE_SELF, &ru);
    return double(ru.ru_maxrss) / 1024.0;
}

// Sorts its own copy, so the caller's order is untouched. The vector must not be empty. For an
// even count it takes the upper of the two middle values: 1, 2, 3, 4 gives 3.
double mediana(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

void report(const QString& what, double seconds, const QString& target) {
    std::printf("  %-52s %9.3f s%s\n", what.toUtf8().constData(), seconds,
                target.isEmpty() ? "" : ("   (target " + target + ")").toUtf8().constData());
    std::fflush(stdout);
}

QString motorTexto(Engine engine) {
    switch (engine) {
    case Engine::SQLite: return QStringLiteral("sqlite");
    case Engine::PostgreSQL: return QStringLiteral("pg");
    default: return QStringLiteral("-");
    }
}

namespace {
// A baseline of a few milliseconds (a window step against its bare statement)
// is mostly timer and start-up noise: a ratio to it says nothing, so none is
// printed; the baseline itself still is.
constexpr double kBaselineMinimaParaRazao = 0.005;
// Also turns away zero and the negative values that stand for "no baseline", so the divisions
// guarded by it never divide by zero.
bool temRazao(double baseline) { return baseline >= kBaselineMinimaParaRazao; }
} // namespace

// Prints one line of eight fields after RESULT, with "-" for whatever is absent: a negative
// baseline or picoMiB, an empty motor or alvo, an unset atingido. A figure of 1.2 against a
// baseline of 0.8 gives a ratio of 1.50.
void benchResultado(const QString& nome, const QString& motor, double figura, double baseline, const QString& alvo,
                    std::optional<bool> atingido, double picoMiB) {
    // A "|" or a line break inside a text would shift the columns for whoever splits the line, so
    // both are replaced.
    auto limpo = [](QString s) { return s.replace(QLatin1Char('|'), QLatin1Char('/')).simplified(); };
    const QString base = baseline >= 0 ? QString::number(baseline, 'f', 3) : QStringLiteral("-");
    const QString razao = temRazao(baseline) ? QString::number(figura / baseline, 'f', 2) : QStringLiteral("-");
    const QString met = !atingido ? QStringLiteral("-") : *atingido ? QStringLiteral("yes") : QStringLiteral("no");
    const QString pico = picoMiB >= 0 ? QString::number(picoMiB, 'f', 0) : QStringLiteral("-");
    // All eight values go into a single arg call, which substitutes in one pass; a "%2" within a
    // name is thus not taken for a placeholder.
    const QString linha = QStringLiteral("RESULT|%1|%2|%3|%4|%5|%6|%7|%8")
                              .arg(limpo(nome), motor.isEmpty() ? QStringLiteral("-") : motor,
                                   QString::number(figura, 'f', 3), base, razao,
                                   alvo.isEmpty() ? QStringLiteral("-") : limpo(alvo), met, pico);
    std::printf("%s\n", linha.toUtf8().constData());
    std::fflush(stdout);
}

// A limite of zero or less means there is nothing to judge, and the verdict stays "-". A figure
// equal to the limit counts as met. The peak memory is read here, after the measuring is done.
void benchFigura(const char* nome, data::Engine engine, double figura, double baseline, double limite, const char* alvo) {
    const QByteArray razao = temRazao(baseline) ? QByteArray::number(figura / baseline, 'f', 2) : QByteArray("-");
    std::printf("%s: %.3f s  baseline %.3f s  ratio %s  target %s\n", nome, figura, baseline, razao.constData(), alvo);
    benchResultado(QString::fromUtf8(nome), motorTexto(engine), figura, baseline, QString::fromUtf8(alvo),
                   limite > 0 ? std::optional<bool>(figura <= limite) : std::nullopt, peakMemoryMiB());
}

void benchMotores(const std::function<void(data::Engine)>& medir) {
    medir(data::Engine::SQLite);
    if (BenchDatabase::postgresAvailable()) medir(data::Engine::PostgreSQL);
    else std::printf("PostgreSQL: skipped (set TALVANE_BENCH_PG_SERVER)\n");
}

// The application object has to exist before any database is opened, as Qt needs it to load its
// SQL drivers, and it lives until medir has run for the last engine.
int benchSemJanelas(int& argc, char** argv, const std::function<void(data::Engine)>& medir) {
    QCoreApplication app(argc, argv);
    benchMotores(medir);
    return 0;
}

} // namespace talvane::bench
