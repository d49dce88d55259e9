// The employment-cycle reports: the probation-ending lists and their day
// boundaries with the teams text and due dates, the analysis picker's
// boundary, the three reports as pages and as PDF read back, the logo rules
// and the windows' messages.

#include "core/data/connection.h"
#include "controle.h"
#include "core/data/relogio.h"
#include "core/report/output.h"
#include "core/ui/saidarelatorio.h"
#include "empresa_fixture.h"
#include "people/admissao/relatorioExperiencia.h"
#include "people/admissao/ufrmRelDesligamento.h"
#include "people/admissao/ufrmRelatorioExperienciaAnalise.h"
#include "people/admissao/ufrmRelatorioVencimentoExperiencia.h"
#include "texto.h"
#include "teclado.h"
#include "moduletest.h"

#include <QCheckBox>
#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>

using talvane::test::marca;
using namespace talvane;
using namespace talvane::data;
using talvane::test::dm;

namespace {

// Writes the document as PDF and gives back the text that pdftotext reads from it. If the file
// can't be written the result is empty, so the caller's check for a text fails instead of reading
// an old file.
QString textoPdf(const report::Document& doc, const QString& nome) {
    QTemporaryDir pastaPdf;   // a file of this run only: the engines' runs go side by side
    const QString pdf = pastaPdf.filePath(nome);
    if (!report::writePdf(doc, pdf)) return {};
    QProcess p;
    // With "-" as its output the tool writes to standard output, so no second file is needed;
    // "-layout" keeps the texts placed roughly as on the page.
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    // Waits up to 20 seconds for the tool to end. Without it the output would be read before the
    // text is there, and the temporary folder could go while the tool still needs the file.
    p.waitForFinished(20000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

// Shared ground of these tests: an open database with a company, the day the dates are counted
// from, helpers to admit people, and a record of the messages the windows raise.
class RelatorioExperiencia : public ::testing::Test, protected talvane::test::EmpresaBase {
protected:
    void SetUp() override {
        abreBanco();
        // The day comes from the server's clock and not from this machine's, so a difference
        // between the two can't shift the day limits by one.
        hoje = dataHoraServidor(c()).date();
        c().close();
    }
    void TearDown() override { fechaBanco(); }

    // A person admitted `dias` days before `hoje`, with probation periods
    // starting `inicios` days after the admission (30 days each).
    int admitido(const QString& nome, int dias, std::initializer_list<int> inicios = {0}) {
        const int id = int(testdata::pessoa(c(), empresa).nome(nome).cria());
        // A negative number of days gives an admission still to come: -10 becomes hoje + 10.
        const QDate a = hoje.addDays(-dias);
        const qint64 car = testdata::vinculo(c(), empresa, id).admissao(a).cria();
        // The last day is start + 29 because both ends count: a period starting on day 0 ends on
        // day 29 and has 30 days. An empty list adds no period, but the person is still admitted.
        for (int i : inicios)
            testdata::linha(c(), QStringLiteral("ColaboradorAdmissaoRescisaoExp"))
                .com(QStringLiteral("ColaboradorAdmissaoRescisaoID"), car)
                .com(QStringLiteral("DataInicio"), a.addDays(i))
                .com(QStringLiteral("DataTermino"), a.addDays(i + 29))
                .cria();
        c().close();
        return id;
    }
    // Keeps the order of the list, so comparing the names checks the sorting as well as who is in.
    static QStringList nomes(const std::vector<people::LinhaVencimento>& l) {
        QStringList n;
        for (const auto& x : l) n << x.Nome;
        return n;
    }

    QDate hoje;
    // Records messages and dialogs for the tests to look up. Steps that could be fooled by an
    // earlier message call clear() first.
    ui::ScriptedMessages msgs;
};

TEST_F(RelatorioExperiencia, ListasPelosDiasDeAdmissao) {
    struct Caso {
        const char* nome;
        int dias;
        std::initializer_list<int> inicios;
        int lista;   // 45, 90, 100, 180 or 0 (in none)
    };
    // The days stand on either side of each limit: 45 and 46, 90 and 91, 100 and 101, 150 and 151,
    // 195 and 196. Days 101 to 150 belong to no list. E differs from D only in having no period
    // and is left out, while K has none either and still enters the 180 list. L has two periods
    // and is expected once.
    const Caso casos[] = {
        {"A Futuro", -10, {0}, 45},
        {"B Hoje", 0, {0}, 45},
        {"C 45 dias", 45, {0}, 45},
        {"D 46 dias", 46, {0}, 90},
        {"E 46 sem experiencia", 46, {}, 0},
        {"F 90 dias", 90, {0}, 90},
        {"G 91 dias", 91, {0}, 100},
        {"H 100 dias", 100, {0}, 100},
        {"I 101 dias", 101, {0}, 0},
        {"J 150 dias", 150, {0}, 0},
        {"K 151 dias", 151, {}, 180},
        {"L 160 dias", 160, {0, 30}, 180},
        {"M 195 dias", 195, {0}, 180},
        {"N 196 dias", 196, {0}, 0},
        // Admitted 60 days ago, but the period started only 10 days ago: not in "46 a 90".
        {"O periodo recente", 60, {50}, 0},
    };
    // The names begin with A to O in table order, so sorting by name gives the same sequence as
    // the table.
    for (const Caso& k : casos) admitido(u(k.nome), k.dias, k.inicios);
    const auto l = people::listasVencimentoExperiencia(c(), empresa, hoje, {});
    QMap<int, QStringList> esperado;
    // Collects the expected names by list, in table order; a 0 means the person must turn up in
    // none of the four.
    for (const Caso& k : casos)
        if (k.lista) esperado[k.lista] << u(k.nome);
    EXPECT_EQ(nomes(l.l45), esperado[45]);
    EXPECT_EQ(nomes(l.l90), esperado[90]);
    EXPECT_EQ(nomes(l.l100), esperado[100]);
    EXPECT_EQ(nomes(l.l180), esperado[180]);
    // An unticked list stays empty.
    people::OpcoesVencimento so90;
    // Only the other three options are switched off; the one for 46 to 90 days keeps its default,
    // which is on. The list must then be the same as when the four were asked for together.
    so90.ate45 = so90.ate100 = so90.dias180 = false;
    const auto l2 = people::listasVencimentoExperiencia(c(), empresa, hoje, so90);
    EXPECT_TRUE(l2.l45.empty() && l2.l100.empty() && l2.l180.empty());
    EXPECT_EQ(nomes(l2.l90), esperado[90]);
}

TEST_F(RelatorioExperiencia, EquipesEVencimentos) {
    // Ana has two periods, Bia one, and Caio gets more below, so the three rows cover two due
    // dates, one, and none.
    const int ana = admitido(u("Ana"), 20, {0, 30});
    const int bia = admitido(u("Bia"), 20, {0});
    const int caio = admitido(u("Caio"), 20, {0});
    // Caio had an earlier employment with two periods of its own: four in all.
    const qint64 antiga = testdata::vinculo(c(), empresa, caio).admissao(hoje.addYears(-3)).rescisao(hoje.addYears(-2)).cria();
    // Two more periods, on the old employment. With the one admitido() gave the current
    // employment, Caio has 1 + 2 = 3, and neither due date is expected for him.
    for (int i : {0, 30})
        testdata::linha(c(), QStringLiteral("ColaboradorAdmissaoRescisaoExp"))
            .com(QStringLiteral("ColaboradorAdmissaoRescisaoID"), antiga)
            .com(QStringLiteral("DataInicio"), hoje.addYears(-3).addDays(i))
            .com(QStringLiteral("DataTermino"), hoje.addYears(-3).addDays(i + 29))
            .cria();
    // Ana belongs to "Atendimento" and leads "Vendas" (sorting after it).
    const qint64 vendas = testdata::equipe(c(), empresa).nome(u("Vendas")).lider(ana).cria();
    // Created after "Vendas", yet expected first in the text, so the order of creation can't
    // produce the right answer by chance.
    const qint64 atend = testdata::equipe(c(), empresa).nome(u("Atendimento")).cria();
    // Ana gets a member row for "Atendimento" alone. For "Vendas" the leader set on the team
    // itself is enough for it to be listed.
    testdata::membro(c(), atend, ana).cria();
    (void)vendas;
    c().close();

    const auto l = people::listasVencimentoExperiencia(c(), empresa, hoje, {});
    ASSERT_EQ(l.l45.size(), 3u);
    const auto& a = l.l45[0];
    EXPECT_EQ(a.calcEquipe, u("\"Atendimento\", Líder da \"Vendas\""));
    // Ana was admitted 20 days ago and her first period ends on day 29, so it falls due at hoje +
    // 9; the second ends on day 59, at hoje + 39.
    EXPECT_EQ(a.calc1Venc, hoje.addDays(-20 + 29));
    EXPECT_EQ(a.calc2Venc, hoje.addDays(-20 + 59));
    // No job was given to her, and the row says so with a word instead of an empty text.
    EXPECT_EQ(a.Cargo, u("Nenhum"));
    EXPECT_EQ(l.l45[1].ColaboradorID, bia);
    EXPECT_EQ(l.l45[1].calcEquipe, u("Nenhuma"));
    EXPECT_EQ(l.l45[1].calc1Venc, hoje.addDays(9));
    EXPECT_FALSE(l.l45[1].calc2Venc.isValid());
    EXPECT_FALSE(l.l45[2].calc1Venc.isValid());   // Caio: four periods in all
    EXPECT_FALSE(l.l45[2].calc2Venc.isValid());
    EXPECT_EQ(people::textoEquipes({}), u("Nenhuma"));

    // The report: sections only when non-empty, page x / y, the teams text; as PDF too.
    const report::Document doc = people::relatorioVencimentoExperiencia(l, QImage(), u("1 de janeiro de 2026"));
    const QString todo = doc.allText();
    EXPECT_TRUE(todo.contains(u("Relatório de Vencimento de Experiência")));
    EXPECT_TRUE(todo.contains(u("Até 45 dias:")));
    // The three people are all in l45, so the headings of the lists without rows must be missing.
    EXPECT_FALSE(todo.contains(u("Acima de 45 dias:")));
    EXPECT_FALSE(todo.contains(u("Atingiram ou irão atingir 180 dias")));
    EXPECT_TRUE(todo.contains(u("Líder da \"Vendas\""))) << todo.toStdString();
    EXPECT_TRUE(todo.contains(u("Página 1 / 1")));
    const QString pdf = textoPdf(doc, QStringLiteral("talvane_vencimento_experiencia.pdf"));
    for (const char* s : {"Vencimento de Experiência", "Ana", "Bia", "Data de Admissão"})
        EXPECT_TRUE(pdf.contains(u(s))) << s;
}

TEST_F(RelatorioExperiencia, JanelaDeVencimentoMensagensEErros) {
    auto* w = new TfrmRelatorioVencimentoExperiencia(dm->sessao);
    w->show();
    for (QCheckBox* cb : {test::controle<QCheckBox>(w, "chk45"), test::controle<QCheckBox>(w, "chk90"),
                          test::controle<QCheckBox>(w, "chk100"), test::controle<QCheckBox>(w, "chk180")}) {
        // The boxes start ticked; each is cleared here so that the first click on OK finds no
        // option chosen.
        EXPECT_TRUE(cb->isChecked());
        marca(cb, false);
    }
    QTest::mouseClick(test::controle<QPushButton>(w, "btnOK"), Qt::LeftButton);
    EXPECT_TRUE(msgs.saw(u("Necessário selecionar ao menos uma opção.")));
    // One option is ticked but nobody has been admitted yet, so this click gets past the first
    // check and stops at the empty result.
    marca(test::controle<QCheckBox>(w, "chk45"));
    QTest::mouseClick(test::controle<QPushButton>(w, "btnOK"), Qt::LeftButton);
    EXPECT_TRUE(msgs.saw(u("Nenhum colaborador encontrado com essas opções.")));
    // Three days since admission put Davi in the list up to 45 days, the one option ticked, so the
    // next click has something to print.
    admitido(u("Davi"), 3);
    msgs.clear();
    QTest::mouseClick(test::controle<QPushButton>(w, "btnOK"), Qt::LeftButton);
    // Without a logo the user is told and the report goes on.
    EXPECT_TRUE(msgs.saw(u("Adicione um logotipo")));
    EXPECT_GT(w->documento().pageCount(), 0);
    // A failure of the report is shown, not swallowed.
    c().execute(QStringLiteral("DROP TABLE ColaboradorAdmissaoRescisaoExp"));
    // The table of periods is gone by now, so the next click makes the query fail, and the window
    // has to turn that into a message with the caption "Aviso".
    c().close();
    msgs.clear();
    QTest::mouseClick(test::controle<QPushButton>(w, "btnOK"), Qt::LeftButton);
    // Stops the test here if nothing was recorded, since last() must not be called on an empty
    // list.
    ASSERT_FALSE(msgs.recorded.isEmpty());
    EXPECT_EQ(msgs.recorded.last().caption, u("Aviso"));
    delete w;
}

TEST_F(RelatorioExperiencia, AnaliseDeExperiencia) {
    const int hojeTermina = int(testdata::pessoa(c(), empresa).nome(u("Termina Hoje")).cria());
    const qint64 car = testdata::vinculo(c(), empresa, hojeTermina).admissao(hoje.addDays(-29)).cria();
    // The pairs are counted from hoje, not from the admission: -29 to 0 is the period ending
    // today, and 1 to 30 the one after it, 30 days each.
    for (auto [i, t] : {std::pair{-29, 0}, std::pair{1, 30}})
        testdata::linha(c(), QStringLiteral("ColaboradorAdmissaoRescisaoExp"))
            .com(QStringLiteral("ColaboradorAdmissaoRescisaoID"), car)
            .com(QStringLiteral("DataInicio"), hoje.addDays(i))
            .com(QStringLiteral("DataTermino"), hoje.addDays(t))
            .cria();
    // The other side of the limit: a single period from -30 to -1, whose last day was yesterday.
    const int ontem = int(testdata::pessoa(c(), empresa).nome(u("Terminou Ontem")).cria());
    const qint64 car2 = testdata::vinculo(c(), empresa, ontem).admissao(hoje.addDays(-30)).cria();
    testdata::linha(c(), QStringLiteral("ColaboradorAdmissaoRescisaoExp"))
        .com(QStringLiteral("ColaboradorAdmissaoRescisaoID"), car2)
        .com(QStringLiteral("DataInicio"), hoje.addDays(-30))
        .com(QStringLiteral("DataTermino"), hoje.addDays(-1))
        .cria();
    c().close();

    auto* w = new TfrmRelatorioExperienciaAnalise(dm->sessao);
    w->show();
    // The person whose only period ended yesterday is not offered. The size is asserted first
    // because the next line reads element 0.
    ASSERT_EQ(w->lista().size(), 1u);
    EXPECT_EQ(w->lista()[0].Nome, u("Termina Hoje"));
    // A filter that matches nobody empties the list, so the click on btnGerar has no one selected
    // and must answer with a message. Clearing the filter brings the person back.
    QTest::keyClicks(test::controle<QLineEdit>(w, "edtFiltro"), QStringLiteral("xyz"));
    EXPECT_TRUE(w->lista().empty());
    QTest::mouseClick(test::controle<QPushButton>(w, "btnGerar"), Qt::LeftButton);
    EXPECT_TRUE(msgs.saw(u("Necessário selecionar um colaborador.")));
    QTest::mouseClick(test::controle<QToolButton>(w, "btnLimparFiltro"), Qt::LeftButton);
    EXPECT_EQ(w->lista().size(), 1u);
    delete w;

    // Builds the report directly for a given person, without the picker window, and hands back
    // both the data and the pages.
    const auto r = TfrmRelatorioExperienciaAnaliseRave::gera(dm->sessao, nullptr, hojeTermina);
    ASSERT_TRUE(r.gerado);
    ASSERT_EQ(r.dados.periodos.size(), 2u);
    EXPECT_EQ(r.dados.periodos[0].first, hoje.addDays(-29));
    const QString todo = r.documento.allText();
    // The title has two spaces between its words and is compared as it stands; with single spaces
    // the text would not be found.
    for (const char* s : {"Análise  de  Funcionário  em  Experiência", "Termina Hoje", "1 º Período", "2 º Período",
                          "Uso de EPI", "ÓTIMO", "Supervisor do Setor", "Recursos Humanos"})
        EXPECT_TRUE(todo.contains(u(s))) << s;
    const QString pdf = textoPdf(r.documento, QStringLiteral("talvane_analise_experiencia.pdf"));
    for (const char* s : {"Termina Hoje", "Avaliação Final", "Pontualidade"}) EXPECT_TRUE(pdf.contains(u(s))) << s;
}

TEST_F(RelatorioExperiencia, DesligamentoSemLogoNaoImprime) {
    {
        // Here a missing logo stops the report: the message is shown and no page is made. The
        // probation list shows the same message but carries on.
        const auto r = TfrmRelDesligamento::gera(dm->sessao, nullptr);
        EXPECT_FALSE(r.gerado);
        EXPECT_TRUE(msgs.saw(u("Adicione um logotipo")));
        EXPECT_EQ(r.documento.pageCount(), 0);
    }
    insere(QStringLiteral("UPDATE Empresa SET Logotipo = :L WHERE EmpresaID = :E"), {{"L", jpeg(250, 60)}, {"E", empresa}});
    const auto r = TfrmRelDesligamento::gera(dm->sessao, nullptr);
    ASSERT_TRUE(r.gerado);
    const report::Document& doc = r.documento;
    EXPECT_EQ(doc.pictureCount(0), 1);
    const QString todo = doc.allText();
    EXPECT_TRUE(todo.contains(u("Entrevista de Desligamento")));
    // A question may take several lines, and each line is looked up by itself, so the place where
    // a question is broken doesn't matter.
    for (const QStringList& p : people::perguntasDesligamento())
        for (const QString& linha : p) EXPECT_TRUE(todo.contains(linha)) << linha.toStdString();
    // The total is taken from the document, so the check holds if the questions come to need
    // another page.
    EXPECT_TRUE(todo.contains(u("Página 1 / %1").arg(doc.pageCount())));
    const QString pdf = textoPdf(doc, QStringLiteral("talvane_desligamento.pdf"));
    EXPECT_TRUE(pdf.contains(u("Você voltaria a trabalhar conosco?")));
}

// The three reports ask where to first ("Opções"): cancelled, nothing is
// shown; "Visualizar" opens the preview under the report's title.
TEST_F(RelatorioExperiencia, OsTresRelatoriosPerguntamASaida) {
    const int davi = admitido(u("Davi"), 3);
    // The logo is needed for the exit interview, which prints nothing without one; Davi, admitted
    // 3 days ago, gives the other two reports a person.
    insere(QStringLiteral("UPDATE Empresa SET Logotipo = :L WHERE EmpresaID = :E"), {{"L", jpeg(250, 60)}, {"E", empresa}});
    c().close();
    // Gives the captions of the dialogs in the order they were opened. Plain messages are recorded
    // in the same list and are left out by their kind.
    auto janelas = [&] {
        QStringList r;
        for (const auto& m : msgs.recorded)
            if (m.kind == u("dialog")) r << m.caption;
        return r;
    };
    const struct {
        const char* titulo;
        std::function<void()> gera;
    } casos[] =
        {
            {"Relatório de Vencimento de Experiência",
             [&] {
        TfrmRelatorioVencimentoExperiencia w(dm->sessao);
        w.show();
        QTest::mouseClick(test::controle<QPushButton>(w, "btnOK"), Qt::LeftButton);
             }},
            {"Análise de Funcionário em Experiência",
             [&] { TfrmRelatorioExperienciaAnaliseRave::gera(dm->sessao, nullptr, davi); }},
            {"Entrevista de Desligamento", [&] { TfrmRelDesligamento::gera(dm->sessao, nullptr); }},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(k.titulo);
        // Removes the answer the previous case left for "Opções". Otherwise the first run of this
        // case would open the preview instead of being cancelled.
        msgs.dialogs.clear();
        msgs.clear();
        k.gera();
        EXPECT_EQ(janelas(), QStringList{u("Opções")});
        msgs.clear();
        // The answer picks the preview and accepts. The cast relies on the key: only the dialog
        // named frmOpcoesRelatorio reaches this function.
        msgs.dialogs[u("frmOpcoesRelatorio")] = [](QDialog* d) {
            static_cast<ui::TfrmOpcoesRelatorio*>(d)->defineDestino(ui::TfrmOpcoesRelatorio::Previa);
            return int(QDialog::Accepted);
        };
        // The same report again, now with an answer waiting: after "Opções" a second dialog must
        // open, with the report's title as its caption.
        k.gera();
        EXPECT_EQ(janelas(), (QStringList{u("Opções"), u(k.titulo)}));
    }
}

} // namespace
