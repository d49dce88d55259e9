// The person-function compatibility report: the per-factor readings, the
// orientation/style/follow-up and locking readings, the scores of a function
// with two profile rows (each option against itself), the layout, the report
// window through "Opções" to a PDF, and the picker's list and refusals.

#include "core/report/document.h"
#include "controle.h"
#include "core/ui/dbgrid.h"
#include "core/ui/scriptedmessages.h"
#include "moduletest.h"
#include "profiles/compatibilidade/RelatorioCompatibilidade.h"
#include "profiles/compatibilidade/udmVorstum.h"
#include "profiles/perfilideal/ufrmPerfilIdealFuncaoDetalheRelatorio.h"
#include "profiles/compatibilidade/ufrmRelatorioCompatibilidadePerfilFuncao.h"
#include "profiles/compatibilidade/ufrmRelatorioCompatibilidadePerfilFuncaoSelecionar.h"
#include "testdata.h"
#include "imagens.h"
#include "teclado.h"
#include "texto.h"

#include <QFile>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

using namespace talvane;
using namespace talvane::profiles;
using talvane::test::SignedInCompanyTest;

using talvane::test::guardaArquivo;
using talvane::test::dm;

namespace {

// Scores and words a person's four factor values against the ideal profile of a function. Two
// plain tests feed tables of values straight to the reading functions; the others run per database
// engine on a fixture that seeds a company, a person and a function. Seeded rows go through
// leDadosCompatibilidade into DadosCompatibilidade and then through relatorioCompatibilidade into
// a document; the window test carries a report on to a PDF, and the picker test ends where a
// report would be opened. Rows must be seeded before the call or window that reads them, and
// ScriptedMessages must be alive before a window can raise a message.
TEST(CompatibilidadeLeituras, FactorAgainstOption) {
    struct Caso {
        FatorPerfil f;
        int P, I;
        double IF;
        const char *situacao, *intensidade, *perfil, *indice;
    };
    // The number after II is the distance from zero of P less that of I: 8 against 3 gives +5X,
    // and -3 against -9 gives 3 - 9 = -6X. The same 5 against 2 is "Muito Intenso" for E but
    // "Normal" for A, so the factor matters as well as the gap. Values on opposite sides, such as
    // -1 against 4, are not compatible. A person's 0 names both sides; A puts its negative side
    // first, while C, E and R put the positive one first.
    const Caso casos[] = {
        {FatorPerfil::A, 8, 3, 0, "OK", "Muito Intenso", "Pró-Ativo", " - II: (+5X)"},
        {FatorPerfil::E, 5, 2, 0, "OK", "Muito Intenso", "Paciente", " - II: (+3X)"},
        {FatorPerfil::A, 5, 2, 0, "OK", "Normal", "Pró-Ativo", ""},
        {FatorPerfil::C, -3, -9, 0, "OK", "Pouca Intensidade", "Analítico", " - II: (-6X)"},
        {FatorPerfil::R, 0, -4, 12, "Não Compatível", "Nulo", "Planejamento & Inovador", nullptr},
        {FatorPerfil::C, 0, 0, 0, "OK", "Normal", "Persuasivo & Analítico", ""},
        {FatorPerfil::A, 0, 2, 0, "OK", "Normal", "Cooperativo & Pró-Ativo", ""},
        {FatorPerfil::E, 0, 1, 0, "OK", "Normal", "Paciente & Ágil", ""},
        {FatorPerfil::E, -1, 4, 25, "Não Compatível", "Nulo", "Ágil", nullptr},
        {FatorPerfil::R, 2, 5, 0, "OK", "Pouca Intensidade", "Planejamento", " - II: (-3X)"},
    };
    for (const Caso& c : casos) {
        const LeituraFator l = leFator(c.f, c.P, c.I, c.IF);
        EXPECT_EQ(l.situacao, u(c.situacao)) << c.P << " " << c.I;
        EXPECT_EQ(l.intensidade, u(c.intensidade)) << c.P << " " << c.I;
        EXPECT_EQ(l.perfil, u(c.perfil)) << c.P << " " << c.I;
        // The flexibility wording comes from the same helper that other code can call, so this
        // checks that leFator passes P and IF on to it, not the wording itself.
        const QString indice = c.indice ? u(c.indice) : RetornaTextoFlexibilidade(c.P, c.IF);
        EXPECT_EQ(l.indice, indice) << c.P << " " << c.I;
    }
    // Keeps the comparison above from passing on two empty strings: an incompatible factor must
    // carry some flexibility text.
    EXPECT_FALSE(leFator(FatorPerfil::R, 0, -4, 12).indice.isEmpty());
}

// Each reading looks at just two of the four factors: A and C for orientation, A and R for style
// and locking, E and R for follow-up.
TEST(CompatibilidadeLeituras, OrientationStyleFollowUpAndLocking) {
    struct Caso { int A, C, E, R; const char *orientacao, *estilo, *followup, *travamento; };
    // Equal values give an empty orientation or follow-up, but an equal A and R give "Travado".
    // Locking follows the signed A - R in these rows: 4 is not locked, 0 is locked, and 2, -1 and
    // -9 are all close to locking, so the 9 points between 0 and 9 do not count as far apart.
    const Caso casos[] = {
        {5, 2, 3, 1, "Resultados", "Generalista", "Livre", "Perfil Não Travado"},
        {2, 5, 1, 3, "Pessoas", "Especialista", "Preocupado", "Perfil Próximo de Travar"},
        {4, 4, 2, 2, "", "Generalista", "", "Perfil Próximo de Travar"},
        {7, 1, 7, 7, "Resultados", "Travado", "", "Perfil Travado"},
        {0, -3, 1, 9, "Resultados", "Especialista", "Preocupado", "Perfil Próximo de Travar"},
    };
    for (const Caso& c : casos) {
        EXPECT_EQ(LeituraOrientacao(c.A, c.C), u(c.orientacao)) << c.A << c.C;
        EXPECT_EQ(LeituraEstilo(c.A, c.R), u(c.estilo)) << c.A << c.R;
        EXPECT_EQ(LeituraFollowup(c.E, c.R), u(c.followup)) << c.E << c.R;
        EXPECT_EQ(TextoTravamento(c.A, c.R), u(c.travamento)) << c.A << c.R;
    }
    // A = C against an ideal "Resultados"; an exact text compare.
    EXPECT_EQ(SituacaoPerfil(LeituraOrientacao(3, 3), u("Resultados")), u("Não Compatível"));
    EXPECT_EQ(SituacaoPerfil(u("Resultados"), u("Resultados")), u("OK"));
    EXPECT_EQ(SituacaoPerfil(u("Resultados"), u("resultados")), u("Não Compatível"));
    // Either of the two class words is enough, and an empty one on the other side does no harm.
    // The word must match in case too, as the lower-case "fundamental" below shows.
    EXPECT_TRUE(FatorFundamental(u("Fundamental"), u("Opcional")));
    EXPECT_TRUE(FatorFundamental(u(""), u("Fundamental")));
    EXPECT_FALSE(FatorFundamental(u("Preferencial"), u("fundamental")));
}

// Fixture for the database tests: one person with a job title and one function, both in the
// signed-in company. Profiles and analyses are left to each test, because their absence is itself
// one of the cases.
class Compatibilidade : public SignedInCompanyTest {
protected:
    // The base class must run first, since the connection and the company key used here come from
    // it. The family is made before the title and the function, which both take its key. The
    // connection is closed at the end, so a test starts with it closed and can tell whether the
    // code under test leaves it open.
    void SetUp() override {
        SignedInCompanyTest::SetUp();
        familia = int(testdata::familia(c(), empresa).cria());
        const int titulo = int(testdata::cargo(c(), empresa, familia).nome(u("Vendedor Pleno")).cria());
        pessoa = int(testdata::pessoa(c(), empresa).nome(u("Joana Prado")).cargo(titulo).cria());
        funcao = int(testdata::funcao(c(), empresa, familia).nome(u("Vendas")).cria());
        c().close();
    }
    // Adds one ideal profile row for a function and returns its key; each call makes another row,
    // even for the same function. Its wanted follow-up is "Preocupado", which a person with R
    // below E, read as "Livre", fails to meet.
    int perfil(int func, bool revisado, const QStringList& classes = {}, const char* orientacao = "Resultados") {
        auto p = testdata::perfilIdeal(c(), empresa, familia, func)
                     .com(u("Orientacao"), u(orientacao))
                     .com(u("Estilo"), u("Generalista"))
                     .com(u("FollowUp"), u("Preocupado"));
        // An empty list leaves the classes as the builder sets them; otherwise eight words are
        // given, two for each factor in the order A, C, E, R, the positive side first.
        if (!classes.isEmpty()) p.classes(classes);
        if (revisado) p.revisado(true);
        return int(p.cria());
    }
    // The factors are passed as text so that a test can store one that is not a number. An
    // empresaDe of 0 means the fixture's own company. Every analysis gets the same date and time,
    // so two of them in one company could not be told apart by date.
    void analise(int p, const char* a, const char* cc, const char* e, const char* r, int empresaDe = 0) {
        testdata::analise(c(), empresaDe ? empresaDe : empresa, p)
            .fatores(u(a), u(cc), u(e), u(r))
            .realizadaEm(QDateTime(QDate(2024, 3, 5), QTime(10, 0)))
            .com(u("IF_R"), 12.0)
            .cria();
    }
    int familia = 0, pessoa = 0, funcao = 0;
};

// Two profile rows of one function: the report prints the first (lowest
// key) row's options, each scored against its own values.
TEST_P(Compatibilidade, TwoProfileRowsEachOptionScoredAgainstItself) {
    // The values stand in the order A, C, E, R. The 0 for R is chosen to reach the case where the
    // person leans to neither side.
    analise(pessoa, "8", "-3", "5", "0");
    // R gets "Fundamental" on its positive side and "Preferencial" on its negative one, so the
    // test can tell the mark, which looks at both sides, from the score, which takes one word.
    const QStringList classes = {u("Fundamental"), u("Fundamental"), u("Preferencial"), u("Preferencial"),
                                 u("Opcional"), u("Opcional"), u("Fundamental"), u("Preferencial")};
    const int p1 = perfil(funcao, true, classes);
    const int p2 = perfil(funcao, true, classes);
    testdata::opcaoPerfil(c(), p1, 1).fatores(3, -9, 2, -4).cria();
    testdata::opcaoPerfil(c(), p1, 2).fatores(-5, 6, -2, 7).cria();
    // The second row's options sit at the extremes, 9 and -9, so that any mixing with the first
    // row would change a score or the number of options.
    testdata::opcaoPerfil(c(), p2, 1).fatores(9, 9, 9, 9).cria();
    testdata::opcaoPerfil(c(), p2, 2).fatores(-9, -9, -9, -9).cria();
    c().close();

    // Both profile rows belong to the same function, so a plain join would bring four options. Two
    // must come back, in option order.
    const DadosCompatibilidade d = leDadosCompatibilidade(c(), pessoa, empresa, funcao);
    ASSERT_EQ(d.opcoes.size(), 2u);
    EXPECT_EQ(d.opcoes[0].Opcao, 1);
    EXPECT_EQ(d.opcoes[1].Opcao, 2);
    const Fatores fp{8, -3, 5, 0};
    // Works out the expected score with the production formula, so a change of formula does not
    // break this test; what it pins is which values and classes are paired. ClasseA keeps the
    // default of PerfilIdeal. The parameter pessoa holds factors and hides the fixture's key of
    // the same name.
    auto esperado = [](int a, int cc, int e, int r, const Fatores& pessoa) {
        PerfilIdeal ideal;
        ideal.valores = Fatores{a, cc, e, r};
        ideal.ClasseC = ClassePreferencial;
        ideal.ClasseE = ClasseOpcional;
        ideal.ClasseR = ClassePreferencial;   // the negative side's word wins
        return arredondaIndice(indiceCompatibilidade(ideal, pessoa));
    };
    EXPECT_DOUBLE_EQ(d.opcoes[0].indice, esperado(3, -9, 2, -4, fp));
    EXPECT_DOUBLE_EQ(d.opcoes[1].indice, esperado(-5, 6, -2, 7, fp));
    // Would fail if the second place were filled with option 1 of the second profile row, whose
    // values are all 9.
    EXPECT_NE(d.opcoes[1].indice, esperado(9, 9, 9, 9, fp));
    EXPECT_EQ(d.opcoes[0].textoCompatibilidade, textoIndice(d.opcoes[0].indice) + u(" %"));
    // The readings of option 1's table.
    const auto& f1 = d.opcoes[0].fatores;
    // The array runs A, C, E, R. The person's 8, -3, 5, 0 meet option 1's 3, -9, 2, -4: A is 5
    // above, C is 6 nearer to zero, E is 3 above, and R at 0 does not fit an ideal of -4.
    EXPECT_EQ(f1[0].intensidade, u("Muito Intenso"));
    EXPECT_EQ(f1[0].indice, u(" - II: (+5X)"));
    EXPECT_EQ(f1[1].intensidade, u("Pouca Intensidade"));
    EXPECT_EQ(f1[1].indice, u(" - II: (-6X)"));
    EXPECT_EQ(f1[2].intensidade, u("Muito Intenso"));
    EXPECT_EQ(f1[3].situacao, u("Não Compatível"));
    // The 12.0 is the IF_R that analise stores, so this also proves that the value is read from
    // the analysis row.
    EXPECT_EQ(f1[3].indice, RetornaTextoFlexibilidade(0, 12.0));
    // Fundamental marks: A (either side), R (its positive side); C and E not.
    EXPECT_EQ(d.fundamental, (std::array<bool, 4>{true, false, false, true}));
    // Readings against the first profile row.
    EXPECT_EQ(d.orientacao, u("OK"));                 // 8 > -3: "Resultados"
    EXPECT_EQ(d.estilo, u("OK"));                     // R < A: "Generalista"
    EXPECT_EQ(d.followup, u("Não Compatível"));       // R < E: "Livre"
    // A at 8 and R at 0 lie far enough apart in the unlocked direction.
    EXPECT_EQ(d.travamento, u("Perfil Não Travado"));
    EXPECT_EQ(d.nome, u("Joana Prado"));
    EXPECT_EQ(d.cargo, u("Vendedor Pleno"));
    EXPECT_EQ(d.area, u("Vendas"));

    // The layout: blocks per option, the table, the legend and the footer.
    const report::Document doc = relatorioCompatibilidade(d);
    const QString texto = doc.allText();
    // The page text stops before the total, so the check does not depend on how many pages the
    // layout takes.
    for (const char* t : {"Compatibilidade Perfil vs Função", "Cargo Atual:", "Vendedor Pleno", "Perfil Atual",
                          "Situação do Perfil", "Área da Análise de Compatibilidade:", "Vendas", "Referente a opção:",
                          "Nível de Compatibilidade:", "Situação", "Intensidade", "Perfil do Candidato", "Fundamental",
                          "Pró-Ativo - II: (+5X)", "Analítico - II: (-6X)", "Legenda: ", "II = Índice de Intensidade",
                          "IF = Índice de Flexibilidade", "Observações Gerais",
                          "Desenvolvido por: MORVWare | Vorstum Assessment", "Página: 1 / "})
        EXPECT_TRUE(texto.contains(u(t))) << t;
    EXPECT_EQ(texto.count(u("Referente a opção:")), 2);
    // Both come from option 1, for A and E. In option 2 the pairs 8 and -5, -3 and 6, 5 and -2 lie
    // on opposite sides and carry no intensity.
    EXPECT_EQ(texto.count(u("Muito Intenso")), 2);
}

// The person does have an analysis, but in another company, so this fails if the lookup forgets to
// filter by company.
TEST_P(Compatibilidade, NoAnalysisInTheCompanyIsAClearError) {
    analise(pessoa, "1", "2", "3", "4", outra);
    perfil(funcao, true);
    c().close();
    // A try block rather than EXPECT_THROW, because the message must be read as well: it has to
    // name the missing history. FAIL covers the case where nothing is thrown.
    try {
        leDadosCompatibilidade(c(), pessoa, empresa, funcao);
        FAIL() << "no error";
    } catch (const data::DatabaseError& e) {
        EXPECT_TRUE(QString::fromUtf8(e.what()).contains(u("Historico de Mapeamento"))) << e.what();
    }
    // The latest analysis here has a factor that is not a whole number.
    analise(pessoa, "1", "2", "3", "x");
    c().close();
    // The "x" must be refused with the same error type as a missing analysis, not turned quietly
    // into 0.
    EXPECT_THROW(leDadosCompatibilidade(c(), pessoa, empresa, funcao), data::DatabaseError);
}

// The report window: "Opções" to a PDF file, the text read back; an error
// goes to an "Aviso" box and the window is still released.
TEST_P(Compatibilidade, ReportWindowWritesThePdf) {
    analise(pessoa, "8", "-3", "5", "0");
    const int p1 = perfil(funcao, true);
    testdata::opcaoPerfil(c(), p1, 1).fatores(3, -9, 2, -4).cria();
    testdata::opcaoPerfil(c(), p1, 2).fatores(-5, 6, -2, 7).cria();
    c().close();
    // Made before the window, since it answers the dialogs and file prompts that would otherwise
    // wait for a user. The path is queued for the file prompt, and the handler is looked up by the
    // dialog's object name.
    ui::ScriptedMessages msgs;
    QTemporaryDir dir;
    const QString pdf = dir.filePath(u("compat.pdf"));
    msgs.files.enqueue(pdf);
    msgs.dialogs[u("frmOpcoesRelatorio")] = [](QDialog* d) {
        static_cast<TfrmOpcoesRelatorio*>(d)->defineDestino(TfrmOpcoesRelatorio::ArquivoPdf);
        return int(QDialog::Accepted);
    };
    const auto w = TfrmRelatorioCompatibilidadePerfilFuncao::gera(dm->sessao, nullptr, pessoa, empresa, funcao);
    EXPECT_TRUE(w.gerado);
    // R at 0 names both sides, the planning side first, on both options.
    ASSERT_GT(w.documento.pageCount(), 0);
    const QStringList celulas = w.documento.pageTexts(0);
    // The person's R is 0 in both options, so the double name must turn up in exactly two cells of
    // the first page.
    EXPECT_EQ(celulas.filter(u("Planejamento & Inovador")).size(), 2) << celulas.join(u("|")).toStdString();
    // The fixture closed the connection before the call, so finding it open here would mean that
    // the report left it open.
    EXPECT_FALSE(c().isOpen());
    for (const auto& m : msgs.recorded) EXPECT_NE(m.kind, u("show")) << m.text.toStdString();
    ASSERT_TRUE(QFile::exists(pdf));
    // Reads the file back with the external pdftotext tool, which must be installed for this test
    // to pass. The last argument sends the text to standard output, and -layout keeps the columns
    // in place.
    QProcess texto;
    texto.start(u("pdftotext"), {u("-layout"), pdf, u("-")});
    ASSERT_TRUE(texto.waitForFinished(20000));
    const QString lido = QString::fromUtf8(texto.readAllStandardOutput());
    EXPECT_TRUE(lido.contains(u("Compatibilidade Perfil vs Função"))) << lido.toStdString();
    EXPECT_TRUE(lido.contains(u("Joana Prado"))) << lido.toStdString();
    EXPECT_TRUE(lido.contains(u("Página: 1 / 1"))) << lido.toStdString();
    guardaArquivo(pdf, u("compatibilidade"));

    // Another person without an analysis: the error in an "Aviso" box.
    const int semAnalise = int(testdata::pessoa(c(), empresa).nome(u("Sem Análise")).cria());
    c().close();
    msgs.clear();
    EXPECT_FALSE(TfrmRelatorioCompatibilidadePerfilFuncao::gera(dm->sessao, nullptr, semAnalise, empresa, funcao).gerado);
    // A single record also shows that the run stopped at the error, before the options dialog
    // could be recorded.
    ASSERT_EQ(msgs.recorded.size(), 1);
    EXPECT_EQ(msgs.recorded[0].caption, u("Aviso"));
}

// Three windows are opened in turn, each after the rows have changed: first no reviewed profile,
// then two listed functions, then one.
TEST_P(Compatibilidade, PickerListsReviewedFunctionsAndRefuses) {
    ui::ScriptedMessages msgs;
    // No reviewed profile: the message and a disabled button.
    perfil(funcao, false);
    c().close();
    {
        auto* w = new TfrmRelatorioCompatibilidadePerfilFuncaoSelecionar(dm->sessao, nullptr, pessoa, empresa);
        w->show();
        EXPECT_EQ(msgs.texts(), QStringList{u("Não há nenhuma Área de Atividade Mapeada.")});
        EXPECT_FALSE(test::controle<QPushButton>(w, "btnGerarRelatorio")->isEnabled());
        w->close();
    }
    msgs.clear();
    // Vendas now has two profile rows, one reviewed and one not, and must still be listed once.
    perfil(funcao, true);
    const int outraFuncao = int(testdata::funcao(c(), empresa, familia).nome(u("Atendimento")).cria());
    const int rejeitado = perfil(outraFuncao, false);
    // Sets validated without approved, a state that perfil cannot make. A profile that the client
    // rejected still counts as mapped, so Atendimento is expected in the list.
    data::SqlQuery q(&c(), u("UPDATE AreaAtividadePerfilIdeal SET ValidadoCliente = TRUE, AprovadoCliente = FALSE "
                             "WHERE AreaAtividadePerfilIdealID = :I"));
    q.bind(u("I"), rejeitado).exec();
    // A reviewed function of another company, which must stay out of the list.
    const int famOutra = int(testdata::familia(c(), outra).cria());
    testdata::perfilIdeal(c(), outra, famOutra, int(testdata::funcao(c(), outra, famOutra).nome(u("Alheia")).cria()))
        .revisado(true).cria();
    // An analysis in another company only.
    analise(pessoa, "1", "2", "3", "4", outra);
    c().close();

    QList<QList<int>> abertos;
    auto* w = new TfrmRelatorioCompatibilidadePerfilFuncaoSelecionar(dm->sessao, nullptr, pessoa, empresa);
    // Takes the place of opening the report and notes the person, company and function it would be
    // opened for. It must be set before the first click, and abertos must outlive the window
    // because the lambda holds a reference to it.
    w->abreRelatorio = [&](int p, int e, int a) { abertos << QList<int>{p, e, a}; };
    w->show();
    EXPECT_TRUE(msgs.recorded.isEmpty());
    EXPECT_EQ(test::controle<QLabel>(w, "lblTitulo")->text(), u("Áreas de Atividades Mapeadas"));
    // Atendimento and Vendas, in that order; the first is the current record when the window
    // opens.
    ASSERT_EQ(test::controle<talvane::data::ClientDataSet>(w, "cdsAreas")->recordCount(), 2);
    EXPECT_EQ(test::controle<talvane::data::ClientDataSet>(w, "cdsAreas")->fieldByName(u("Area")).asString(),
              u("Atendimento"));
    // Refused because the person's analysis lies in another company; the picker still lists the
    // functions and checks the analysis when a report is asked for.
    QTest::mouseClick(test::controle<QPushButton>(w, "btnGerarRelatorio"), Qt::LeftButton);
    EXPECT_TRUE(abertos.isEmpty());
    ASSERT_EQ(msgs.recorded.size(), 1);
    EXPECT_EQ(msgs.recorded[0].caption, u("Atenção"));
    EXPECT_EQ(msgs.recorded[0].text, u("Impossível Gerar o Relatório de Compatibilidade\n\nO Colaborador Joana Prado não "
                                       "possui nenhum Historico de Mapeamento.\n\nEm caso de dúvidas entre em contato com o GrupoMORV."));
    // With an analysis here the chosen function's report opens.
    analise(pessoa, "1", "2", "3", "4");
    c().close();
    msgs.clear();
    // Double-clicks the last row, which is Vendas, so the key noted must be funcao and not that of
    // the row selected at opening. The analysis was added while the window was open, so the check
    // has to query again rather than remember the earlier refusal.
    talvane::test::duploClique(test::controle<talvane::ui::DBGrid>(w, "grdAreas"),
                               test::controle<talvane::ui::DBGrid>(w, "grdAreas")
                                   ->model()
                                   ->index(test::controle<talvane::ui::DBGrid>(w, "grdAreas")->model()->rowCount() - 1, 0));
    EXPECT_TRUE(msgs.recorded.isEmpty());
    EXPECT_EQ(abertos, (QList<QList<int>>{{pessoa, empresa, funcao}}));
    w->close();

    // One function: the singular heading.
    q.setCommandText(u("DELETE FROM AreaAtividadePerfilIdeal WHERE AreaAtividadePerfilIdealID = :I"));
    // Removes Atendimento's only profile row, which leaves Vendas alone in the list. The parameter
    // is bound again for the new command text.
    q.bind(u("I"), rejeitado).exec();
    c().close();
    auto* w1 = new TfrmRelatorioCompatibilidadePerfilFuncaoSelecionar(dm->sessao, nullptr, pessoa, empresa);
    w1->show();
    EXPECT_EQ(test::controle<QLabel>(w1, "lblTitulo")->text(), u("Área de Atividade Mapeada"));
    w1->close();
}

// Runs every TEST_P of the fixture once per engine; the two plain tests above need no database and
// run once.
INSTANTIATE_TEST_SUITE_P(Engines, Compatibilidade, ::testing::ValuesIn(talvane::test::testEngines()),
                         talvane::test::engineParamName);

} // namespace
