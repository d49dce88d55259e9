// Vacation periods of a company of 10,000 employees admitted over the last
// twelve years: the first generation of every period, a repeated generation
// (nothing to write), the three due counts of the dashboard, and the vacation
// data module's load and per-employee answers; on SQLite and, when a server is
// given, PostgreSQL.

#include "benchdata.h"
#include "benchferias.h"
#include "benchsessao.h"
#include "leave/ferias/ferias.h"
#include "leave/ferias/udmFerias.h"
#include "session/udm.h"

#include <cstdio>

using namespace talvane;
using namespace talvane::bench;
using namespace talvane::data;

// The order of the steps is part of the measurement. The first generation needs a company with no
// periods yet, the repeated one needs those periods in place, and the counts and the data module
// then read the same rows. A single `hoje` goes to the setup, both generations and the counts, so
// they agree on the day.
static void run(Engine engine, int empregados) {
    std::printf("%s, %d employees\n", engine == Engine::SQLite ? "SQLite" : "PostgreSQL", empregados);
    BenchDatabase db(engine);
    const QDate hoje = QDate::currentDate();
    const int empresa = criaEmpresaComEmpregados(db.conn(), empregados, hoje);
    std::printf("  (employees ready)\n");
    // Flushed by hand because stdout may be buffered when redirected, and the next step can take a
    // while.
    std::fflush(stdout);

    Stopwatch g;
    const int criados = leave::prcAtualizaFeriasEmpresa(db.conn(), empresa, hoje);
    const double primeira = g.seconds();
    report(QStringLiteral("first generation (%1 periods)").arg(criados), primeira,
           engine == Engine::SQLite ? QStringLiteral("a few seconds at most") : QString());
    // The -1 stands where other benchmarks pass a baseline time, and std::nullopt where they pass
    // whether the target was met: this figure has neither.
    benchResultado(QStringLiteral("Vacation periods first generation, %1 employees").arg(empregados), motorTexto(engine),
                   primeira, -1, QString(), std::nullopt, peakMemoryMiB());
    // Bookings are added between the two generations and outside both stopwatches, so only the
    // repeated generation and what follows run with them present.
    const int gozos = criaGozos(db.conn(), empresa, hoje);
    std::printf("  (%d bookings ready)\n", gozos);

    Stopwatch r;
    const int novamente = leave::prcAtualizaFeriasEmpresa(db.conn(), empresa, hoje);
    report(QStringLiteral("repeated generation (%1 periods)").arg(novamente), r.seconds());

    const struct { leave::VencimentoFerias janela; const char* nome; } contagens[] = {
        {leave::VencimentoFerias::Vencidas, "past due"},
        {leave::VencimentoFerias::Em30Dias, "due in 0-30 days"},
        {leave::VencimentoFerias::Em6Meses, "due in 1-6 months"},
    };
    // This stopwatch spans the whole loop, including the printing of each line, so `tres` is
    // slightly more than the sum of the three single times.
    Stopwatch todas;
    for (const auto& c : contagens) {
        Stopwatch t;
        const int n = leave::contaFeriasEmpresa(db.conn(), empresa, c.janela, hoje);
        report(QStringLiteral("count %1 (%2)").arg(QString::fromLatin1(c.nome)).arg(n), t.seconds());
    }
    const double tres = todas.seconds();
    report(QStringLiteral("the three counts"), tres, QStringLiteral("well under 1 s"));
    benchResultado(QStringLiteral("Vacation due counts (three), %1 employees").arg(empregados), motorTexto(engine), tres, -1,
                   QStringLiteral("< 1 s"), tres < 1.0, peakMemoryMiB());
    // The direct connection is closed before the session below is set up from the same settings.
    db.conn().forceClose();

    // The dashboard's path through the data modules.
    BenchSessao principal(db.settings(), empresa);
    {
        // Started before the constructor, so the module's own loading is part of the time.
        Stopwatch m;
        TdmFerias ferias(dm->sessao);
        report(QStringLiteral("vacation module created (%1 periods, %2 bookings)")
                   .arg(ferias.cdsCF->recordCount())
                   .arg(gozos),
               m.seconds());
        Stopwatch p;
        const int v = ferias.retornaQtdFeriasVencidasEmpresa(empresa) + ferias.retornaQtdFeriasVenceEm30DiasEmpresa(empresa) +
                      ferias.retornaQtdFeriasVenceEm6MesEmpresa(empresa);
        report(QStringLiteral("dashboard counts through the module (%1)").arg(v), p.seconds());
        Stopwatch gp;
        const int pendentes = ferias.geraFeriasPendentes();
        report(QStringLiteral("the dashboard's generation, nothing behind (%1 created)").arg(pendentes), gp.seconds());
        Stopwatch gr;
        ferias.geraFerias();
        report(QStringLiteral("geraFerias (whole company), nothing to create, lists reloaded"), gr.seconds());
        Stopwatch e;
        qint64 soma = 0;
        // Takes the employee keys to be 1 to `empregados` instead of reading them, which relies on
        // the freshly created database numbering them that way. With 10,000 employees this makes
        // 30,000 calls.
        for (int id = 1; id <= empregados; ++id)
            soma += ferias.retornaQtdFeriasVencidas(id) + ferias.retornaQtdFeriasAVencer(id) + ferias.retornaQtdFeriasGozadas(id);
        report(QStringLiteral("three per-employee counts for every employee (%1)").arg(soma), e.seconds());
    }
    std::printf("  peak memory %.1f MiB\n", peakMemoryMiB());
}

int main(int argc, char** argv) {
    const int empregados = 10000;
    return benchSemJanelas(argc, argv, [&](Engine e) { run(e, empregados); });
}
