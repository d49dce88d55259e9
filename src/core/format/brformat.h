#pragma once
// Brazilian formats in one place: dates dd/mm/yyyy, decimal comma, thousands
// dot, money "R$ ###,##0.00", durations "hh:nn". Never depends on the
// workstation's locale.

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>

namespace talvane::fmt {

// A number with a mask in the style "###,##0.00", "R$ ###,##0.00", "0.00",
// "##,###,##0.00", "0", "0%": "," marks grouping, "." the decimals, any text
// before or after the digits is kept. Output uses "." to group and "," for decimals.
// Rounds half away from zero on the value's first 15 significant digits.
QString formatFloat(const QString& mask, double value);
QString money(double value);                       // "R$ 1.234,50"
QString number(double value, int decimals);        // "1.234,50"
QString decimal(double value);                     // shortest form with a decimal comma: "1234,5"
QString date(const QDate& d);                      // "31/12/2024"; empty when invalid
QString dateTime(const QDateTime& dt);             // "31/12/2024 08:30:00"
QString time(const QTime& t);                      // "08:30"
// Date/time masks: dd, mm, yyyy, yy, hh, nn, ss, zzz, "/" and ":".
QString formatDateTimeMask(const QString& mask, const QDateTime& dt);

QDate parseDate(const QString& text);              // "31/12/2024", "31/12/24", ISO; invalid when not a date
QTime parseTime(const QString& text);              // "08:30", "08:30:15"
bool parseNumber(const QString& text, double* out); // "1.234,56", "1234,56", "1234.56", "R$ 10,00"

} // namespace talvane::fmt
