// The salary survey: the level averages as a table of cases, who counts as a
// peer, and the printed report through its window (page texts, the benefits
// page, a company without logo).

#include "core/report/document.h"
#include "core/ui/scriptedmessages.h"
#include "moduletest.h"
#include "profiles/pesquisasalarial/pesquisaSalarial.h"
#include "profiles/perfilideal/ufrmPerfilIdealFuncaoDetalheRelatorio.h"
#include "profiles/pesquisasalarial/ufrmRelatorioPesquisaSalarial.h"
#include "session/udm.h"
#include "testdata.h"
#include "imagens.h"
#include "texto.h"

#include <QBuffer>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace talvane;
using namespace talvane::profiles;

using talvane::test::guardaArquivo;
using talvane::test::dm;

namespace {

// Checks the salary survey from its arithmetic up to the printed report. The first tests feed
// hand-made rows straight into the rounding, the level averages and the page layout; the later
// ones build companies, groups, positions and benefits in a database, then read the survey rows or
// generate the whole report through its window. In those the options dialog and the file name are
// scripted before the report is generated, and a logo must be stored for any page to appear. The
// expected figures follow from the seeded salaries and from how many companies count in the group.
TEST(PesquisaSalarial, RoundingUpIgnoresBinaryNoise) {
    const struct {
        double v, esperado;
    } casos[] = {{2250, 2250}, {2250.0000001, 2250}, {2249.9999999, 2250}, {2333.333333, 2334}, {1234.01, 1235},
                 {0.5, 1}};
    for (const auto& c : casos) EXPECT_EQ(arredondaPesquisa(c.v), c.esperado) << c.v;
}

TEST(PesquisaSalarial, LevelAveragesAsATable) {
    // One expected line of the result. Amounts are monthly and already rounded; the hourly ones
    // are derived from them in the loop below.
    struct Nivel {
        const char* titulo;
        double inicio, fim;
    };
    // Each row gives template position, level, start, end and type. Hourly amounts are multiplied
    // by 220, so 10 to 15 "H" becomes 2200 to 3300. A row of another type adds nothing to the sum
    // but counts in the divisor: 3000 "M" with 9000 "X" gives 3000 / 2 = 1500.
    const struct {
        const char* caso;
        // Levels are read upwards from 1. A missing level 1 is tolerated, but a gap after it ends
        // the reading, so with 1, 2 and 4 present the fourth is not reached.
        std::vector<LinhaPesquisa> linhas;
        // Listed with the highest start first, whatever the level numbers were. An hourly level 2
        // of 20 gives 20 × 220 = 4400, passes a monthly level 1 of 2000 and becomes "Nivel 1".
        std::vector<Nivel> esperado;
    } casos[] = {
        {"monthly level above an hourly one, sorted by start",
         {{7, 1, 2000, 3000, u("M"), {}}, {7, 1, 2500, 3500, u("M"), {}}, {7, 2, 10, 15, u("H"), {}}},
         {{"Nivel 1", 2250, 3250}, {"Nivel 2", 2200, 3300}}},
        {"the hourly level pays more and becomes Nivel 1",
         {{7, 1, 2000, 3000, u("M"), {}}, {7, 2, 20, 25, u("H"), {}}},
         {{"Nivel 1", 4400, 5500}, {"Nivel 2", 2000, 3000}}},
        {"a fraction raises to the next unit",
         {{7, 1, 2000, 3000, u("M"), {}}, {7, 1, 2500, 3000, u("M"), {}}, {7, 1, 2500, 3000.5, u("M"), {}}},
         {{"Nivel 1", 2334, 3001}}},
        {"a mean that is whole up to binary noise stays",
         {{7, 1, 2250.1, 100.3, u("M"), {}}, {7, 1, 2249.9, 100.3, u("M"), {}}, {7, 1, 2250, 100.3, u("M"), {}}},
         {{"Nivel 1", 2250, 101}}},
        {"levels 1, 2 and 4: level 3 is empty and ends the loop",
         {{7, 1, 5000, 6000, u("M"), {}}, {7, 2, 4000, 5000, u("M"), {}}, {7, 4, 1000, 2000, u("M"), {}}},
         {{"Nivel 1", 5000, 6000}, {"Nivel 2", 4000, 5000}}},
        {"no level 1: level 2 is still read, and 4 is never reached",
         {{7, 2, 4000, 5000, u("M"), {}}, {7, 4, 9000, 9000, u("M"), {}}},
         {{"Nivel 1", 4000, 5000}}},
        {"a level of other types only is dropped",
         {{7, 1, 3000, 4000, u("M"), {}}, {7, 2, 3000, 4000, u("X"), {}}, {7, 2, 3000, 4000, QString(), {}}},
         {{"Nivel 1", 3000, 4000}}},
        {"rows of other types still count in the mean",
         {{7, 1, 3000, 4000, u("M"), {}}, {7, 1, 9000, 9000, u("X"), {}}},
         {{"Nivel 1", 1500, 2000}}},
        {"hourly and monthly at the same level",
         {{7, 1, 10, 10, u("H"), {}}, {7, 1, 3000, 3000, u("M"), {}}},
         {{"Nivel 1", 2600, 2600}}},
        {"a zero start with a final amount is kept",
         {{7, 1, 0, 1000, u("M"), {}}},
         {{"Nivel 1", 0, 1000}}},
        {"other template positions are not mixed in",
         {{8, 1, 9000, 9000, u("M"), {}}, {7, 1, 1000, 1000, u("M"), {}}, {8, 2, 9000, 9000, u("M"), {}}},
         {{"Nivel 1", 1000, 1000}}},
        {"no rows", {}, {}},
    };
    for (const auto& c : casos) {
        // Asks for template position 7 throughout. Rows of position 8 in the table must leave its
        // means and its level count unchanged.
        const auto r = calculaResultadoPesquisa(c.linhas, 7);
        // Must stop the test on a mismatch, because the loop below uses the result's size to index
        // the expected values.
        ASSERT_EQ(r.size(), c.esperado.size()) << c.caso;
        for (size_t i = 0; i < r.size(); ++i) {
            // The order number is given after sorting, so it runs from 1 without gaps and may
            // differ from the level in the source rows.
            EXPECT_EQ(r[i].Ordem, int(i) + 1) << c.caso;
            EXPECT_EQ(r[i].Titulo, u(c.esperado[i].titulo)) << c.caso;
            EXPECT_EQ(r[i].SalarioInicio, c.esperado[i].inicio) << c.caso;
            EXPECT_EQ(r[i].SalarioFim, c.esperado[i].fim) << c.caso;
            // The hourly figure is the rounded monthly one divided by 220 and is itself not
            // rounded up. A raw mean of 2333.33 therefore gives 2334 / 220.
            EXPECT_DOUBLE_EQ(r[i].SalarioInicioH, c.esperado[i].inicio / 220) << c.caso;
            EXPECT_DOUBLE_EQ(r[i].SalarioFimH, c.esperado[i].fim / 220) << c.caso;
        }
    }
    // A position without template link has no result.
    EXPECT_TRUE(calculaResultadoPesquisa({{0, 1, 1000, 1000, u("M"), {}}}, 0).empty());
}

TEST(PesquisaSalarial, APositionsBlockIsNeverSplitAcrossPages) {
    std::vector<CargoPesquisa> cargos;
    // All the positions share template 7, so each prints a block of the same height and the page
    // breaks depend on the count alone. The numbers are padded to two digits, from "Cargo 00" to
    // "Cargo 14".
    for (int i = 0; i < 15; ++i) cargos.push_back({u("Cargo %1").arg(i, 2, 10, QLatin1Char('0')), 7});
    const std::vector<LinhaPesquisa> linhas = {{7, 1, 3000, 4000, u("M"), {}}, {7, 2, 2000, 3000, u("M"), {}},
                                               {7, 3, 1000, 2000, u("M"), {}}};
    const report::Document d = relatorioPesquisaSalarial(cargos, linhas, {{u("Creche"), 0}}, QImage());
    // Asks for at least two pages of positions plus the benefits page. With fewer, no page break
    // between blocks would have been tested.
    ASSERT_GE(d.pageCount(), 3);
    int blocos = 0;
    // Leaves out the last page, which belongs to the benefits. The total of 15 after the loop then
    // also shows that no position block slipped onto it.
    for (int p = 0; p + 1 < d.pageCount(); ++p) {
        const QStringList t = d.pageTexts(p);
        EXPECT_GT(t.count(u("Plano de Carreira")), 0) << p;
        // The heading opens a block and "Nivel 3" closes it. A block cut by a page break would
        // leave one heading too many on one page and one closing level too many on the next, so
        // equal counts mean whole blocks.
        EXPECT_EQ(t.count(u("Plano de Carreira")), t.count(u("Nivel 3"))) << "page " << p;
        blocos += t.count(u("Nivel 3"));
    }
    EXPECT_EQ(blocos, 15);
    EXPECT_TRUE(d.pageTexts(d.pageCount() - 1).contains(u("Benefícios")));
}

class PesquisaSalarialTest : public talvane::test::SignedInCompanyTest {
protected:
    void SetUp() override {
        SignedInCompanyTest::SetUp();
        // The null company marks the family and its positions as templates. Positions of real
        // companies point to them through `TituloIDPai`, and that link is what makes their
        // salaries comparable.
        const qint64 modelo = testdata::familia(c(), QVariant()).nome(u("Modelo")).cria();
        analistaModelo = testdata::cargo(c(), QVariant(), modelo).nome(u("Analista")).cria();
        tecnicoModelo = testdata::cargo(c(), QVariant(), modelo).nome(u("Técnico")).cria();
        pesquisa = testdata::linha(c(), u("PesquisaSalario")).com(u("Referente"), u("Março/2026")).cria();
        grupo = novoGrupo();
        familia = testdata::familia(c(), empresa).com(u("FamiliaIDPai"), modelo).cria();
    }
    void TearDown() override {
        // No event loop runs once the test body has ended, so objects waiting in `deleteLater` are
        // destroyed here, before the base class takes its own setup down.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        SignedInCompanyTest::TearDown();
    }
    // The group table has its key only.
    qint64 novoGrupo() {
        // The test hands out the key itself, counting up from 1 for each fixture object, because
        // the row has no other column to fill.
        const qint64 id = ++grupos;
        testdata::linha(c(), u("PesquisaSalarioGrupo")).com(u("PesquisaSalarioGrupoID"), id).cria();
        return id;
    }
    // A company with its survey type, its web entry stage and its groups.
    qint64 par(const char* nome, const char* tipo = "P", int etapa = 4, std::initializer_list<qint64> grupos = {},
               const QVariant& pai = QVariant()) {
        // With the default type "P" and stage 4 the company is a finished participant, but it
        // becomes a peer only through a shared group. Inside this method `grupos` is the list of
        // groups passed in, which hides the counter member of the same name.
        const qint64 e = testdata::empresa(c()).nome(u(nome)).com(u("TipoPesquisaSalario"), u(tipo))
                             .com(u("PesquisaSalarioID"), pesquisa).com(u("EmpresaIDPai"), pai).cria();
        testdata::linha(c(), u("UsuarioPCWeb")).com(u("EmpresaID"), e).com(u("Etapa"), etapa).cria();
        for (qint64 g : grupos)
            testdata::linha(c(), u("PesquisaSalarioGrupoEmpresa")).com(u("PesquisaSalarioGrupoID"), g).com(u("EmpresaID"), e).cria();
        return e;
    }
    // Adds one membership and leaves existing ones alone, so a company can be put into several
    // groups by repeated calls.
    void noGrupo(qint64 e, qint64 g) {
        testdata::linha(c(), u("PesquisaSalarioGrupoEmpresa")).com(u("PesquisaSalarioGrupoID"), g).com(u("EmpresaID"), e).cria();
    }
    // A position of company e copied from template `modelo`, with levels (Ordem, start, end, type).
    struct N {
        int ordem;
        // A variant and not a number, so that a level can be stored with a null start, which the
        // reader has to skip.
        QVariant inicio;
        double fim;
        const char* tipo;
    };
    qint64 cargoDe(qint64 e, qint64 modelo, std::initializer_list<N> niveis, int visible = 1) {
        // Each call creates a family of its own, so calling it twice for one company gives two
        // separate positions copied from the same template.
        const qint64 f = testdata::familia(c(), e).cria();
        const qint64 t = testdata::cargo(c(), e, f).com(u("TituloIDPai"), modelo).com(u("Visible"), visible).cria();
        for (const N& n : niveis)
            testdata::linha(c(), u("TituloPlanoCarreira")).com(u("TituloID"), t).com(u("Titulo"), u("x"))
                .com(u("Ordem"), n.ordem).com(u("SalarioInicio"), n.inicio).com(u("SalarioFim"), n.fim)
                .com(u("Tipo"), u(n.tipo)).cria();
        return t;
    }
    // Without a company the row is a catalogue entry, which is what the report lists. With a
    // company it is that company's mark on the benefit of the same name, and it counts only while
    // visible.
    void beneficio(const char* nome, const QVariant& e = QVariant(), int visible = 1) {
        testdata::linha(c(), u("PesquisaSalarioBeneficio")).com(u("EmpresaID"), e).com(u("Beneficio"), u(nome))
            .com(u("BeneficioAcento"), u(nome)).com(u("Visible"), visible).cria();
    }
    void logo() {
        // The picture is drawn in memory and encoded as JPEG, so the test needs no image file. Its
        // content does not matter; the report merely has to find a logo.
        QImage img(80, 30, QImage::Format_RGB32);
        img.fill(Qt::darkBlue);
        QByteArray jpg;
        QBuffer b(&jpg);
        b.open(QIODevice::WriteOnly);
        img.save(&b, "JPEG");
        c().execute(u("UPDATE Empresa SET Logotipo = :l WHERE EmpresaID = :e"), {{u("l"), jpg}, {u("e"), empresa}});
    }
    // Three peers; a family with two template positions, a hidden one and one
    // without template; three catalogue benefits and the row 17.
    void dadosRelatorio() {
        logo();
        noGrupo(empresa, grupo);
        // Three peers make the shares come out as thirds. The signed-in company joins the group
        // but gets no web entry here, so it does not add a fourth to the divisor.
        const qint64 a = par("Alfa", "P", 4, {grupo}), b = par("Beta", "P", 4, {grupo}), g = par("Gama", "P", 4, {grupo});
        cargoDe(a, analistaModelo, {{1, 3000, 4000, "M"}, {2, 2000, 2500, "M"}, {4, 900, 900, "M"}});
        // An hourly peer for the same template position: 10 to 15 becomes 2200 to 3300 a month
        // before it is averaged with Alfa's 3000 to 4000.
        cargoDe(b, analistaModelo, {{1, 10, 15, "H"}});
        cargoDe(g, tecnicoModelo, {{2, 1500, 1800, "M"}});
        // Técnico is stored before Analista, so the page order Analista, Técnico can only come
        // from sorting by title.
        testdata::cargo(c(), empresa, familia).nome(u("Técnico")).com(u("TituloIDPai"), tecnicoModelo).cria();
        testdata::cargo(c(), empresa, familia).nome(u("Analista")).com(u("TituloIDPai"), analistaModelo).cria();
        testdata::cargo(c(), empresa, familia).nome(u("Oculto")).com(u("TituloIDPai"), analistaModelo).com(u("Ocultar"), true).cria();
        testdata::cargo(c(), empresa, familia).nome(u("Sem modelo")).com(u("TituloIDPai"), 0).cria();
        beneficio("Plano de saúde");
        beneficio("Seguro de vida");
        beneficio("Creche");
        // Written as plain SQL because this row needs the fixed key 17, by which the report leaves
        // it out. It is visible, so its absence cannot be explained by the flag.
        c().execute(u("INSERT INTO PesquisaSalarioBeneficio (PesquisaSalarioBeneficioID, Beneficio, BeneficioAcento, Visible) "
                      "VALUES (17, 'Outros', 'Outros', 1)"));
        beneficio("Plano de saúde", a);
        beneficio("Plano de saúde", b);
        beneficio("Seguro de vida", g);
        beneficio("Creche", a, 0);   // not shown: not counted
    }
    void paraPdf() {
        // Has to run before the report is generated: the handler chooses the PDF destination and
        // accepts, and the queued name then answers the request for a file.
        msgs.dialogs[u("frmOpcoesRelatorio")] = [](QDialog* d) {
            static_cast<TfrmOpcoesRelatorio*>(d)->defineDestino(TfrmOpcoesRelatorio::ArquivoPdf);
            return int(QDialog::Accepted);
        };
        msgs.files.enqueue(dir.filePath(u("pesquisa.pdf")));
    }

    ui::ScriptedMessages msgs;
    QTemporaryDir dir;
    qint64 grupos = 0, analistaModelo = 0, tecnicoModelo = 0, pesquisa = 0, grupo = 0, familia = 0;
};

TEST_P(PesquisaSalarialTest, PeersAreTheFinishedParticipantsOfTheCompanysGroups) {
    // The branch is neither a participant nor finished, so it is no peer itself. Its group still
    // widens the circle, because the parent company's peers are drawn from the groups of its
    // branches as well.
    const qint64 filha = par("Filial", "N", 0, {}, empresa);
    const qint64 grupoDaFilha = novoGrupo();
    noGrupo(empresa, grupo);
    noGrupo(filha, grupoDaFilha);
    const struct {
        const char* nome;
        const char* tipo;
        int etapa;
        qint64 grupo;
        // Doubles as a label: the list of starts that comes back tells which companies were read.
        double inicio;   // a distinct start per company shows who was read
    } casos[] = {
        {"Par do grupo", "P", 4, grupo, 1000},                  // read
        {"Par pelo grupo da filial", "P", 4, grupoDaFilha, 2000},   // read
        {"Não participante", "N", 4, grupo, 3000},
        {"Entrada não concluída", "P", 3, grupo, 4000},
        {"Fora dos grupos", "P", 4, 0, 5000},
    };
    for (const auto& p : casos) {
        const qint64 e = par(p.nome, p.tipo, p.etapa);
        // A zero group in the table means a fresh group that holds just this company, so it is a
        // member somewhere but not of a group that matters.
        noGrupo(e, p.grupo ? p.grupo : novoGrupo());
        cargoDe(e, analistaModelo, {{1, p.inicio, p.inicio, "M"}});
    }
    // This company does qualify as a peer. Its rows can therefore be missing only because of the
    // position or the level, not because the company was left out.
    const qint64 par1 = par("Outro par", "P", 4, {grupo});
    cargoDe(par1, analistaModelo, {{2, 6000, 6000, "M"}}, 0);            // a position not visible
    cargoDe(par1, analistaModelo, {{3, QVariant(), 7000, "M"}});         // a level without start
    cargoDe(empresa, analistaModelo, {{1, 8000, 8000, "M"}});            // the company's own plan

    auto linhas = leLinhasPesquisa(c(), empresa);
    QList<double> lidos;
    for (const LinhaPesquisa& l : linhas) {
        lidos << l.SalarioInicio;
        EXPECT_EQ(l.TituloIDPai, analistaModelo);
        EXPECT_EQ(l.Pesquisa, u("Março/2026"));
    }
    // The reader's row order is not under test, so the starts are sorted before they are compared.
    std::sort(lidos.begin(), lidos.end());
    EXPECT_EQ(lidos, (QList<double>{1000, 2000}));

    // Without any group there are no peers: no rows and every benefit at 0 %.
    const qint64 sozinha = testdata::empresa(c()).nome(u("Sozinha")).cria();
    EXPECT_TRUE(leLinhasPesquisa(c(), int(sozinha)).empty());
    beneficio("Vale-refeição");
    beneficio("Vale-refeição", par1);
    // The catalogue entry is listed once with a result of 0. The other company's mark adds no
    // second line, and having zero peers must not lead to a division by zero.
    const auto b = leBeneficiosPesquisa(c(), int(sozinha));
    ASSERT_EQ(b.size(), 1u);
    EXPECT_EQ(b[0].Resultado, 0);
}

TEST_P(PesquisaSalarialTest, PageTextsAndTheBenefitsPage) {
    dadosRelatorio();
    paraPdf();
    // `documento` keeps the pages that were built, so the texts can be checked directly while the
    // PDF is written by the same call.
    const auto frm = TfrmRelatorioPesquisaSalarial::gera(dm->sessao, nullptr, int(familia));
    const report::Document& d = frm.documento;
    ASSERT_EQ(d.pageCount(), 2);
    const QStringList p1 = d.pageTexts(0), p2 = d.pageTexts(1);
    EXPECT_TRUE(p1.contains(u("Resultado Pesquisa Salarial")));
    EXPECT_TRUE(p2.contains(u("Resultado Pesquisa Salarial"))) << "the title heads every page";
    // Positions in title order; the hidden one and the one without template print nothing.
    const int analista = p1.indexOf(u("Analista")), tecnico = p1.indexOf(u("Técnico"));
    ASSERT_GE(analista, 0);
    ASSERT_GT(tecnico, analista);
    for (const char* fora : {"Oculto", "Sem modelo", "Nivel 3"}) EXPECT_FALSE(p1.contains(u(fora))) << fora;
    // One heading set for each of the two positions that are printed, so a count of 2 also
    // excludes a hidden position printing its table without a name.
    for (const char* t : {"Plano de Carreira", "Salário de Início", "Salário Final", "Início Hora", "Final Hora"})
        EXPECT_EQ(p1.count(u(t)), 2) << t;
    // Analista: level 1 is (3000 + 2200) / 2 .. (4000 + 3300) / 2, level 2 is 2000..2500, level 4 is never read.
    const QStringList analistaLinhas = p1.mid(analista, tecnico - analista);
    // Hourly figures come from the monthly ones: 2600 / 220 = 11.818, shown as 11,82, and 2000 /
    // 220 = 9.09.
    const QStringList esperado = {u("Nivel 1"), u("R$ 2.600,00"), u("R$ 3.650,00"), u("R$ 11,82"), u("R$ 16,59"),
                                  u("Nivel 2"), u("R$ 2.000,00"), u("R$ 2.500,00"), u("R$ 9,09"), u("R$ 11,36")};
    const int n1 = analistaLinhas.indexOf(u("Nivel 1"));
    ASSERT_GE(n1, 0);
    // Compares a continuous run of texts, so the order of the columns and the absence of anything
    // between the two levels are checked along with the amounts.
    EXPECT_EQ(analistaLinhas.mid(n1, esperado.size()), esperado);
    EXPECT_FALSE(p1.contains(u("R$ 900,00")));
    // Técnico: peers only at level 2, reported as Nivel 1.
    const QStringList tecnicoLinhas = p1.mid(tecnico);
    EXPECT_EQ(tecnicoLinhas.mid(tecnicoLinhas.indexOf(u("Nivel 1")), 3),
              (QStringList{u("Nivel 1"), u("R$ 1.500,00"), u("R$ 1.800,00")}));
    // Benefits page: highest share first, row 17 left out, a benefit nobody shows at 0 %.
    EXPECT_TRUE(p2.contains(u("Benefícios")));
    EXPECT_TRUE(p2.contains(u("Benefício")));
    EXPECT_TRUE(p2.contains(u("Resultado %")));
    EXPECT_FALSE(p2.contains(u("Outros")));
    const int saude = p2.indexOf(u("Plano de saúde")), vida = p2.indexOf(u("Seguro de vida")), creche = p2.indexOf(u("Creche"));
    ASSERT_GE(saude, 0);
    // Two of three peers make 66.67 percent, printed as 66, so the share is cut off and not
    // rounded. The trailing space is part of the printed text, and `value` gives an empty string
    // if nothing follows the name.
    EXPECT_EQ(p2.value(saude + 1), u("66 % "));
    ASSERT_GT(vida, saude);
    EXPECT_EQ(p2.value(vida + 1), u("33 % "));
    ASSERT_GT(creche, vida);
    // Alfa's mark on this benefit is not visible, so the benefit stays in the list with a share of
    // zero.
    EXPECT_EQ(p2.value(creche + 1), u("0 % "));
    ASSERT_TRUE(QFile::exists(dir.filePath(u("pesquisa.pdf"))));
    guardaArquivo(dir.filePath(u("pesquisa.pdf")), u("pesquisa-salarial"));
}

// The benefits page counts across the signed-in company's whole survey group:
// every company of it with a finished web entry, the company itself and
// companies of any survey type included; an unfinished entry and another
// group stay out.
TEST_P(PesquisaSalarialTest, BenefitSharesCountTheWholeGroupOfFinishedEntries) {
    logo();
    noGrupo(empresa, grupo);
    // Gives the signed-in company a finished web entry of its own, which brings it into the
    // divisor. Without this row there would be two companies and the shares would be halves.
    testdata::linha(c(), u("UsuarioPCWeb")).com(u("EmpresaID"), empresa).com(u("Etapa"), 4).cria();
    const qint64 alfa = par("Alfa", "P", 4, {grupo});
    const qint64 norte = par("Norte", "N", 4, {grupo});
    const qint64 atrasada = par("Atrasada", "P", 3, {grupo});
    const qint64 fora = par("Fora", "P", 4, {novoGrupo()});
    for (const char* b : {"Plano de saúde", "Seguro de vida", "Creche", "Academia"}) beneficio(b);
    // "Seguro de vida" has three marks, yet Atrasada's entry is unfinished and Fora is in another
    // group, which leaves Norte: 1 of 3, or 33. "Creche" has no mark from a counted company, and
    // Alfa's mark on "Academia" is not visible, so both stay at 0.
    const struct {
        qint64 empresa;
        const char* beneficio;
        int visible;
    } marcas[] = {
        {empresa, "Plano de saúde", 1}, {alfa, "Plano de saúde", 1},  {norte, "Plano de saúde", 1},
        {norte, "Seguro de vida", 1},   {atrasada, "Seguro de vida", 1}, {fora, "Seguro de vida", 1},
        {fora, "Creche", 1},            {alfa, "Academia", 0},
    };
    for (const auto& m : marcas) beneficio(m.beneficio, m.empresa, m.visible);
    paraPdf();
    const auto frm = TfrmRelatorioPesquisaSalarial::gera(dm->sessao, nullptr, int(familia));
    ASSERT_GE(frm.documento.pageCount(), 1);
    // The benefits come last, so the final page is the right one however many pages the positions
    // take.
    const QStringList p = frm.documento.pageTexts(frm.documento.pageCount() - 1);
    // Three finished entries in the group: the company, Alfa and Norte.
    const struct {
        const char* beneficio;
        const char* resultado;
    } esperados[] = {{"Plano de saúde", "100 % "}, {"Seguro de vida", "33 % "}, {"Creche", "0 % "}, {"Academia", "0 % "}};
    int antes = -1;
    for (const auto& e : esperados) {
        SCOPED_TRACE(e.beneficio);
        const int i = p.indexOf(u(e.beneficio));
        ASSERT_GE(i, 0);
        EXPECT_EQ(p.value(i + 1), u(e.resultado));
        // Checks the descending order for shares above zero. Benefits tied at 0 may stand in
        // either order, so their position is left open.
        if (QLatin1String(e.resultado) != QLatin1String("0 % ")) { EXPECT_GT(i, antes); }
        antes = i;
    }
}

TEST_P(PesquisaSalarialTest, WithoutPeersOnlyTheBenefitsPageAtZero) {
    logo();
    // The position is visible and linked to a template, so nothing but the lack of peer rows keeps
    // it off the report. With no position to print, no empty page comes before the benefits.
    testdata::cargo(c(), empresa, familia).nome(u("Analista")).com(u("TituloIDPai"), analistaModelo).cria();
    beneficio("Plano de saúde");
    paraPdf();
    const auto frm = TfrmRelatorioPesquisaSalarial::gera(dm->sessao, nullptr, int(familia));
    ASSERT_EQ(frm.documento.pageCount(), 1);
    const QStringList p = frm.documento.pageTexts(0);
    EXPECT_FALSE(p.contains(u("Analista")));
    const int i = p.indexOf(u("Plano de saúde"));
    ASSERT_GE(i, 0);
    EXPECT_EQ(p.value(i + 1), u("0 % "));
}

TEST_P(PesquisaSalarialTest, MissingLogoStopsTheReport) {
    // The PDF answers are prepared even though no logo is stored, so the missing file at the end
    // results from the report stopping and not from an unanswered dialog.
    paraPdf();
    const auto frm = TfrmRelatorioPesquisaSalarial::gera(dm->sessao, nullptr, int(familia));
    EXPECT_TRUE(msgs.saw(u("Adicione um logotipo à empresa"))) << msgs.texts().join(u(" | ")).toStdString();
    // The call still returns an object, with a document of zero pages, so a caller can tell the
    // stopped report from a printed one.
    EXPECT_EQ(frm.documento.pageCount(), 0);
    EXPECT_FALSE(QFile::exists(dir.filePath(u("pesquisa.pdf"))));
}

INSTANTIATE_TEST_SUITE_P(Engines, PesquisaSalarialTest, ::testing::ValuesIn(talvane::test::testEngines()),
                         talvane::test::engineParamName);

} // namespace
