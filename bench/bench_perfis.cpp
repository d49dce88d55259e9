// Best employee for a function: the latest analysis of each of 10,000 people
// scored against every option of 200 functions (2 or 3 options each),
// including the reads, through the batch form of the profile scorer. The
// baseline is the simplest way to do the same work: one scoring call per
// person and function (two queries each), timed on a sample of people and
// scaled to all of them. Also the time of one scoring call. SQLite and, when a
// server is given (TALVANE_BENCH_PG_SERVER), PostgreSQL.

#include "benchcompany.h"
#include "benchdata.h"
#include "core/access/sessao.h"
#include "core/data/sqlquery.h"
#include "profiles/compatibilidade/udmVorstum.h"

#include <cstdio>

using namespace talvane;
using namespace talvane::bench;
using namespace talvane::data;

namespace {

void resultado(const char* nome, Engine engine, double figura, double base, const char* alvo, bool temAlvo, bool cumpre) {
    const char* motor = engine == Engine::SQLite ? "sqlite" : "pg";
    if (base > 0)
        std::printf("RESULT|%s|%s|%.4f|%.4f|%.4f|%s|%s|%.0f\n", nome, motor, figura, base, figura / base, alvo,
                    temAlvo ? (cumpre ? "yes" : "no") : "-", peakMemoryMiB());
    else
        std::printf("RESULT|%s|%s|%.6f|-|-|%s|%s|%.0f\n", nome, motor, figura, alvo,
                    temAlvo ? (cumpre ? "yes" : "no") : "-", peakMemoryMiB());
    std::fflush(stdout);
}

void run(Engine engine, int pessoas, int funcoes) {
    std::printf("%s, %d people, %d functions\n", engine == Engine::SQLite ? "SQLite" : "PostgreSQL", pessoas, funcoes);
    BenchDatabase db(engine);
    const BenchCompany empresa = createBenchCompany(db.conn(), pessoas, QDate::currentDate());
    int linhas = addIdealProfiles(db.conn(), empresa.empresaId, funcoes);
    // Every person gets an older analysis beside the company's own, so the
    // latest must be chosen for each.
    linhas += addOldAnalyses(db.conn(), empresa.empresaId);
    std::printf("  (company ready: %d rows, %d profile rows)\n", empresa.linhas, linhas);
    std::fflush(stdout);

    Sessao sessao;
    sessao.conexao = &db.conn();
    sessao.EmpresaID = empresa.empresaId;
    TdmVorstum d(sessao);

    // The batch: two reads, then every pair from memory.
    Stopwatch t;
    const profiles::QuadroCompatibilidade quadro = d.Quadro(empresa.empresaId);
    const double leitura = t.seconds();
    const QList<int> ps = quadro.colaboradores();
    const QList<int> fs = quadro.funcoes();
    long pares = 0, indices = 0;
    double melhor = -1;
    for (int f : fs)
        for (int p : ps) {
            const QList<double> r = quadro.indices(f, p);
            ++pares;
            indices += r.size();
            for (double v : r) melhor = std::max(melhor, v);
        }
    const double lote = t.seconds();
    std::printf("  batch: %d people with an analysis x %d functions = %ld pairs, %ld indexes (best %.2f); reads %.3f s, "
                "total %.3f s\n",
                int(ps.size()), int(fs.size()), pares, indices, melhor, leitura, lote);

    // Baseline: one call per pair on a sample of people, scaled to all.
    const int amostra = std::min<int>(50, int(ps.size()));
    Stopwatch b;
    long chamadas = 0;
    for (int i = 0; i < amostra; ++i)
        for (int f : fs) {
            d.CalculaCompatibilidadePerfil(f, ps[i], empresa.empresaId);
            ++chamadas;
        }
    const double porChamada = b.seconds() / double(chamadas);
    const double base = porChamada * double(pares);
    std::printf("  one CalculaCompatibilidadePerfil call: %.3f ms (mean of %ld); per-call baseline for all pairs: %.1f s "
                "(scaled from %d people)\n",
                porChamada * 1000, chamadas, base, amostra);
    resultado(qPrintable(QStringLiteral("Best employee for a function %1x%2").arg(pessoas).arg(funcoes)), engine, lote, base, "<1 s", true, lote < 1.0);
    resultado("CalculaCompatibilidadePerfil one call", engine, porChamada, 0, "-", false, false);
}

} // namespace

int main(int argc, char** argv) {
    const int pessoas = argc > 1 ? std::atoi(argv[1]) : 10000;
    const int funcoes = argc > 2 ? std::atoi(argv[2]) : 200;
    return benchSemJanelas(argc, argv, [&](Engine e) { run(e, pessoas, funcoes); });
}
