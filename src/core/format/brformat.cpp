/*
 * Turns numbers, dates and times into Brazilian text and reads such text back. Numbers go through
 * formatFloat(), whose masks use the dot for decimals and the comma for grouping while its output
 * uses them the other way round; money() and number() just supply a mask. Rounding works on
 * decimal digits instead of the binary value. The parsers report unreadable text by an invalid
 * date or time, or by false, and the date formatters answer an invalid value with an empty string.
 */
#include "core/format/brformat.h"

#include <QRegularExpression>
#include <cmath>

namespace talvane::fmt {

namespace {

// `a` (not negative) with `frac` decimals, rounded half away from zero on its
// first 15 significant digits: the amount the value stands for. A sum such as
// 100 + 150 + 50,005 is held as 300,00499999..., which must still show 300,01.
QString decimalRounded(double a, int frac) {
    // Infinity and NaN come out as words, with no digits to round.
    if (!std::isfinite(a)) return QString::number(a, 'f', frac);
    // 14 decimals in exponent form are 15 significant digits, which absorbs the binary error:
    // 300.00499999999999 becomes 3.00005000000000e+02. The digits are then 300005000000000 with
    // the point after 3, and for two decimals the sixth digit, 5, rounds 30000 up to 30001, giving
    // 300.01.
    const QString e = QString::number(a, 'e', 14);   // d.dddddddddddddde+XX
    const qsizetype ePos = e.indexOf(QLatin1Char('e'));
    QString all = e.left(ePos);
    all.remove(QLatin1Char('.'));
    int point = e.mid(ePos + 1).toInt() + 1;   // digits before the decimal point
    // Below 1 the missing zeros go in front: 0.05 has point -1, so two zeros are added and the
    // digits start 005, with one before the point.
    if (point <= 0) {
        all.prepend(QString(1 - point, QLatin1Char('0')));
        point = 1;
    }
    const int keep = point + frac;
    // Makes sure the digit that decides the rounding exists, for large values or many decimals.
    // Digits past the 15th become zeros: 1234567890123456 gives 1234567890123460.
    if (all.size() < keep + 1) all += QString(keep + 1 - all.size(), QLatin1Char('0'));
    const bool up = all[keep] >= QLatin1Char('5');
    QString kept = all.left(keep);
    if (up) {
        int i = keep - 1;
        for (; i >= 0; --i) {
            if (kept[i] == QLatin1Char('9')) {
                kept[i] = QLatin1Char('0');
            } else {
                kept[i] = QChar(kept[i].unicode() + 1);
                break;
            }
        }
        // The carry ran through all the digits: 9.996 with two decimals keeps 999, which turns
        // into 000, then 1000 with the point moved one place, giving 10.00.
        if (i < 0) {
            kept.prepend(QLatin1Char('1'));
            ++point;
        }
    }
    QString intPart = kept.left(point);
    while (intPart.size() > 1 && intPart.startsWith(QLatin1Char('0'))) intPart.remove(0, 1);
    return frac > 0 ? intPart + QLatin1Char('.') + kept.mid(point) : intPart;
}

} // namespace

// The first and last # or 0 bound the numeric part; the text around it is copied as it stands. A 0
// is a digit that must show and a # one that may: "#,##0.0#" writes 1234.5 as "1.234,5".
QString formatFloat(const QString& mask, double value) {
    // Split the mask into prefix, numeric part and suffix.
    int start = -1, end = -1;
    for (int i = 0; i < mask.size(); ++i) {
        const QChar c = mask[i];
        if (c == QLatin1Char('#') || c == QLatin1Char('0')) {
            if (start < 0) start = i;
            end = i;
        }
    }
    // A mask with no digit placeholder is returned unchanged and the value is ignored.
    if (start < 0) return mask;
    // Separators directly between digit placeholders belong to the numeric part.
    const QString numeric = mask.mid(start, end - start + 1);
    const QString prefix = mask.left(start);
    const QString suffix = mask.mid(end + 1);
    const int dot = int(numeric.indexOf(QLatin1Char('.')));
    const QString intMask = dot >= 0 ? numeric.left(dot) : numeric;
    const QString fracMask = dot >= 0 ? numeric.mid(dot + 1) : QString();
    // One comma anywhere in the integer part turns on groups of three; its position does not
    // matter.
    const bool grouping = intMask.contains(QLatin1Char(','));
    const int minInt = int(intMask.count(QLatin1Char('0')));
    const int minFrac = int(fracMask.count(QLatin1Char('0')));
    const int maxFrac = int(fracMask.count(QLatin1Char('0')) + fracMask.count(QLatin1Char('#')));

    double v = value;
    // A % after the number shows a fraction as a percentage: 0.125 with "0.0%" gives "12,5%".
    if (suffix.contains(QLatin1Char('%'))) v *= 100.0;
    const bool negative = v < 0;
    QString digits = decimalRounded(std::fabs(v), maxFrac);
    QString intPart = digits, fracPart;
    const int p = int(digits.indexOf(QLatin1Char('.')));
    if (p >= 0) {
        intPart = digits.left(p);
        fracPart = digits.mid(p + 1);
    }
    while (fracPart.size() > minFrac && fracPart.endsWith(QLatin1Char('0'))) fracPart.chop(1);
    // Without a 0 in the integer part, a lone zero is not shown: 0.5 with "#.00" gives ",50".
    if (intPart == QLatin1String("0") && minInt == 0) intPart.clear();
    while (intPart.size() < minInt) intPart.prepend(QLatin1Char('0'));
    // Done after the zero padding, so the added zeros are grouped as well: 5 with "0,000" gives
    // "0.005".
    if (grouping && intPart.size() > 3) {
        QString g;
        int count = 0;
        for (int i = int(intPart.size()) - 1; i >= 0; --i) {
            g.prepend(intPart[i]);
            // The test on i keeps a dot from opening the number: 123456 gives "123.456".
            if (++count % 3 == 0 && i > 0) g.prepend(QLatin1Char('.'));
        }
        intPart = g;
    }
    QString out = intPart;
    if (!fracPart.isEmpty()) out += QLatin1Char(',') + fracPart;
    if (out.isEmpty()) out = QStringLiteral("0");
    bool allZero = true;
    for (const QChar c : out)
        if (c >= QLatin1Char('1') && c <= QLatin1Char('9')) { allZero = false; break; }
    // The sign waits for the rounded digits, so -0.004 with two decimals shows "0,00". It goes
    // after the prefix: money(-5) is "R$ -5,00".
    if (negative && !allZero) out.prepend(QLatin1Char('-'));
    return prefix + out + suffix;
}

QString money(double value) { return formatFloat(QStringLiteral("R$ ###,##0.00"), value); }

QString number(double value, int decimals) {
    QString mask = QStringLiteral("###,##0");
    if (decimals > 0) mask += QLatin1Char('.') + QString(decimals, QLatin1Char('0'));
    return formatFloat(mask, value);
}

// No grouping and no fixed decimals: 15 significant digits hide binary noise, so 0.1 + 0.2 gives
// "0,3". Where that would need an exponent, six decimals are used: 0.00001 gives "0,000010".
QString decimal(double value) {
    QString s = QString::number(value, 'g', 15);
    if (s.contains(QLatin1Char('e'))) s = QString::number(value, 'f', 6);
    s.replace(QLatin1Char('.'), QLatin1Char(','));
    return s;
}

QString date(const QDate& d) { return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString(); }

QString dateTime(const QDateTime& dt) {
    return dt.isValid() ? dt.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")) : QString();
}

QString time(const QTime& t) { return t.isValid() ? t.toString(QStringLiteral("HH:mm")) : QString(); }

// Letters count in either case, and m is the month while n is the minute, wherever they stand.
// "d/m/yy" writes 5 March 2024 as "5/3/24". Runs longer than two give no day or month names: "ddd"
// is still the two-digit day.
QString formatDateTimeMask(const QString& mask, const QDateTime& dt) {
    if (!dt.isValid()) return QString();
    QString out;
    const QString m = mask;
    int i = 0;
    // Counts the letters equal to c from the current position. It is called with the letter found
    // there, so it returns at least 1 and the loop advances.
    auto run = [&](QChar c) {
        int j = i;
        while (j < m.size() && m[j].toLower() == c) ++j;
        return j - i;
    };
    while (i < m.size()) {
        const QChar c = m[i].toLower();
        if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
            // Quoted text is copied without its quotes and ends at the same kind of quote; if none
            // follows, it runs to the end of the mask.
            const int close = int(m.indexOf(m[i], i + 1));
            const int stop = close < 0 ? int(m.size()) : close;
            out += m.mid(i + 1, stop - i - 1);
            i = stop + 1;
            continue;
        }
        int n = 0;
        if (c == QLatin1Char('d')) {
            n = run(c);
            out += n >= 2 ? dt.toString(QStringLiteral("dd")) : QString::number(dt.date().day());
        } else if (c == QLatin1Char('m')) {
            n = run(c);
            out += n >= 2 ? dt.toString(QStringLiteral("MM")) : QString::number(dt.date().month());
        } else if (c == QLatin1Char('y')) {
            n = run(c);
            out += n >= 4 ? dt.toString(QStringLiteral("yyyy")) : dt.toString(QStringLiteral("yy"));
        } else if (c == QLatin1Char('h')) {
            n = run(c);
            out += n >= 2 ? dt.toString(QStringLiteral("HH")) : QString::number(dt.time().hour());
        } else if (c == QLatin1Char('n')) {
            n = run(c);
            out += n >= 2 ? dt.toString(QStringLiteral("mm")) : QString::number(dt.time().minute());
        } else if (c == QLatin1Char('s')) {
            n = run(c);
            out += n >= 2 ? dt.toString(QStringLiteral("ss")) : QString::number(dt.time().second());
        } else if (c == QLatin1Char('z')) {
            n = run(c);
            out += dt.toString(QStringLiteral("zzz"));
        } else {
            out += m[i];
            n = 1;
        }
        i += n;
    }
    return out;
}

QDate parseDate(const QString& textIn) {
    const QString text = textIn.trimmed();
    if (text.isEmpty()) return QDate();
    static const QRegularExpression br(QStringLiteral("^(\\d{1,2})/(\\d{1,2})/(\\d{2}|\\d{4})$"));
    auto m = br.match(text);
    if (m.hasMatch()) {
        int y = m.captured(3).toInt();
        // Two-digit years split at 50: 49 is 2049 and 50 is 1950.
        if (m.captured(3).size() == 2) y += y < 50 ? 2000 : 1900;
        // The pattern checks just the shape; a day that does not exist, such as 31/02/2024, comes
        // back as an invalid QDate.
        return QDate(y, m.captured(2).toInt(), m.captured(1).toInt());
    }
    // The first ten characters are the date of an ISO text, so a time after it is ignored.
    QDate d = QDate::fromString(text.left(10), Qt::ISODate);
    return d;
}

QTime parseTime(const QString& textIn) {
    const QString text = textIn.trimmed();
    static const QRegularExpression re(QStringLiteral("^(\\d{1,2}):(\\d{2})(?::(\\d{2}))?$"));
    const auto m = re.match(text);
    if (!m.hasMatch()) return QTime();
    // An hour or minute out of range, such as 25:00, passes the pattern but gives an invalid
    // QTime.
    return QTime(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).isEmpty() ? 0 : m.captured(3).toInt());
}

bool parseNumber(const QString& textIn, double* out) {
    QString t = textIn.trimmed();
    t.remove(QStringLiteral("R$"));
    t.remove(QLatin1Char(' '));
    t.remove(QChar(0x00A0));
    if (t.isEmpty()) return false;
    // A comma marks Brazilian notation, where dots are grouping: "1.234,56" becomes 1234.56.
    // Without a comma the dot is the decimal point, so "1.234" reads as 1.234.
    if (t.contains(QLatin1Char(','))) {
        t.remove(QLatin1Char('.'));
        t.replace(QLatin1Char(','), QLatin1Char('.'));
    }
    bool ok = false;
    const double v = t.toDouble(&ok);
    // On failure the caller's value is left as it was; a null pointer is accepted by callers that
    // just test the text.
    if (ok && out) *out = v;
    return ok;
}

} // namespace talvane::fmt
