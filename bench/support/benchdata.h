#pragma once
// Realistic data for the benchmarks: databases made on SQLite or PostgreSQL and
// filled in batches inside one transaction.

#include "core/data/connection.h"

#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace talvane::bench {

// A fresh database: a SQLite file in a temporary folder, or a new database on the
// PostgreSQL server named by TALVANE_BENCH_PG_SERVER (a libpq connection string).
class BenchDatabase {
public:
    explicit BenchDatabase(data::Engine engine);
    ~BenchDatabase();
    data::SqlConnection& conn() { return *conn_; }
    const data::ConnectionSettings& settings() const { return settings_; }
    static bool postgresAvailable();

private:
    data::ConnectionSettings settings_;
    std::unique_ptr<data::SqlConnection> conn_;
    QString dropDatabase_;
    QString tempDir_;
};

// Registers the person-like table BenchPessoa (10 columns) in the schema registry.
void registerBenchTables();
// Inserts n person-like rows into BenchPessoa.
void fillPeople(data::SqlConnection& c, int n);

// Seconds since the timer was made, and the process's peak resident memory in MiB.
class Stopwatch {
public:
    Stopwatch();
    double seconds() const;
private:
    qint64 start_;
};
double peakMemoryMiB();
// The middle one of a set of timings (the upper middle of an even count).
double mediana(std::vector<double> v);
void report(const QString& what, double seconds, const QString& target = QString());

// The engine as the summary table names it: "sqlite" or "pg".
QString motorTexto(data::Engine engine);

// Prints one figure in the form scripts/run-bench collects into the summary
// table at the end of `make bench`:
//   RESULT|<name>|<engine>|<figure s>|<baseline s>|<ratio>|<target>|<met>|<peak MiB>
// `motor` is "sqlite", "pg" or "-" (no database); a negative baseline or peak
// prints "-", and so does the ratio then; `atingido` is empty for a figure
// without a target. Names and targets must not contain '|'.
void benchResultado(const QString& nome, const QString& motor, double figura, double baseline,
                    const QString& alvo, std::optional<bool> atingido, double picoMiB);

// A figure in seconds against an upper limit (<= 0: none): the readable line
// "name: f s  baseline b s  ratio r  target t", then its RESULT line with the
// process's peak memory.
void benchFigura(const char* nome, data::Engine engine, double figura, double baseline, double limite, const char* alvo);

// Runs `medir` on SQLite, then on PostgreSQL when TALVANE_BENCH_PG_SERVER
// names a server (otherwise says it was skipped).
void benchMotores(const std::function<void(data::Engine)>& medir);

// The main of a benchmark with no window: a QCoreApplication, then `medir` on
// each engine (benchMotores).
int benchSemJanelas(int& argc, char** argv, const std::function<void(data::Engine)>& medir);

} // namespace talvane::bench
