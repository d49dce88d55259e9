// Teams on the 10,000-employee benchmark company with 200 functions and an
// analysis for everybody: the team builder's search for 10 needs over every
// analysed employee, the trait statistics of every team to a PDF file, and
// the register's detail page of a 500-member team (average and ideal-team
// check, each with its own read of the company's analyses as the window does).
// Baselines: the search and the detail page against one scoring call per
// person and function (the per-call scorer, scaled from a sample); the
// statistics against the same member rows printed as a plain list to PDF.
// SQLite and, when a server is given (TALVANE_BENCH_PG_SERVER), PostgreSQL.

#include "benchcompany.h"
#include "benchdata.h"
#include "core/access/sessao.h"
#include "core/data/clientdataset.h"
#include "core/data/sqlquery.h"
#include "core/report/output.h"
#include "core/report/reportwriter.h"
#include "profiles/compatibilidade/udmVorstum.h"
#include "teams/equipes/cadastroequipe.h"
#include "teams/equipes/compatibilidadeequipe.h"
#include "teams/equipes/constituicaoequipe.h"
#include "teams/equipes/estatisticaequipe.h"
#include "teams/equipes/relatoriosequipe.h"
#include "testdata.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>

using namespace talvane;
using namespace talvane::bench;
using namespace talvane::data;

namespace {

// Runs a query whose only parameter is :E, the company, and narrows the 64-bit keys to int. The
// order of the query is kept, and callers rely on it because they pick entries by position.
QList<int> ids(SqlConnection& c, const QString& sql, int empresa) {
    QList<int> r;
    for (qint64 k : testdata::chaves(c, sql, {{QStringLiteral("E"), empresa}})) r << int(k);
    return r;
}

void run(Engine engine, int pessoas, int funcoes) {
    std::printf("%s, %d people, %d functions\n", engine == Engine::SQLite ? "SQLite" : "PostgreSQL", pessoas, funcoes);
    BenchDatabase db(engine);
    SqlConnection& c = db.conn();
    const BenchCompany empresa = createBenchCompany(c, pessoas, QDate::currentDate());
    const int e = empresa.empresaId;
    // Has to come before the two queries on AreaAtividadePerfilIdeal, which read back the
    // profiles.
    addIdealProfiles(c, e, funcoes);
    const QList<int> todos = ids(c, QStringLiteral("SELECT ColaboradorID FROM Colaborador WHERE EmpresaID = :E ORDER BY ColaboradorID"), e);
    const QList<int> funcs = ids(c, QStringLiteral("SELECT DISTINCT AreaAtividadeID FROM AreaAtividadePerfilIdeal WHERE EmpresaID = :E "
                                                   "ORDER BY AreaAtividadeID"), e);
    // Sorted by function like `funcs`, so position i means the same function in both lists as long
    // as each function has one ideal profile. The needs of the search combine perfis[i] with
    // funcs[i] on that ground.
    const QList<int> perfis = ids(c, QStringLiteral("SELECT AreaAtividadePerfilIdealID FROM AreaAtividadePerfilIdeal WHERE EmpresaID = :E "
                                                    "ORDER BY AreaAtividadeID"), e);
    int equipeGrande = 0;
    {
        // One transaction holds the analyses, the big team, its members and its ideal team; they
        // are all committed together before anything is measured.
        Transaction tx(c);
        testdata::Lote l(c);
        int k = 0;
        for (int p : todos) {
            // Gives each person four factors from -30 to 30 that are the same in every run. For k
            // = 10 and m = 7, 70 % 61 = 9, which gives -21; with m = 11, 110 % 61 = 49 gives 19.
            // The lambda holds k by reference, so k must be raised only after all four calls for a
            // person. The pattern repeats after 61 people.
            auto f = [&k](int m) { return QString::number((k * m) % 61 - 30); };
            l.add(testdata::analise(c, e, p).fatores(f(7), f(11), f(13), f(17)).realizadaEm(QDateTime(QDate::currentDate(), QTime(9, 0))));
            ++k;
        }
        l.fecha();
        // A 500-member team whose members hold one or two mapped functions, linked to a five-row ideal team.
        equipeGrande = int(testdata::equipe(c, e).nome(QStringLiteral("Equipe Grande")).cria());
        testdata::Lote m(c);
        testdata::Lote a(c);
        // Every member gets one of the first five functions, so each of these is given to 100
        // members. Every third member also gets one from positions 5 to 9: member 12 receives
        // funcs[2] and funcs[7]. The two ranges do not overlap, so nobody is given the same
        // function twice here.
        for (int i = 0; i < 500; ++i) {
            m.add(testdata::membro(c, equipeGrande, todos[i]));
            a.add(testdata::linha(c, QStringLiteral("ColaboradorArea")).com(QStringLiteral("ColaboradorID"), todos[i])
                      .com(QStringLiteral("EmpresaID"), e).com(QStringLiteral("AreaAtividadeID"), funcs[i % 5]));
            if (i % 3 == 0)
                a.add(testdata::linha(c, QStringLiteral("ColaboradorArea")).com(QStringLiteral("ColaboradorID"), todos[i])
                          .com(QStringLiteral("EmpresaID"), e).com(QStringLiteral("AreaAtividadeID"), funcs[5 + i % 5]));
        }
        m.fecha();
        a.fecha();
        const int ideal = int(testdata::linha(c, QStringLiteral("EquipeIdeal")).com(QStringLiteral("EmpresaID"), e)
                                  .com(QStringLiteral("Titulo"), QStringLiteral("Ideal")).cria());
        // The five rows ask for 50 people each in the profiles at positions 0 to 4, the same
        // positions from which every member took the first function.
        for (int i = 0; i < 5; ++i)
            testdata::linha(c, QStringLiteral("EquipeIdealPerfil")).com(QStringLiteral("EquipeIdealID"), ideal)
                .com(QStringLiteral("AAPIID"), perfis[i]).com(QStringLiteral("Qtd"), 50).cria();
        teams::vinculaEquipeIdeal(c, equipeGrande, ideal);
        tx.commit();
    }
    Sessao sessao;
    sessao.conexao = &c;
    sessao.EmpresaID = e;
    TdmVorstum vorstum(sessao);
    // The per-call scorer for `amostra` pairs, scaled to `total`.
    auto porChamada = [&](const QList<QPair<int, int>>& pares, qsizetype total) {
        Stopwatch b;
        // Only the time of the call matters, so its result is dropped.
        for (const auto& [f, p] : pares) vorstum.IndicesCompatibilidadePerfil(f, p, e);
        // Scales linearly from the sample to the full number of calls: 300 pairs in 0.3 s with a
        // total of 100,000 give 100 s. The lower bound of 1 keeps an empty sample from dividing by
        // zero.
        return b.seconds() / double(std::max<qsizetype>(1, pares.size())) * double(total);
    };

    // 1. The search: every employee with an analysis, 10 needs of 5 people at 50 %, criterion 1 (no pool reduction).
    {
        QList<teams::Participante> ps;
        data::SqlQuery q(&c, QStringLiteral("SELECT ColaboradorID, Nome FROM Colaborador WHERE EmpresaID = :E ORDER BY Nome"));
        q.bind(QStringLiteral("E"), e).open();
        for (const auto& l : q.rows()) ps << teams::Participante{l[0].toInt(), l[1].toString()};
        QList<teams::Necessidade> base;
        for (int i = 0; i < 10; ++i) base << teams::Necessidade{perfis[i], QStringLiteral("F%1").arg(i), 5, funcs[i], (i + 1) * 10, 50, -1, 0};
        Stopwatch t;
        // Each search works on its own copy of `base`, so whatever the first one does to its needs
        // cannot reach the second.
        QList<teams::Necessidade> ns = base;
        // Building the scorer and reading who is already in a team happen after the stopwatch
        // starts, since a search needs both. The criterion 0 search below builds them again inside
        // its call, so the two times cover the same kind of work.
        const auto pontua = teams::pontuadorEmpresa(c, e);
        const QSet<int> emEquipe = teams::pessoasEmEquipe(c, e);
        const QList<teams::Candidato> r1 = teams::buscaCandidatos(ns, ps, pontua, emEquipe, 1);
        const double busca = t.seconds();
        Stopwatch t0;
        QList<teams::Necessidade> ns0 = base;
        const QList<teams::Candidato> r0 = teams::buscaCandidatos(ns0, ps, teams::pontuadorEmpresa(c, e), teams::pessoasEmEquipe(c, e), 0);
        const double busca0 = t0.seconds();
        QList<QPair<int, int>> amostra;
        // The step of 37 spreads the sample over the name-ordered list and wraps at its end: with
        // 10,000 participants, i = 271 gives 10,027 and so position 27. Each of the ten functions
        // is sampled 30 times.
        for (int i = 0; i < 300; ++i) amostra << qMakePair(funcs[i % 10], ps[(i * 37) % ps.size()].ColaboradorID);
        // The full search is taken as one call per participant and need, so 10,000 participants
        // make 100,000 calls.
        const double base1 = porChamada(amostra, qsizetype(ps.size()) * 10);
        std::printf("  search: %d participants, %d result rows (criterion 1), %d (criterion 0) in %.3f s\n", int(ps.size()),
                    int(r1.size()), int(r0.size()), busca0);
        benchFigura(qPrintable(QStringLiteral("Team builder search 10 needs x %1 participants").arg(ps.size())), engine, busca, base1, 1.0, "<1 s");
        // The window also writes the result rows into its grid's memory dataset.
        Stopwatch g;
        ClientDataSet ds;
        for (const char* f : {"ColaboradorID", "AreaAtividadePerfilIdealID", "AreaAtividadeID", "Situacao"}) ds.addField(QString::fromLatin1(f), FieldType::Integer);
        for (const char* f : {"Nome", "Area"}) ds.addField(QString::fromLatin1(f), FieldType::String, 200);
        for (const char* f : {"Opcao1", "Opcao2", "Opcao3"}) ds.addField(QString::fromLatin1(f), FieldType::Float);
        for (const char* f : {"Selecionado", "SelecionadoParaCor"}) ds.addField(QString::fromLatin1(f), FieldType::Boolean);
        ds.createDataSet();
        // Paired with enableControls() after the last row; the two must stay together.
        ds.disableControls();
        for (const teams::Candidato& k : r1) {
            ds.append();
            ds.fieldByName(QStringLiteral("ColaboradorID")).setValue(k.ColaboradorID);
            ds.fieldByName(QStringLiteral("Nome")).setValue(k.Nome);
            ds.fieldByName(QStringLiteral("AreaAtividadePerfilIdealID")).setValue(k.AreaAtividadePerfilIdealID);
            ds.fieldByName(QStringLiteral("Area")).setValue(k.Area);
            ds.fieldByName(QStringLiteral("Opcao1")).setValue(k.Opcao1);
            ds.fieldByName(QStringLiteral("Opcao2")).setValue(k.Opcao2);
            ds.fieldByName(QStringLiteral("Opcao3")).setValue(k.Opcao3);
            ds.fieldByName(QStringLiteral("AreaAtividadeID")).setValue(k.AreaAtividadeID);
            ds.fieldByName(QStringLiteral("Selecionado")).setValue(k.Selecionado);
            ds.fieldByName(QStringLiteral("Situacao")).setValue(k.Situacao);
            ds.fieldByName(QStringLiteral("SelecionadoParaCor")).setValue(k.SelecionadoParaCor);
            ds.post();
        }
        ds.mergeChangeLog();
        ds.enableControls();
        // Adds the writing time to the criterion 1 search, whose rows were written. The second
        // search and the sampled baseline ran between the two stopwatches and are not included.
        std::printf("  search with the %d result rows written for the grid: %.3f s\n", int(r1.size()), busca + g.seconds());
    }

    // 2. Statistics of every team to PDF.
    {
        // The list of teams is read before the stopwatch starts, so neither the figure nor the
        // baseline includes it.
        const QList<int> equipes = ids(c, QStringLiteral("SELECT EquipeID FROM Equipe WHERE EmpresaID = :E ORDER BY Nome"), e);
        // Removes itself and both PDF files when the block ends.
        QTemporaryDir dir;
        Stopwatch t;
        const QList<teams::AnaliseMembro> membros = teams::leMembrosEquipes(c, e, equipes);
        const teams::Estatistica est = teams::calculaEstatistica(membros);
        const report::Document doc = teams::relatorioEstatisticaEquipe(est, QStringLiteral("Todas as Equipes da Empresa."), QImage(),
                                                                      teams::desenhaGraficosEstatistica(est.pct));
        report::writePdf(doc, dir.filePath(QStringLiteral("estatistica.pdf")));
        const double figura = t.seconds();
        Stopwatch b;
        // The members are read again rather than reused, so the baseline carries the same reading
        // cost as the figure and the difference lies in the calculation, charts and layout.
        const QList<teams::AnaliseMembro> membros2 = teams::leMembrosEquipes(c, e, equipes);
        report::ReportWriter w;
        w.generate([&](report::ReportWriter& r) {
            for (const auto& m : membros2) {
                r.printLeft(m.Nome, 1.0);
                r.newLine();
            }
        });
        report::writePdf(w.document(), dir.filePath(QStringLiteral("lista.pdf")));
        const double base = b.seconds();
        std::printf("  statistics: %d teams, %d members, %d rows, %d pages\n", int(equipes.size()), est.LinhasLista,
                    int(est.linhas.size()), doc.pageCount());
        benchFigura("Team statistics of every team to PDF", engine, figura, base, 5.0, "<5 s");
    }

    // 3. The detail page of the 500-member team: the average, then the ideal-team check.
    {
        Stopwatch t;
        const QList<teams::MembroFuncoes> membros = teams::leMembrosFuncoes(c, e, equipeGrande);
        const double media = teams::mediaEquipe(membros, teams::pontuadorEmpresa(c, e));
        const auto vinculo = teams::vinculoEquipeIdeal(c, e, equipeGrande);
        // Sharing `membros` or a single scorer between the two halves would make the figure
        // smaller than the work it stands for.
        const QList<teams::MembroFuncoes> membros2 = teams::leMembrosFuncoes(c, e, equipeGrande);
        // `vinculo` is used without a check because the setup linked this team to its ideal team.
        const auto res = teams::verificaEquipeIdeal(teams::leRequisitos(c, e, vinculo->EquipeIdealID), membros2,
                                                   teams::leFuncoesEmpresa(c, e), teams::pontuadorEmpresa(c, e));
        const double figura = t.seconds();
        QList<QPair<int, int>> pares;
        qsizetype total = 0;
        for (const auto& m : membros)
            for (int f : m.funcoes) {
                // Counts every function held, while the sample stops at 300 pairs; the total is
                // what the sampled time is scaled up to.
                ++total;
                if (pares.size() < 300) pares << qMakePair(f, m.ColaboradorID);
            }
        // The average scores each held function once; the check scores each member for each of the five rows.
        const double base = porChamada(pares, total + qsizetype(membros.size()));
        std::printf("  detail page: %d members, average %.2f, %d requirement rows\n", int(membros.size()), media, int(res.size()));
        benchFigura("Team register detail page 500 members", engine, figura, base, 0.5, "<0.5 s");
    }
}

} // namespace

int main(int argc, char** argv) {
    // Must be set before QApplication is constructed, because Qt picks its platform plugin there.
    // A value already in the environment is kept, so the benchmark can still run on a real
    // display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // The optional arguments are people, then functions. std::atoi turns text that is not a number
    // into 0, which is below the 500 people and 10 functions that run() needs.
    const int pessoas = argc > 1 ? std::atoi(argv[1]) : 10000;
    const int funcoes = argc > 2 ? std::atoi(argv[2]) : 200;
    benchMotores([&](Engine e) { run(e, pessoas, funcoes); });
    return 0;
}
