// The offline copy of a company of 10,000 employees, with their employment
// rows, analyses and team memberships, into a new local SQLite database; then
// the same copy again with nothing changed, which must write nothing.

#include "benchdata.h"
#include "offlinebench.h"
#include "shell/offlinetables.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <cstdio>

using namespace talvane;
using namespace talvane::bench;
using namespace talvane::data;

static int copiaTudo(SqlConnection& central, SqlConnection& local, int empresa, int* lidas) {
    int escritas = 0;
    *lidas = 0;
    for (const auto& t : offline::tabelasOffline()) {
        const auto r = offline::copiaTabela(central, local, t, empresa);
        escritas += r.escritas();
        *lidas += r.lidas;
    }
    return escritas;
}

static void run(Engine engine, int pessoas) {
    std::printf("central %s, local SQLite, %d employees\n", engine == Engine::SQLite ? "SQLite" : "PostgreSQL", pessoas);
    BenchDatabase db(engine);
    Stopwatch gera;
    const EmpresaOffline e = fillOfflineCompany(db.conn(), pessoas);
    report(QStringLiteral("generate the company"), gera.seconds());
    std::printf("  (data ready: %d people, %d employment rows, %d analyses, %d team memberships)\n", e.pessoas, e.vinculos,
                e.analises, e.membros);
    std::fflush(stdout);

    QTemporaryDir dir;
    SqlConnection local(QStringLiteral("benchLocal"));
    ConnectionSettings s(Engine::SQLite);
    s.database = dir.path() + QStringLiteral("/offline.db");
    local.setSettings(s);
    local.open();
    for (const QString& sql : offline::scriptsTabelasLocais(Engine::SQLite)) offline::executaScript(local, sql);

    int lidas = 0;
    Stopwatch t1;
    const int escritas1 = copiaTudo(db.conn(), local, e.empresaId, &lidas);
    report(QStringLiteral("first copy (%1 rows read, %2 written)").arg(lidas).arg(escritas1), t1.seconds(), QStringLiteral("< 10 s"));

    Stopwatch t2;
    const int escritas2 = copiaTudo(db.conn(), local, e.empresaId, &lidas);
    report(QStringLiteral("second copy, nothing changed (%1 rows written)").arg(escritas2), t2.seconds(), QStringLiteral("< 3 s"));
    if (escritas2 != 0) std::printf("  ERROR: the second copy wrote %d rows\n", escritas2);
    std::printf("  peak memory %.1f MiB\n", peakMemoryMiB());
    local.forceClose();
}

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    run(Engine::SQLite, 10000);
    if (BenchDatabase::postgresAvailable()) run(Engine::PostgreSQL, 10000);
    return 0;
}
