// Vacation rules over one period and its bookings, at a fixed moment: the
// formatted period and its latest start date, balance, days used, the due
// state, the per-employee counts and which periods the generation creates.

#include "leave/ferias/ferias.h"

#include <gtest/gtest.h>

using namespace talvane::leave;

namespace {

// A string that does not parse gives an invalid QDate, not an error, so a mistyped literal shows
// up only through the comparison that uses it.
QDate dia(const char* iso) { return QDate::fromString(QString::fromLatin1(iso), Qt::ISODate); }

// 15/05/2024 at 10:30.
const QDateTime kAgora(QDate(2024, 5, 15), QTime(10, 30));

// Leaving out retorno leaves DataRetorno invalid, which the cases use for a booking without a
// return date. The three day counts come in the order granted, sold, deducted.
GozoFerias gozo(int conceder, int abono, int descontar, const QDate& inicio, const QDate& retorno = {}) {
    GozoFerias g;
    g.DiasConceder = conceder;
    g.DiasAbonoPecuniario = abono;
    g.DiasDescontar = descontar;
    g.PeriodoGozoInicio = inicio;
    g.DataRetorno = retorno;
    return g;
}

// The result points into v, so v has to outlive it and must not be resized meanwhile. The callers
// therefore pass a named vector or one held in a case table.
Gozos ponteiros(const std::vector<GozoFerias>& v) {
    Gozos p;
    for (const auto& g : v) p.push_back(&g);
    return p;
}

// The sign carries the due state in these tests: negative is past due, 0 falls due today, positive
// is still to come. The other fields keep their defaults.
PeriodoFerias periodo(int qtdDiasVencido) {
    PeriodoFerias p;
    p.QtdDiasVencido = qtdDiasVencido;
    return p;
}

TEST(FeriasRegras, PeriodTextAndLatestStart) {
    EXPECT_EQ(formataPeriodoAquisitivo(dia("2023-02-01"), dia("2024-01-31")), QStringLiteral("de 01/02/2023 a 31/01/2024"));
    // The month step keeps the day or falls back to the month's last day, then 31 days back.
    const struct { const char* fim; const char* limite; } casos[] = {
        {"2024-03-31", "2025-02-28"},
        {"2024-02-29", "2025-01-28"},
        {"2024-01-31", "2024-12-31"},
    };
    // The expected dates fit twelve months on and then 31 days back: 29/02/2024 goes to
    // 28/02/2025, then to 28/01/2025. c.fim is printed on failure to tell the rows apart.
    for (const auto& c : casos) EXPECT_EQ(dataLimite(dia(c.fim)), dia(c.limite)) << c.fim;
    // An invalid end date has to come back as an invalid limit, not as some computed day.
    EXPECT_FALSE(dataLimite(QDate()).isValid());
}

TEST(FeriasRegras, BalanceAndDaysUsed) {
    struct Caso {
        const char* nome;
        std::vector<GozoFerias> gozos;
        int saldo;
        int gozados;
    };
    // Every offset below counts from the fixed moment, so the results do not depend on the day the
    // tests run.
    const QDate hoje = kAgora.date();
    const std::vector<Caso> casos = {
        {"sem gozo", {}, 30, 0},
        {"30 dias iniciados há 5 dias: o primeiro soma tudo", {gozo(30, 0, 0, hoje.addDays(-5))}, 0, 30},
        {"10 dias há 40 dias e 20 dias há 5 dias", {gozo(10, 0, 0, hoje.addDays(-40)), gozo(20, 0, 0, hoje.addDays(-5))}, 0, 15},
        {"gozo que começa amanhã depois de 10 dias passados", {gozo(10, 0, 0, hoje.addDays(-40)), gozo(20, 0, 0, hoje.addDays(1))}, 0, -1},
        {"gozo que começa hoje", {gozo(10, 0, 0, hoje)}, 20, -1},
        {"gozo futuro antes de um passado mantém a marca", {gozo(10, 0, 0, hoje.addDays(3)), gozo(5, 0, 0, hoje.addDays(-60))}, 15, -1},
        {"abono e descontos sem data de início contam como passados", {gozo(0, 10, 5, QDate())}, 15, 15},
        {"excesso deixa saldo negativo", {gozo(20, 0, 0, hoje.addDays(-90)), gozo(15, 0, 0, hoje.addDays(-80))}, -5, 35},
    };
    for (const Caso& c : casos) {
        const Gozos g = ponteiros(c.gozos);
        // The balance is 30 less granted, sold and deducted days, and takes no moment: 10 days
        // past plus 20 starting tomorrow already leave 0.
        EXPECT_EQ(saldoFerias(g), c.saldo) << c.nome;
        // The first booking counts in full once begun, a later one only up to the days elapsed: 10
        // days plus 5 of the 20 begun five days ago make 15. A booking starting today or later
        // turns the whole result into -1, whatever its place in the list.
        EXPECT_EQ(diasGozados(g, kAgora), c.gozados) << c.nome;
    }
}

// Being overdue takes both a negative day count and a days-used figure from 0 to 29, so either 30
// days used or the -1 mark ends it.
TEST(FeriasRegras, DueAndNotUsedUp) {
    const QDate hoje = kAgora.date();
    const std::vector<GozoFerias> nenhum;
    const std::vector<GozoFerias> parcial = {gozo(10, 0, 0, hoje.addDays(-40))};
    const std::vector<GozoFerias> completo = {gozo(30, 0, 0, hoje.addDays(-40))};
    const std::vector<GozoFerias> futuro = {gozo(10, 0, 0, hoje.addDays(-40)), gozo(10, 0, 0, hoje.addDays(1))};
    EXPECT_TRUE(feriasEstaVencida(periodo(-1), ponteiros(nenhum), kAgora));
    EXPECT_TRUE(feriasEstaVencida(periodo(-100), ponteiros(parcial), kAgora));
    EXPECT_FALSE(feriasEstaVencida(periodo(0), ponteiros(nenhum), kAgora));   // falls due today
    EXPECT_FALSE(feriasEstaVencida(periodo(5), ponteiros(nenhum), kAgora));
    EXPECT_FALSE(feriasEstaVencida(periodo(-1), ponteiros(completo), kAgora));
    EXPECT_FALSE(feriasEstaVencida(periodo(-1), ponteiros(futuro), kAgora));  // the -1 mark
}

TEST(FeriasRegras, PerEmployeeCounts) {
    const QDate hoje = kAgora.date();
    struct Caso {
        const char* nome;
        int qtdDiasVencido;
        std::vector<GozoFerias> gozos;
        // The flags are not exclusive: an overdue period with a booking starting tomorrow is
        // expected in both vencida and programada.
        bool vencida, aVencer, gozada, programada;
    };
    const std::vector<Caso> casos = {
        {"vencido sem gozo", -10, {}, true, false, false, false},
        {"a vencer sem gozo", 10, {}, false, true, false, false},
        {"vence hoje", 0, {}, false, false, false, false},
        {"30 usados, retorno semana que vem, vencido", -10,
         {gozo(30, 0, 0, hoje.addDays(-23), hoje.addDays(7))}, true, false, false, false},
        {"30 usados, retorno semana que vem, a vencer", 10,
         {gozo(30, 0, 0, hoje.addDays(-23), hoje.addDays(7))}, false, true, false, false},
        {"30 usados, retorno hoje", -10, {gozo(30, 0, 0, hoje.addDays(-30), hoje)}, false, false, true, false},
        {"30 usados sem data de retorno", -10, {gozo(0, 10, 20, QDate())}, false, false, true, false},
        {"só descontos somando 30", -10, {gozo(0, 0, 30, QDate())}, false, false, true, false},
        {"descontos somando 30 e mais dias", -10, {gozo(5, 0, 30, hoje.addDays(-20), hoje.addDays(-15))}, false, false, false, false},
        {"parcial com gozo começando amanhã", -10,
         {gozo(10, 0, 0, hoje.addDays(-40), hoje.addDays(-30)), gozo(10, 0, 0, hoje.addDays(1), hoje.addDays(11))},
         true, false, false, true},
        {"gozo começando hoje não é programado", 10, {gozo(10, 0, 0, hoje, hoje.addDays(10))}, false, true, false, false},
    };
    for (const Caso& c : casos) {
        const PeriodoFerias p = periodo(c.qtdDiasVencido);
        const Gozos g = ponteiros(c.gozos);
        // Unlike feriasEstaVencida, this count keeps an overdue period whose next booking is still
        // ahead, and one with 30 days used until the return date arrives.
        EXPECT_EQ(contaComoVencida(p, g, kAgora), c.vencida) << c.nome;
        EXPECT_EQ(contaComoAVencer(p, g, kAgora), c.aVencer) << c.nome;
        // A total of 30 counts as used up once the return is today or earlier, or when no return
        // date is set. The case adding up to 35 is expected in none of the four counts.
        EXPECT_EQ(contaComoGozada(g, kAgora), c.gozada) << c.nome;
        EXPECT_EQ(contaComoProgramada(g, kAgora), c.programada) << c.nome;
    }
}

TEST(FeriasRegras, ScheduledStartDates) {
    const QDate hoje = kAgora.date();
    const std::vector<GozoFerias> v = {gozo(10, 0, 0, hoje.addDays(-40)), gozo(10, 0, 0, hoje),
                                       gozo(0, 10, 0, hoje.addDays(5)), gozo(5, 0, 0, hoje.addDays(20))};
    // Today's start is listed here, although contaComoProgramada leaves it out. The past booking
    // is dropped, and so is the one with only sold days, even though its date is ahead.
    EXPECT_EQ(datasProgramadas(ponteiros(v), kAgora), (QStringList{QStringLiteral("15/05/2024"), QStringLiteral("04/06/2024")}));
}

// Keeps the order of the generated periods, so comparing the result checks their sequence as well
// as their dates.
std::vector<QDate> inicios(const std::vector<NovoPeriodo>& v) {
    std::vector<QDate> out;
    for (const auto& p : v) out.push_back(p.PeriodoAquisitivoInicio);
    return out;
}

TEST(FeriasGeracao, PeriodsFromTheCountingStart) {
    // A period is created if it starts no later than this day: a chain from 16/03/2020 stops at
    // 16/03/2023, while one from 15/03/2022 includes 15/03/2024.
    const QDate hoje = dia("2024-03-15");
    struct Caso {
        const char* nome;
        VinculoFerias vinculo;
        std::vector<QDate> esperado;
    };
    const std::vector<Caso> casos = {
        {"admitido hoje", {1, hoje, {}}, {hoje}},
        {"contagem futura", {1, hoje.addDays(1), {}}, {}},
        {"vários anos, o atual incluído", {1, dia("2020-03-16"), {}},
         {dia("2020-03-16"), dia("2021-03-16"), dia("2022-03-16"), dia("2023-03-16")}},
        {"período que começa hoje", {1, dia("2022-03-15"), {}}, {dia("2022-03-15"), dia("2023-03-15"), dia("2024-03-15")}},
        {"desligado: até a rescisão", {1, dia("2019-01-10"), dia("2021-06-30")}, {dia("2019-01-10"), dia("2020-01-10"), dia("2021-01-10")}},
        {"desligado no início de um período", {1, dia("2019-01-10"), dia("2021-01-10")}, {dia("2019-01-10"), dia("2020-01-10")}},
    };
    // The empty second argument means no period exists yet. An empty third field in a vinculo
    // means no termination; with one, a period starting on that very day is not created.
    for (const Caso& c : casos) EXPECT_EQ(inicios(periodosFaltantes({c.vinculo}, {}, hoje)), c.esperado) << c.nome;
}

TEST(FeriasGeracao, ConsecutivePeriodsOfTheSharedShape) {
    // A start on 29 February: each period begins on the previous one's due day.
    const auto v = periodosFaltantes({{7, dia("2024-02-29"), {}}}, {}, dia("2028-03-01"));
    // Starts run 29/02/2024, then 28/02 of 2025 to 2028; the next, in 2029, is past the given day.
    // The assertion also guards the v[0] access below.
    ASSERT_EQ(v.size(), 5u);
    EXPECT_EQ(v[0], (NovoPeriodo{7, dia("2024-02-29"), dia("2025-02-27"), dia("2025-02-28")}));
    for (size_t i = 0; i < v.size(); ++i) {
        EXPECT_EQ(v[i].PeriodoAquisitivoFim, fimPeriodoAquisitivo(v[i].PeriodoAquisitivoInicio));
        EXPECT_EQ(v[i].DataSistema, vencimentoPeriodoAquisitivo(v[i].PeriodoAquisitivoInicio));
        EXPECT_EQ(v[i].PeriodoAquisitivoFim.addDays(1), v[i].DataSistema);
        if (i) {
            // Each step starts from the previous due day, not from the original date, so the chain
            // stays on the 28th even in leap year 2028.
            EXPECT_EQ(v[i].PeriodoAquisitivoInicio, v[i - 1].DataSistema);
        }
    }
}

TEST(FeriasGeracao, ExistingPeriodsAreKept) {
    const QDate hoje = dia("2024-03-15");
    const std::vector<VinculoFerias> vinculos = {{1, dia("2021-05-01"), {}}, {2, dia("2023-01-01"), {}}};
    // Employee 1 has its first two periods, employee 2 a period from another start.
    const std::vector<std::pair<int, QDate>> existentes = {{1, dia("2021-05-01")}, {1, dia("2022-05-01")}, {2, dia("2022-07-01")}};
    const auto v = periodosFaltantes(vinculos, existentes, hoje);
    // Existing periods match by employee and exact start. Employee 1 lacks only 01/05/2023;
    // employee 2's period from 01/07/2022 blocks neither 01/01/2023 nor 01/01/2024, which makes
    // three.
    ASSERT_EQ(v.size(), 3u);
    EXPECT_EQ(v[0].ColaboradorID, 1);
    EXPECT_EQ(v[0].PeriodoAquisitivoInicio, dia("2023-05-01"));
    EXPECT_EQ(v[1].PeriodoAquisitivoInicio, dia("2023-01-01"));
    EXPECT_EQ(v[2].PeriodoAquisitivoInicio, dia("2024-01-01"));
    // Everything created counts as existing the next time.
    auto todos = existentes;
    // Feeding the output back in shows that a repeated run creates nothing more.
    for (const auto& p : v) todos.emplace_back(p.ColaboradorID, p.PeriodoAquisitivoInicio);
    EXPECT_TRUE(periodosFaltantes(vinculos, todos, hoje).empty());
}

TEST(FeriasGeracao, TwoEmploymentRowsOfOnePersonMakeNoDuplicates) {
    // Re-admitted with the same counting start, or a row copied: one chain of periods.
    const auto v = periodosFaltantes({{3, dia("2022-06-01"), dia("2023-02-01")}, {3, dia("2022-06-01"), {}}}, {}, dia("2024-03-15"));
    // Both rows yield 01/06/2022 and the list of existing periods is empty, so duplicates must
    // also be caught among the periods created in the same call. The terminated row ends there;
    // the open one adds 01/06/2023.
    EXPECT_EQ(inicios(v), (std::vector<QDate>{dia("2022-06-01"), dia("2023-06-01")}));
}

} // namespace
