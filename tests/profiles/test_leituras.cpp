// The readings of an analysis at the edges of their bands, in both
// variants; the flexibility text; the reference-type rules in their three
// modes; and the readings as calculated fields of a dataset.

#include "core/data/clientdataset.h"
#include "profiles/compatibilidade/EquipeVorstica.h"
#include "profiles/analise/LeiturasAnalise.h"
#include "texto.h"

#include <gtest/gtest.h>

using namespace talvane;
using namespace talvane::profiles;
using talvane::data::ClientDataSet;
using talvane::data::FieldType;

namespace {

// Reg and Rel shorten the two variants in the tables below. Their texts are close but not equal:
// Reg puts a blank before the low morale readings and "@ " before the decision style. Whole
// strings are compared, so a lost or added blank fails the test.
constexpr auto Reg = VarianteLeitura::Colaborador;
constexpr auto Rel = VarianteLeitura::RelatorioCompatibilidade;

// The cases put the bands on the sum of the two arguments: up to 46 is "Baixo" (20 + 26), 47 to 86
// "Médio", 87 to 106 "Alto" and 107 to 184 "Muito Alto". A sum of 185 (92 + 93) or a negative one
// gives an empty text. The INT_MAX pair asks for an empty text where a plain int sum would
// overflow.
TEST(Leituras, EnergyBands) {
    struct {
        int ecp, ens;
        const char* texto;
    } casos[] = {{0, 0, "Baixo"},       {20, 26, "Baixo"},      {20, 27, "Médio"},  {43, 43, "Médio"},
                 {43, 44, "Alto"},       {53, 53, "Alto"},       {53, 54, "Muito Alto"}, {92, 92, "Muito Alto"},
                 {92, 93, ""},           {-1, 0, ""},            {INT_MAX, INT_MAX, ""}};
    for (const auto& k : casos) EXPECT_EQ(TextoEnergia(k.ecp, k.ens), u(k.texto)) << k.ecp << "+" << k.ens;
}

// The reading depends on the first argument minus the second, called d here. The steps lie at 5/6,
// 10/11 and 1000/1001 above zero and at -4/-5, -9/-10 and -1000/-1001 below it. Beyond 1000 either
// way the bracketed remark is dropped, but the blank after "Alto" or "Baixo" stays.
TEST(Leituras, MoraleBandsInBothVariants) {
    struct {
        int d;
        const char* registro;
        const char* relatorio;
    } casos[] = {
        {1, "Alto ( Normal Motivado )", "Alto ( Normal Motivado )"},
        {5, "Alto ( Normal Motivado )", "Alto ( Normal Motivado )"},
        {6, "Alto ( Momento Grande Aprendizado )", "Alto ( Momento Grande Aprendizado )"},
        {10, "Alto ( Momento Grande Aprendizado )", "Alto ( Momento Grande Aprendizado )"},
        {11, "Alto ( Dificuldade de Priorizar )", "Alto ( Dificuldade de Priorizar )"},
        {1000, "Alto ( Dificuldade de Priorizar )", "Alto ( Dificuldade de Priorizar )"},
        {1001, "Alto ", "Alto "},
        {0, "Equilibrado", "Equilibrado"},
        {-1, " Baixo  ( Reversível mais fácil )", "Baixo  ( Reversível mais fácil )"},
        {-4, " Baixo  ( Reversível mais fácil )", "Baixo  ( Reversível mais fácil )"},
        {-5, " Baixo  ( Alerta de risco desmotivar-se )", "Baixo  ( Alerta de risco desmotivar-se )"},
        {-9, " Baixo  ( Alerta de risco desmotivar-se )", "Baixo  ( Alerta de risco desmotivar-se )"},
        {-10, " Baixo  ( Tendência a somatizar )", "Baixo  ( Tendência a somatizar )"},
        {-1000, " Baixo  ( Tendência a somatizar )", "Baixo  ( Tendência a somatizar )"},
        {-1001, " Baixo ", "Baixo "},
    };
    for (const auto& k : casos) {
        // A base of 2000 keeps both arguments positive over the whole table; the lowest case is
        // 2000 - 1001 = 999.
        const int ens = 2000;
        EXPECT_EQ(TextoMoral(ens + k.d, ens, Reg), u(k.registro)) << k.d;
        EXPECT_EQ(TextoMoral(ens + k.d, ens, Rel), u(k.relatorio)) << k.d;
    }
    // The same difference of 5 from a small base gives the same text, so the size of the two
    // values does not matter.
    EXPECT_EQ(TextoMoral(30, 25, Reg), u("Alto ( Normal Motivado )"));
}

// The cases fit the difference of the magnitudes, |max| - |min|, and not the plain sum: 10 and 10
// is balanced although it adds up to 20. For example 10 and -5 leaves 5, still "Normal", 10 and -4
// leaves 6, "Atenção", and 0 and -10 leaves -10, "Insatisfação/Desmotivação".
TEST(Leituras, PotentialBands) {
    struct {
        int max, min;
        const char* texto;
    } casos[] = {{10, -10, "Equilibrado"},
                 {10, 10, "Equilibrado"},
                 {6, -5, "Sobrecarregado  ( Normal )"},
                 {10, -5, "Sobrecarregado  ( Normal )"},
                 {10, -4, "Sobrecarregado  ( Atenção )"},
                 {15, -5, "Sobrecarregado  ( Atenção )"},
                 {16, -5, "Sobrecarregado  ( Risco de Somatização )"},
                 {1005, -5, "Sobrecarregado  ( Risco de Somatização )"},
                 {1006, -5, "Sobrecarregado "},
                 {3, -7, "Sub-Aproveitado ( Mais fácil reverter )"},
                 {0, -5, "Sub-Aproveitado ( Risco de Desmotivação )"},
                 {0, -9, "Sub-Aproveitado ( Risco de Desmotivação )"},
                 {0, -10, "Sub-Aproveitado ( Insatisfação/Desmotivação )"},
                 {0, -1000, "Sub-Aproveitado ( Insatisfação/Desmotivação )"},
                 {0, -1001, "Sub-Aproveitado "}};
    for (const auto& k : casos) EXPECT_EQ(TextoAproveitamento(k.max, k.min), u(k.texto)) << k.max << " " << k.min;
}

// The outer styles begin at 21 and -21, and 20 and -20 still belong to the inner ones. Zero lies
// between the two sides and has no text.
TEST(Leituras, DecisionStyleInBothVariants) {
    struct {
        int ed;
        const char* texto;
    } casos[] = {{21, "Muito Objetivo"}, {20, "Objetivo"}, {1, "Objetivo"}, {0, ""},
                 {-1, "Subjetivo"},      {-20, "Subjetivo"}, {-21, "Muito Subjetivo"}};
    for (const auto& k : casos) {
        EXPECT_EQ(TextoDecisao(k.ed, Rel), u(k.texto)) << k.ed;
        // The "@ " belongs to a text that exists. For 0 the Reg variant must give an empty string
        // and not a lone prefix.
        EXPECT_EQ(TextoDecisao(k.ed, Reg), k.ed == 0 ? QString() : QStringLiteral("@ ") + u(k.texto)) << k.ed;
    }
}

TEST(Leituras, MappingDateAndFactorText) {
    EXPECT_EQ(TextoMapeadoEm(QDateTime(QDate(2018, 3, 5), QTime(9, 0))), u("Mapeado em Segunda-Feira, 5 de Março de 2018"));
    // An invalid date and time gives an empty text, not a sentence with blanks in it.
    EXPECT_EQ(TextoMapeadoEm(QDateTime()), QString());
    int v = 99;
    // Surrounding blanks and a leading plus are accepted. An empty text, trailing letters and a
    // decimal number are refused as a whole, so "1a" is not read as 1.
    for (auto [texto, ok, valor] : {std::tuple{"-12", true, -12}, std::tuple{" 7 ", true, 7}, std::tuple{"+3", true, 3},
                                    std::tuple{"", false, 0}, std::tuple{"1a", false, 0}, std::tuple{"2.5", false, 0}}) {
        // The marker is set again for each case, so a call that reports success without writing
        // cannot pass on the value left by the case before.
        v = 99;
        EXPECT_EQ(fatorDeTexto(QString::fromLatin1(texto), &v), ok) << texto;
        // The value is compared after a success only; what a refused text leaves in v is not fixed
        // by this test.
        if (ok) {
            EXPECT_EQ(v, valor);
        }
    }
    EXPECT_FALSE(fatorDeTexto(QVariant(), &v));
}

// The second number chooses the band by its magnitude: 1 to 20 is "Menor", 21 to 40 "Maior", so
// -40 reads as 40%. Values between the bands or outside them, such as 20.5, 40.5 and 0.5, have no
// text. The pair 12 and 12.0 gives the rigid text, while -12 and -12.0 falls into the ordinary
// band. Decimals are written with a comma.
TEST(Flexibilidade, TextsAndEdges) {
    struct {
        int valor;
        double IF;
        const char* texto;
    } casos[] = {{12, 12.0, "-Inflexível (Rígido e sem escolha)"},
                 {-12, -12.0, "-Menor Flexibilidade(12%)"},
                 {0, 0, "-Muito Flexível(50%)"},
                 {5, 1, "-Menor Flexibilidade(1%)"},
                 {5, 20, "-Menor Flexibilidade(20%)"},
                 {5, 12.5, "-Menor Flexibilidade(12,5%)"},
                 {5, 20.5, ""},
                 {5, 21, "-Maior Flexibilidade(21%)"},
                 {5, -40, "-Maior Flexibilidade(40%)"},
                 {5, 40.5, ""},
                 {5, 0.5, ""},
                 {0, 3, "-Menor Flexibilidade(3%)"}};
    for (const auto& k : casos) EXPECT_EQ(RetornaTextoFlexibilidade(k.valor, k.IF), u(k.texto)) << k.valor << " " << k.IF;
}

TEST(FiltroEquipeVorstica, ZeroFactorsCountAsNegativeExceptTwoPatterns) {
    // The arguments come in the order A, C, E, R. With signs +, -, - and a zero R the zero is read
    // as "média", which is one of the two patterns.
    FiltroEquipeVorstica f(12, -4, -6, 0);
    EXPECT_EQ(QStringList({f.sinalA, f.sinalC, f.sinalE, f.sinalR}), QStringList({"+", "-", "-", u("média")}));
    EXPECT_EQ(f.texto(1), u("A ='+' and C ='-' and E ='-' and R ='média' and ( AC ='A>C' or AC = 'variável') and "
                            "( AR ='A>R' or AR = 'variável' )"));
    // Mode 3 adds the ER condition and one more alternative for AC, the fixed 'A>C'. This profile
    // is already A>C (12 against -4), so the same alternative appears twice in the expected text.
    EXPECT_EQ(f.texto(3), u("A ='+' and C ='-' and E ='-' and R ='média' and ( AC ='A>C' or AC = 'variável' or AC = "
                            "'A>C') and ( AR ='A>R' or AR = 'variável' ) and ( ER ='E<R' or ER = 'variável' )"));
    // Only E differs from the profile above, 6 in place of -6. That breaks the pattern, and the
    // zero R falls back to "-".
    FiltroEquipeVorstica g(12, -4, 6, 0);
    EXPECT_EQ(g.sinalR, QStringLiteral("-"));
    // Four zeros are the other pattern: all the signs become "média", and equal factors give an
    // order with "=".
    FiltroEquipeVorstica z(0, 0, 0, 0);
    EXPECT_EQ(QStringList({z.sinalA, z.sinalC, z.sinalE, z.sinalR}), QStringList(4, u("média")));
    EXPECT_EQ(z.ordemAC, QStringLiteral("A=C"));
    FiltroEquipeVorstica h(0, 5, -1, -1);
    EXPECT_EQ(h.sinalA, QStringLiteral("-"));
    EXPECT_EQ(h.ordemER, QStringLiteral("E=R"));
}

TEST(FiltroEquipeVorstica, ModesNarrowUntilOneRowIsLeft) {
    // Builds a table row whose signs +, -, -, - fit the profile 5, -2, -3, -1, so the orders alone
    // decide which rows are accepted.
    auto linha = [](const char* ac, const char* ar, const char* er, const char* nome) {
        return LinhaEquipeVorstica{"+", "-", "-", "-", QString::fromUtf8(ac), QString::fromUtf8(ar),
                                   QString::fromUtf8(er), QString::fromUtf8(nome)};
    };
    // A 5, C -2, E -3, R -1: orders A>C, A>R, E<R.
    // One row in mode 1 stops there.
    EXPECT_EQ(tipoReferencia({linha("A>C", "A>R", "E>R", "Um"), linha("A<C", "A>R", "E<R", "Outro")}, 5, -2, -3, -1),
              QStringLiteral("Um"));
    // Two rows in mode 1; mode 2 keeps the one whose ER fits.
    EXPECT_EQ(tipoReferencia({linha("A>C", "variável", "E>R", "Um"), linha("variável", "A>R", "E<R", "Dois")}, 5, -2,
                             -3, -1),
              QStringLiteral("Dois"));
    // Two rows still in mode 2 (and 3): the first in table order.
    EXPECT_EQ(tipoReferencia({linha("A>C", "A>R", "variável", "Um"), linha("variável", "A>R", "E<R", "Dois")}, 5, -2,
                             -3, -1),
              QStringLiteral("Um"));
    // No row in mode 1 or 2; mode 3 also accepts AC "A>C" for a profile whose A < C.
    const std::vector<LinhaEquipeVorstica> soModo3{LinhaEquipeVorstica{"+", "+", "-", "+", "A>C", "A<R", "E<R", "Tres"}};
    // Shows that mode 2 refuses the row, so the type found on the next line can come from mode 3
    // only. The profile has A 1 below C 9, while the row says "A>C".
    EXPECT_FALSE(FiltroEquipeVorstica(1, 9, -3, 5).aceita(soModo3[0], 2));
    EXPECT_EQ(tipoReferencia(soModo3, 1, 9, -3, 5), QStringLiteral("Tres"));
    // Nothing fits: empty.
    EXPECT_EQ(tipoReferencia({linha("A>C", "A>R", "E<R", "Um")}, -5, -2, -3, -1), QString());
    EXPECT_EQ(tipoReferencia({}, 1, 1, 1, 1), QString());
}

TEST(InstalaLeituras, CalculatedFieldsOfTheRecordAndTheReportVariant) {
    ClientDataSet ds;
    // The factors are text fields, unlike the integer components below, so the record can also
    // hold content that is not a number.
    for (const char* n : {"A", "C", "E", "R"}) ds.addField(QString::fromLatin1(n), FieldType::String, 3);
    for (const char* n : {"HistoricoAPRID", "ECP", "ENS", "ED", "EDMAX", "EDMIN"})
        ds.addField(QString::fromLatin1(n), FieldType::Integer);
    ds.addField(QStringLiteral("RealizadoEm"), FieldType::DateTime);
    QStringList pedidos;
    // The readings are installed after the source fields are added and before createDataSet, here
    // and in the second dataset. The callback notes the four factors it receives, which lets the
    // test check their order and their conversion from text.
    instalaLeituras(ds, Reg, [&pedidos](int a, int c, int e, int r) {
        pedidos << QStringLiteral("%1 %2 %3 %4").arg(a).arg(c).arg(e).arg(r);
        return QStringLiteral("Tipo");
    });
    ds.createDataSet();
    auto poe = [&ds](const char* campo, const QVariant& v) { ds.fieldByName(QString::fromLatin1(campo)).setValue(v); };
    ds.append();
    poe("HistoricoAPRID", 1);
    for (auto [c, v] : {std::pair{"A", "12"}, std::pair{"C", "-4"}, std::pair{"E", "-6"}, std::pair{"R", "0"}})
        poe(c, QString::fromLatin1(v));
    // Worked values for this record: 30 + 25 = 55 is "Médio", 30 - 25 = 5 is "Normal Motivado", 20
    // is the last "Objetivo", and 10 against -4 leaves 6, "Atenção".
    poe("ECP", 30);
    poe("ENS", 25);
    poe("ED", 20);
    poe("EDMAX", 10);
    poe("EDMIN", -4);
    poe("RealizadoEm", QDateTime(QDate(2018, 3, 5), QTime(10, 0)));
    ds.post();
    auto txt = [&ds](const char* c) { return ds.fieldByName(QString::fromLatin1(c)).asString(); };
    EXPECT_EQ(txt("calcMapeadoEm"), u("Mapeado em Segunda-Feira, 5 de Março de 2018"));
    EXPECT_EQ(txt("calcTCReferencia"), QStringLiteral("Tipo"));
    EXPECT_EQ(txt("calcEnergia"), u("Médio"));
    EXPECT_EQ(txt("calcMoral"), u("Alto ( Normal Motivado )"));
    EXPECT_EQ(txt("calcAproveitamento"), u("Sobrecarregado  ( Atenção )"));
    EXPECT_EQ(txt("calcDecisao"), u("@ Objetivo"));
    // Looks at the last request and not at their number, so the test holds even if the fields are
    // calculated more than once.
    EXPECT_EQ(pedidos.last(), QStringLiteral("12 -4 -6 0"));

    // A factor that is not a whole number and null components: no type, the
    // rest read as 0, nothing thrown.
    ds.append();
    poe("HistoricoAPRID", 2);
    poe("A", QString());
    poe("C", QStringLiteral("x"));
    ds.post();
    EXPECT_EQ(txt("calcTCReferencia"), QString());
    EXPECT_EQ(txt("calcEnergia"), u("Baixo"));
    EXPECT_EQ(txt("calcMoral"), u("Equilibrado"));
    EXPECT_EQ(txt("calcAproveitamento"), u("Equilibrado"));
    EXPECT_EQ(txt("calcDecisao"), QString());
    EXPECT_EQ(txt("calcMapeadoEm"), QString());

    ClientDataSet rel;
    for (const char* n : {"ECP", "ENS", "ED", "EDMAX", "EDMIN"}) rel.addField(QString::fromLatin1(n), FieldType::Integer);
    // Without a callback no type field is created. findField is used for the check because it
    // answers with a null pointer for a missing field.
    instalaLeituras(rel, Rel);
    rel.createDataSet();
    EXPECT_EQ(rel.findField(QStringLiteral("calcTCReferencia")), nullptr);
    rel.append();
    // 25 - 30 = -5 is the first value of the alert band. In this variant it has no leading blank,
    // and the decision text has no "@ ".
    rel.fieldByName(QStringLiteral("ECP")).setValue(25);
    rel.fieldByName(QStringLiteral("ENS")).setValue(30);
    rel.fieldByName(QStringLiteral("ED")).setValue(-21);
    rel.post();
    EXPECT_EQ(rel.fieldByName(QStringLiteral("calcMoral")).asString(), u("Baixo  ( Alerta de risco desmotivar-se )"));
    EXPECT_EQ(rel.fieldByName(QStringLiteral("calcDecisao")).asString(), u("Muito Subjetivo"));
}

} // namespace
