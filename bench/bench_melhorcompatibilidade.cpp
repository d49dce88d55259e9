// The two ranking windows' work on the 10,000-employee benchmark company with
// 200 functions of 2-3 options: "Calcular" for a function with three options
// (the batch read and one row per team membership), a threshold, team or
// sort change on that result, and the best function for one employee over
// the 200 functions. Baselines: the simplest way to do the same work (one
// scoring call per team membership, every one of them; std::sort of the
// names; one scoring call per function). The threshold and team changes are
// printed against their target alone: no simple job of the same size is
// worth a ratio (a loop over the values takes microseconds).
//   bench_melhorcompatibilidade [people [functions]]
// SQLite and, when a server is given (TALVANE_BENCH_PG_SERVER), PostgreSQL.

#include "benchcompany.h"
#include "benchdata.h"
#include "core/access/sessao.h"
#include "core/data/clientdataset.h"
#include "core/data/sqlquery.h"
#include "profiles/compatibilidade/udmMelhorCompatibilidade.h"
#include "profiles/compatibilidade/udmVorstum.h"

#include <algorithm>
#include <cstdio>

using namespace talvane;
using namespace talvane::bench;
using namespace talvane::data;

namespace {

// base < 0: no baseline (printed as "-").
void resultado(const QString& nome, Engine engine, double figura, double base, const char* alvo, double limite) {
    if (base > 0)
        std::printf("%s (%s): %.4f s  baseline %.4f s  ratio %.2f  target %s\n", qPrintable(nome), qPrintable(motorTexto(engine)),
                    figura, base, figura / base, alvo);
    else
        std::printf("%s (%s): %.4f s  target %s\n", qPrintable(nome), qPrintable(motorTexto(engine)), figura, alvo);
    benchResultado(nome, motorTexto(engine), figura, base, QString::fromLatin1(alvo), figura <= limite, peakMemoryMiB());
}

void run(Engine engine, int pessoas, int funcoes) {
    std::printf("%s, %d people, %d functions\n", engine == Engine::SQLite ? "SQLite" : "PostgreSQL", pessoas, funcoes);
    BenchDatabase db(engine);
    const BenchCompany empresa = createBenchCompany(db.conn(), pessoas, QDate::currentDate());
    addIdealProfiles(db.conn(), empresa.empresaId, funcoes);
    addOldAnalyses(db.conn(), empresa.empresaId);
    Sessao sessao;
    sessao.conexao = &db.conn();
    sessao.EmpresaID = empresa.empresaId;
    TdmVorstum vorstum(sessao);

    // A function with three options, and the family it belongs to.
    SqlQuery q(&db.conn(), QStringLiteral(
        "SELECT ai.AreaAtividadeID, ai.FamiliaID FROM AreaAtividadePerfilIdeal ai JOIN PerfilIdealCargo pc "
        "ON pc.AreaAtividadePerfilIdealID = ai.AreaAtividadePerfilIdealID WHERE ai.EmpresaID = :E "
        "GROUP BY ai.AreaAtividadeID, ai.FamiliaID HAVING COUNT(*) = 3 ORDER BY ai.AreaAtividadeID"));
    q.bind(QStringLiteral("E"), empresa.empresaId).open();
    const int funcao = q.value(QStringLiteral("AreaAtividadeID")).toInt();
    const int familia = q.value(QStringLiteral("FamiliaID")).toInt();

    TdmMelhorColaborador m(sessao);
    m.abreFamilias(empresa.empresaId);
    m.abreFuncoes(empresa.empresaId, familia);
    m.abreOpcoes(empresa.empresaId, familia, funcao);
    {
        // Where the time of a calculation goes: the batch read alone.
        Stopwatch r;
        const auto quadro = profiles::QuadroCompatibilidade::carrega(db.conn(), empresa.empresaId);
        std::printf("  batch read alone: %.3f s (%d people)\n", r.seconds(), int(quadro.colaboradores().size()));
    }
    Stopwatch t;
    const int n = m.calcula(empresa.empresaId, funcao);
    const int linhas = m.filtra(50.0, std::nullopt);
    const double calcular = t.seconds();
    const int total = m.cdsResultado->recordCount();
    m.cdsResultado->setFiltered(false);
    const int membros = m.cdsResultado->recordCount();
    std::printf("  Calcular: %d options, %d team memberships, %d at >= 50%%\n", n, membros, linhas);
    (void)total;
    // Baseline: one scoring call per membership, every one of them.
    QList<int> ids;
    for (m.cdsResultado->first(); !m.cdsResultado->eof(); m.cdsResultado->next())
        ids << m.cdsResultado->fieldByName(QStringLiteral("ColaboradorID")).asInteger();
    Stopwatch b;
    for (int id : ids) vorstum.CalculaCompatibilidadePerfil(funcao, id, empresa.empresaId);
    const double base = b.seconds();
    resultado(QStringLiteral("Best employee Calcular %1 people %2 options").arg(pessoas).arg(n), engine, calcular, base,
              "<=1 s", 1.0);

    // Threshold, team and sort changes on the result.
    std::vector<double> valores;
    std::vector<QString> nomes;
    for (m.cdsResultado->first(); !m.cdsResultado->eof(); m.cdsResultado->next()) {
        valores.push_back(m.cdsResultado->fieldByName(QStringLiteral("Opcao1")).asFloat());
        nomes.push_back(m.cdsResultado->fieldByName(QStringLiteral("Nome")).asString());
    }
    Stopwatch f1;
    m.filtra(80.0, std::nullopt);
    const double limiar = f1.seconds();
    int conta = 0;
    for (double v : valores) conta += v >= 80.0;
    resultado(QStringLiteral("Best employee threshold change, %1 rows").arg(membros), engine, limiar, -1, "<=0.05 s", 0.05);
    m.cdsEquipe->first();
    const int equipe = m.cdsEquipe->fieldByName(QStringLiteral("EquipeID")).asInteger();
    Stopwatch f2;
    m.filtra(std::nullopt, equipe);
    const double porEquipe = f2.seconds();
    resultado(QStringLiteral("Best employee team change, %1 rows").arg(membros), engine, porEquipe, -1, "<=0.05 s", 0.05);
    m.filtra(std::nullopt, std::nullopt);
    Stopwatch s1;
    profiles::ordenaPorCampo(*m.cdsResultado, QStringLiteral("Nome"));
    profiles::ordenaPorCampo(*m.cdsResultado, QStringLiteral("Nome"));
    const double ordena = s1.seconds() / 2;
    Stopwatch sb;
    std::sort(nomes.begin(), nomes.end(),
              [](const QString& x, const QString& y) { return QString::localeAwareCompare(x, y) < 0; });
    const double baseOrdena = sb.seconds();
    resultado(QStringLiteral("Best employee sort by name, %1 rows").arg(membros), engine, ordena, baseOrdena, "<=0.05 s", 0.05);
    std::printf("  (%d rows at >= 80%%)\n", conta);

    // Best function for one employee over every approved function.
    TdmMelhorFuncao mf(sessao);
    const int pessoa = ids.value(0);
    Stopwatch bf;
    const int nf = mf.calcula(empresa.empresaId, pessoa);
    mf.filtra(50.0);
    const double melhorFuncao = bf.seconds();
    SqlQuery fq(&db.conn(), QStringLiteral("SELECT AreaAtividadeID FROM AreaAtividadePerfilIdeal WHERE EmpresaID = :E "
                                           "AND ValidadoCliente = TRUE AND AprovadoCliente = TRUE"));
    fq.bind(QStringLiteral("E"), empresa.empresaId).open();
    Stopwatch bb;
    for (; !fq.eof(); fq.next()) vorstum.CalculaCompatibilidadePerfil(fq.value(QStringLiteral("AreaAtividadeID")).toInt(), pessoa, empresa.empresaId);
    const double baseFuncao = bb.seconds();
    std::printf("  best function: %d functions\n", nf);
    resultado(QStringLiteral("Best function for one employee %1 functions").arg(nf), engine, melhorFuncao, baseFuncao, "<=0.1 s", 0.1);
}

} // namespace

int main(int argc, char** argv) {
    const int pessoas = argc > 1 ? std::atoi(argv[1]) : 10000;
    const int funcoes = argc > 2 ? std::atoi(argv[2]) : 200;
    return benchSemJanelas(argc, argv, [&](Engine e) { run(e, pessoas, funcoes); });
}
