// The compatibility index without a database: the partial scores and the
// text of hand-worked cases, the distance rule, the class weights and the
// three-call form.

#include "profiles/compatibilidade/AnalisePerfilFuncaoIdeal.h"
#include "profiles/compatibilidade/udmVorstum.h"
#include "texto.h"

#include <gtest/gtest.h>

#include <climits>

using namespace talvane::profiles;

namespace {

constexpr std::uint8_t F = ClasseFundamental, P = ClassePreferencial, O = ClasseOpcional, N = SemClasse;

struct Caso {
    const char* nome;
    Fatores ideal;
    std::uint8_t classes[4];
    Fatores pessoa;
    double S1, S2, S3, S4;
    const char* texto;
};

PerfilIdeal ideal(const Caso& k) {
    return PerfilIdeal{k.ideal, k.classes[0], k.classes[1], k.classes[2], k.classes[3]};
}

// Worked from the formulas: ideal; classes; person -> S1, S2, S3, S4, text.
const Caso kCasos[] = {
    // The six worked rows of the definition.
    {"identico", {5, -3, 2, -1}, {F, F, F, F}, {5, -3, 2, -1}, 10, 10, 10, 10, "100,00"},
    {"pessoa zerada", {5, -3, 2, -1}, {F, F, F, F}, {0, 0, 0, 0}, 5, 5, 5, 7.5, "50,75"},
    {"tudo oposto", {5, -3, 2, -1}, {F, F, F, F}, {-5, 3, -2, 1}, 0, 0, 0, 0, "0,00"},
    {"tudo zero", {0, 0, 0, 0}, {F, F, F, F}, {0, 0, 0, 0}, 10, 10, 5, 10, "99,50"},
    {"misto OPOF", {9, -1, 1, 3}, {O, P, O, F}, {1, 6, 0, 3}, 6.25, 9, 4, 6.25, "87,85"},
    {"misto PFFP", {6, -8, 14, 9}, {P, F, F, P}, {-2, 9, 6, -1}, 2.5, 4.5, 5.75, 1.25, "43,55"},
    // Every class optional: no class weight, S2 is 0 and the index at most 7.
    {"todos opcionais", {5, -3, 2, -1}, {O, O, O, O}, {5, -3, 2, -1}, 10, 0, 10, 10, "7,00"},
    {"FFPO", {8, -4, -6, 5}, {F, F, P, O}, {2, -1, -9, 0}, 8.75, 10, 8.25, 5, "97,95"},
    {"FPFP", {1, -1, 1, -1}, {F, P, F, P}, {0, -5, 2, 3}, 6.25, 7.25, 1.25, 6.25, "71,30"},
    {"PFOF", {-4, 6, 0, -2}, {P, F, O, F}, {-4, 6, 7, -2}, 8.75, 10, 8.25, 10, "99,45"},
    {"PPPP", {-7, 0, 3, 3}, {P, P, P, P}, {-2, 0, 3, 3}, 10, 10, 6.75, 8.75, "99,30"},
    // A without a class weighs 0; C, E, R fundamental share the whole weight.
    {"A sem classe", {3, 5, -4, 2}, {N, F, F, F}, {3, 5, -4, -2}, 7.5, 20.0 / 3, 10, 7.5, "67,50"},
    // An unclassified factor takes the previous factor's weight, so S2 can
    // pass 10 (the module never scores such an option: A starts fundamental).
    {"herda peso", {3, 5, -4, 2}, {F, N, P, N}, {3, 5, 4, -2}, 5, 18, 6, 5, "171,00"},
    // The extremes of 32-bit factors: distances do not overflow.
    {"extremos", {INT_MAX, INT_MIN, 1, 1}, {F, F, F, F}, {INT_MIN, INT_MAX, 1, 1}, 5, 5, 2, 5, "49,70"},
};

class Indice : public ::testing::TestWithParam<Caso> {};

TEST_P(Indice, PartialScoresIndexAndText) {
    const Caso& k = GetParam();
    const Compatibilidade r = calculaCompatibilidade(ideal(k), k.pessoa);
    EXPECT_DOUBLE_EQ(r.S1, k.S1);
    EXPECT_NEAR(r.S2, k.S2, 1e-9);
    EXPECT_DOUBLE_EQ(r.S3, k.S3);
    EXPECT_DOUBLE_EQ(r.S4, k.S4);
    EXPECT_NEAR(r.indice, 0.3 * k.S1 + 9.3 * k.S2 + 0.1 * k.S3 + 0.3 * k.S4, 1e-9);
    EXPECT_EQ(textoIndice(r.indice), QString::fromLatin1(k.texto));
    EXPECT_EQ(textosIndices({r.indice}), QStringList{QString::fromLatin1(k.texto)});
    EXPECT_EQ(textoIndice(arredondaIndice(r.indice)), QString::fromLatin1(k.texto));
}

INSTANTIATE_TEST_SUITE_P(Casos, Indice, ::testing::ValuesIn(kCasos), [](const auto& caso) {
    std::string n = caso.param.nome;
    for (char& ch : n)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
    return n;
});

TEST(DistanciaFator, AsymmetricAroundZeroAndWithoutOverflow) {
    struct {
        std::int32_t a, b;
        std::int64_t d;
    } casos[] = {{0, 7, 0}, {0, -7, 0}, {7, 0, 7}, {-7, 0, 7}, {3, -2, 5}, {-2, 3, 5}, {4, 4, 0},
                 {INT_MAX, INT_MIN, 4294967295LL}, {INT_MIN, INT_MAX, 4294967295LL}, {0, INT_MIN, 0}};
    for (const auto& k : casos) EXPECT_EQ(DistanciaFator(k.a, k.b), k.d) << k.a << " " << k.b;
}

TEST(Indice, IdealFactorZeroAlwaysAddsFullClosenessAndOptionalFactorAddsNothing) {
    for (std::int32_t e : {-30, -1, 0, 1, 30}) {
        const Compatibilidade r = calculaCompatibilidade(PerfilIdeal{{0, 0, 0, 0}, F, F, F, F}, Fatores{e, e, e, e});
        EXPECT_DOUBLE_EQ(r.S4, 10) << e;
    }
    // Only C (optional) agrees: nothing in S2.
    const Compatibilidade r = calculaCompatibilidade(PerfilIdeal{{5, 5, 5, 5}, F, O, F, F}, Fatores{-5, 5, -5, -5});
    EXPECT_DOUBLE_EQ(r.S2, 0);
}

TEST(Indice, PreferentialShareShrinksAsFundamentalsAreAdded) {
    // One fundamental and one preferential agreeing (the others optional): 9 + 1.
    EXPECT_NEAR(calculaCompatibilidade(PerfilIdeal{{1, 1, 1, 1}, F, P, O, O}, Fatores{1, 1, -1, -1}).S2, 10, 1e-12);
    // Only the preferential agrees: its share alone.
    EXPECT_NEAR(calculaCompatibilidade(PerfilIdeal{{1, 1, 1, 1}, F, P, O, O}, Fatores{-1, 1, 1, 1}).S2, 1, 1e-12);
    // Two of each: 4.5 and 0.5 each.
    EXPECT_NEAR(calculaCompatibilidade(PerfilIdeal{{1, 1, 1, 1}, F, F, P, P}, Fatores{-1, -1, 1, -1}).S2, 0.5, 1e-12);
    EXPECT_NEAR(calculaCompatibilidade(PerfilIdeal{{1, 1, 1, 1}, F, F, P, P}, Fatores{1, -1, -1, -1}).S2, 4.5, 1e-12);
}

TEST(AnalisePerfilFuncaoIdeal, ThreeCallsGiveThePureResultAndRepeatingChangesNothing) {
    AnalisePerfilFuncaoIdeal a;
    a.DefinePerfilIdeal(9, -1, 1, 3, O, P, O, F);
    a.DefinePerfilColaborador(1, 6, 0, 3);
    const double primeiro = a.CalculaIndiceCompatibilidade();
    EXPECT_NEAR(primeiro, 87.85, 1e-9);
    EXPECT_EQ(a.CalculaIndiceCompatibilidade(), primeiro);
    // A new ideal with the same person: no class counted twice.
    a.DefinePerfilIdeal(5, -3, 2, -1, F, F, F, F);
    EXPECT_NEAR(a.CalculaIndiceCompatibilidade(), 0.3 * 3.75 + 9.3 * 3.75 + 0.1 * 0 + 0.3 * 3.75, 1e-9);
}

TEST(TextoIndice, FailedIndexAndRounding) {
    EXPECT_EQ(textoIndice(-1), QStringLiteral("-1,00"));
    EXPECT_EQ(textoIndice(std::numeric_limits<double>::quiet_NaN()), QStringLiteral("-1,00"));
    EXPECT_EQ(textoIndice(50.004), QStringLiteral("50,00"));
    EXPECT_EQ(arredondaIndice(50.004), 50.0);   // does not pass "above 50"
    EXPECT_EQ(textoIndice(50.006), QStringLiteral("50,01"));
}

TEST(ClasseDaPalavra, TrimmedAnyCase) {
    EXPECT_EQ(classeDaPalavra(QStringLiteral("Fundamental ")), std::optional<std::uint8_t>(0));
    EXPECT_EQ(classeDaPalavra(QStringLiteral("  PREFERENCIAL")), std::optional<std::uint8_t>(1));
    EXPECT_EQ(classeDaPalavra(QStringLiteral("opcional")), std::optional<std::uint8_t>(2));
    EXPECT_EQ(classeDaPalavra(QString()), std::nullopt);
    EXPECT_EQ(classeDaPalavra(QStringLiteral("Fundamentall")), std::nullopt);
}

} // namespace
