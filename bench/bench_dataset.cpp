// Client dataset over 100,000 person-like rows: open, filter with "like", sort
// by a text field, locate a key; on SQLite and, when a server is given, PostgreSQL.
// The open is set against its baseline: a bare forward-only QSqlQuery loop
// reading the same rows into memory on a freshly opened connection, as the
// dataset's open starts from a closed one. Each is run three times,
// alternating; the medians and their ratio are the figures.

#include "benchdata.h"
#include "core/data/clientdataset.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <algorithm>
#include <cstdio>
#include <vector>

using namespace talvane::bench;
using namespace talvane::data;

namespace {

// The baseline: every row and column read into memory, nothing more.
size_t bareRead(SqlConnection& c) {
    c.forceClose();
    c.ensureOpen();
    QSqlQuery q(c.db());
    q.setForwardOnly(true);
    q.exec(QStringLiteral("SELECT * FROM BenchPessoa"));
    const int columns = q.record().count();
    std::vector<std::vector<QVariant>> rows;
    while (q.next()) {
        std::vector<QVariant>& r = rows.emplace_back();
        r.reserve(size_t(columns));
        for (int i = 0; i < columns; ++i) r.push_back(q.value(i));
    }
    return rows.size();
}

void run(Engine engine, int rows) {
    std::printf("%s, %d rows\n", engine == Engine::SQLite ? "SQLite" : "PostgreSQL", rows);
    BenchDatabase db(engine);
    fillPeople(db.conn(), rows);
    db.conn().forceClose();
    std::printf("  (data ready)\n");
    std::fflush(stdout);

    std::vector<double> opens, bases;
    int opened = 0;
    size_t read = 0;
    for (int k = 0; k < 3; ++k) {
        Stopwatch b;
        read = bareRead(db.conn());
        bases.push_back(b.seconds());
        db.conn().forceClose();

        ClientDataSet ds(nullptr, QStringLiteral("cdsPessoa"));
        ds.setConnection(&db.conn());
        ds.setCommandText(QStringLiteral("SELECT * FROM BenchPessoa"));
        Stopwatch t;
        ds.open();
        opens.push_back(t.seconds());
        opened = ds.recordCount();
        ds.close();
        db.conn().forceClose();
    }
    const double aberto = mediana(opens), base = mediana(bases);
    const bool sqlite = engine == Engine::SQLite;
    report(QStringLiteral("open (connect, fetch, cache), median of 3"), aberto, sqlite ? QStringLiteral("< 0.5 s") : QString());
    report(QStringLiteral("baseline: bare QSqlQuery loop, median of 3"), base);
    std::printf("  ratio %.2f\n", aberto / base);
    if (opened != rows || int(read) != rows) std::printf("  ERROR: %d rows opened, %d read\n", opened, int(read));
    benchResultado(QStringLiteral("Dataset open %1 rows").arg(rows), motorTexto(engine), aberto, base,
                   sqlite ? QStringLiteral("< 0.5 s") : QString(), sqlite ? std::optional<bool>(aberto < 0.5) : std::nullopt,
                   peakMemoryMiB());

    ClientDataSet ds(nullptr, QStringLiteral("cdsPessoa"));
    ds.setConnection(&db.conn());
    ds.setCommandText(QStringLiteral("SELECT * FROM BenchPessoa"));
    ds.open();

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

} // namespace

int main(int argc, char** argv) {
    registerBenchTables();
    const int rows = 100000;
    return benchSemJanelas(argc, argv, [&](Engine e) { run(e, rows); });
}
