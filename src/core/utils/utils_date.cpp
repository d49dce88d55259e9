/*
 * Parses day/month/year text, counts days, months and years between dates, and writes dates and
 * durations in Portuguese. The functions in the namespace can be given the current day or moment;
 * CalculaIdade, DiasUteisMesAtual and TempoDecorridoTexto read the clock and pass it on to them.
 * Invalid dates are turned away before any arithmetic, with 0, false, a null date or an empty text
 * as the answer.
 */
#include "core/utils/utils_date.h"

#include <QStringList>
#include <cmath>
#include <cstdlib>

namespace {

constexpr qint64 kMsPorDia = 86400000;
// Average month length used to count elapsed months (365.25 / 12).
constexpr double kDiasPorMes = 30.4375;

// Milliseconds on the wall clock since an epoch; independent of time zones and
// daylight saving, like a spreadsheet serial date.
qint64 msRelogio(const QDateTime& dt)
{
    return dt.date().toJulianDay() * kMsPorDia + dt.time().msecsSinceStartOfDay();
}

qint64 msRelogio(const QDate& d)
{
    return d.toJulianDay() * kMsPorDia;
}

// Only ASCII 0 to 9 pass. Signs and inner spaces are refused, so "5/ 3/2024" does not count as a
// date.
bool somenteDigitos(const QString& s)
{
    if (s.isEmpty()) return false;
    for (QChar c : s)
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return false;
    return true;
}

QString plural(qint64 n, const char* um, const char* varios)
{
    return QString::number(n) + QLatin1String(n == 1 ? um : varios);
}

} // namespace

namespace talvane::utils {

QDate textoParaData(const QString& texto, const QDate& hoje)
{
    const QStringList partes = texto.trimmed().split(QLatin1Char('/'));
    if (partes.size() < 2 || partes.size() > 3) return {};
    // The limit of four characters also keeps the toInt() calls below from overflowing.
    for (const QString& p : partes)
        if (!somenteDigitos(p) || p.size() > 4) return {};
    if (partes[0].size() > 2 || partes[1].size() > 2) return {};
    const int dia = partes[0].toInt();
    const int mes = partes[1].toInt();
    int ano = hoje.year();
    if (partes.size() == 3) {
        ano = partes[2].toInt();
        if (partes[2].size() <= 2) {
            // Two-digit years fall in the hundred years that end 50 years
            // after the current one.
            const int limite = hoje.year() - 50;
            // With hoje in 2024, limite is 1974: "74" becomes 1974, while "73" first gives 1973,
            // falls below limite and becomes 2073. A year of three or four digits skips this step
            // and is taken as written.
            ano += (limite / 100) * 100;
            if (ano < limite) ano += 100;
        }
    }
    if (ano < 1) return {};
    return QDate(ano, mes, dia); // null when the day or month is out of range
}

QString tempoDecorridoTexto(const QDate& data, bool exibeAnos, bool exibeMeses, bool exibeDias,
                            const QDateTime& agora)
{
    if (!data.isValid() || !agora.isValid()) return {};
    const qint64 msAgora = msRelogio(agora);
    QDate movida = data;
    QString texto;

    if (data < agora.date()) {
        // Months are counted by average length and truncated. From 1/1/2022 to noon on 1/3/2024
        // there are 790.5 days, or 25.97 months, so 25: 2 years and 1 month. That moves movida to
        // 1/2/2024 and leaves 29 days.
        qint64 meses = static_cast<qint64>((msAgora - msRelogio(data)) / double(kMsPorDia) / kDiasPorMes);
        qint64 anos = 0;
        if (meses >= 13) { // twelve months stay months
            anos = meses / 12;
            meses %= 12;
        }
        if (anos > 0) {
            // The date moves even when the years are not shown, and likewise for the months below,
            // so the days part holds only the remainder and not the hidden parts.
            movida = movida.addMonths(int(12 * anos));
            if (exibeAnos) texto = plural(anos, " ano ", " anos ");
        }
        if (meses > 0) {
            movida = movida.addMonths(int(meses));
            if (exibeMeses) texto += plural(meses, " mes ", " meses ");
        }
    }

    // The absolute value lets a future date count as days too. Part days are dropped, so
    // tomorrow's date seen at noon today gives 0 and an empty text.
    const qint64 dias = std::llabs(msAgora - msRelogio(movida)) / kMsPorDia;
    if (dias != 0 && exibeDias) {
        if (!texto.isEmpty()) texto += QLatin1String(" e ");
        texto += plural(dias, " dia", " dias");
    }
    return texto;
}

// Only the month and year of the date matter; its day plays no part.
int diasUteisMes(const QDate& diaDoMes)
{
    if (!diaDoMes.isValid()) return 0;
    int uteis = 0;
    for (int d = 1; d <= diaDoMes.daysInMonth(); ++d)
        if (QDate(diaDoMes.year(), diaDoMes.month(), d).dayOfWeek() <= 5) ++uteis;
    return uteis;
}

int calculaIdade(const QDate& data, const QDate& hoje)
{
    return AnosEntreDatas(data, hoje);
}

} // namespace talvane::utils

bool DataValida(const QString& texto)
{
    // The year of a day/month text comes from today's date, so "29/2" is valid only while the
    // current year is a leap year.
    return talvane::utils::textoParaData(texto).isValid();
}

int DiasEntreDatas(const QDateTime& primeira, const QDateTime& segunda)
{
    if (!primeira.isValid() || !segunda.isValid()) return 0;
    // From 10:00 on 1 March to 09:00 on 2 March is 23 hours, which gives 0 days although the
    // calendar day changed.
    return int((msRelogio(segunda) - msRelogio(primeira)) / kMsPorDia); // truncates toward zero
}

int DiasEntreDatas(const QDate& primeira, const QDate& segunda)
{
    if (!primeira.isValid() || !segunda.isValid()) return 0;
    return int(primeira.daysTo(segunda));
}

int AnosEntreDatas(const QDate& primeira, const QDate& segunda)
{
    if (!primeira.isValid() || !segunda.isValid()) return 0;
    if (segunda.year() <= primeira.year()) return 0;
    int anos = segunda.year() - primeira.year();
    // The last year counts only once the anniversary is reached: from 29/2/2000, 28/2/2023 gives
    // 22 and 1/3/2023 gives 23.
    if (segunda.month() < primeira.month()
        || (segunda.month() == primeira.month() && segunda.day() < primeira.day()))
        --anos;
    return anos;
}

int CalculaIdade(const QDate& data)
{
    return talvane::utils::calculaIdade(data, QDate::currentDate());
}

int DiasUteisMesAtual()
{
    return talvane::utils::diasUteisMes(QDate::currentDate());
}

QString TempoDecorridoTexto(const QDate& data, bool exibeAnos, bool exibeMeses, bool exibeDias)
{
    return talvane::utils::tempoDecorridoTexto(data, exibeAnos, exibeMeses, exibeDias,
                                               QDateTime::currentDateTime());
}

QString IntervaloDatasTexto(const QDate& primeira, const QDate& segunda)
{
    if (!primeira.isValid() || !segunda.isValid()) return {};
    // The interval becomes a plain number of days, which is then used up in whole years and months
    // whose lengths are read from the calendar starting at segunda. From 15/3/2024 to 1/5/2024
    // there are 47 days; May takes 31, the 16 left are too few for another month, and the text is
    // "1 Mês".
    qint64 dias = std::llabs(primeira.daysTo(segunda));
    int ano = segunda.year();
    int mes = segunda.month();
    int anos = 0;
    int meses = 0;
    while (dias > 365) {
        dias -= QDate::isLeapYear(ano) ? 366 : 365;
        ++ano;
        ++anos;
    }
    // No month is shorter than 28 days, and exactly 28 stay days: "28 Dias".
    while (dias > 28) {
        const int tamanho = QDate(ano, mes, 1).daysInMonth();
        if (tamanho > dias) break;
        dias -= tamanho;
        ++meses;
        if (++mes > 12) {
            mes = 1;
            ++ano;
        }
    }

    const QString parteMeses = meses == 1 ? QStringLiteral("1 Mês") : QString::number(meses) + QStringLiteral(" Meses");
    if (anos == 0) {
        // Days appear only when there is neither a whole year nor a whole month; otherwise the
        // remainder is dropped. Two equal dates give "0 Dia".
        if (meses > 0) return parteMeses;
        return QString::number(dias) + (dias > 1 ? QStringLiteral(" Dias") : QStringLiteral(" Dia"));
    }
    QString texto = anos == 1 ? QStringLiteral("1 Ano") : QString::number(anos) + QStringLiteral(" Anos");
    if (meses > 0) texto += QStringLiteral(" e ") + parteMeses;
    return texto;
}

QString HorasMinutosTexto(int horas, int minutos, int segundos)
{
    // Seconds must be carried before minutes, since they can push the minutes past 59: 0 h, 59 min
    // and 125 s become 61 minutes, then "1 Hora e 1 Minuto".
    if (segundos >= 60) minutos += segundos / 60;
    if (minutos >= 60) {
        horas += minutos / 60;
        minutos %= 60;
    }
    const QString parteMinutos = QString::number(minutos)
        + (minutos > 1 ? QStringLiteral(" Minutos") : QStringLiteral(" Minuto"));
    if (horas == 0) return parteMinutos;
    if (horas == 1) return QStringLiteral("1 Hora e ") + parteMinutos;
    return QString::number(horas) + QStringLiteral(" Horas e ") + parteMinutos;
}

QString NomeDiaSemana(const QDate& data)
{
    static const char* const nomes[] = {"Segunda-Feira", "Terça-Feira", "Quarta-Feira", "Quinta-Feira",
                                        "Sexta-Feira", "Sábado", "Domingo"};
    if (!data.isValid()) return {};
    return QString::fromUtf8(nomes[data.dayOfWeek() - 1]); // Qt: Monday = 1 ... Sunday = 7
}

QString NomeMes(int mes)
{
    static const char* const nomes[] = {"Janeiro", "Fevereiro", "Março", "Abril", "Maio", "Junho",
                                        "Julho", "Agosto", "Setembro", "Outubro", "Novembro", "Dezembro"};
    if (mes < 1 || mes > 12) return {};
    return QString::fromUtf8(nomes[mes - 1]);
}

QString DataPorExtenso(const QDate& data)
{
    if (!data.isValid()) return {};
    // The year is padded to four digits, so 987 is written "0987".
    return NomeDiaSemana(data) + QStringLiteral(", ") + QString::number(data.day()) + QStringLiteral(" de ")
        + NomeMes(data.month()) + QStringLiteral(" de ") + QString::number(data.year()).rightJustified(4, QLatin1Char('0'));
}
