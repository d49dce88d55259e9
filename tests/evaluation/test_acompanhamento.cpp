// Answer scoring as a table, and the campaign follow-up window through its
// tabs, choices and rows on a campaign answered on the simulated site.

#include "campanha_respondida.h"
#include "controle.h"
#include "imagens.h"
#include "evaluation/pontuacao.h"
#include "evaluation/campanhas/ufraColaboradorAvaliacao.h"
#include "evaluation/acompanhamento/ufrmAvaliacaoDetalhe.h"
#include "teclado.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QRadioButton>
#include <QScrollArea>
#include <QTabWidget>
#include <QTest>
#include <QAbstractBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QSet>

using namespace talvane;
using namespace talvane::test;
namespace ev = talvane::evaluation;

namespace {

// The latest answers, top to bottom, and the cards of a participant tab (its scroll area).
std::vector<TfraRespostas*> respostas(QWidget* w) {
    // The list is read from the window at each call, so the pointers last no longer than that
    // window. Fetch them again after reopening it.
    return test::empilhados<TfraRespostas>(test::controle<QScrollArea>(w, "sbRespostas"));
}
std::vector<TfraColaboradorAvaliacao*> cartoes(QWidget* w, const char* area) {
    return test::empilhados<TfraColaboradorAvaliacao>(test::controle<QScrollArea>(w, area));
}

// ---- scoring ---------------------------------------------------------------------------------

struct CasoPontuacao {
    const char* nome;
    const char* tipo;
    std::vector<int> escolhas;     // chosen option keys (99: an option not in the format)
    int minimo;                    // minimum option key, 0 none
    // May add up to less than the number of choices, because an option outside the format has no
    // place among the four.
    std::vector<int> contagens;    // per option 1..4
    int N, M, S;
    // The three labels are compared to the letter, including the spaces that pad them.
    const char* notaMinima;
    const char* total;
    const char* aceitacao;
};

TEST(Pontuacao, ScoresAQuestionAsTheLabelsShowIt) {
    // Options 11..14 of orders 1..4 of format 7.
    QHash<int, std::vector<ev::OpcaoFormato>> opcoes;
    // An option is its key, its format, its order and its title. The keys 11 to 14 differ from the
    // orders 1 to 4, so code that mistook one for the other would fail.
    opcoes[7] = {{11, 7, 1, u("Ruim")}, {12, 7, 2, u("Regular")}, {13, 7, 3, u("Bom")}, {14, 7, 4, u("Ótimo")}};
    // In the first row four of the six choices (13, 13, 13, 14) have order 3 or more, and 4 / 6
    // gives 66,67 %. In the second the unknown option 99 joins the divisor but not the count above
    // the minimum: 2 / 3, again 66,67 %. With no minimum all answers pass, hence 2 / 2 and 100,00
    // %.
    const CasoPontuacao casos[] = {
        {"the worked example", "U", {11, 12, 13, 13, 13, 14}, 13, {1, 1, 3, 1}, 6, 3, 4,
         "         Nota Mínima: Bom         ", "Total de Respostas Mínima ou Acima: 4", "            Total de Aceitação: 66,67 %    "},
        {"an option outside the list counts in N only", "U", {13, 14, 99}, 13, {0, 0, 1, 1}, 3, 3, 2,
         "         Nota Mínima: Bom         ", "Total de Respostas Mínima ou Acima: 2", "            Total de Aceitação: 66,67 %    "},
        {"no minimum: every answer is at or above order 0", "U", {11, 12}, 0, {1, 1, 0, 0}, 2, 0, 2,
         "         Nota Mínima: -            ", "Total de Respostas Mínima ou Acima: 2", "            Total de Aceitação: 100,00 %    "},
        {"a multiple-choice question draws but keeps the dashes", "M", {11, 14, 14}, 13, {1, 0, 0, 2}, 3, 3, 2,
         "         Nota Mínima: -            ", "Total de Respostas Mínima ou Acima: -", "            Total de Aceitação: -"},
        {"a minimum outside the format is no minimum", "U", {11, 13}, 99, {1, 0, 1, 0}, 2, 0, 2,
         "         Nota Mínima: -            ", "Total de Respostas Mínima ou Acima: 2", "            Total de Aceitação: 100,00 %    "},
    };
    for (const CasoPontuacao& k : casos) {
        SCOPED_TRACE(k.nome);
        std::vector<ev::RespostaEscolha> linhas;
        // Only the choice and the minimum vary; the other members are the same in all rows, and
        // the last one, 7, selects the format in opcoes.
        for (int e : k.escolhas) linhas.push_back({1, 1, e, k.minimo, 7});
        std::vector<const ev::RespostaEscolha*> sel;
        // The pointers are taken in a second loop, after linhas has its final size. Taken while it
        // still grew, they could dangle when the vector moved its elements.
        for (const auto& l : linhas) sel.push_back(&l);
        const ev::Pontuacao p = ev::pontuaQuestao(u(k.tipo), sel, opcoes);
        ASSERT_FALSE(p.semRespostas);
        // Must stop the test on failure, since index 3 is read below.
        ASSERT_EQ(p.pontos.size(), 4u);
        std::vector<int> contagens;
        for (const auto& pt : p.pontos) contagens.push_back(pt.contagem);
        EXPECT_EQ(contagens, k.contagens);
        EXPECT_EQ(p.pontos[3].Titulo, u("Ótimo"));
        EXPECT_EQ(p.N, k.N);
        EXPECT_EQ(p.M, k.M);
        EXPECT_EQ(p.S, k.S);
        EXPECT_EQ(p.lblNotaMinima, u(k.notaMinima));
        EXPECT_EQ(p.lblTotalResp, u(k.total));
        EXPECT_EQ(p.lblAceitacao, u(k.aceitacao));
    }
    // A question without answers is a state of its own: no points at all rather than four zeros,
    // and the dash label in place of a percentage.
    const ev::Pontuacao vazia = ev::pontuaQuestao(u("U"), {}, opcoes);
    EXPECT_TRUE(vazia.semRespostas);
    EXPECT_TRUE(vazia.pontos.empty());
    EXPECT_EQ(vazia.lblAceitacao, ev::aceitacaoVazia());
}

// ---- follow-up window ------------------------------------------------------------------------

class Acompanhamento : public CampanhaRespondida {
protected:
    // The base comes first because the rights and the campaign need its session, company and
    // connection. The campaign comes last, and if one of its ASSERTs fails, Google Test skips the
    // test body, so no test runs on half-built data.
    void SetUp() override {
        CampanhaRespondida::SetUp();
        direitos(4);
        // Records the addresses in place of opening a browser, and answers true as if that had
        // worked. The lambda holds this fixture, so the previous opener must be put back before
        // the fixture goes away.
        anterior = ev::setAbreNavegador([this](const QUrl& url) {
            abertas << url;
            return true;
        });
        montaCampanha();
    }
    void TearDown() override {
        // The window goes first, while the session and connection it was built on still exist; the
        // base tears those down last.
        delete janela.data();
        ev::setAbreNavegador(anterior);
        CampanhaRespondida::TearDown();
    }
    TfrmAvaliacaoDetalhe* abre(int campanha, int avaliacao = 0) {
        // An avaliacao of 0 stands for the survey built in SetUp. The pointer is overwritten, so a
        // test that opens a second window deletes the first one before calling this again;
        // TearDown deletes just the latest.
        janela = new TfrmAvaliacaoDetalhe(dm->sessao, nullptr, avaliacao > 0 ? avaliacao : avaliacaoID, campanha);
        janela->show();
        return janela;
    }
    // What the window could have written: every row of the campaign tables.
    QString retrato() {
        // The counts show rows added or removed in six tables. Values are compared for the logins
        // alone, so a changed value in another table would not show here.
        QString r;
        for (const char* t : {"AvaliacaoAvaliadoresLogin", "AvaliacaoAvaliadores", "AvaliacaoAvaliados", "AvaliacaoQuestaoResposta",
                              "AvaliacaoCampanha", "Avaliacao"})
            r += QString::number(conta(u("SELECT COUNT(*) FROM ") + u(t))) + u(";");
        // The fixed order keeps two snapshots comparable as text. The loop below reads seven
        // columns by number, so a column added here needs that limit raised.
        data::SqlQuery q(&c(), u("SELECT AvaliacaoAvaliadoresLoginID, Login, Senha, Bloqueado, Contador, Enviado, IDUnico "
                                 "FROM AvaliacaoAvaliadoresLogin ORDER BY 1"));
        q.open();
        for (q.first(); !q.eof(); q.next())
            for (int i = 0; i < 7; ++i) r += q.value(i).toString() + u("|");
        return r;
    }
    QStringList itens(QComboBox* cb) {
        QStringList l;
        for (int i = 0; i < cb->count(); ++i) l << cb->itemText(i);
        return l;
    }
    void escolhe(QComboBox* cb, const QString& texto) { test::escolheNaLista(cb, texto); }

    // Turns null when the window is destroyed, so the delete in TearDown does nothing if a test
    // has already removed its window.
    QPointer<TfrmAvaliacaoDetalhe> janela;
    // Keeps growing through a test, also across windows, so checks on its size count the addresses
    // opened since SetUp.
    QList<QUrl> abertas;
    ev::AbreNavegador anterior;
};

TEST_P(Acompanhamento, FiguresLatestAnswersAndTabsWriteNothing) {
    // One invitation was sent twice: the total counts every e-mail.
    c().execute(u("UPDATE AvaliacaoAvaliadoresLogin SET Contador = 2 WHERE AvaliacaoAvaliadoresLoginID = :L"),
                {{u("L"), logins.value(u("Ana"))}});
    // Taken after the update above, so that the test's own change is not mistaken for one made by
    // the window.
    const QString antes = retrato();
    TfrmAvaliacaoDetalhe* w = abre(campanhaID);
    EXPECT_EQ(w->windowTitle(), u("Detalhes de Avaliação"));
    EXPECT_TRUE(w->windowState() & Qt::WindowMaximized);

    ASSERT_EQ(w->graficoRespostas.categories, (QStringList{u("Sem Responder"), u("Já Respondidas")}));
    // Seven evaluators less the six who answered leaves one.
    EXPECT_EQ(w->graficoRespostas.series.at(0).values, (QList<double>{1, 6}));   // Gil has not answered
    EXPECT_EQ(test::controle<QLabel>(w, "lblTipo")->text(), u("     Tipo de Avaliação: Satisfação"));
    // A satisfaction survey has no evaluated persons, so their tab is hidden. Visibility is asked
    // by index, and the index is looked up from the page so that reordering the tabs does not
    // break the check.
    EXPECT_FALSE(
        test::controle<QTabWidget>(w, "pgcDetalhe")
            ->isTabVisible(test::controle<QTabWidget>(w, "pgcDetalhe")->indexOf(test::controle<QWidget>(w, "tsAvaliados"))));
    EXPECT_TRUE(
        test::controle<QTabWidget>(w, "pgcDetalhe")
            ->isTabVisible(test::controle<QTabWidget>(w, "pgcDetalhe")->indexOf(test::controle<QWidget>(w, "tsGraficos"))));
    EXPECT_FALSE(test::controle<QLabel>(w, "lblAtencao")->isVisible());
    EXPECT_EQ(test::controle<QLabel>(w, "lblTotalAvaliados")->text(), u("     Total de Avaliados: 0"));
    // The five are Ana, Bia, Caio, Davi and Gil; the external ones are Eva and Fábio. Hugo belongs
    // to the other campaign and must not be counted.
    EXPECT_EQ(test::controle<QLabel>(w, "lblInterno")->text(), u("           Interno: 5"));
    EXPECT_EQ(test::controle<QLabel>(w, "lblExterno")->text(), u("           Externo: 2"));
    EXPECT_EQ(test::controle<QLabel>(w, "lblTotalGrupos")->text(), u("     Total de Grupo de Perguntas: 2"));
    EXPECT_EQ(test::controle<QLabel>(w, "lblTextoSimples")->text(), u("           Texto Simples: 1"));
    EXPECT_EQ(test::controle<QLabel>(w, "lblTextoLongo")->text(), u("           Texto Longo: 1"));
    // These are qU and qU2. Having a minimum or not makes no difference to the count.
    EXPECT_EQ(test::controle<QLabel>(w, "lblUnicaEscolha")->text(), u("           Única Escolha: 2"));
    EXPECT_EQ(test::controle<QLabel>(w, "lblMultiplaEscolha")->text(), u("           Múltipla Escolha: 1"));
    EXPECT_EQ(test::controle<QLabel>(w, "imgEmail")->toolTip(), u("Já foi enviado login e senha para todos avaliadores"));
    // Six logins mailed once and Ana's counted twice: 6 + 2 = 8.
    EXPECT_EQ(test::controle<QLabel>(w, "lblTotalEmails")->text(), u("     Total de E-mails enviados: 8"));

    // Latest answers first.
    ASSERT_EQ(respostas(w).size(), 6u);
    EXPECT_EQ(test::controle<QLabel>(respostas(w)[0], "lblTitulo")->text(), u("Fábio Externo"));
    // The fixture answers in the order of the map's names, one minute apart from 10:00. Fábio is
    // the sixth and gets 10:05, so he heads the list, and Ana, at 10:00, closes it.
    EXPECT_EQ(test::controle<QLabel>(respostas(w)[0], "lblData")->text(), u("Respondido em 02/03/2026 às 10:05"));
    EXPECT_EQ(test::controle<QLabel>(respostas(w)[5], "lblTitulo")->text(), u("Ana"));
    // The full name is needed because the fixture has a retrato() of its own, which would be found
    // first.
    talvane::test::retrato(w, QStringLiteral("acompanhamento-estatisticas"), QSize(1400, 850));

    // The evaluator tab: one card per login, without selection box or send command.
    clicaAba(test::controle<QTabWidget>(w, "pgcDetalhe"), test::controle<QWidget>(w, "tsAvaliadores"));
    // Seven and not six: Gil has a login but no answer, and the cards follow the logins.
    ASSERT_EQ(cartoes(w, "sbAvaliadores").size(), 7u);
    for (const auto& cartao : cartoes(w, "sbAvaliadores")) {
        EXPECT_FALSE(test::controle<QCheckBox>(cartao, "ckSeleciona")->isVisible());
        EXPECT_FALSE(test::controle<QAction>(cartao, "actGerarSenha")->isVisible());
    }
    // Filled once: visiting the tab again keeps the same cards.
    clicaAba(test::controle<QTabWidget>(w, "pgcDetalhe"), test::controle<QWidget>(w, "tsEstatisticas"));
    clicaAba(test::controle<QTabWidget>(w, "pgcDetalhe"), test::controle<QWidget>(w, "tsAvaliadores"));
    EXPECT_EQ(cartoes(w, "sbAvaliadores").size(), 7u);
    clicaAba(test::controle<QTabWidget>(w, "pgcDetalhe"), test::controle<QWidget>(w, "tsGraficos"));
    // Compared at the end, after the window was opened and its tabs visited, so a write made on
    // filling any of them shows up.
    EXPECT_EQ(retrato(), antes);
}

TEST_P(Acompanhamento, ChartTabScoresTheChosenQuestionAndEvaluator) {
    TfrmAvaliacaoDetalhe* w = abre(campanhaID);
    // The two text questions are left out, since they have no options to draw.
    EXPECT_EQ(itens(test::controle<QComboBox>(w, "cbPergunta")),
              (QStringList{u("Como avalia o ambiente?"), u("Quais espaços usa?"), u("Como avalia o café?")}));
    EXPECT_EQ(test::controle<QComboBox>(w, "cbPergunta")->maxVisibleItems(), 3);
    EXPECT_TRUE(test::controle<QRadioButton>(w, "rbPizza")->isChecked());
    clicaAba(test::controle<QTabWidget>(w, "pgcDetalhe"), test::controle<QWidget>(w, "tsGraficos"));
    // Every evaluator who answered the question, by name, after "Todos Avaliadores".
    EXPECT_EQ(itens(test::controle<QComboBox>(w, "cbAvaliador")),
              (QStringList{u("Todos Avaliadores"), u("Ana"), u("Bia"), u("Caio"), u("Davi"), u("Eva Externa"),
                           u("Fábio Externo")}));
    EXPECT_EQ(w->graficoPergunta.kind, chart::ChartKind::Pie);
    EXPECT_EQ(w->graficoPergunta.categories, (QStringList{u("Ruim"), u("Regular"), u("Bom"), u("Ótimo")}));
    // Ana chose "Ruim", Bia "Regular", Caio, Davi and Eva "Bom", and Fábio "Ótimo". With "Bom" as
    // the minimum, four of the six reach it, which gives the 66,67 % below.
    EXPECT_EQ(w->graficoPergunta.series.at(0).values, (QList<double>{1, 1, 3, 1}));
    EXPECT_EQ(test::controle<QLabel>(w, "lblNotaMinima")->text(), u("         Nota Mínima: Bom         "));
    EXPECT_EQ(test::controle<QLabel>(w, "lblTotalResp")->text(), u("Total de Respostas Mínima ou Acima: 4"));
    EXPECT_EQ(test::controle<QLabel>(w, "lblAceitacao")->text(), u("            Total de Aceitação: 66,67 %    "));
    talvane::test::retrato(w, QStringLiteral("acompanhamento-graficos"), QSize(1400, 850));

    // One evaluator: N counts only that evaluator's rows.
    escolhe(test::controle<QComboBox>(w, "cbAvaliador"), u("Eva Externa"));
    EXPECT_EQ(w->pontuacao.N, 1);
    // Eva's single answer is "Bom", the minimum itself. An answer equal to the minimum is
    // accepted, so the result is 1 / 1.
    EXPECT_EQ(test::controle<QLabel>(w, "lblAceitacao")->text(), u("            Total de Aceitação: 100,00 %    "));
    QTest::mouseClick(test::controle<QRadioButton>(w, "rbColuna"), Qt::LeftButton);
    EXPECT_EQ(w->graficoPergunta.kind, chart::ChartKind::Bar);
    // "Coluna": every option's column in a colour of its own, as the slices of the pie.
    {
        // Back to all evaluators, so that the four columns have a value above zero and an empty
        // one cannot hide a misplaced bar.
        escolhe(test::controle<QComboBox>(w, "cbAvaliador"), u("Todos Avaliadores"));
        // A reference into the chart the window holds now, taken after the choice above. Another
        // choice refills that chart, so it is used within this block alone.
        const chart::Series& serie = w->graficoPergunta.series.at(0);
        EXPECT_EQ(serie.pointColors.size(), serie.values.size());
        QList<QBarSet*> colunas;
        for (QAbstractSeries* a : test::controle<QChartView>(w, "chtGrafico")->chart()->series())
            if (auto* barras = qobject_cast<QAbstractBarSeries*>(a)) colunas += barras->barSets();
        // Each option has a bar set of its own, which is what lets it have its own colour and
        // label.
        ASSERT_EQ(colunas.size(), 4);
        QSet<QRgb> cores;
        for (int i = 0; i < colunas.size(); ++i) {
            EXPECT_EQ(colunas[i]->label(), w->graficoPergunta.categories.value(i));
            EXPECT_EQ(colunas[i]->at(i), serie.values.value(i));   // its own column; the others empty
            // A sum equal to the set's own value means the other positions add nothing. For "Bom",
            // at index 2, both the value and the sum are 3.
            EXPECT_EQ(colunas[i]->sum(), serie.values.value(i));
            EXPECT_EQ(colunas[i]->color(), serie.pointColors.value(i));
            cores.insert(colunas[i]->color().rgb());
        }
        // Asks for more than one colour, not for four, so a palette that repeats itself would
        // still pass.
        EXPECT_GT(cores.size(), 1);
        talvane::test::retrato(w, QStringLiteral("acompanhamento-colunas"), QSize(1400, 850));
    }

    // Another question refills the evaluators: Caio answered qU only and is not offered.
    escolhe(test::controle<QComboBox>(w, "cbPergunta"), u("Quais espaços usa?"));
    EXPECT_EQ(itens(test::controle<QComboBox>(w, "cbAvaliador")), (QStringList{u("Todos Avaliadores"), u("Ana"), u("Bia")}));
    // The earlier choice of evaluator does not carry over to the new question; the list goes back
    // to all evaluators.
    EXPECT_EQ(test::controle<QComboBox>(w, "cbAvaliador")->currentIndex(), 0);
    // Ana ticked "Ruim" and "Regular" and Bia ticked "Ótimo": three marks from two people, because
    // a multiple choice counts options and not evaluators.
    EXPECT_EQ(w->graficoPergunta.series.at(0).values, (QList<double>{1, 1, 0, 1}));
    EXPECT_EQ(test::controle<QLabel>(w, "lblNotaMinima")->text(), ev::notaMinimaVazia());
    EXPECT_EQ(test::controle<QLabel>(w, "lblTotalResp")->text(), ev::totalRespostasVazio());
    EXPECT_EQ(test::controle<QLabel>(w, "lblAceitacao")->text(), ev::aceitacaoVazia());

    escolhe(test::controle<QComboBox>(w, "cbPergunta"), u("Como avalia o café?"));
    // This question has no minimum, so the label shows the dash while the acceptance is still
    // worked out: both answers, Ana's and Bia's, pass, and 2 / 2 is 100,00 %.
    EXPECT_EQ(test::controle<QLabel>(w, "lblNotaMinima")->text(), ev::notaMinimaVazia());
    EXPECT_EQ(test::controle<QLabel>(w, "lblAceitacao")->text(), u("            Total de Aceitação: 100,00 %    "));
}

TEST_P(Acompanhamento, CampaignWithoutAnswersHidesTheCharts) {
    TfrmAvaliacaoDetalhe* w = abre(vaziaID);
    // With no answer there is nothing to draw, so the tab goes away and the warning below takes
    // over the explanation.
    EXPECT_FALSE(
        test::controle<QTabWidget>(w, "pgcDetalhe")
            ->isTabVisible(test::controle<QTabWidget>(w, "pgcDetalhe")->indexOf(test::controle<QWidget>(w, "tsGraficos"))));
    EXPECT_TRUE(test::controle<QLabel>(w, "lblAtencao")->isVisible());
    EXPECT_EQ(test::controle<QLabel>(w, "lblAtencao")->text(),
              u("ATENÇÃO: Algumas funcionalidades da tela só serão habilitadas quando houver alguma resposta à avaliação."));
    // Hugo is the campaign's single evaluator and has not answered.
    EXPECT_EQ(w->graficoRespostas.series.at(0).values, (QList<double>{1, 0}));
    EXPECT_TRUE(respostas(w).empty());
    // Hugo's invitation went out too.
    EXPECT_EQ(test::controle<QLabel>(w, "imgEmail")->toolTip(), u("Já foi enviado login e senha para todos avaliadores"));
    // Puts the logins of this campaign back to the state before the mailing. The other campaign's
    // logins stay sent, so the second tooltip must come from this campaign alone.
    c().execute(u("UPDATE AvaliacaoAvaliadoresLogin SET Enviado = FALSE WHERE AvaliacaoAvaliadoresID IN "
                  "(SELECT AvaliacaoAvaliadoresID FROM AvaliacaoAvaliadores WHERE AvaliacaoCampanhaID = :C)"),
                {{u("C"), vaziaID}});
    // The first window was filled before the update, so the new state is checked in a window
    // opened afterwards.
    delete janela.data();
    w = abre(vaziaID);
    EXPECT_EQ(test::controle<QLabel>(w, "imgEmail")->toolTip(),
              u("Ainda não foi enviado e-mail com login e senha a todos avaliadores"));
}

TEST_P(Acompanhamento, AnswerRowOpensTheAnsweredQuestionnaireOnlyWithTheRight) {
    TfrmAvaliacaoDetalhe* w = abre(campanhaID);
    TfraRespostas* linha = respostas(w)[0];
    QTest::mouseClick(test::controle<QLabel>(linha, "lblTitulo"), Qt::LeftButton);
    // Has to stop the test when nothing was opened, since first() is read below and needs an
    // element.
    ASSERT_EQ(abertas.size(), 1);
    const QString id = c().scalar(u("SELECT IDUnico FROM AvaliacaoAvaliadoresLogin WHERE AvaliacaoAvaliadoresLoginID = :L"),
                                  {{u("L"), logins.value(u("Fábio Externo"))}})
                           .toString();
    // Without this the next check could prove nothing, because any address contains an empty text.
    EXPECT_FALSE(id.isEmpty());
    EXPECT_TRUE(abertas.first().toString().contains(id));
    delete janela.data();

    // Level 0 for item 149 takes away the viewing of answers, while the window itself still opens
    // at level 4.
    direitos(4, 0);
    w = abre(campanhaID);
    QTest::mouseClick(test::controle<QLabel>(respostas(w)[0], "lblData"), Qt::LeftButton);
    // Still the one address recorded before the reopening: the click without the right added none.
    // It lands on the date label this time, where the first one hit the title.
    EXPECT_EQ(abertas.size(), 1);
}

TEST_P(Acompanhamento, PerformanceEvaluationCardsOnePerLoginWithoutCreatingLogins) {
    // Self-evaluation is off, so Ivo and Júlia get no login for themselves and the count of logins
    // below depends on Lia alone.
    const int aval = avaliacao(u("Desempenho 2026"), empresa, u("D"), false);
    const int g = grupo(aval, 1, u("Entrega"));
    // The format and its minimum are borrowed from the survey made in SetUp.
    questao(g, 1, u("Cumpre prazos?"), u("U"), formatoID, bom);
    const int camp = campanha(aval, u("Anual"));
    avaliado(aval, camp, pessoa(u("Ivo")));
    avaliado(aval, camp, pessoa(u("Júlia")));
    avaliador(aval, camp, pessoa(u("Lia")));
    ev::iniciaCampanha(c(), aval, camp);
    ev::gerarLoginsCampanha(c(), camp);
    // An evaluator added after the logins were made has none yet, and the
    // follow-up does not make them.
    avaliador(aval, camp, pessoa(u("Mia")));
    // Counted after Mia was added and before the window opens, so a login made for her on opening
    // or on filling a tab would raise it. The name hides the fixture's map of logins within this
    // test.
    const qint64 logins = conta(u("SELECT COUNT(*) FROM AvaliacaoAvaliadoresLogin"));

    // The evaluation has to be passed here, since the default would pair this campaign with the
    // survey.
    TfrmAvaliacaoDetalhe* w = abre(camp, aval);
    EXPECT_EQ(test::controle<QLabel>(w, "lblTipo")->text(), u("     Tipo de Avaliação: Desempenho"));
    EXPECT_EQ(test::controle<QLabel>(w, "lblTotalAvaliados")->text(), u("     Total de Avaliados: 2"));
    ASSERT_TRUE(
        test::controle<QTabWidget>(w, "pgcDetalhe")
            ->isTabVisible(test::controle<QTabWidget>(w, "pgcDetalhe")->indexOf(test::controle<QWidget>(w, "tsAvaliados"))));
    clicaAba(test::controle<QTabWidget>(w, "pgcDetalhe"), test::controle<QWidget>(w, "tsAvaliados"));
    ASSERT_EQ(cartoes(w, "sbAvaliados").size(), 2u);
    EXPECT_EQ(test::controle<QLabel>(cartoes(w, "sbAvaliados")[0], "lblNome")->text(), u("Ivo"));
    clicaAba(test::controle<QTabWidget>(w, "pgcDetalhe"), test::controle<QWidget>(w, "tsAvaliadores"));
    // Lia evaluates two persons: two logins, two cards.
    ASSERT_EQ(cartoes(w, "sbAvaliadores").size(), 2u);
    for (const auto& cartao : cartoes(w, "sbAvaliadores"))
        EXPECT_EQ(test::controle<QLabel>(cartao, "lblNome")->text(), u("Lia"));
    // Mia has neither a login nor a card, and visiting both participant tabs has not changed that.
    EXPECT_EQ(conta(u("SELECT COUNT(*) FROM AvaliacaoAvaliadoresLogin")), logins);
}

// Runs the window tests once per database engine. The scoring test is a plain TEST, needs no
// database and runs a single time.
INSTANTIATE_TEST_SUITE_P(Engines, Acompanhamento, ::testing::ValuesIn(talvane::test::testEngines()),
                         talvane::test::engineParamName);

} // namespace
