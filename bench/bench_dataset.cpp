// Client dataset over 100,000 person-like rows: open, filter with "like", sort
// by a text field, locate a key; on SQLite and, when a server is given, PostgreSQL.

#include "benchdata.h"
#include "core/data/clientdataset.h"

#include <QCoreApplication>
#include <cstdio>

using namespace talvane::bench;
using namespace talvane::data;

static void run(Engine engine, int rows) {
    std::printf("%s, %d rows\n", engine == Engine::SQLite ? "SQLite" : "PostgreSQL", rows);
    BenchDatabase db(engine);
    fillPeople(db.conn(), rows);
    db.conn().forceClose();
    std::printf("  (data ready)\n");
    std::fflush(stdout);

    ClientDataSet ds(nullptr, QStringLiteral("cdsPessoa"));
    ds.setConnection(&db.conn());
    ds.setCommandText(QStringLiteral("SELECT * FROM BenchPessoa"));
    Stopwatch t;
    ds.open();
    report(QStringLiteral("open (connect, fetch, cache)"), t.seconds(), engine == Engine::SQLite ? QStringLiteral("< 0.5 s") : QString());
    if (ds.recordCount() != rows) std::printf("  ERROR: %d rows\n", ds.recordCount());

    Stopwatch f;
    ds.setFilter(QStringLiteral("Nome like '%Concei%'"));
    ds.setFilterCaseInsensitive(true);
    ds.setFiltered(true);
    report(QStringLiteral("filter Nome like '%Concei%' (%1 rows)").arg(ds.recordCount()), f.seconds(), QStringLiteral("< 0.1 s"));
    ds.setFiltered(false);

    Stopwatch s;
    ds.setIndexFieldNames(QStringLiteral("Nome"));
    report(QStringLiteral("sort by Nome"), s.seconds(), QStringLiteral("< 0.1 s"));

    Stopwatch l;
    const bool found = ds.locate(QStringLiteral("BenchPessoaID"), rows - 10);
    report(QStringLiteral("locate a key (%1)").arg(found ? "found" : "NOT FOUND"), l.seconds());
    std::printf("  peak memory %.1f MiB\n", peakMemoryMiB());
}

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    registerBenchTables();
    const int rows = 100000;
    run(Engine::SQLite, rows);
    if (BenchDatabase::postgresAvailable()) run(Engine::PostgreSQL, rows);
    return 0;
}
