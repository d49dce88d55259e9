// A satisfaction survey of 40 single-choice questions (format of five
// options) whose campaign of 250 evaluators was fully answered: 10,000
// answers. Measured on SQLite and, when a server is given, PostgreSQL:
//   - the answers report (all 40 charts drawn in memory) read, laid out and
//     written to PDF; baseline: one grouped count of the answers per option
//     and a plain PDF of those counts, one line per option;
//   - scoring one question for the follow-up window from the campaign's
//     answers as the window holds them, and the window's whole step (the
//     choice of a question scored and charted); baseline: the grouped count
//     of that question's answers.
// With an argument, the report's PDF is kept in that folder.

#include "benchcompany.h"
#include "controle.h"
#include "benchdata.h"
#include "benchsessao.h"
#include "core/data/sqlquery.h"
#include "core/report/output.h"
#include "core/report/reportwriter.h"
#include "evaluation/campanhas/campanha.h"
#include "evaluation/pontuacao.h"
#include "evaluation/relatorios/relatorioRespostas.h"
#include "core/ui/scriptedmessages.h"
#include "evaluation/acompanhamento/ufrmAvaliacaoDetalhe.h"
#include "session/udm.h"
#include "testdata.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QTabWidget>
#include <QDir>
#include <QTemporaryDir>
#include <cstdio>

using namespace talvane;
using namespace talvane::bench;
using namespace talvane::data;

namespace {

// Keep this a multiple of four. criaPesquisa builds four groups of kQuestoes / 4 questions, so 40
// gives 4 x 10, while 42 would still give 40. The header's 10,000 answers are this times
// kAvaliadores.
constexpr int kQuestoes = 40;
// Also the size of the company that run creates, so there is an employee for each evaluator.
constexpr int kAvaliadores = 250;
// Set in main before any engine runs. Left empty, each run writes to its own temporary folder. The
// PDF names carry no engine name, so runs that share this folder write to the same paths.
QString pastaPdf;

// Keys of the created survey, handed from criaPesquisa to the measurements.
struct Pesquisa {
    int avaliacao = 0, campanha = 0;
    // In creation order, group after group: index g * 10 + q holds question q + 1 of group g + 1,
    // so index 20 is "Pergunta 3.1".
    std::vector<qint64> questoes;
};

// Works in two committed steps. The first stores the format, questions, campaign and evaluators;
// then the campaign is started and its logins generated; the second stores the answers. The
// answers can't move into the first step, because they need login keys that exist only after
// gerarLoginsCampanha.
Pesquisa criaPesquisa(SqlConnection& c, int empresaId) {
    const std::vector<qint64> pessoas = testdata::chaves(
        c, QStringLiteral("SELECT ColaboradorID FROM Colaborador WHERE EmpresaID = :E ORDER BY ColaboradorID"),
        {{QStringLiteral("E"), empresaId}});
    Pesquisa k;
    // Option keys in Ordem order: index 0 is "Péssimo", index 4 is "Ótimo". The questions and the
    // random answers below pick from it by index.
    std::vector<qint64> opcoes;
    {
        // The braces end this transaction before the campaign calls below open their own work on
        // the same connection.
        Transaction t(c);
        const qint64 formato = testdata::linha(c, QStringLiteral("FormatoResposta"))
                                   .com(QStringLiteral("EmpresaID"), empresaId)
                                   .com(QStringLiteral("Titulo"), QStringLiteral("Escala"))
                                   .cria();
        const char* titulos[] = {"Péssimo", "Ruim", "Regular", "Bom", "Ótimo"};
        for (int i = 0; i < 5; ++i)
            opcoes.push_back(testdata::linha(c, QStringLiteral("FormatoRespostaResposta"))
                                 .com(QStringLiteral("FormatoRespostaID"), formato)
                                 .com(QStringLiteral("Ordem"), i + 1)
                                 .com(QStringLiteral("Titulo"), QString::fromUtf8(titulos[i]))
                                 .cria());
        k.avaliacao = int(testdata::linha(c, QStringLiteral("Avaliacao"))
                              .com(QStringLiteral("EmpresaID"), empresaId)
                              .com(QStringLiteral("Titulo"), QStringLiteral("Clima organizacional"))
                              .com(QStringLiteral("Tipo"), QStringLiteral("S"))
                              .cria());
        // Ordem starts again at 1 inside each group, so a question's place in the survey comes
        // from the group's Ordem together with its own.
        for (int g = 0; g < 4; ++g) {
            const qint64 grupo = testdata::linha(c, QStringLiteral("AvaliacaoQuestaoTitulo"))
                                     .com(QStringLiteral("AvaliacaoID"), k.avaliacao)
                                     .com(QStringLiteral("Ordem"), g + 1)
                                     .com(QStringLiteral("Titulo"), QStringLiteral("Bloco %1").arg(g + 1))
                                     .cria();
            // Every question shares the one format and stores opcoes[3], "Bom", as its own option,
            // with CalcularAceitacao on. The acceptance text that run prints after scoring comes
            // from questions set up this way.
            for (int q = 0; q < kQuestoes / 4; ++q)
                k.questoes.push_back(testdata::linha(c, QStringLiteral("AvaliacaoQuestao"))
                                         .com(QStringLiteral("AvaliacaoQuestaoTituloID"), grupo)
                                         .com(QStringLiteral("Ordem"), q + 1)
                                         .com(QStringLiteral("Questao"), QStringLiteral("Pergunta %1.%2").arg(g + 1).arg(q + 1))
                                         .com(QStringLiteral("TipoResposta"), QStringLiteral("U"))
                                         .com(QStringLiteral("FormatoRespostaID"), formato)
                                         .com(QStringLiteral("FormatoRespostaRespostaID"), opcoes[3])
                                         .com(QStringLiteral("CalcularAceitacao"), true)
                                         .cria());
        }
        k.campanha = int(testdata::linha(c, QStringLiteral("AvaliacaoCampanha"))
                             .com(QStringLiteral("AvaliacaoID"), k.avaliacao)
                             .com(QStringLiteral("Titulo"), QStringLiteral("2026"))
                             .cria());
        testdata::Lote avaliadores(c);
        // Stops at whichever comes first, 250 evaluators or the end of the employees, so a smaller
        // company gives fewer answers instead of reading past the vector.
        for (int i = 0; i < kAvaliadores && i < int(pessoas.size()); ++i)
            avaliadores.add(testdata::linha(c, QStringLiteral("AvaliacaoAvaliadores"))
                                .com(QStringLiteral("AvaliacaoID"), k.avaliacao)
                                .com(QStringLiteral("AvaliacaoCampanhaID"), k.campanha)
                                .com(QStringLiteral("ColaboradorID"), pessoas[size_t(i)]));
        // The batch is closed while its transaction is still open, so that its rows belong to the
        // commit that follows.
        avaliadores.fecha();
        t.commit();
    }
    // Both calls must come before the login query below: it joins from the login table, and
    // without generated logins it would return nothing and no answer would be written.
    evaluation::iniciaCampanha(c, k.avaliacao, k.campanha);
    evaluation::gerarLoginsCampanha(c, k.campanha);

    // What the site writes: every login answers every question.
    const std::vector<qint64> logins = testdata::chaves(
        c, QStringLiteral("SELECT l.AvaliacaoAvaliadoresLoginID FROM AvaliacaoAvaliadoresLogin l JOIN AvaliacaoAvaliadores av "
                          "ON av.AvaliacaoAvaliadoresID = l.AvaliacaoAvaliadoresID WHERE av.AvaliacaoCampanhaID = :C ORDER BY 1"),
        {{QStringLiteral("C"), k.campanha}});
    // One transaction for all the answers and the login update, so they are stored together or not
    // at all.
    Transaction t(c);
    testdata::Lote respostas(c);
    // A fixed seed gives the same sequence of answers in each run and on each engine, which keeps
    // the figures comparable.
    quint32 semente = 7;
    for (qint64 login : logins)
        for (qint64 q : k.questoes) {
            // A linear congruential step; quint32 arithmetic wraps modulo 2^32 by definition, so
            // the overflow is intended. From seed 7 the product and sum are 7,724,619,060, which
            // wraps to 3,429,651,764.
            semente = semente * 1103515245u + 12345u;
            // The option comes from the upper 16 bits, since the low bits of such a generator
            // repeat in short cycles. For the first answer 3,429,651,764 >> 16 is 52,332, and
            // 52,332 % 5 is 2, so it is "Regular".
            respostas.add(testdata::linha(c, QStringLiteral("AvaliacaoQuestaoResposta"))
                              .com(QStringLiteral("AvaliacaoQuestaoID"), q)
                              .com(QStringLiteral("AvaliacaoAvaliadoresLoginID"), login)
                              .com(QStringLiteral("FormatoRespostaRespostaID"), opcoes[(semente >> 16) % 5]));
        }
    respostas.fecha();
    // There is no WHERE clause: every login in the database is marked as answered, with one shared
    // time. A second campaign added to this data would be marked too.
    c.execute(QStringLiteral("UPDATE AvaliacaoAvaliadoresLogin SET Bloqueado = TRUE, DataRespondido = :D"),
              {{QStringLiteral("D"), QDateTime::currentDateTime()}});
    t.commit();
    return k;
}

// The report and the scoring use the setup connection; the window part comes last because it
// closes that connection and works through a session of its own.
void run(Engine engine) {
    std::printf("%s\n", engine == Engine::SQLite ? "SQLite" : "PostgreSQL");
    BenchDatabase db(engine);
    SqlConnection& c = db.conn();
    const BenchCompany empresa = createBenchCompany(c, kAvaliadores, QDate::currentDate());
    const Pesquisa k = criaPesquisa(c, empresa.empresaId);
    // Counts the whole table as a check on the setup: 250 logins times 40 questions should print
    // 10000.
    std::printf("  (%lld answers)\n", c.scalar(QStringLiteral("SELECT COUNT(*) FROM AvaliacaoQuestaoResposta")).toLongLong());
    // Lives until run returns and then removes its folder, so the paths built from it stay valid
    // for all the PDFs below.
    QTemporaryDir temp;
    const QString pasta = pastaPdf.isEmpty() ? temp.path() : pastaPdf;

    // Baseline: the counts per question and option, one plain line each.
    Stopwatch base;
    {
        // o.Ordem is in the GROUP BY so that the result can be sorted by it, in scale order and
        // not by title. At most 40 x 5 = 200 rows come back, as an option nobody chose for a
        // question has no row.
        SqlQuery q(&c, QStringLiteral("SELECT r.AvaliacaoQuestaoID, o.Titulo, COUNT(*) FROM AvaliacaoQuestaoResposta r "
                                      "JOIN FormatoRespostaResposta o ON o.FormatoRespostaRespostaID = r.FormatoRespostaRespostaID "
                                      "GROUP BY r.AvaliacaoQuestaoID, o.Titulo, o.Ordem ORDER BY 1, o.Ordem"));
        q.open();
        report::ReportWriter w;
        w.generate([&q](report::ReportWriter& r) {
            r.setFont(QStringLiteral("Arial"), 10);
            // Rewinds first, so the callback prints the full result wherever the cursor stands
            // when the writer calls it.
            for (q.first(); !q.eof(); q.next()) {
                r.printLeft(q.value(0).toString() + QStringLiteral(" ") + q.value(1).toString() + QStringLiteral(": ") +
                                q.value(2).toString(),
                            1.5);
                r.newLine();
            }
        });
        report::writePdf(w.document(), QDir(pasta).filePath(QStringLiteral("contagens.pdf")));
    }
    // Read after the block closes, so releasing the query and the writer is part of the baseline,
    // as releasing the report is part of the figure below.
    const double tBase = base.seconds();

    Stopwatch relatorio;
    {
        // Loading is inside the timed block together with layout and PDF writing, so the figure
        // covers the whole path from database to file.
        const evaluation::DadosRelatorioRespostas d =
            evaluation::dadosRelatorioRespostas(c, k.avaliacao, k.campanha, 1, true, true);
        const report::Document doc = evaluation::relatorioRespostas(d, QImage());
        report::writePdf(doc, QDir(pasta).filePath(QStringLiteral("respostas.pdf")));
        std::printf("  (%d pages)\n", doc.pageCount());
    }
    const double tRelatorio = relatorio.seconds();
    // The limit is given twice, as the number 5.0 and as the printed text; change both together.
    benchFigura("Evaluation answers report 40 questions x 10000 answers to PDF", engine, tRelatorio, tBase, 5.0, "<5 s");

    // Scoring one question as the follow-up window does, from the answers it holds.
    const evaluation::RespostasCampanha dados = evaluation::carregaRespostasCampanha(c, k.avaliacao, k.campanha);
    // Index 20 of the created questions, "Pergunta 3.1". The window part below chooses position 20
    // in its combo box.
    const int questao = int(k.questoes[kQuestoes / 2]);
    Stopwatch baseUma;
    {
        SqlQuery q(&c, QStringLiteral("SELECT FormatoRespostaRespostaID, COUNT(*) FROM AvaliacaoQuestaoResposta "
                                      "WHERE AvaliacaoQuestaoID = :Q GROUP BY FormatoRespostaRespostaID"));
        q.bind(QStringLiteral("Q"), questao).open();
    }
    const double tBaseUma = baseUma.seconds();
    // Started after the answers were loaded into dados, so it times the scoring in memory alone,
    // while its baseline includes a trip to the database.
    Stopwatch uma;
    const evaluation::Pontuacao p = evaluation::pontuaQuestao(dados, questao);
    const double tUma = uma.seconds();
    std::printf("  (question scored: N %d, %s)\n", p.N, qPrintable(p.lblAceitacao.trimmed()));
    benchFigura("Evaluation follow-up scoring of one question (10000 answers held)", engine, tUma, tBaseUma, 0.05, "<50 ms");

    // The same in the window: the choice of a question scores it and draws its chart.
    c.forceClose();
    // Opened only after the setup connection is closed. The window below takes its session from
    // dm.
    BenchSessao principal(db.settings(), empresa.empresaId);
    // Declared before the window, so it is destroyed after it and is in place for the window's
    // whole life. No answers are queued here.
    ui::ScriptedMessages msgs;
    {
        TfrmAvaliacaoDetalhe w(dm->sessao, nullptr, k.avaliacao, k.campanha);
        w.show();
        // The chart tab is brought forward and pending events are handled before the stopwatch
        // starts, so the first showing of the window and tab stays out of the figure.
        test::controle<QTabWidget>(w, "pgcDetalhe")->setCurrentWidget(test::controle<QWidget>(w, "tsGraficos"));
        QApplication::processEvents();
        Stopwatch janela;
        // Qt emits the index change from inside this call, so directly connected handlers finish
        // before it returns and are timed. Painting left to the event loop is not. Choosing the
        // index that is already current would emit no change and time nothing.
        test::controle<QComboBox>(w, "cbPergunta")->setCurrentIndex(kQuestoes / 2);
        const double tJanela = janela.seconds();
        std::printf("  (%s)\n", qPrintable(test::controle<QLabel>(w, "lblAceitacao")->text().trimmed()));
        // Shares the baseline of the scoring figure, the grouped count of one question, so the two
        // ratios can be compared.
        benchFigura("Evaluation follow-up window: one question chosen, scored and charted", engine, tJanela, tBaseUma, 0.05,
                    "<50 ms");
    }
}

} // namespace

int main(int argc, char** argv) {
    // Must come before the QApplication is constructed, because Qt picks its platform plugin
    // there; offscreen lets the window part run without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc > 1) pastaPdf = QString::fromLocal8Bit(argv[1]);
    benchMotores([&](Engine e) { run(e); });
    return 0;
}
