// Also the responsibilities and the competence compatibility reports for one
// employee with many items (5 functions, each with 100 knowledge items of 3
// specialist items, 60 skills and 120 responsibilities; half of them held),
// against the per-row reading the older design did (a query per item), and
// the first lists of the two pickers over the whole company.
//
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
#include "core/access/sessao.h"
#include "profiles/compatibilidade/relatorioCompatibilidadeCHR.h"
#include "profiles/colaboradores/relatorioResponsabilidades.h"
#include "profiles/colaboradores/relatoriosColaboradoresPerfil.h"
#include "profiles/compatibilidade/udmVorstum.h"
#include "testdata.h"

#include <QApplication>
#include <QDir>
#include <cstdio>

using namespace talvane;
using namespace talvane::bench;
using namespace talvane::data;

namespace {

void resultado(const char* nome, Engine engine, double figura, double base, const char* alvo, bool cumpre) {
    const char* motor = engine == Engine::SQLite ? "sqlite" : "pg";
    if (base > 0)
        std::printf("RESULT|%s|%s|%.4f|%.4f|%.4f|%s|%s|%.0f\n", nome, motor, figura, base, figura / base, alvo,
                    cumpre ? "yes" : "no", peakMemoryMiB());
    else
        std::printf("RESULT|%s|%s|%.4f|-|-|%s|%s|%.0f\n", nome, motor, figura, alvo, cumpre ? "yes" : "no", peakMemoryMiB());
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
    resultado(qPrintable(QStringLiteral("Analysis expiry report %1 to PDF").arg(pessoas)), engine, totalVenc, baseVenc, "<5 s", totalVenc < 5.0);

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
    resultado(qPrintable(QStringLiteral("Mapped employees report Ambos %1 to PDF").arg(pessoas)), engine, totalMap, baseMap, "<5 s", totalMap < 5.0);

    // One employee with many items.
    const int familia = int(testdata::familia(db.conn(), empresa.empresaId).cria());
    const int cargo = int(testdata::cargo(db.conn(), empresa.empresaId, familia).cria());
    const qint64 p = todos.front();
    db.conn().execute(QStringLiteral("UPDATE Colaborador SET TituloID = :T WHERE ColaboradorID = :P"),
                      {{QStringLiteral("T"), cargo}, {QStringLiteral("P"), p}});
    int itensPessoa = 0;
    {
        Transaction tx(db.conn());
        for (int f = 0; f < 5; ++f) {
            const qint64 fn = testdata::funcao(db.conn(), empresa.empresaId, familia).nome(QStringLiteral("Função %1").arg(f)).cria();
            const qint64 perf = testdata::perfilIdeal(db.conn(), empresa.empresaId, familia, fn)
                                    .classes({"Fundamental", "", "Fundamental", "", "", "Fundamental", "Fundamental", ""}).cria();
            testdata::opcaoPerfil(db.conn(), perf, 1).fatores(1, 2, 3, 4).cria();
            testdata::linha(db.conn(), QStringLiteral("ColaboradorArea")).com(QStringLiteral("ColaboradorID"), p)
                .com(QStringLiteral("EmpresaID"), empresa.empresaId).com(QStringLiteral("AreaAtividadeID"), fn).cria();
            for (int i = 0; i < 160; ++i) {
                const bool conhecimento = i < 100;
                const qint64 g = testdata::linha(db.conn(), QStringLiteral("GenericoCHA"))
                                     .com(QStringLiteral("EmpresaID"), empresa.empresaId)
                                     .com(QStringLiteral("Descricao"), QStringLiteral("Item %1.%2").arg(f).arg(i))
                                     .com(QStringLiteral("Tipo"), conhecimento ? QStringLiteral("C") : QStringLiteral("H")).cria();
                const qint64 l = testdata::linha(db.conn(), QStringLiteral("AreaAtividadeCHAGenerico"))
                                     .com(QStringLiteral("AreaAtividadeID"), fn).com(QStringLiteral("GenericoCHAID"), g).cria();
                const qint64 h = i % 2 ? 0 : testdata::linha(db.conn(), QStringLiteral("ColaboradorCHAGenerico"))
                                                 .com(QStringLiteral("ColaboradorID"), p).com(QStringLiteral("GenericoCHAID"), g).cria();
                itensPessoa += h ? 1 : 0;
                for (int e = 0; conhecimento && e < 3; ++e) {
                    const qint64 es = testdata::linha(db.conn(), QStringLiteral("EspecialistaCHA"))
                                          .com(QStringLiteral("EmpresaID"), empresa.empresaId).com(QStringLiteral("GenericoCHAID"), g)
                                          .com(QStringLiteral("Descricao"), QStringLiteral("Especialista %1").arg(e)).cria();
                    testdata::linha(db.conn(), QStringLiteral("AreaAtividadeCHAEspecialista"))
                        .com(QStringLiteral("AreaAtividadeCHAGenericoID"), l).com(QStringLiteral("EspecialistaCHAID"), es).cria();
                    if (h && e != 1)
                        testdata::linha(db.conn(), QStringLiteral("ColaboradorCHAEspecialista"))
                            .com(QStringLiteral("ColaboradorCHAGenericoID"), h).com(QStringLiteral("EspecialistaCHAID"), es).cria();
                }
            }
            for (int a = 0; a < 120; ++a) {
                const qint64 at = testdata::linha(db.conn(), QStringLiteral("Atividade")).com(QStringLiteral("AreaAtividadeID"), fn)
                                      .com(QStringLiteral("Atividade"), QStringLiteral("Responsabilidade %1.%2").arg(f).arg(a)).cria();
                if (a % 2 == 0)
                    testdata::linha(db.conn(), QStringLiteral("ColaboradorAtividade")).com(QStringLiteral("ColaboradorID"), p)
                        .com(QStringLiteral("AreaAtividadeID"), fn).com(QStringLiteral("AtividadeID"), at).cria();
            }
        }
        // Every other employee performs one of these functions (the pickers' lists).
        const qint64 fn0 = db.conn().scalar(QStringLiteral("SELECT MIN(AreaAtividadeID) FROM AreaAtividade WHERE FamiliaID = :F"),
                                            {{QStringLiteral("F"), familia}}).toLongLong();
        testdata::Lote l(db.conn());
        for (size_t i = 1; i < todos.size(); ++i)
            l.add(testdata::linha(db.conn(), QStringLiteral("ColaboradorArea")).com(QStringLiteral("ColaboradorID"), todos[i])
                      .com(QStringLiteral("EmpresaID"), empresa.empresaId).com(QStringLiteral("AreaAtividadeID"), fn0));
        l.fecha();
        tx.commit();
    }
    Stopwatch r1;
    profiles::FaltaResponsabilidades falta;
    const auto resp = profiles::dadosResponsabilidades(db.conn(), int(p), true, true, hoje, &falta);
    const double leituraResp = r1.seconds();
    report::writePdf(profiles::relatorioResponsabilidades(resp, QImage()), pdf);
    const double totalResp = r1.seconds();
    // Baseline: the specialist items read per knowledge item, the responsibilities per function.
    Stopwatch rb;
    for (size_t i = 0; i < resp.conhecimentos.size(); ++i) {
        SqlQuery q(&db.conn(), QStringLiteral("SELECT e.Descricao FROM ColaboradorCHAEspecialista ce JOIN EspecialistaCHA e "
                                              "ON e.EspecialistaCHAID = ce.EspecialistaCHAID WHERE ce.ColaboradorCHAGenericoID = :P"));
        q.bind(QStringLiteral("P"), qint64(i + 1));
        q.open();
    }
    const double baseResp = rb.seconds() + totalResp;
    std::printf("  responsibilities: %d knowledge, %d skills, %d functions; reads %.3f s, to PDF %.3f s\n",
                int(resp.conhecimentos.size()), int(resp.habilidades.size()), int(resp.funcoes.size()), leituraResp, totalResp);
    resultado("Employee responsibilities report many items to PDF", engine, totalResp, baseResp, "<5 s", totalResp < 5.0);

    Sessao sessao;
    sessao.conexao = &db.conn();
    sessao.EmpresaID = empresa.empresaId;
    TdmVorstum vorstum(sessao);
    Stopwatch r2;
    const auto chr = profiles::dadosCompatibilidadeCHR(db.conn(), vorstum, empresa.empresaId, int(p), true);
    const double leituraChr = r2.seconds();
    report::writePdf(profiles::relatorioCompatibilidadeCHR(chr), pdf);
    const double totalChr = r2.seconds();
    // Baseline: the older design's per-item look-ups of the employee's holdings.
    Stopwatch cb;
    int itens = 0;
    for (const auto& f : chr.funcoes)
        for (const auto& k : f.conhecimentos) {
            (void)k;
            SqlQuery q(&db.conn(), QStringLiteral("SELECT COUNT(*) FROM ColaboradorCHAGenerico WHERE ColaboradorID = :P"));
            q.bind(QStringLiteral("P"), p);
            q.open();
            ++itens;
        }
    const double baseChr = cb.seconds() + totalChr;
    std::printf("  competence compatibility: %d functions, %d knowledge items; reads %.3f s, to PDF %.3f s\n",
                int(chr.funcoes.size()), itens, leituraChr, totalChr);
    resultado("Competence compatibility report many items to PDF", engine, totalChr, baseChr, "<5 s", totalChr < 5.0);

    Stopwatch l1;
    const auto listaResp = profiles::listaResponsabilidades(db.conn(), empresa.empresaId);
    const double tResp = l1.seconds();
    Stopwatch l2;
    const auto listaChr = profiles::listaCompatibilidadeCHR(db.conn(), empresa.empresaId);
    const double tChr = l2.seconds();
    std::printf("  pickers: responsibilities %d people in %.3f s, compatibility %d people in %.3f s\n", int(listaResp.size()),
                tResp, int(listaChr.size()), tChr);
    resultado(qPrintable(QStringLiteral("Responsibilities picker first list %1").arg(pessoas)), engine, tResp, 0, "<0.5 s", tResp < 0.5);
    resultado(qPrintable(QStringLiteral("Compatibility picker first list %1").arg(pessoas)), engine, tChr, 0, "<0.5 s", tChr < 0.5);
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const int pessoas = argc > 1 ? std::atoi(argv[1]) : 10000;
    benchMotores([&](Engine e) { run(e, pessoas); });
    return 0;
}
