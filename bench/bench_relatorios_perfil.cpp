// The analysis expiry report over every analysis of a 10,000-employee
// company ("Vencidas": every latest analysis has expired) and the mapped
// employees report with "Ambos", each from the reads to a PDF file. The
// baseline is the simplest way to read the same rows: one query per employee
// (the latest analysis, or whether an analysis exists), timed on a sample and
// scaled to every employee, plus the same layout and PDF. SQLite and, when a
// server is given (TALVANE_BENCH_PG_SERVER), PostgreSQL.

#include "benchcompany.h"
#include "benchdata.h"
#include "core/data/sqlquery.h"
#include "core/report/output.h"
#include "profiles/relatoriosColaboradoresPerfil.h"
#include "testdata.h"

#include <QApplication>
#include <QDir>
#include <cstdio>

using namespace talvane;
using namespace talvane::bench;
using namespace talvane::data;

namespace {

void resultado(const char* nome, Engine engine, double figura, double base, const char* alvo, bool cumpre) {
    std::printf("RESULT|%s|%s|%.4f|%.4f|%.4f|%s|%s|%.0f\n", nome, engine == Engine::SQLite ? "sqlite" : "pg", figura,
                base, base > 0 ? figura / base : 0.0, alvo, cumpre ? "yes" : "no", peakMemoryMiB());
    std::fflush(stdout);
}

// Seconds per employee of `sql` run once for each of a sample of employees.
double porPessoa(SqlConnection& c, const QString& sql, const std::vector<qint64>& pessoas) {
    const size_t n = std::min<size_t>(300, pessoas.size());
    Stopwatch t;
    for (size_t i = 0; i < n; ++i) {
        SqlQuery q(&c, sql);
        q.bind(QStringLiteral("P"), pessoas[i]);
        q.open();
    }
    return n ? t.seconds() / double(n) : 0;
}

void run(Engine engine, int pessoas) {
    std::printf("%s, %d employees\n", engine == Engine::SQLite ? "SQLite" : "PostgreSQL", pessoas);
    BenchDatabase db(engine);
    const QDate hoje = QDate::currentDate();
    const BenchCompany empresa = createBenchCompany(db.conn(), pessoas, hoje);
    const auto todos = testdata::chaves(db.conn(), QStringLiteral("SELECT ColaboradorID FROM Colaborador WHERE EmpresaID = :E "
                                                                  "ORDER BY ColaboradorID"),
                                        {{QStringLiteral("E"), empresa.empresaId}});
    {
        // Three people in four are mapped, with two analyses each (the older
        // one must be passed over); every analysis is more than a year old.
        Transaction tx(db.conn());
        testdata::Lote l(db.conn());
        int k = 0;
        for (qint64 p : todos) {
            if (++k % 4 == 0) continue;
            for (int v = 0; v < 2; ++v)
                l.add(testdata::analise(db.conn(), empresa.empresaId, p)
                          .fatores(QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4"))
                          .realizadaEm(QDateTime(hoje.addDays(-400 - (k * 7 + v * 200) % 2000), QTime(9, 0))));
        }
        l.fecha();
        tx.commit();
    }
    const QString pdf = QDir::temp().filePath(QStringLiteral("bench_relatorios_perfil.pdf"));

    Stopwatch t;
    const auto venc = profiles::vencimentoAPR(db.conn(), empresa.empresaId, hoje, profiles::OpcaoVencimentoAPR::Vencidas);
    const double leituraVenc = t.seconds();
    report::writePdf(profiles::relatorioVencimentoAPR(venc, QImage()), pdf);
    const double totalVenc = t.seconds();
    const double layoutVenc = totalVenc - leituraVenc;
    const double baseVenc =
        porPessoa(db.conn(), QStringLiteral("SELECT HistoricoAPRID, RealizadoEm FROM HistoricoAPR WHERE ColaboradorID = :P "
                                            "ORDER BY RealizadoEm DESC, HistoricoAPRID DESC"),
                  todos) * double(todos.size()) + layoutVenc;
    std::printf("  expiry: %d people in %d months; reads %.3f s, to PDF %.3f s\n", venc.pessoas(), int(venc.grupos.size()),
                leituraVenc, totalVenc);
    resultado("Analysis expiry report 10000 to PDF", engine, totalVenc, baseVenc, "<5 s", totalVenc < 5.0);

    Stopwatch m;
    const auto map = profiles::colaboradoresMapeados(db.conn(), empresa.empresaId, profiles::OpcaoMapeados::Ambos);
    const double leituraMap = m.seconds();
    report::writePdf(profiles::relatorioColaboradoresMapeados(map, QImage()), pdf);
    const double totalMap = m.seconds();
    const double baseMap =
        porPessoa(db.conn(), QStringLiteral("SELECT COUNT(*) FROM HistoricoAPR WHERE ColaboradorID = :P"), todos) *
            double(todos.size()) + (totalMap - leituraMap);
    std::printf("  mapped: %d listed (%d mapped, %d not); reads %.3f s, to PDF %.3f s\n", int(map.linhas.size()), map.Map,
                map.NaoMap, leituraMap, totalMap);
    resultado("Mapped employees report Ambos 10000 to PDF", engine, totalMap, baseMap, "<5 s", totalMap < 5.0);
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const int pessoas = argc > 1 ? std::atoi(argv[1]) : 10000;
    run(Engine::SQLite, pessoas);
    if (BenchDatabase::postgresAvailable()) run(Engine::PostgreSQL, pessoas);
    else std::printf("PostgreSQL: skipped (TALVANE_BENCH_PG_SERVER not set)\n");
    return 0;
}
