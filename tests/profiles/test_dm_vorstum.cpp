// The profile scorer on small fixtures of every engine: which analysis is the
// latest, which options are scored with which classes, the empty results, the
// pre-mapping form, the batch form and the reference-type look-up.

#include "core/access/sessao.h"
#include "profiles/compatibilidade/udmVorstum.h"
#include "schemacheck.h"
#include "testdata.h"
#include "texto.h"

#include <gtest/gtest.h>

using namespace talvane;
using namespace talvane::profiles;
using talvane::test::CompanyTest;
using talvane::test::EngineTest;

namespace {

constexpr std::uint8_t F = ClasseFundamental, P = ClassePreferencial, O = ClasseOpcional;

// Fixture with a company, a second company for rows that must be ignored, and one function. Tests
// add a person with analyses and a profile with options, then ask TdmVorstum for the scores, and
// compare them with esperado or with fixed texts.
class DmVorstum : public CompanyTest<EngineTest> {
protected:
    void SetUp() override {
        CompanyTest<EngineTest>::SetUp();
        outra = db->createCompany(QStringLiteral("Outra"));
        familia = int(testdata::familia(c(), empresa).cria());
        funcao = int(testdata::funcao(c(), empresa, familia).nome(QStringLiteral("Vendedor")).cria());
        // The session keeps just the address of the connection, so the fixture's connection must
        // stay open as long as a module built on this session is in use.
        sessao.conexao = &c();
        sessao.EmpresaID = int(empresa);
    }
    // An emp of 0, the default here and in the two helpers below, stands for the fixture's own
    // company.
    int pessoa(qint64 emp = 0) { return int(testdata::pessoa(c(), emp ? emp : empresa).cria()); }
    // The factors are passed as text, which lets tests store blanks, signs and values that are not
    // numbers.
    void analise(int p, const QString& a, const QString& cc, const QString& e, const QString& r, const QDateTime& quando,
                 qint64 emp = 0) {
        testdata::analise(c(), emp ? emp : empresa, p).fatores(a, cc, e, r).realizadaEm(quando).cria();
    }
    // classes holds eight words, two for each factor in the order A, C, E, R: the first for the
    // positive side, the second for the negative side. An empty string means no word.
    int perfil(const QStringList& classes, int func = 0, qint64 emp = 0) {
        return int(testdata::perfilIdeal(c(), emp ? emp : empresa, familia, func ? func : funcao).classes(classes).cria());
    }
    void opcao(int perf, int n, int a, int cc, int e, int r) { testdata::opcaoPerfil(c(), perf, n).fatores(a, cc, e, r).cria(); }
    // Goes through the same index and rounding functions that are used elsewhere, so a test using
    // it checks which option, classes and analysis were combined, not the formula.
    static double esperado(Fatores ideal, std::uint8_t ca, std::uint8_t cc, std::uint8_t ce, std::uint8_t cr, Fatores p) {
        return arredondaIndice(indiceCompatibilidade(PerfilIdeal{ideal, ca, cc, ce, cr}, p));
    }

    Sessao sessao;
    qint64 outra = 0;
    int familia = 0, funcao = 0;
};

// One word for each factor, on either side, so all four factors are fundamental.
const QStringList kFFFF{"Fundamental", "", "Fundamental", "", "", "Fundamental", "Fundamental", ""};

TEST_P(DmVorstum, LatestAnalysisByDateWithUndatedLastAndNewestKeyOnTies) {
    const int p = pessoa();
    // The option equals one of the analyses, so the score tells which row was read: 5, -3, 2, -1
    // gives 100,00, the opposite signs give 0,00, and four zeros give 50,75.
    opcao(perfil(kFFFF), 1, 5, -3, 2, -1);
    analise(p, "-5", "3", "-2", "1", QDateTime(QDate(2019, 1, 10), QTime(9, 0)));
    analise(p, "5", "-3", "2", "-1", QDateTime(QDate(2021, 6, 1), QTime(9, 0)));
    analise(p, "0", "0", "0", "0", QDateTime());                                   // no date: never the latest
    analise(p, "5", "-3", "2", "-1", QDateTime(QDate(2023, 1, 1), QTime(9, 0)), outra);  // another company
    TdmVorstum d(sessao);
    EXPECT_EQ(d.CalculaCompatibilidadePerfil(funcao, p, int(empresa)), QStringList{"100,00"});
    EXPECT_EQ(d.IndicesCompatibilidadePerfil(funcao, p, int(empresa)), QList<double>{100.0});

    // Two analyses at the same moment: the newer row.
    analise(p, "0", "0", "0", "0", QDateTime(QDate(2022, 2, 2), QTime(8, 0)));
    analise(p, "-5", "3", "-2", "1", QDateTime(QDate(2022, 2, 2), QTime(8, 0)));
    // The tie of 2022 is later than the 2021 analysis, and its second row has the opposite signs.
    // 50,75 would mean the older row of the tie, and 100,00 the 2021 row or the other company's
    // analysis of 2023.
    EXPECT_EQ(d.CalculaCompatibilidadePerfil(funcao, p, int(empresa)), QStringList{"0,00"});

    // Only undated analyses: the newest of them.
    const int q = pessoa();
    analise(q, "-5", "3", "-2", "1", QDateTime());
    analise(q, "0", "0", "0", "0", QDateTime());
    EXPECT_EQ(d.CalculaCompatibilidadePerfil(funcao, q, int(empresa)), QStringList{"50,75"});
}

TEST_P(DmVorstum, EmptyWithoutAnalysisWithoutProfileAndOnBadFactorText) {
    const int semAnalise = pessoa();
    const int comAnalise = pessoa();
    const int ruim = pessoa();
    const int vazio = pessoa();
    analise(comAnalise, "5", "-3", "2", "-1", QDateTime(QDate(2021, 6, 1), QTime(9, 0)));
    // One factor that is not a number, here "2x", voids the whole result; the three good ones are
    // not scored on their own. An empty factor in the next row does the same.
    analise(ruim, "5", "-3", "2x", "-1", QDateTime(QDate(2021, 6, 1), QTime(9, 0)));
    analise(vazio, "", "-3", "2", "-1", QDateTime(QDate(2021, 6, 1), QTime(9, 0)));
    const int semPerfil = int(testdata::funcao(c(), empresa, familia).nome(QStringLiteral("Sem perfil")).cria());
    // The function's profile in another company does not count.
    const int fam2 = int(testdata::familia(c(), outra).cria());
    // The function is the one without a profile, but this profile is stored under the other
    // company, so a look-up by function alone would find it.
    int p2 = int(testdata::perfilIdeal(c(), outra, fam2, semPerfil).classes(kFFFF).cria());
    opcao(p2, 1, 5, -3, 2, -1);
    opcao(perfil(kFFFF), 1, 5, -3, 2, -1);
    TdmVorstum d(sessao);
    EXPECT_TRUE(d.CalculaCompatibilidadePerfil(funcao, semAnalise, int(empresa)).isEmpty());
    EXPECT_TRUE(d.CalculaCompatibilidadePerfil(semPerfil, comAnalise, int(empresa)).isEmpty());
    EXPECT_TRUE(d.CalculaCompatibilidadePerfil(funcao, ruim, int(empresa)).isEmpty());
    EXPECT_TRUE(d.CalculaCompatibilidadePerfil(funcao, vazio, int(empresa)).isEmpty());
    // The counterpart to the empty results: the same function and a person with a good analysis do
    // give one score, so the fixture itself is not what makes the others empty.
    EXPECT_EQ(d.CalculaCompatibilidadePerfil(funcao, comAnalise, int(empresa)).size(), 1);
    // The analysis belongs to the company asked for.
    EXPECT_TRUE(d.CalculaCompatibilidadePerfil(funcao, comAnalise, int(outra)).isEmpty());
    // No connection: empty, not an exception.
    Sessao semConexao;
    TdmVorstum e(semConexao);
    EXPECT_TRUE(e.CalculaCompatibilidadePerfil(funcao, comAnalise, int(empresa)).isEmpty());
}

TEST_P(DmVorstum, ClassWordsCarryOverAndTwoProfileRowsInOptionOrder) {
    const int p = pessoa();
    const Fatores pf{3, -2, 4, 1};
    // Blanks around a number and a leading plus sign are accepted: the four texts must read as 3,
    // -2, 4, 1, the factors in pf.
    analise(p, " 3", "-2", "+4", "1 ", QDateTime(QDate(2021, 6, 1), QTime(9, 0)));
    // Row 1: A "Fundamental " on the positive side overridden by "opcional" on the
    // negative side; C preferential (any case); E and R without words: fundamental.
    const int r1 = perfil({"Fundamental ", "opcional", "", "  PREFERENCIAL", "", "", "xyz", ""});
    // Row 2: only R has a word; the others keep the class of the option before.
    const int r2 = perfil({"", "", "", "", "", "", "", "Preferencial"});
    opcao(r1, 2, -1, 1, -1, 1);
    // Inserted after option 2 of the same profile, so that the order of the results has to come
    // from the option number.
    opcao(r1, 1, 3, -2, 4, 1);
    opcao(r2, 1, 9, 9, 9, 9);
    TdmVorstum d(sessao);
    const QList<double> r = d.IndicesCompatibilidadePerfil(funcao, p, int(empresa));
    // Options in number order: (r1, 1), (r2, 1), (r1, 2); the last takes R's
    // class from the option before it, which is row 2's.
    const QList<double> e{esperado({3, -2, 4, 1}, O, P, F, F, pf), esperado({9, 9, 9, 9}, O, P, F, P, pf),
                          esperado({-1, 1, -1, 1}, O, P, F, P, pf)};
    EXPECT_EQ(r, e);
    EXPECT_EQ(d.CalculaCompatibilidadePerfil(funcao, p, int(empresa)), textosIndices(e));
    // The first factor without any word starts fundamental, like C, E and R.
    const int f2 = int(testdata::funcao(c(), empresa, familia).cria());
    // The same module has just finished with A optional and R preferential. Both are expected to
    // be fundamental here, so the carried classes last for one call and do not reach the next.
    opcao(perfil({"", "", "Opcional", "", "", "", "", ""}, f2), 1, 3, -2, 4, 1);
    EXPECT_EQ(d.IndicesCompatibilidadePerfil(f2, p, int(empresa)),
              QList<double>{esperado({3, -2, 4, 1}, F, O, F, F, pf)});
}

TEST_P(DmVorstum, PreMappingOfTheSignedInCompany) {
    const int p = pessoa();
    opcao(perfil(kFFFF), 1, 5, -3, 2, -1);
    // Inserts a pre-mapping in which A alone varies. With A at 5 it equals the option and scores
    // 100,00, so the result shows which row was taken.
    auto pre = [&](qint64 emp, int usuario, int a, const QDateTime& quando) {
        testdata::linha(c(), QStringLiteral("PreMapeamento"))
            .com(QStringLiteral("EmpresaID"), emp).com(QStringLiteral("ColaboradorID"), p)
            .com(QStringLiteral("UsuarioID"), usuario).com(QStringLiteral("A"), a).com(QStringLiteral("C"), -3)
            .com(QStringLiteral("E"), 2).com(QStringLiteral("R"), -1).com(QStringLiteral("DataHora"), quando)
            .cria();
    };
    TdmVorstum d(sessao);
    EXPECT_TRUE(d.CalculaCompatibilidadePerfilPreMapeamento(funcao, p).isEmpty());
    pre(empresa, 1, -5, QDateTime(QDate(2020, 1, 1), QTime(8, 0)));
    pre(empresa, 2, 5, QDateTime(QDate(2021, 1, 1), QTime(8, 0)));
    pre(empresa, 3, 0, QDateTime());
    pre(outra, 4, -5, QDateTime(QDate(2024, 1, 1), QTime(8, 0)));
    // This form has no company argument and uses the session's. The 2021 row wins over the undated
    // one and over the other company's later one.
    EXPECT_EQ(d.CalculaCompatibilidadePerfilPreMapeamento(funcao, p), QStringList{"100,00"});
    // The analysis form does not read pre-mappings.
    EXPECT_TRUE(d.CalculaCompatibilidadePerfil(funcao, p, int(empresa)).isEmpty());
}

TEST_P(DmVorstum, BatchGivesTheSameResultsAsSingleCalls) {
    QList<int> pessoas;
    // The last person has "x" as a factor, so that the batch also meets a value that cannot be
    // read.
    const char* fatores[][4] = {{"5", "-3", "2", "-1"}, {"-7", "0", "3", "3"}, {"1", "6", "0", "3"}, {"x", "1", "1", "1"}};
    for (auto& f : fatores) {
        const int p = pessoa();
        pessoas << p;
        analise(p, QString::fromLatin1(f[0]), QString::fromLatin1(f[1]), QString::fromLatin1(f[2]),
                QString::fromLatin1(f[3]), QDateTime(QDate(2021, 6, 1), QTime(9, 0)));
        // An older analysis for each of these people, which must lose to the one of 2021. For the
        // person with "x" it must not step in either: the latest analysis counts even when it
        // cannot be read.
        analise(p, "0", "0", "0", "0", QDateTime(QDate(2020, 6, 1), QTime(9, 0)));
    }
    pessoas << pessoa();   // no analysis
    QList<int> funcoes{funcao};
    const int r1 = perfil({"Fundamental", "", "", "Preferencial", "opcional", "", "", "Fundamental"});
    opcao(r1, 1, 9, -1, 1, 3);
    opcao(r1, 2, -4, 6, 0, -2);
    for (int k = 0; k < 2; ++k) {
        const int f = int(testdata::funcao(c(), empresa, familia).cria());
        funcoes << f;
        // The first extra function has no class words at all and the second has one for each
        // factor, which covers both the default classes and the stated ones.
        const int r = perfil(k ? kFFFF : QStringList{"", "", "", "", "", "", "", ""}, f);
        opcao(r, 1, 8, -4, -6, 5);
        opcao(r, 2, 2, 2, 2, 2);
        opcao(r, 3, -1, -1, 1, 1);
    }
    funcoes << int(testdata::funcao(c(), empresa, familia).cria());   // no profile
    TdmVorstum d(sessao);
    const QuadroCompatibilidade quadro = d.Quadro(int(empresa));
    // Five people were created, but the one with the unreadable factor and the one without an
    // analysis are not in the batch.
    EXPECT_EQ(quadro.colaboradores().size(), 3);
    // Compares all twenty pairs of five people and four functions, including those that must be
    // empty in both forms.
    for (int p : pessoas)
        for (int f : funcoes) {
            EXPECT_EQ(quadro.indices(f, p), d.IndicesCompatibilidadePerfil(f, p, int(empresa))) << p << " " << f;
            EXPECT_EQ(quadro.textos(f, p), d.CalculaCompatibilidadePerfil(f, p, int(empresa))) << p << " " << f;
        }
    // Two empty lists are equal too; this makes sure that the comparison above also covered real
    // scores, one for each of the function's two options.
    EXPECT_EQ(quadro.indices(funcao, pessoas[0]).size(), 2);
}

TEST_P(DmVorstum, ReferenceTypeFromTheTableReadOnEveryLookup) {
    // Inserts one reference type: a sign word for each of the four factors, three relations
    // between pairs of factors, and the name to be returned.
    auto tipo = [&](const char* a, const char* cc, const char* e, const char* r, const char* ac, const char* ar,
                    const char* er, const char* nome) {
        testdata::linha(c(), QStringLiteral("EquipeVorstica"))
            .com(QStringLiteral("A"), QString::fromUtf8(a)).com(QStringLiteral("C"), QString::fromUtf8(cc))
            .com(QStringLiteral("E"), QString::fromUtf8(e)).com(QStringLiteral("R"), QString::fromUtf8(r))
            .com(QStringLiteral("AC"), QString::fromUtf8(ac)).com(QStringLiteral("AR"), QString::fromUtf8(ar))
            .com(QStringLiteral("ER"), QString::fromUtf8(er)).com(QStringLiteral("TCReferencia"), QString::fromUtf8(nome))
            .cria();
    };
    tipo("+", "-", "-", "média", "A>C", "variável", "variável", "Executor");
    tipo("+", "-", "-", "-", "A>C", "A>R", "E<R", "Planejador");
    tipo("+", "-", "-", "-", "variável", "A>R", "E>R", "Comunicador");
    tipo("média", "média", "média", "média", "A=C", "A=R", "E=R", "Neutro");
    TdmVorstum d(sessao);
    // R is 0, so it matches "média" and not a sign. The relations AR and ER are "variável" in this
    // row and put no condition on the factors.
    EXPECT_EQ(d.RetornaTCReferencia(12, -4, -6, 0), QStringLiteral("Executor"));
    // Two rows in mode 1, one in mode 2.
    EXPECT_EQ(d.RetornaTCReferencia(12, -4, -6, -1), QStringLiteral("Planejador"));
    // E is positive here, and no row inserted so far has "+" for it. Without a match the answer is
    // an empty string.
    EXPECT_EQ(d.RetornaTCReferencia(12, -4, 6, -1), QString());
    EXPECT_EQ(d.RetornaTCReferencia(0, 0, 0, 0), QStringLiteral("Neutro"));
    // A row added to the table is seen by the next lookup of the same module.
    EXPECT_EQ(d.RetornaTCReferencia(1, 1, 1, 1), QString());
    // With all factors at 1 the pairs are equal, so the row matches through "variável", which
    // accepts equality as well. The look-up just before found nothing for the same values.
    tipo("+", "+", "+", "+", "variável", "variável", "variável", "Novo");
    EXPECT_EQ(d.RetornaTCReferencia(1, 1, 1, 1), QStringLiteral("Novo"));
}

INSTANTIATE_TEST_SUITE_P(Engines, DmVorstum, ::testing::ValuesIn(talvane::test::testEngines()),
                         talvane::test::engineParamName);

} // namespace
