// "Sem Plano de Carreira": who is listed, the suggested level as a table, the
// team layout behind the sliding panel, and the refusals.

#include "core/report/document.h"
#include "controle.h"
#include "core/ui/scriptedmessages.h"
#include "moduletest.h"
#include "profiles/planocarreira/semPlanoCarreira.h"
#include "profiles/perfilideal/ufrmPerfilIdealFuncaoDetalheRelatorio.h"
#include "profiles/planocarreira/ufrmRelColaboradorSemPlanoCarreira.h"
#include "session/udm.h"
#include "testdata.h"
#include "imagens.h"
#include "texto.h"
#include "teclado.h"

#include <QBuffer>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>
#include <gtest/gtest.h>

using talvane::test::clicaBotao;
using talvane::test::clicaCelula;
using talvane::test::marca;
using namespace talvane;
using namespace talvane::profiles;

using talvane::test::guardaArquivo;
using talvane::test::dm;

namespace {

// Needs no database or window: the levels go to sugestaoPlano as a plain vector, so each case
// isolates the choice of level.
TEST(SemPlanoCarreira, SuggestionIsTheHighestLevelWhoseMinimumIsBelowTheSalary) {
    // The row of position 8 has a minimum below every salary tried, so a choice that ignored the
    // position would show: 1500 on position 7 would give "Outro" instead of "Júnior".
    const std::vector<NivelSugestao> niveis = {{7, u("Júnior"), 2000}, {7, u("Pleno"), 3000}, {7, u("Sênior"), 5000},
                                               {8, u("Outro"), 100}};
    const QString semPlano = u("Plano de carreira não configurado para este cargo.");
    const struct {
        int titulo;
        double salario;
        QString esperado;
    } casos[] = {
        {7, 2500, u("Júnior")},
        {7, 3000, u("Júnior")},      // equal to a minimum does not reach it
        {7, 3000.01, u("Pleno")},
        {7, 9000, u("Sênior")},
        {7, 1500, u("Júnior")},      // below every minimum: the entry level
        {9, 4000, semPlano},         // a position without levels
        {0, 4000, semPlano},         // no position
    };
    // The position and the salary are streamed because a failed expectation does not stop the
    // loop, and they tell which row failed.
    for (const auto& c : casos) EXPECT_EQ(sugestaoPlano(niveis, c.titulo, c.salario), c.esperado) << c.titulo << " " << c.salario;
}

// Fixture with one position of two levels in the signed-in company. Each test adds its own people,
// teams and logo, so what the window finds is decided in the test body.
class SemPlanoTest : public talvane::test::SignedInCompanyTest {
protected:
    void SetUp() override {
        SignedInCompanyTest::SetUp();
        const qint64 fam = testdata::familia(c(), empresa).cria();
        cargo = testdata::cargo(c(), empresa, fam).nome(u("Vendedor")).cria();
        // The order of the levels runs against their minimums: "Vendedor II" has Ordem 1 but the
        // higher minimum, 4000. A suggestion that followed Ordem instead of the salary would not
        // give Ana, at 4500, the level expected below.
        const struct {
            const char* nome;
            int ordem;
            double minimo;
        } niveis[] = {{"Vendedor I", 2, 2000}, {"Vendedor II", 1, 4000}};
        // nivel is overwritten on each pass and ends as the id of "Vendedor II", the level Bruno
        // is put in.
        for (const auto& n : niveis)
            nivel = testdata::linha(c(), u("TituloPlanoCarreira")).com(u("TituloID"), cargo).com(u("Titulo"), u(n.nome))
                        .com(u("Ordem"), n.ordem).com(u("SalarioInicio"), n.minimo).cria();
    }
    void TearDown() override {
        // Objects released with deleteLater are destroyed only when this event is delivered. It is
        // forced here so that they go before the base class takes down the session they were
        // opened with.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        SignedInCompanyTest::TearDown();
    }
    // Returns the id of the person, not of the employment row. By default plano is a null
    // QVariant, which is what "without a plan" means here; 0 is a different case.
    qint64 pessoa(const QString& nome, double salario, const QVariant& plano = QVariant(), bool demitido = false) {
        const qint64 p = testdata::pessoa(c(), empresa).nome(nome).cargo(cargo).com(u("TituloPlanoCarreiraID"), plano).cria();
        auto v = testdata::vinculo(c(), empresa, p).admissao(QDate(2020, 3, 2)).salario(salario);
        // The termination date has to be set before cria(), which writes the row.
        if (demitido) v.rescisao(QDate(2023, 1, 31));
        v.cria();
        return p;
    }
    // The report is refused while the company has no logo, so a test that expects pages must call
    // this first. The picture is encoded in memory and stored as JPEG bytes.
    void logo() {
        QImage img(80, 30, QImage::Format_RGB32);
        img.fill(Qt::darkGreen);
        QByteArray jpg;
        QBuffer b(&jpg);
        b.open(QIODevice::WriteOnly);
        img.save(&b, "JPEG");
        c().execute(u("UPDATE Empresa SET Logotipo = :l WHERE EmpresaID = :e"), {{u("l"), jpg}, {u("e"), empresa}});
    }
    // Has to run before the click on btnGerar, since the options dialog opens during that click.
    // Each call scripts the PDF choice and queues one file name; the name is the same each time,
    // so a later report goes to the same path.
    void preview() {
        msgs.dialogs[u("frmOpcoesRelatorio")] = [](QDialog* d) {
            static_cast<TfrmOpcoesRelatorio*>(d)->defineDestino(TfrmOpcoesRelatorio::ArquivoPdf);
            return int(QDialog::Accepted);
        };
        msgs.files.enqueue(dir.filePath(u("sem-plano.pdf")));
    }
    // Joins the texts of the pages in order. The entries stay separate strings, so the tests can
    // look at the neighbour of a text and compare whole texts.
    static QStringList textos(const report::Document& d) {
        QStringList t;
        for (int p = 0; p < d.pageCount(); ++p) t += d.pageTexts(p);
        return t;
    }

    ui::ScriptedMessages msgs;
    QTemporaryDir dir;
    qint64 cargo = 0, nivel = 0;
};

TEST_P(SemPlanoTest, ListAndTeamLayoutsThroughTheWindow) {
    logo();
    // Ana's salary passes both minimums, 2000 and 4000, and she is later both leader and member of
    // "Vendas".
    const qint64 ana = pessoa(u("Ana"), 4500);
    pessoa(u("Bruno"), 3000, nivel);                  // in a level
    pessoa(u("Carla"), 3000, QVariant(), true);       // terminated
    pessoa(u("Dora"), 3000, 0);                       // level 0 is not "without a plan"
    const qint64 eva = pessoa(u("Eva"), 2500);
    testdata::vinculo(c(), empresa, eva).admissao(QDate(2024, 1, 2)).salario(2500).cria();   // a second open row
    const qint64 vendas = testdata::equipe(c(), empresa).nome(u("Vendas")).lider(ana).cria();
    testdata::membro(c(), vendas, ana).cria();       // the leader is also a member
    const qint64 semNinguem = testdata::pessoa(c(), empresa).nome(u("Zeca")).cria();   // never admitted
    testdata::equipe(c(), empresa).nome(u("Apoio")).lider(semNinguem).cria();
    testdata::equipe(c(), empresa).nome(u("Compras")).cria();                          // nobody without a plan

    auto* frm = new TfrmRelColaboradorSemPlanoCarreira(dm->sessao, nullptr);
    frm->show();
    // Three teams exist but two are listed: "Compras" has nobody without a plan. They come by
    // name, so "Apoio" is row 0 and "Vendas" row 1, the rows clicked further down.
    ASSERT_EQ(test::controle<QTableWidget>(frm, "grdEquipes")->rowCount(), 2);
    EXPECT_EQ(test::controle<QTableWidget>(frm, "grdEquipes")->item(0, 0)->text(), u("Apoio"));
    EXPECT_TRUE(test::controle<QGroupBox>(frm, "rgOpcoes")->isEnabled());
    EXPECT_FALSE(test::controle<QGroupBox>(frm, "gbEquipes")->isVisible());

    // The list: Ana once, Eva once per open employment row, nobody else.
    preview();
    clicaBotao(test::controle<QPushButton>(frm, "btnGerar"));
    QStringList t = textos(frm->documento());
    EXPECT_EQ(t.count(u("Ana")), 1);
    EXPECT_EQ(t.count(u("Eva")), 2);
    for (const char* fora : {"Bruno", "Carla", "Dora", "Zeca"}) EXPECT_FALSE(t.contains(u(fora))) << fora;
    // The position is printed right after the name, hence the + 1.
    EXPECT_EQ(t[t.indexOf(u("Ana")) + 1], u("Vendedor"));
    EXPECT_TRUE(t.contains(u("R$ 4.500,00")));
    EXPECT_TRUE(t.contains(u("Vendedor II"))) << "Ana's salary is above the second level's minimum";
    // contains() compares whole entries, so "Vendedor II" cannot satisfy this line. It comes from
    // Eva, whose 2500 lies between the two minimums.
    EXPECT_TRUE(t.contains(u("Vendedor I")));
    EXPECT_TRUE(t.contains(u("Sem Plano de Carreira")));
    EXPECT_TRUE(QFile::exists(dir.filePath(u("sem-plano.pdf"))));
    guardaArquivo(dir.filePath(u("sem-plano.pdf")), u("sem-plano-carreira"));

    // Choosing a team slides the window open on the teams.
    marca(test::controle<QRadioButton>(frm, "rbEquipe"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return test::controle<QGroupBox>(frm, "gbEquipes")->isVisible(); }, 3000));
    // Read without a further wait: by the time the teams group is visible the window must already
    // have its full height.
    EXPECT_EQ(frm->height(), 297);
    clicaCelula(test::controle<QTableWidget>(frm, "grdEquipes"),
                test::controle<QTableWidget>(frm, "grdEquipes")->model()->index(1, 0));
    preview();
    clicaBotao(test::controle<QPushButton>(frm, "btnGerar"));
    t = textos(frm->documento());
    EXPECT_TRUE(t.contains(u("Equipe: ")));
    EXPECT_TRUE(t.contains(u("Vendas")));
    EXPECT_EQ(t.count(u("Ana")), 2) << "member and leader";
    EXPECT_FALSE(t.contains(u("Eva")));

    // A team whose planless leader is not employed: said, not an empty body.
    clicaCelula(test::controle<QTableWidget>(frm, "grdEquipes"),
                test::controle<QTableWidget>(frm, "grdEquipes")->model()->index(0, 0));
    preview();
    clicaBotao(test::controle<QPushButton>(frm, "btnGerar"));
    // In the list layout an empty result is a message box and no document; in the team layout the
    // sentence is printed, so it is looked for in the pages and not in msgs.
    EXPECT_TRUE(textos(frm->documento()).contains(u("Nenhum colaborador desta equipe está sem plano de carreira.")));

    marca(test::controle<QRadioButton>(frm, "rbLista"));
    EXPECT_FALSE(test::controle<QGroupBox>(frm, "gbEquipes")->isVisible());
    // Closing goes the other way round: the group is hidden at once, while the height is waited
    // for.
    ASSERT_TRUE(QTest::qWaitFor([&] { return frm->height() == 142; }, 3000));
    frm->close();
}

TEST_P(SemPlanoTest, RefusalsAndACompanyWithoutTeams) {
    auto* frm = new TfrmRelColaboradorSemPlanoCarreira(dm->sessao, nullptr);
    frm->show();
    EXPECT_FALSE(test::controle<QGroupBox>(frm, "rgOpcoes")->isEnabled()) << "no team: only the list";
    preview();
    clicaBotao(test::controle<QPushButton>(frm, "btnGerar"));
    EXPECT_TRUE(msgs.saw(u("Nenhum colaborador esta sem plano de carreira.")));
    EXPECT_EQ(frm->documento().pageCount(), 0);
    delete frm;

    // With Ana employed and without a plan the list is no longer empty, so the next refusal can
    // only come from a later check, the logo.
    pessoa(u("Ana"), 2500);
    // Drops the first refusal, so that saw() below cannot be satisfied by an old message.
    msgs.clear();
    frm = new TfrmRelColaboradorSemPlanoCarreira(dm->sessao, nullptr);
    frm->show();
    clicaBotao(test::controle<QPushButton>(frm, "btnGerar")); // no logo
    EXPECT_TRUE(msgs.saw(u("Adicione um logotipo à empresa"))) << msgs.texts().join(u(" | ")).toStdString();
    EXPECT_EQ(frm->documento().pageCount(), 0);
    delete frm;
}

// Runs each TEST_P above once per database engine; the plain TEST at the top uses no database and
// runs once.
INSTANTIATE_TEST_SUITE_P(Engines, SemPlanoTest, ::testing::ValuesIn(talvane::test::testEngines()),
                         talvane::test::engineParamName);

} // namespace
