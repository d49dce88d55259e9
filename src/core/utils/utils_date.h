#pragma once
// Dates and durations written in Portuguese.
//
// Dates are QDate (calendar dates) or QDateTime (date and time of day). Date-time
// arithmetic is done on the wall-clock values (day and time as shown), so a
// daylight-saving change never shifts a count by an hour. An empty (null) date
// gives 0, false or an empty text instead of a count from some epoch.

#include <QDate>
#include <QDateTime>
#include <QString>

// True when the text is a date written day/month/year ("5/3/2024", "05/03/24");
// a day/month without year takes the current year.
bool DataValida(const QString& texto);

// Whole days (24-hour periods, truncated toward zero) from the first to the
// second: positive when the second is later, negative when the first is later.
int DiasEntreDatas(const QDateTime& primeira, const QDateTime& segunda);
int DiasEntreDatas(const QDate& primeira, const QDate& segunda);

// Whole years from the first date to the second: 0 unless the second's year is
// after the first's; the difference of the years, one less when the second's
// month and day come before the first's.
int AnosEntreDatas(const QDate& primeira, const QDate& segunda);

// A person's age: AnosEntreDatas from the date to today.
int CalculaIdade(const QDate& data);

// Mondays to Fridays in the current month (holidays are not subtracted).
int DiasUteisMesAtual();

// Time from the date to now, e.g. "2 anos 3 meses  e 5 dias" ("2", " anos ", "3",
// " meses ", " e ", "5", " dias"); each part only when asked and not 0. A date of
// today or later gives the days part alone.
QString TempoDecorridoTexto(const QDate& data, bool exibeAnos, bool exibeMeses, bool exibeDias);

// The interval between two dates as "2 Anos e 3 Meses", "1 Ano", "5 Meses",
// "1 Mês", "12 Dias", "1 Dia"...; empty when either date is empty.
QString IntervaloDatasTexto(const QDate& primeira, const QDate& segunda);

// "1 Hora e 5 Minutos", "2 Horas e 1 Minuto", "45 Minutos"; seconds of 60 or
// more are carried into minutes (the rest dropped), minutes into hours.
QString HorasMinutosTexto(int horas, int minutos, int segundos);

// "Domingo", "Segunda-Feira" ... "Sábado"; empty for an empty date.
QString NomeDiaSemana(const QDate& data);

// "Janeiro" ... "Dezembro" for 1 to 12; empty for any other number.
QString NomeMes(int mes);

// "Terça-Feira, 5 de Março de 2024"; empty for an empty date.
QString DataPorExtenso(const QDate& data);

namespace talvane::utils {

// The forms of the functions above that read the clock, with "now" given, so
// that their results can be checked against a fixed moment.
QString tempoDecorridoTexto(const QDate& data, bool exibeAnos, bool exibeMeses, bool exibeDias,
                            const QDateTime& agora);
int diasUteisMes(const QDate& diaDoMes);
int calculaIdade(const QDate& data, const QDate& hoje);
// The text converted to a date under the day/month/year format; a null date
// when it does not convert. `hoje` gives the year of a day/month text and the
// century of a two-digit year.
QDate textoParaData(const QString& texto, const QDate& hoje = QDate::currentDate());

} // namespace talvane::utils
