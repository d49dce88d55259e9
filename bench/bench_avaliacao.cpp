// A started performance evaluation with a campaign of 200 evaluators and 50
// evaluated persons: all 10,000 web logins generated, and the evaluation
// window's "Avaliadores" tab showing the 200 evaluator cards with their
// counts; on SQLite and, when a server is given, PostgreSQL. The baselines
// are the plainest forms of the same work: the 10,000 rows written by a
// prepared statement with fixed texts, and the plain query of the evaluators
// with their names.

#include "benchcompany.h"
#include "controle.h"
#include "benchdata.h"
#include "benchsessao.h"
#include "core/access/direitos.h"
#include "core/data/clientdataset.h"
#include "core/data/sqlquery.h"
#include "core/ui/scriptedmessages.h"
#include "evaluation/campanhas/campanha.h"
#include "evaluation/avaliacoes/ufrmAvaliacaoDesempenho.h"
#include "session/udm.h"
#include "testdata.h"

#include <QApplication>
#include <QRadioButton>
#include <QTabWidget>
#include <cstdio>

using namespace talvane;
using namespace talvane::bench;
using namespace talvane::data;

namespace {

// Keys of the evaluation and its campaign, and the numbers of rows really added on each side,
// which run() prints.
struct Campanha {
    int avaliacao = 0, campanha = 0, avaliadores = 0, avaliados = 0;
};

// Builds the smallest evaluation that can be started: one question group with one question, one
// campaign, and its people. Each key returned by cria() feeds the rows below it, so the order of
// the inserts matters.
Campanha criaCampanha(SqlConnection& c, int empresaId) {
    // Sorted by key, so the split into evaluated persons and evaluators follows a fixed order.
    std::vector<qint64> pessoas = testdata::chaves(
        c, QStringLiteral("SELECT ColaboradorID FROM Colaborador WHERE EmpresaID = :E ORDER BY ColaboradorID"),
        {{QStringLiteral("E"), empresaId}});
    Campanha k;
    // One transaction holds all the inserts, so the setup does not pay for a commit per row.
    Transaction t(c);
    k.avaliacao = int(testdata::linha(c, QStringLiteral("Avaliacao"))
                          .com(QStringLiteral("EmpresaID"), empresaId)
                          .com(QStringLiteral("Titulo"), QStringLiteral("Desempenho anual"))
                          .com(QStringLiteral("Tipo"), QStringLiteral("D"))
                          .com(QStringLiteral("AutoAvaliar"), true)
                          .cria());
    const qint64 grupo = testdata::linha(c, QStringLiteral("AvaliacaoQuestaoTitulo"))
                             .com(QStringLiteral("AvaliacaoID"), k.avaliacao)
                             .com(QStringLiteral("Ordem"), 1)
                             .com(QStringLiteral("Titulo"), QStringLiteral("Entrega"))
                             .cria();
    testdata::linha(c, QStringLiteral("AvaliacaoQuestao"))
        .com(QStringLiteral("AvaliacaoQuestaoTituloID"), grupo)
        .com(QStringLiteral("Ordem"), 1)
        .com(QStringLiteral("Questao"), QStringLiteral("Cumpre prazos"))
        .com(QStringLiteral("TipoResposta"), QStringLiteral("S"))
        .cria();
    k.campanha = int(testdata::linha(c, QStringLiteral("AvaliacaoCampanha"))
                         .com(QStringLiteral("AvaliacaoID"), k.avaliacao)
                         .com(QStringLiteral("Titulo"), QStringLiteral("2026"))
                         .cria());
    // Two batches, because the loop feeds two tables.
    testdata::Lote avaliados(c), avaliadores(c);
    // People 0 to 49 are evaluated and 50 to 249 evaluate, so nobody is on both sides. With fewer
    // than 250 people the evaluators come up short, and the counters show it.
    for (size_t i = 0; i < pessoas.size() && i < 250; ++i) {
        auto linha = testdata::linha(c, i < 50 ? QStringLiteral("AvaliacaoAvaliados") : QStringLiteral("AvaliacaoAvaliadores"))
                         .com(QStringLiteral("AvaliacaoID"), k.avaliacao)
                         .com(QStringLiteral("AvaliacaoCampanhaID"), k.campanha)
                         .com(QStringLiteral("ColaboradorID"), pessoas[i]);
        (i < 50 ? avaliados : avaliadores).add(linha);
        ++(i < 50 ? k.avaliados : k.avaliadores);
    }
    avaliados.fecha();
    avaliadores.fecha();
    t.commit();
    // Started only after the commit, so the campaign is complete in the database by then.
    evaluation::iniciaCampanha(c, k.avaliacao, k.campanha);
    return k;
}

// Measures on one database in a fixed order: the plain login inserts, the real login generation,
// the plain evaluator query and the window's cards.
void run(Engine engine) {
    std::printf("%s\n", engine == Engine::SQLite ? "SQLite" : "PostgreSQL");
    BenchDatabase db(engine);
    // 300 people cover the 250 that criaCampanha takes.
    const BenchCompany empresa = createBenchCompany(db.conn(), 300, QDate::currentDate());
    const Campanha k = criaCampanha(db.conn(), empresa.empresaId);
    std::printf("  (%d evaluators, %d evaluated persons)\n", k.avaliadores, k.avaliados);
    SqlConnection& c = db.conn();

    // Baseline: the same number of login rows with fixed texts, one prepared statement.
    std::vector<std::pair<qint64, qint64>> pares;
    {
        // The join on the campaign pairs each evaluator with each evaluated person, 200 x 50 =
        // 10,000 pairs. They are read before the clock starts, so the baseline is charged for
        // writing alone.
        SqlQuery q(&c, QStringLiteral("SELECT av.AvaliacaoAvaliadoresID, ad.AvaliacaoAvaliadosID FROM AvaliacaoAvaliadores av "
                                      "JOIN AvaliacaoAvaliados ad ON ad.AvaliacaoCampanhaID = av.AvaliacaoCampanhaID "
                                      "WHERE av.AvaliacaoCampanhaID = :C"));
        q.bind(QStringLiteral("C"), k.campanha).open();
        for (q.first(); !q.eof(); q.next()) pares.emplace_back(q.value(0).toLongLong(), q.value(1).toLongLong());
    }
    Stopwatch base;
    {
        // The transaction sits inside the timed block, so the baseline includes its commit.
        Transaction t(c);
        testdata::Lote lote(c);
        int n = 0;
        // The counter gives each pair its own texts, L1 and S1, L2 and S2 and so on, with none of
        // the work of making up real logins.
        for (const auto& [r, d] : pares) {
            ++n;
            lote.add(testdata::linha(c, QStringLiteral("AvaliacaoAvaliadoresLogin"))
                         .com(QStringLiteral("AvaliacaoAvaliadoresID"), r)
                         .com(QStringLiteral("AvaliacaoAvaliadosID"), d)
                         .com(QStringLiteral("Login"), QStringLiteral("L%1").arg(n))
                         .com(QStringLiteral("Senha"), QStringLiteral("S%1").arg(n))
                         .com(QStringLiteral("Bloqueado"), false)
                         .com(QStringLiteral("Contador"), 0));
        }
        lote.fecha();
        t.commit();
    }
    const double tBase = base.seconds();
    // Empties the table between the two measurements; otherwise the generator would meet the
    // baseline's login for every pair and no longer do the same work.
    c.execute(QStringLiteral("DELETE FROM AvaliacaoAvaliadoresLogin"));

    Stopwatch geracao;
    // The number returned is printed, so a run that generated fewer than 10,000 logins is noticed
    // and its time not taken for a good one.
    const int criados = evaluation::gerarLoginsCampanha(c, k.campanha);
    const double tGeracao = geracao.seconds();
    std::printf("  (%d logins generated)\n", criados);
    // Figure and baseline are in seconds; 1.0 is the target and "<1 s" its printed form.
    benchFigura("Evaluation logins 200x50 generated", engine, tGeracao, tBase, 1.0, "<1 s");
    // The setup connection is closed before BenchSessao is given the same database settings.
    c.forceClose();

    // The evaluator cards.
    BenchSessao principal(db.settings(), empresa.empresaId);
    // The rights name the evaluation window and two of its actions. They are set before the window
    // is created, since it receives this session in its constructor.
    dm->sessao.direitos = access::DireitosAcesso(
        {{145, QStringLiteral("actAvaliacaoDesempenho"), QStringLiteral("frmAvaliacaoDesempenho"), {}, {}, QStringLiteral("T"), false, 4},
         {149, QStringLiteral("actVisualizarResp"), {}, QStringLiteral("frmAvaliacaoDesempenho"), QStringLiteral("Action"),
          QStringLiteral("T"), true, 1},
         {150, QStringLiteral("actEnviarEmailSelecionado"), {}, QStringLiteral("frmAvaliacaoDesempenho"), QStringLiteral("Action"),
          QStringLiteral("T"), true, 1}});
    ui::ScriptedMessages msgs;
    {
        // This clock covers preparing and opening the query, not a walk through its rows.
        Stopwatch baseCartoes;
        SqlQuery q(dm->sqlConnMSSQL, QStringLiteral("SELECT av.AvaliacaoAvaliadoresID, c.Nome, c.Email FROM AvaliacaoAvaliadores av "
                                                    "LEFT JOIN Colaborador c ON c.ColaboradorID = av.ColaboradorID "
                                                    "WHERE av.AvaliacaoCampanhaID = :C ORDER BY c.Nome"));
        q.bind(QStringLiteral("C"), k.campanha).open();
        const double tBaseCartoes = baseCartoes.seconds();

        // Created without a parent, so the delete at the end of the block is what frees it.
        auto* frm = new TfrmAvaliacaoDesempenho(dm->sessao, nullptr);
        frm->resize(1200, 800);
        frm->show();
        // The steps go from the outer choice to the inner one: started evaluations, this
        // evaluation, its details, the campaigns tab, this campaign. Each locate needs the dataset
        // that the choice before it has filled.
        test::controle<QRadioButton>(frm, "rbIniciado")->setChecked(true);
        test::controle<talvane::data::ClientDataSet>(frm, "cdsAvaliacao")
            ->locate(QStringLiteral("AvaliacaoID"), QVariant(k.avaliacao));
        test::controle<QTabWidget>(frm, "pgcPrincipal")->setCurrentWidget(test::controle<QWidget>(frm, "tsDetalhes"));
        test::controle<QTabWidget>(frm, "pgcDetalhes")->setCurrentWidget(test::controle<QWidget>(frm, "tsCampanhas"));
        test::controle<talvane::data::ClientDataSet>(frm, "cdsCampanha")
            ->locate(QStringLiteral("AvaliacaoCampanhaID"), QVariant(k.campanha));
        // Pending events are handled before the clock starts, so the painting caused by the steps
        // above is not charged to the cards.
        QApplication::processEvents();
        Stopwatch cartoes;
        // Only the change to the evaluators tab is timed, together with the events it leaves
        // behind, such as layout and painting.
        test::controle<QTabWidget>(frm, "pgcCampanhas")->setCurrentWidget(test::controle<QWidget>(frm, "tsAvaliadores"));
        QApplication::processEvents();
        const double tCartoes = cartoes.seconds();
        // Both counts should be 200; a difference means that the two times are not for the same
        // set of evaluators.
        std::printf("  (%zu evaluator cards, %d rows by the plain query)\n",
                    test::empilhados(test::controle<QScrollArea>(frm, "sbAvaliadores")).size(), q.recordCount());
        benchFigura("Evaluation window 200 evaluator cards shown", engine, tCartoes, tBaseCartoes, 1.0, "<1 s");
        delete frm;
    }
}

} // namespace

int main(int argc, char** argv) {
    return benchJanelas(argc, argv, [&](Engine e) { run(e); });
}
