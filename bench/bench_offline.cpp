// The offline copy of a company of 100,000 employees, with their employment
// rows, analyses and team memberships (about 470,000 rows), into a new local
// SQLite database; then the same copy again with nothing changed, which must
// write nothing. Central database on SQLite and, when a server is given,
// PostgreSQL.
//
// Baselines, measured in the same run on the same data:
// - first copy: the same central rows read and inserted into an empty local
//   database of the same tables with one prepared statement per table, all in
//   one transaction (no comparison, no conversion);
// - second copy: the same central rows and the same local rows read, nothing
//   compared and nothing written (three runs of each, alternating; medians).
// Usage: bench_offline [employees]

#include "benchdata.h"
#include "offlinebench.h"
#include "shell/offlinetables.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

using namespace talvane;
using namespace talvane::bench;
using namespace talvane::data;

namespace {

int copiaTudo(SqlConnection& central, SqlConnection& local, int empresa, int* lidas) {
    int escritas = 0;
    *lidas = 0;
    for (const auto& t : offline::tabelasOffline()) {
        const auto r = offline::copiaTabela(central, local, t, empresa);
        escritas += r.escritas();
        *lidas += r.lidas;
    }
    return escritas;
}

QString colunasDe(const offline::TabelaOffline& t) {
    QStringList nomes;
    for (const auto& c : t.colunas) nomes << c.nome;
    return nomes.join(QStringLiteral(", "));
}

// The central read of a table as the copier makes it, with a bare QSqlQuery.
QSqlQuery leCentral(SqlConnection& central, const offline::TabelaOffline& t, int empresa) {
    QSqlQuery q(central.db());
    q.setForwardOnly(true);
    q.prepare(QStringLiteral("SELECT %1 FROM %2%3 ORDER BY %4")
                  .arg(colunasDe(t), t.tabela, t.filtro.isEmpty() ? QString() : QStringLiteral(" WHERE ") + t.filtro,
                       t.chave.join(QStringLiteral(", "))));
    if (t.filtro.contains(QLatin1String(":EmpresaID"))) q.bindValue(QStringLiteral(":EmpresaID"), empresa);
    if (t.filtro.contains(QLatin1String(":TipoSys"))) q.bindValue(QStringLiteral(":TipoSys"), QStringLiteral("P"));
    if (!q.exec()) std::printf("  ERROR: %s\n", qPrintable(q.lastError().text()));
    return q;
}

// Baseline of the first copy: every central row inserted as read.
int insereCru(SqlConnection& central, SqlConnection& local, int empresa) {
    int linhas = 0;
    central.ensureOpen();
    local.ensureOpen();
    local.db().transaction();
    for (const auto& t : offline::tabelasOffline()) {
        QSqlQuery q = leCentral(central, t, empresa);
        const int n = q.record().count();
        QStringList marcas;
        for (int i = 0; i < n; ++i) marcas << QStringLiteral("?");
        QSqlQuery ins(local.db());
        ins.prepare(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(t.tabela, colunasDe(t), marcas.join(QLatin1Char(','))));
        while (q.next()) {
            for (int i = 0; i < n; ++i) ins.bindValue(i, q.value(i));
            if (!ins.exec()) std::printf("  ERROR: %s\n", qPrintable(ins.lastError().text()));
            ++linhas;
        }
    }
    local.db().commit();
    return linhas;
}

// Baseline of the unchanged copy: both sides read, nothing compared.
int leAmbos(SqlConnection& central, SqlConnection& local, int empresa) {
    int linhas = 0;
    central.ensureOpen();
    local.ensureOpen();
    for (const auto& t : offline::tabelasOffline()) {
        QSqlQuery q = leCentral(central, t, empresa);
        const int n = q.record().count();
        std::vector<QVariant> v(static_cast<size_t>(n));
        while (q.next()) {
            for (int i = 0; i < n; ++i) v[size_t(i)] = q.value(i);
            ++linhas;
        }
        QSqlQuery l(local.db());
        l.setForwardOnly(true);
        l.exec(QStringLiteral("SELECT %1 FROM %2 ORDER BY %3").arg(colunasDe(t), t.tabela, t.chave.join(QStringLiteral(", "))));
        while (l.next()) {
            for (int i = 0; i < n; ++i) v[size_t(i)] = l.value(i);
            ++linhas;
        }
    }
    return linhas;
}

void novoLocal(SqlConnection& local, const QString& arquivo) {
    ConnectionSettings s(Engine::SQLite);
    s.database = arquivo;
    local.setSettings(s);
    local.open();
    for (const QString& sql : offline::scriptsTabelasLocais(Engine::SQLite)) offline::executaScript(local, sql);
}

void run(Engine engine, int pessoas) {
    std::printf("central %s, local SQLite, %d employees\n", engine == Engine::SQLite ? "SQLite" : "PostgreSQL", pessoas);
    BenchDatabase db(engine);
    Stopwatch gera;
    const EmpresaOffline e = fillOfflineCompany(db.conn(), pessoas);
    report(QStringLiteral("generate the company"), gera.seconds());
    std::printf("  (data ready: %d people, %d employment rows, %d analyses, %d team memberships)\n", e.pessoas, e.vinculos,
                e.analises, e.membros);
    std::fflush(stdout);
    const QString motor = motorTexto(engine);

    QTemporaryDir dir;
    // The baseline first, into a database of its own.
    SqlConnection cru(QStringLiteral("benchCru"));
    novoLocal(cru, dir.path() + QStringLiteral("/cru.db"));
    Stopwatch b1;
    const int inseridasCru = insereCru(db.conn(), cru, e.empresaId);
    const double base1 = b1.seconds();
    cru.forceClose();

    SqlConnection local(QStringLiteral("benchLocal"));
    novoLocal(local, dir.path() + QStringLiteral("/offline.db"));

    int lidas = 0;
    Stopwatch t1;
    const int escritas1 = copiaTudo(db.conn(), local, e.empresaId, &lidas);
    const double primeira = t1.seconds();
    const double pico1 = peakMemoryMiB();
    report(QStringLiteral("first copy (%1 rows read, %2 written)").arg(lidas).arg(escritas1), primeira, QStringLiteral("< 10 s"));
    report(QStringLiteral("baseline: raw read and insert (%1 rows)").arg(inseridasCru), base1);
    std::printf("  ratio %.2f, peak memory %.1f MiB\n", primeira / base1, pico1);
    benchResultado(QStringLiteral("Offline copy first, %1 employees").arg(pessoas), motor, primeira, base1,
                   QStringLiteral("< 10 s"), primeira < 10.0 && escritas1 == lidas, pico1);

    // The unchanged copy writes nothing, so it can be run again: three runs
    // of it and of its baseline, alternating; the medians are the figures.
    std::vector<double> segundas, bases2;
    int escritas2 = 0, lidasCru = 0;
    for (int k = 0; k < 3; ++k) {
        Stopwatch b2;
        lidasCru = leAmbos(db.conn(), local, e.empresaId);
        bases2.push_back(b2.seconds());
        Stopwatch t2;
        escritas2 += copiaTudo(db.conn(), local, e.empresaId, &lidas);
        segundas.push_back(t2.seconds());
    }
    const double segunda = mediana(segundas), base2 = mediana(bases2);
    report(QStringLiteral("second copy, nothing changed (%1 rows written), median of 3").arg(escritas2), segunda,
           QStringLiteral("< 3 s"));
    report(QStringLiteral("baseline: raw read of both sides (%1 rows), median of 3").arg(lidasCru), base2);
    std::printf("  ratio %.2f, peak memory %.1f MiB\n", segunda / base2, peakMemoryMiB());
    if (escritas2 != 0) std::printf("  ERROR: the second copy wrote %d rows\n", escritas2);
    benchResultado(QStringLiteral("Offline copy unchanged second, %1 employees").arg(pessoas), motor, segunda, base2,
                   QStringLiteral("< 3 s"), segunda < 3.0 && escritas2 == 0, peakMemoryMiB());
    local.forceClose();
}

} // namespace

int main(int argc, char** argv) {
    const int pessoas = argc > 1 ? std::atoi(argv[1]) : 100000;
    return benchSemJanelas(argc, argv, [&](Engine e) { run(e, pessoas); });
}
