// The behavioural analysis report: the marked profile grid, the task,
// innovation and follow-up texts, the risk tips at +-17, the safe file name,
// and the window in its two modes (e-mail into a private folder; a show()
// after creation that changes nothing), with an unknown reference type.

#include "core/ui/scriptedmessages.h"
#include "core/utils/utils_file.h"
#include "moduletest.h"
#include "profiles/analise/RelatorioTratativa.h"
#include "profiles/analise/ufrmReportTratativaComportamental.h"
#include "testdata.h"
#include "imagens.h"
#include "texto.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <gtest/gtest.h>

using namespace talvane;
using namespace talvane::profiles;
using talvane::test::SignedInCompanyTest;

using talvane::test::guardaArquivo;
using talvane::test::dm;

namespace {

// The marks of the nine rows as "1"/"2"/"12" per row.
QStringList marcas(const Fatores& f) {
    // Built from the two flags of each row, so a row with both cells marked reads "12" and a row
    // with neither reads as an empty string. The list keeps the row order of gradePerfil, which
    // lets a whole grid be compared in one line.
    QStringList r;
    for (const LinhaGradePerfil& l : gradePerfil(f))
        r << (QString(l.marcaPrimeiro ? u("1") : u("")) + (l.marcaSegundo ? u("2") : u("")));
    return r;
}

// Checks the fixed labels first, then the marks. The labels are joined as "item:first|second", so
// a swapped pair of cells fails as surely as a wrong word.
TEST(RelatorioTratativa, MarkedCellsOfTheProfileGrid) {
    const auto g = gradePerfil({1, 1, 1, 1});
    QStringList itens;
    for (const auto& l : g) itens << l.item + u(":") + l.primeiro + u("|") + l.segundo;
    EXPECT_EQ(itens, (QStringList{u("Ação:Pró-Ativo|Cooperativo"), u("Comunicação:Persuasivo|Analítico"),
                                  u("Estabilidade:Paciente|Agil"), u("Referênciais:Planejamento|Inovador"),
                                  u("Orientação:Resultados|Pessoas"), u("Decisão:Risco|Manutenção"),
                                  u("Lente:Generalista|Especialista"), u("Estilo:Pró-Ativo|Responsivo"),
                                  u("Follow UP:Livre|Preocupado")}));
    // Fatores is filled in the order A, C, E, R. The expected marks fit these comparisons: the
    // first four rows go by the sign of A, C, E and R, Orientação sets A against C, and Follow UP
    // sets E against R. A tie or a zero marks both cells: A=6 with C=6 gives "12" for Orientação.
    struct Caso { Fatores f; QStringList esperado; };
    const Caso casos[] = {
        // A=5, R=3: distance 2, locked: both cells of Decisão, Lente, Estilo.
        {{5, -2, 4, 3}, {u("1"), u("2"), u("1"), u("1"), u("1"), u("12"), u("12"), u("12"), u("1")}},
        // A=6, R=3: first cells only.
        {{6, 6, 3, 3}, {u("1"), u("1"), u("1"), u("1"), u("12"), u("1"), u("1"), u("1"), u("12")}},
        // A=0, R=9: the distance from 0 is 0, locked.
        {{0, 0, -1, 9}, {u("12"), u("12"), u("2"), u("1"), u("12"), u("12"), u("12"), u("12"), u("2")}},
        // A < R, far apart: second cells.
        {{-9, 4, -3, 9}, {u("2"), u("1"), u("2"), u("1"), u("2"), u("2"), u("2"), u("2"), u("2")}},
    };
    for (const Caso& c : casos) EXPECT_EQ(marcas(c.f), c.esperado) << c.f.A << " " << c.f.R;
    // Pins the edge of the locked state: 5 and 3 are 2 apart and locked, 6 and 3 are 3 apart and
    // free. An A of 0 counts as locked even with R at 9.
    EXPECT_TRUE(calcTravado(5, 3));
    EXPECT_FALSE(calcTravado(6, 3));
    EXPECT_TRUE(calcTravado(0, 9));
}

TEST(RelatorioTratativa, TaskInnovationAndFollowUpTexts) {
    // One short distinct marker per field, so an expected string such as "G\nI" shows exactly
    // which fields were joined and in what order.
    TextosTratativa t;
    t.PassarTarefaGeneralista = u("G");
    t.PassarTarefaEspecialista = u("S");
    t.ReferenciaInovador = u("I");
    t.ReferenciaPlanejador = u("P");
    t.InovacaoAltoR = u("alto");
    t.InovacaoBaixoR = u("baixo");
    t.FollowUpLivre = u("livre");
    t.FollowUpPreocupado = u("preocupado");
    // A nullptr in inovacao or acompanhamento means the case does not check that text. The two
    // rows with R=0 use it, since they are there for the task text alone.
    struct Caso { int A, E, R; const char *tarefa, *inovacao, *acompanhamento; };
    const char* travada = "A pessoa se encontra travada no momento, ou seja, ela não sabe se toma iniciativa ou espera ser solicitada.";
    const Caso casos[] = {
        {5, 0, -2, "G\nI", "baixo", "livre"},
        {5, 0, 2, "G\nP", "alto", "preocupado"},
        {-5, 0, -2, "S\nI", "baixo", "livre"},
        {-5, 9, 2, "S\nP", "alto", "livre"},
        {5, 0, 0, "G", nullptr, nullptr},
        {-5, 0, 0, "S", nullptr, nullptr},
        {3, 1, 3, travada, "alto", "preocupado"},
    };
    for (const Caso& c : casos) {
        const Fatores f{c.A, 0, c.E, c.R};
        EXPECT_EQ(textoPassarTarefa(f, t), u(c.tarefa)) << c.A << " " << c.R;
        if (c.inovacao) {
            EXPECT_EQ(textoInovacao(f, t), u(c.inovacao));
        }
        if (c.acompanhamento) {
            EXPECT_EQ(textoAcompanhamento(f, t), u(c.acompanhamento));
        }
    }
    // The middle cases the table leaves out: R at 0 gives the text about the middle line, and E
    // equal to R (4 and 4) gives the learning text.
    EXPECT_TRUE(textoInovacao({1, 0, 0, 0}, t).startsWith(u("O perfil encontra-se na linha media")));
    EXPECT_EQ(textoAcompanhamento({1, 0, 4, 4}, t), u("A pessoa está aprendendo a acompanhar e fazer follow up"));
}

TEST(RelatorioTratativa, RiskTipsAtSeventeen) {
    // Keys are a sign and a factor letter. "-C", "+E" and "-R" are left out on purpose for the
    // last case, where C=-17 and E=17 reach the limit but find no text.
    const QHash<QString, QString> riscos{{u("+A"), u("risco A+")}, {u("-A"), u("risco A-")}, {u("+C"), u("risco C+")},
                                         {u("-E"), u("risco E-")}, {u("+R"), u("risco R+")}};
    struct Caso { Fatores f; std::array<const char*, 4> dicas; };
    // The limit is inclusive on both sides: 17 and -17 give a tip, 16 and -16 do not. The four
    // results stand in the order A, C, E, R, with an empty string where a factor has no tip.
    const Caso casos[] = {
        {{17, 0, 0, 0}, {"risco A+", "", "", ""}},
        {{16, 16, -16, 16}, {"", "", "", ""}},
        {{-17, 20, -30, 17}, {"risco A-", "risco C+", "risco E-", "risco R+"}},
        {{-17, -17, 17, 0}, {"risco A-", "", "", ""}},   // sides without a text give none
    };
    for (const Caso& c : casos) {
        const auto d = dicasFlexibilidade(c.f, riscos);
        for (int i = 0; i < 4; ++i) EXPECT_EQ(d[size_t(i)], u(c.dicas[size_t(i)])) << c.f.A << " " << i;
    }
}

TEST(RelatorioTratativa, SafeFileNames) {
    struct Caso { bool resumo; const char *nome, *arquivo; };
    // Accents lose their mark and spaces vanish, while path and wildcard characters become an
    // underscore. In "../../etc/passwd" the dots go and the leading slashes shrink to a single
    // underscore, so the name cannot climb out of its folder. A name with nothing usable left,
    // empty or "///", falls back to "Colaborador".
    const Caso casos[] = {
        {true, "João da Conceição", "RP-JoaodaConceicao.pdf"},
        {false, "Ana Lima", "TR-AnaLima.pdf"},
        {false, "../../etc/passwd", "TR-_etc_passwd.pdf"},
        {true, "a/b\\c:d*e", "RP-a_b_c_d_e.pdf"},
        {true, "", "RP-Colaborador.pdf"},
        {true, "///", "RP-Colaborador.pdf"},
    };
    for (const Caso& c : casos) EXPECT_EQ(nomeArquivoTratativa(c.resumo, u(c.nome)), u(c.arquivo)) << c.nome;
    // The name part is cut at 60 characters: 3 for "RP-", 60 for the name and 4 for ".pdf" make
    // 67.
    EXPECT_EQ(nomeArquivoTratativa(true, QString(200, QLatin1Char('x'))).size(), 3 + 60 + 4);
}

// Seeds one person with one analysis and the texts both reports draw on. The factors 17, -4, 3, -2
// decide which texts must appear, so changing them means changing the expected strings in the
// tests below.
class Tratativa : public SignedInCompanyTest {
protected:
    void SetUp() override {
        // Runs first because the rows below need the connection and the company that the base
        // fixture provides.
        SignedInCompanyTest::SetUp();
        pessoa = int(testdata::pessoa(c(), empresa).nome(u("João da Conceição")).email(u("joao@exemplo.com"))
                         .telefone(u("(11) 5555-0000")).cria());
        analise = int(testdata::analise(c(), empresa, pessoa).fatores(u("17"), u("-4"), u("3"), u("-2"))
                          .realizadaEm(QDateTime(QDate(2024, 5, 6), QTime(9, 0))).cria());
        testdata::linha(c(), u("EquipeVorstica")).com(u("TCReferencia"), u("Executor")).com(u("ResumoGeralResumido"), u("Resumo do executor"))
            .com(u("AspectoRiscoResumido"), u("Risco do executor")).com(u("EstiloLideranca"), u("Lidera pelo exemplo"))
            .com(u("Motivadores"), u("Desafios")).com(u("Desmotivadores"), u("Rotina")).com(u("FormasMotivar"), u("Metas")).cria();
        // Fills just the fields these factors select: A above zero takes the generalist task, R=-2
        // takes the innovator and low R texts, and E=3 above R=-2 takes the free follow-up.
        testdata::linha(c(), u("TratativaComportamental")).com(u("PassarTarefaGeneralista"), u("Passe o objetivo"))
            .com(u("ReferenciaInovador"), u("Deixe inovar")).com(u("InovacaoBaixoR"), u("Inova sempre"))
            .com(u("FollowUpLivre"), u("Acompanhe de longe")).cria();
        // Updates the existing "+A" row rather than adding one. A=17 sits right on the limit, so
        // this text has to show up among the tips of the summary.
        data::SqlQuery q(&c(), u("UPDATE FatorPIF SET Risco = :R WHERE Fator = '+A'"));
        q.bind(u("R"), u("Pode atropelar os outros")).exec();
        c().close();
    }
    int pessoa = 0, analise = 0;
};

// Makes both reports for the same analysis and checks that they differ where they should: file
// prefix, sections and footer. No dialog may appear in this mode, which the last line proves
// through the recorded messages.
TEST_P(Tratativa, EmailModeWritesAPrivateSafeFile) {
    ui::ScriptedMessages msgs;
    for (const bool resumo : {false, true}) {
        const auto w = TfrmReportTratativaComportamental::gera(dm->sessao, nullptr, resumo, pessoa, analise, u("Executor"),
                                                               empresa, 1);
        const QString pdf = w.arquivoPdf;
        // Fatal on purpose, since the checks below and the cleanup all work from this path.
        ASSERT_FALSE(pdf.isEmpty()) << w.erro.toStdString();
        EXPECT_EQ(QFileInfo(pdf).fileName(), resumo ? u("RP-JoaodaConceicao.pdf") : u("TR-JoaodaConceicao.pdf"));
        EXPECT_TRUE(QFileInfo(pdf).absolutePath().startsWith(QDir(PastaTemporaria()).absolutePath()));
        EXPECT_NE(QFileInfo(pdf).absolutePath(), QDir(PastaTemporaria()).absolutePath());   // a folder of its own
        const QString texto = w.documento.allText();
        if (resumo) {
            for (const char* t : {"Resumo do Perfil", "Resumo do executor", "Lidera pelo exemplo", "Inova sempre",
                                  "Acompanhe de longe", "Dicas para maior flexibilidade (Resiliência):", "Ação:",
                                  "Pode atropelar os outros", "Desenvolvido por: MORVWare", "Página: 1 / 1"})
                EXPECT_TRUE(texto.contains(u(t))) << t;
            // C is -4, well short of the limit, so its heading must be missing from the tips even
            // though "Ação:" is there.
            EXPECT_FALSE(texto.contains(u("Comunicação:")));
            EXPECT_FALSE(texto.contains(u("Vorstum Assessment")));
        } else {
            const QStringList secoes = {u("Geral Resumido"), u("Aspecto de Risco"), u("Estilo de liderança"),
                                        u("Como passar tarefa para o colaborador?"), u("Inovação"), u("Motivadores"),
                                        u("Acompanhamento"), u("Desmotivadores"), u("Forma de Motivar")};
            // Starting at -1 makes the first search begin at position 0. Each later search begins
            // one past the previous hit, so a section that is printed but out of order is not
            // found and indexOf returns -1, which fails the check. The search is case-sensitive,
            // so "Motivadores" does not match inside "Desmotivadores".
            qsizetype antes = -1;
            for (const QString& s : secoes) {
                const qsizetype em = texto.indexOf(s, antes + 1);
                EXPECT_GT(em, antes) << s.toStdString();
                antes = em;
            }
            for (const char* t : {"Tratativa", "joao@exemplo.com", "Realizado em:", "06/05/2024", "Passe o objetivo",
                                  "Deixe inovar", "Desenvolvido por: MORVWare | Vorstum Assessment"})
                EXPECT_TRUE(texto.contains(u(t))) << t;
        }
        guardaArquivo(pdf, resumo ? u("resumo_perfil") : u("tratativa"));
        // Deletes the whole parent folder, which relies on the report having a folder of its own,
        // as checked above. It comes after guardaArquivo, which still needs the file.
        QDir(QFileInfo(pdf).absolutePath()).removeRecursively();
    }
    EXPECT_TRUE(msgs.recorded.isEmpty()) << msgs.texts().join(u("|")).toStdString();
}

// An unknown reference type still prints the person and the factor sections;
// the summary of a missing analysis gives no file and says why.
TEST_P(Tratativa, UnknownReferenceAndMissingAnalysis) {
    const auto w = TfrmReportTratativaComportamental::gera(dm->sessao, nullptr, false, pessoa, analise, u("Sem Tipo"),
                                                           empresa, 1);
    ASSERT_FALSE(w.arquivoPdf.isEmpty()) << w.erro.toStdString();
    const QString texto = w.documento.allText();
    EXPECT_TRUE(texto.contains(u("João da Conceição")));
    EXPECT_TRUE(texto.contains(u("Pró-Ativo")));
    EXPECT_TRUE(texto.contains(u("Passe o objetivo")));
    EXPECT_FALSE(texto.contains(u("Resumo do executor")));
    QDir(QFileInfo(w.arquivoPdf).absolutePath()).removeRecursively();

    // An id 100 past the seeded analysis stands for one that does not exist. There is no folder to
    // remove afterwards, as no path comes back.
    const auto semAnalise = TfrmReportTratativaComportamental::gera(dm->sessao, nullptr, true, pessoa, analise + 100,
                                                                    u("Executor"), empresa, 1);
    EXPECT_TRUE(semAnalise.arquivoPdf.isEmpty());
    EXPECT_FALSE(semAnalise.erro.isEmpty());

    // Without a company: the parameter text of the real-profile analysis.
    const DadosTratativa d = leDadosTratativa(c(), pessoa, analise, u("Executor"), 0);
    EXPECT_EQ(d.empresa, u("Análise do Perfil Real"));
    EXPECT_TRUE(d.razaoSocial.isEmpty());
    // Company 0 changes the heading, but the analysis is still found through the person and
    // analysis ids.
    EXPECT_TRUE(d.temAnalise);
}

// Runs the two TEST_P cases once for each engine that testEngines() returns. The plain TEST cases
// above need no database and run once.
INSTANTIATE_TEST_SUITE_P(Engines, Tratativa, ::testing::ValuesIn(talvane::test::testEngines()),
                         talvane::test::engineParamName);

} // namespace
