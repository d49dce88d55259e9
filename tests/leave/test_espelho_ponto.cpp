// The day-slot engine of the time sheet and the time mirror: the slots, the
// reason modes, worked and meal hours, overtime and absence against the
// expected hours and the tolerance, and the month totals with the hour bank.

#include "leave/ponto/espelhoPonto.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

using namespace talvane::leave;

namespace {

// The text goes through minutosDeTexto, so "08:00" is stored as 480 minutes and the seconds of
// "12:00:59" are dropped. Malformed text gives -1 and is not checked here, so a typo in a table
// row would enter the calculation unnoticed.
Batida h(const char* hhnn) { return Batida{minutosDeTexto(QString::fromLatin1(hhnn)), {}, {}}; }
// A T reason credits time as if it had been worked: in the table, 08:00, ABONO, 13:00, 17:00
// against 07:20 yields exactly 07:20, with neither overtime nor absence.
Batida trabalhada(const char* titulo) { return Batida::deMotivo(QString::fromUtf8(titulo), QStringLiteral("T")); }
// An F reason fills its slot but credits no work: FALTA followed by 13:00, 14:00, 18:00 leaves
// 04:00 worked and, against 08:00, 04:00 of absence.
Batida falta(const char* titulo) { return Batida::deMotivo(QString::fromUtf8(titulo), QStringLiteral("F")); }
int m(const char* hhnn) { return minutosDeTexto(QString::fromLatin1(hhnn)); }

// The rows fill this aggregate by position, so reordering or inserting a member shifts the values
// of the rows below. The last two members have defaults, which lets a row stop after falta.
struct CasoDia {
    const char* nome;
    std::vector<Batida> batidas;
    JornadaDia jornada;
    int tolerancia;
    std::vector<const char*> celulas;       // expected slot texts
    // An empty optional means no figure was computed, which is a different result from 0. Three
    // punches give 04:00 worked but empty overtime and absence, while a regular day gives 0 for
    // both.
    std::optional<int> trabalhadas, refeicao, extras, falta;
    bool refeicaoVerde = true;            // meaningful only with a worked time
    bool foraDeOrdem = false;
};

std::optional<int> nada() { return std::nullopt; }

} // namespace

// Each row runs through calculaDiaPonto on its own, with no state carried from one row to the
// next, so rows can be added or moved freely.
TEST(EspelhoPonto, DaySlotTable) {
    const JornadaDia oito{.esperado = m("08:00"), .almoco = m("01:00"), .cafe = 0};
    // 07:20 is 440 minutes, so a day of 480 worked minutes is 40 over, well past the tolerance,
    // and counts as 00:40 of overtime.
    const JornadaDia seteVinte{.esperado = m("07:20"), .almoco = m("01:00"), .cafe = 0};
    // This gives 11, and a difference of exactly 11 minutes is still forgiven. The boundary rows
    // therefore sit at 11 and 12 minutes on either side of 08:00.
    const int tol = toleranciaEfetiva(10);
    // Worked time is morning plus afternoon: 08:00 to 12:00 is 240 minutes and 13:00 to 16:49 is
    // 229, so 469, or 07:49. That is 11 short of 480 and counts as 0. Leaving at 16:48 is 12
    // short, and the absence is the full 00:12, not the one minute beyond the tolerance.
    const std::vector<CasoDia> casos = {
        {"absence within the tolerance (W 07:49)", {h("08:00"), h("12:00"), h("13:00"), h("16:49")}, oito, tol,
         {"08:00", "12:00", "13:00", "16:49"}, m("07:49"), m("01:00"), 0, 0},
        {"absence beyond the tolerance (W 07:48) is the whole difference", {h("08:00"), h("12:00"), h("13:00"), h("16:48")}, oito, tol,
         {"08:00", "12:00", "13:00", "16:48"}, m("07:48"), m("01:00"), 0, m("00:12")},
        {"overtime within the tolerance (W 08:11)", {h("08:00"), h("12:00"), h("13:00"), h("17:11")}, oito, tol,
         {"08:00", "12:00", "13:00", "17:11"}, m("08:11"), m("01:00"), 0, 0},
        {"overtime beyond the tolerance (W 08:12)", {h("08:00"), h("12:00"), h("13:00"), h("17:12")}, oito, tol,
         {"08:00", "12:00", "13:00", "17:12"}, m("08:12"), m("01:00"), m("00:12"), 0},
        {"a regular day", {h("08:00"), h("12:00"), h("13:00"), h("17:00")}, oito, tol,
         {"08:00", "12:00", "13:00", "17:00"}, m("08:00"), m("01:00"), 0, 0},
        {"expected 07:20: morning differs, meal counted, overtime 00:40", {h("08:00"), h("12:00"), h("13:00"), h("17:00")}, seteVinte, tol,
         {"08:00", "12:00", "13:00", "17:00"}, m("08:00"), m("01:00"), m("00:40"), 0},
        {"a T reason second: the expected day and lunch stay", {h("08:00"), trabalhada("ABONO"), h("13:00"), h("17:00")}, seteVinte, tol,
         {"08:00", "ABONO", "13:00", "17:00"}, m("07:20"), m("01:00"), 0, 0},
        {"a T reason first, a time after it", {trabalhada("FERIADO"), h("12:00")}, oito, tol,
         {"FERIADO", "12:00"}, m("08:00"), m("01:00"), nada(), nada()},
        {"only an F reason: shown, nothing counted", {falta("FALTA")}, oito, tol,
         {"FALTA"}, nada(), nada(), nada(), nada()},
        {"an F reason then times: the afternoon counts", {falta("FALTA"), h("13:00"), h("14:00"), h("18:00")}, oito, tol,
         {"FALTA", "13:00", "14:00", "18:00"}, m("04:00"), m("01:00"), 0, m("04:00")},
        {"an F reason second: nothing worked in the morning, meal 0", {h("08:00"), falta("ATESTADO"), h("13:00"), h("17:00")}, oito, tol,
         {"08:00", "ATESTADO", "13:00", "17:00"}, m("04:00"), 0, 0, m("04:00"), false},
        {"an F reason fourth: meal set to 0, no overtime or absence", {h("08:00"), h("12:00"), h("13:00"), falta("SAIDA")}, oito, tol,
         {"08:00", "12:00", "13:00", "SAIDA"}, m("04:00"), 0, nada(), nada(), false},
        {"three punches: worked and meal, no overtime or absence", {h("08:00"), h("12:00"), h("13:00")}, oito, tol,
         {"08:00", "12:00", "13:00"}, m("04:00"), m("01:00"), nada(), nada()},
        {"a fifth punch is not shown and counts for nothing", {h("08:00"), h("12:00"), h("13:00"), h("17:00"), h("19:00")}, oito, tol,
         {"08:00", "12:00", "13:00", "17:00"}, m("08:00"), m("01:00"), 0, 0},
        {"no schedule: every complete day is overtime", {h("08:00"), h("12:00"), h("13:00"), h("17:00")}, JornadaDia{}, tol,
         {"08:00", "12:00", "13:00", "17:00"}, m("08:00"), m("01:00"), m("08:00"), 0, false},
        {"coffee credited once with the afternoon", {h("08:00"), h("12:00"), h("13:00"), h("17:00")},
         JornadaDia{.esperado = m("08:00"), .almoco = m("01:00"), .cafe = m("00:15")}, tol,
         {"08:00", "12:00", "13:00", "17:00"}, m("08:15"), m("01:00"), m("00:15"), 0},
        {"a half-day schedule: a morning equal to it does not stop the afternoon", {h("08:00"), h("12:00"), h("13:00"), h("15:00")},
         JornadaDia{.esperado = m("04:00"), .almoco = m("01:00"), .cafe = 0}, tol,
         {"08:00", "12:00", "13:00", "15:00"}, m("06:00"), m("01:00"), m("02:00"), 0},
        {"a long lunch is painted red", {h("08:00"), h("12:00"), h("13:30"), h("17:30")}, oito, tol,
         {"08:00", "12:00", "13:30", "17:30"}, m("08:00"), m("01:30"), 0, 0, false},
        {"the fixed tolerance of the time mirror (11 minutes, no company limit)", {h("08:00"), h("12:00"), h("13:00"), h("16:49")}, oito,
         toleranciaEfetiva(std::nullopt), {"08:00", "12:00", "13:00", "16:49"}, m("07:49"), m("01:00"), 0, 0},
        {"times going backwards: shown, nothing computed", {h("08:00"), h("12:00"), h("11:00"), h("17:00")}, oito, tol,
         {"08:00", "12:00", "11:00", "17:00"}, nada(), nada(), nada(), nada(), true, true},
        {"times with seconds and one-digit hours", {h("8:05"), h("12:00:59"), h("13:00"), h("17:05:00")}, oito, tol,
         {"08:05", "12:00", "13:00", "17:05"}, m("08:00"), m("01:00"), 0, 0},
    };
    for (const CasoDia& c : casos) {
        // The checks below do not stop the test on failure, so the row's name is what tells which
        // case a message belongs to.
        SCOPED_TRACE(c.nome);
        const DiaPonto d = calculaDiaPonto(c.batidas, c.jornada, c.tolerancia);
        // The loop covers four slots whatever the row lists, so a slot without an expected text
        // must be empty. A fifth entry in celulas would never be compared.
        for (size_t i = 0; i < 4; ++i)
            EXPECT_EQ(d.celulas[i], i < c.celulas.size() ? QString::fromUtf8(c.celulas[i]) : QString()) << "slot " << i;
        // Comparing optionals keeps "not computed" apart from zero: an empty result does not match
        // an expected 0.
        EXPECT_EQ(d.trabalhadas, c.trabalhadas);
        EXPECT_EQ(d.refeicao, c.refeicao);
        EXPECT_EQ(d.extras, c.extras);
        EXPECT_EQ(d.falta, c.falta);
        EXPECT_EQ(d.foraDeOrdem, c.foraDeOrdem);
        // Without a worked time the row's refeicaoVerde is ignored. The row with times going
        // backwards spells it out only to reach foraDeOrdem, the member after it.
        if (d.trabalhadas) {
            // The meal is compared with the scheduled lunch in both directions: against 01:00, a
            // meal of 01:30 fails for being too long and one of 0 for being too short.
            EXPECT_EQ(refeicaoNaTolerancia(d, c.jornada, c.tolerancia), c.refeicaoVerde);
        }
    }
}

// A limit of 0 still forgives one minute, and having no limit gives the same 11 as a limit of 10.
TEST(EspelhoPonto, ToleranceIsTheLimitPlusOneMinute) {
    EXPECT_EQ(toleranciaEfetiva(10), 11);
    EXPECT_EQ(toleranciaEfetiva(0), 1);
    EXPECT_EQ(toleranciaEfetiva(std::nullopt), 11);
}

TEST(EspelhoPonto, MonthTotalsAndHourBank) {
    // 22 regular days of 08:00 give 176:00; more absence than overtime gives a negative bank.
    const JornadaDia oito{.esperado = m("08:00"), .almoco = m("01:00"), .cafe = 0};
    TotaisMes mes;
    for (int i = 0; i < 22; ++i)
        mes.soma(calculaDiaPonto(std::vector<Batida>{h("08:00"), h("12:00"), h("13:00"), h("17:00")}, oito, 11));
    EXPECT_EQ(textoHoras(mes.trabalhadas), QStringLiteral("176:00"));
    // A bank of exactly zero takes the plus sign.
    EXPECT_EQ(textoBanco(mes.banco()), QStringLiteral("+ 00:00"));

    // 12:30 more absence than overtime.
    TotaisMes curto;
    curto.soma(calculaDiaPonto(std::vector<Batida>{h("08:00"), h("12:00"), h("13:00"), h("14:00")}, oito, 11));  // absence 03:00
    curto.soma(calculaDiaPonto(std::vector<Batida>{h("08:00"), h("12:00"), h("13:00"), h("13:30")}, oito, 11));  // absence 03:30
    // This day's figures are all empty, and adding them must leave the totals unchanged, not count
    // a full day of absence.
    curto.soma(calculaDiaPonto(std::vector<Batida>{falta("FALTA")}, oito, 11));                                    // nothing
    // One hour in the morning and two in the afternoon make 03:00 worked, hence 05:00 short of
    // 08:00.
    curto.soma(calculaDiaPonto(std::vector<Batida>{h("07:00"), h("08:00"), h("09:00"), h("11:00")}, oito, 11));  // absence 05:00
    curto.soma(calculaDiaPonto(std::vector<Batida>{h("07:00"), h("12:00"), h("13:00"), h("18:00")}, oito, 11));  // overtime 02:00
    curto.soma(calculaDiaPonto(std::vector<Batida>{h("08:00"), h("12:00"), h("13:00"), h("14:00")}, oito, 11));  // absence 03:00
    // The day has only its morning, so its 04:00 goes into the worked total while overtime and
    // absence, and with them the bank, stay as they were.
    curto.soma(calculaDiaPonto(std::vector<Batida>{h("08:00"), h("12:00")}, oito, 11));                          // no verdict
    EXPECT_EQ(textoHoras(curto.extras), QStringLiteral("02:00"));
    EXPECT_EQ(textoHoras(curto.falta), QStringLiteral("14:30"));
    // The sum is 05:00 + 04:30 + 03:00 + 10:00 + 05:00 + 04:00, including the day without a
    // verdict.
    EXPECT_EQ(textoHoras(curto.trabalhadas), QStringLiteral("31:30"));
    // The bank is overtime minus absence: 120 - 870 = -750 minutes.
    EXPECT_EQ(textoBanco(curto.banco()), QStringLiteral("- 12:30"));

    // The sign is written apart from the digits, which come from the absolute value: -75 is 1 hour
    // and 15 minutes behind a minus. Hours take a third digit when needed, as 6000 minutes shows.
    const struct { int minutos; const char* texto; } bancos[] = {
        {0, "+ 00:00"}, {-75, "- 01:15"}, {-750, "- 12:30"}, {6000, "+ 100:00"}, {59, "+ 00:59"}};
    for (const auto& b : bancos) EXPECT_EQ(textoBanco(b.minutos), QString::fromLatin1(b.texto)) << b.minutos;
    // Hours are padded to at least two digits but are neither wrapped at 24 nor cut, since month
    // totals go well past a day.
    EXPECT_EQ(textoHoras(5), QStringLiteral("00:05"));
    EXPECT_EQ(textoHoras(99 * 60 + 59), QStringLiteral("99:59"));
    EXPECT_EQ(textoHoras(1000 * 60), QStringLiteral("1000:00"));
}

TEST(EspelhoPonto, ClockTimeTexts) {
    // Valid results run from 0 to 1439, which leaves -1 free to mark a refusal. Midnight is a
    // valid 0, so a caller has to test for a negative value, not for zero. Outer spaces, a
    // one-digit hour and seconds are accepted, but minutes need two digits: "8:05" is 8 * 60 + 5 =
    // 485, while "8:5" is refused.
    const struct { const char* texto; int minutos; } casos[] = {
        {"8:05", 485}, {"08:05", 485}, {"08:05:00", 485}, {" 23:59 ", 1439}, {"00:00", 0},
        {"24:00", -1}, {"8:5", -1}, {"FOLGA", -1}, {"", -1}, {"12:60", -1}, {"1:02:03:04", -1}, {"-1:00", -1}};
    for (const auto& c : casos) EXPECT_EQ(minutosDeTexto(QString::fromLatin1(c.texto)), c.minutos) << c.texto;
}
