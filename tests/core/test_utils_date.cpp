// Dates and durations in Portuguese.

#include "core/ui/Utils.h"

#include <gtest/gtest.h>

using talvane::utils::tempoDecorridoTexto;
using talvane::utils::textoParaData;

namespace {

// Midnight is the default, so a date alone means the start of that day in local time.
QDateTime dt(int y, int m, int d, int h = 0, int min = 0)
{
    return QDateTime(QDate(y, m, d), QTime(h, min));
}

} // namespace

TEST(UtilsDate, DiasEntreDatasCountsWholeDaysWithSign)
{
    struct Case { QDateTime a, b; int expected; };
    // The time of day counts and the result is cut toward zero: 47 hours give 1 forwards and -1
    // backwards, where rounding down would give -2.
    const Case cases[] = {
        {dt(2024, 3, 1), dt(2024, 3, 3), 2},
        {dt(2024, 3, 3), dt(2024, 3, 1), -2},
        {dt(2024, 3, 1, 0), dt(2024, 3, 2, 23), 1},  // 1 day 23 hours
        {dt(2024, 3, 2, 23), dt(2024, 3, 1, 0), -1},
        {dt(2024, 3, 1, 8), dt(2024, 3, 2, 7), 0},   // 23 hours
        {dt(2023, 12, 31), dt(2024, 12, 31), 366},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DiasEntreDatas(c.a, c.b), c.expected) << c.a.toString().toStdString() << " -> " << c.b.toString().toStdString();
    EXPECT_EQ(DiasEntreDatas(QDate(2024, 3, 1), QDate(2024, 3, 3)), 2);
    // A null date gives 0 and not a huge difference.
    EXPECT_EQ(DiasEntreDatas(QDate(), QDate(2024, 3, 3)), 0);
}

TEST(UtilsDate, AnosEntreDatasAndAge)
{
    struct Case { QDate a, b; int expected; };
    // The years are subtracted and one is taken off while the anniversary is still to come: 2010 -
    // 2000 is 10, but 28 June lies before 29 June, so 9. Someone born on 29 February completes a
    // year on 1 March, not on 28 February, and a second date that is earlier gives 0, never a
    // negative number.
    const Case cases[] = {
        {QDate(2000, 6, 29), QDate(2010, 6, 28), 9},
        {QDate(2000, 6, 29), QDate(2010, 6, 29), 10},
        {QDate(2009, 12, 31), QDate(2010, 1, 1), 0},
        {QDate(2010, 5, 1), QDate(2010, 12, 31), 0},   // same year
        {QDate(2012, 5, 1), QDate(2010, 12, 31), 0},   // second earlier
        {QDate(2000, 2, 29), QDate(2001, 2, 28), 0},   // born on 29 February
        {QDate(2000, 2, 29), QDate(2001, 3, 1), 1},
        {QDate(), QDate(2001, 3, 1), 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(AnosEntreDatas(c.a, c.b), c.expected) << c.a.toString().toStdString() << " -> " << c.b.toString().toStdString();

    EXPECT_EQ(talvane::utils::calculaIdade(QDate(1980, 7, 10), QDate(2024, 7, 9)), 43);
    EXPECT_EQ(talvane::utils::calculaIdade(QDate(1980, 7, 10), QDate(2024, 7, 10)), 44);
    // Uses the real date. If today is 29 February and the year 30 years back has none, addYears
    // falls back to the 28th, and the age is still 30.
    EXPECT_EQ(CalculaIdade(QDate::currentDate().addYears(-30)), 30);
}

TEST(UtilsDate, WorkingDaysOfMonth)
{
    // Any day of the month may be passed. February 2024 has four full weeks, 20 working days, plus
    // Thursday the 29th. December 2023 also gives 21 although Christmas fell on a Monday, so only
    // weekends are left out, not holidays.
    EXPECT_EQ(talvane::utils::diasUteisMes(QDate(2024, 2, 10)), 21);  // leap February
    EXPECT_EQ(talvane::utils::diasUteisMes(QDate(2024, 3, 31)), 21);
    EXPECT_EQ(talvane::utils::diasUteisMes(QDate(2023, 12, 1)), 21);
    EXPECT_EQ(DiasUteisMesAtual(), talvane::utils::diasUteisMes(QDate::currentDate()));
}

TEST(UtilsDate, TempoDecorridoTextoKeepsItsBlanks)
{
    // Noon makes half days visible: midnight of 16 June is 12 hours ahead and counts as no day,
    // that of 20 June is 4.5 days ahead and counts as 4.
    const QDateTime agora = dt(2024, 6, 15, 12);
    struct Case { QDate data; bool anos, meses, dias; const char* expected; };
    // The flags hide parts but do not move them into others: with only months asked for, 27 months
    // show as "3 meses ", the rest after two years. Years and months each end in a blank and the
    // days are joined with " e ", which explains the double blank in "2 anos  e 5 dias".
    const Case cases[] = {
        // 828 days: 27 average months -> 2 years 3 months, then 5 days.
        {QDate(2022, 3, 10), true, true, true, "2 anos 3 meses  e 5 dias"},
        {QDate(2022, 3, 10), true, false, false, "2 anos "},
        {QDate(2022, 3, 10), false, true, false, "3 meses "},
        {QDate(2022, 3, 10), false, false, true, "5 dias"},
        {QDate(2022, 3, 10), true, false, true, "2 anos  e 5 dias"},
        {QDate(2022, 3, 10), false, false, false, ""},
        {QDate(2023, 5, 14), true, true, true, "1 ano 1 mes  e 1 dia"},
        {QDate(2023, 6, 10), true, true, true, "12 meses  e 5 dias"},  // twelve months stay months
        {QDate(2024, 1, 31), true, true, true, "4 meses  e 15 dias"},  // 31 Jan + 4 months = 31 May
        {QDate(2024, 6, 14), true, true, true, "1 dia"},
        {QDate(2024, 6, 15), true, true, true, ""},                    // today
        {QDate(2024, 6, 16), true, true, true, ""},                    // less than a whole day ahead
        {QDate(2024, 6, 20), true, true, true, "4 dias"},              // future: days only
        {QDate(2024, 6, 20), true, true, false, ""},
        {QDate(), true, true, true, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(tempoDecorridoTexto(c.data, c.anos, c.meses, c.dias, agora), QString::fromUtf8(c.expected))
            << c.data.toString(Qt::ISODate).toStdString() << " " << c.anos << c.meses << c.dias;
    // A month added to 31 January ends on 29 February, one day before 1 March.
    EXPECT_EQ(tempoDecorridoTexto(QDate(2024, 1, 31), true, true, true, dt(2024, 3, 1, 12)), QStringLiteral("1 mes  e 1 dia"));
    // Goes through the wrapper that takes the current time; three midnights back is three whole
    // days at any hour.
    EXPECT_EQ(TempoDecorridoTexto(QDate::currentDate().addDays(-3), false, false, true), QStringLiteral("3 dias"));
}

TEST(UtilsDate, IntervaloDatasTexto)
{
    // primeira is the later date and segunda the earlier one, the reverse of what the names
    // suggest.
    struct Case { QDate primeira, segunda; const char* expected; };
    // Whole years are taken off first, then months, and days appear only when there are neither.
    // From 1 January 2023 to 5 February 2024 there are 400 days: one year, one month, and the
    // remaining 4 days are dropped. Zero takes the singular, "0 Dia".
    const Case cases[] = {
        {QDate(2025, 1, 1), QDate(2024, 1, 1), "1 Ano"},            // 366 days with a 29 February
        {QDate(2023, 1, 1), QDate(2022, 1, 1), "12 Meses"},         // 365 days are not more than 365
        {QDate(2024, 3, 1), QDate(2024, 2, 1), "1 Mês"},
        {QDate(2024, 2, 5), QDate(2023, 1, 1), "1 Ano e 1 Mês"},
        {QDate(2022, 4, 10), QDate(2020, 1, 1), "2 Anos e 3 Meses"},
        {QDate(2022, 1, 10), QDate(2020, 1, 1), "2 Anos"},
        {QDate(2022, 1, 1), QDate(2020, 1, 1), "1 Ano e 12 Meses"},  // the second year has 365 days
        {QDate(2021, 4, 1), QDate(2020, 1, 1), "1 Ano e 3 Meses"},
        {QDate(2024, 6, 1), QDate(2024, 3, 1), "3 Meses"},
        {QDate(2024, 1, 29), QDate(2024, 1, 1), "28 Dias"},
        {QDate(2024, 1, 11), QDate(2024, 1, 1), "10 Dias"},
        {QDate(2024, 1, 2), QDate(2024, 1, 1), "1 Dia"},
        {QDate(2024, 1, 1), QDate(2024, 1, 1), "0 Dia"},
        {QDate(), QDate(2024, 1, 1), ""},
        {QDate(2024, 1, 1), QDate(), ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IntervaloDatasTexto(c.primeira, c.segunda), QString::fromUtf8(c.expected))
            << c.primeira.toString(Qt::ISODate).toStdString() << " " << c.segunda.toString(Qt::ISODate).toStdString();
}

TEST(UtilsDate, HorasMinutosTexto)
{
    struct Case { int h, m, s; const char* expected; };
    // Seconds carry into minutes and minutes into hours: 1 h 59 min 120 s is 121 minutes, so 2
    // hours and 1 minute. Seconds short of a minute are dropped, hours are left out when zero, and
    // zero minutes take the singular.
    const Case cases[] = {
        {0, 1, 0, "1 Minuto"},
        {0, 0, 0, "0 Minuto"},
        {1, 59, 120, "2 Horas e 1 Minuto"},
        {1, 5, 0, "1 Hora e 5 Minutos"},
        {0, 45, 59, "45 Minutos"},
        {0, 59, 61, "1 Hora e 0 Minuto"},
        {0, 125, 0, "2 Horas e 5 Minutos"},
        {3, 0, 30, "3 Horas e 0 Minuto"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(HorasMinutosTexto(c.h, c.m, c.s), QString::fromUtf8(c.expected)) << c.h << ":" << c.m << ":" << c.s;
}

TEST(UtilsDate, NamesOfMonthsAndWeekdays)
{
    // The empty entries at 0 and 13 make the index equal the month number and cover the values
    // just outside the range. -1 has no place in the array and is checked on its own.
    const char* meses[] = {"", "Janeiro", "Fevereiro", "Março", "Abril", "Maio", "Junho", "Julho",
                           "Agosto", "Setembro", "Outubro", "Novembro", "Dezembro", ""};
    for (int m = 0; m <= 13; ++m) EXPECT_EQ(NomeMes(m), QString::fromUtf8(meses[m])) << m;
    EXPECT_EQ(NomeMes(-1), QString());

    // 9 June 2024 was a Sunday.
    const char* dias[] = {"Domingo", "Segunda-Feira", "Terça-Feira", "Quarta-Feira", "Quinta-Feira", "Sexta-Feira", "Sábado"};
    // QDate numbers Sunday as 7 and Monday as 1, so starting on a Sunday checks the one day where
    // a list beginning with Domingo needs a shift.
    for (int i = 0; i < 7; ++i) EXPECT_EQ(NomeDiaSemana(QDate(2024, 6, 9).addDays(i)), QString::fromUtf8(dias[i]));
    EXPECT_EQ(NomeDiaSemana(QDate()), QString());

    // The day is written without a leading zero, 5 and not 05.
    EXPECT_EQ(DataPorExtenso(QDate(2024, 3, 5)), QString::fromUtf8("Terça-Feira, 5 de Março de 2024"));
    EXPECT_EQ(DataPorExtenso(QDate(1999, 12, 31)), QString::fromUtf8("Sexta-Feira, 31 de Dezembro de 1999"));
    EXPECT_EQ(DataPorExtenso(QDate()), QString());
}

TEST(UtilsDate, DataValidaReadsDayMonthYear)
{
    struct Case { const char* texto; bool valida; };
    // The order is strictly day, month, year: 05/13/2024 is refused and not read as 13 May. Single
    // digits, outer blanks, a two-digit year and a missing year are accepted; other separators, an
    // added time or a five-digit year are not.
    const Case cases[] = {
        {"05/03/2024", true}, {"5/3/2024", true},   {" 05/03/2024 ", true}, {"29/02/2024", true},
        {"29/02/2023", false}, {"31/04/2024", false}, {"05/13/2024", false}, {"00/01/2024", false},
        {"2024-03-05", false}, {"05-03-2024", false}, {"05/03/2024 10:00", false}, {"", false},
        {"abc", false}, {"05/03/24", true}, {"05/03", true}, {"1/2/3/4", false}, {"05/03/20245", false},
    };
    for (const Case& c : cases) EXPECT_EQ(DataValida(QString::fromUtf8(c.texto)), c.valida) << c.texto;

    // A fixed today keeps the two-digit years stable. 80 would be 2080, 54 years ahead, so it
    // becomes 1980; 75 gives 2075, 49 years ahead, and stays.
    const QDate hoje(2026, 6, 1);
    EXPECT_EQ(textoParaData(QStringLiteral("05/03/2024"), hoje), QDate(2024, 3, 5));
    EXPECT_EQ(textoParaData(QStringLiteral("05/03/24"), hoje), QDate(2024, 3, 5));
    EXPECT_EQ(textoParaData(QStringLiteral("01/01/80"), hoje), QDate(1980, 1, 1));
    EXPECT_EQ(textoParaData(QStringLiteral("01/01/75"), hoje), QDate(2075, 1, 1));  // within 50 years ahead
    // Without a year, the one of hoje is used, even when the day is still to come.
    EXPECT_EQ(textoParaData(QStringLiteral("10/07"), hoje), QDate(2026, 7, 10));
}
