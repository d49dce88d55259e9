/*
 * Turns values into a dataset field's type and turns a field's value into numbers, dates, plain
 * text or display text. A Field stores no value itself: value, setValue and oldValue all go
 * through its dataset pointer, so the dataset must outlive the field. coerceToFieldType is the
 * central conversion and answers input it cannot read with a null value, while setAsString raises
 * DatabaseError for such text before anything is written. Text dates and times go first to
 * hand-written ISO readers, and what those refuse goes on to slower, more tolerant parsers.
 */
#include "core/data/field.h"
#include "core/data/clientdataset.h"
#include "core/data/connection.h"
#include "core/format/brformat.h"

namespace talvane::data {

// The switch has no default, so a compiler that warns about unhandled enumerators can point out a
// FieldType added later. A value outside the enumeration gives a null string.
QString fieldTypeName(FieldType t) {
    switch (t) {
    case FieldType::Unknown: return QStringLiteral("Unknown");
    case FieldType::Integer: return QStringLiteral("Integer");
    case FieldType::LargeInt: return QStringLiteral("LargeInt");
    case FieldType::Float: return QStringLiteral("Float");
    case FieldType::Currency: return QStringLiteral("Currency");
    case FieldType::String: return QStringLiteral("String");
    case FieldType::Memo: return QStringLiteral("Memo");
    case FieldType::Boolean: return QStringLiteral("Boolean");
    case FieldType::Date: return QStringLiteral("Date");
    case FieldType::DateTime: return QStringLiteral("DateTime");
    case FieldType::Time: return QStringLiteral("Time");
    case FieldType::Blob: return QStringLiteral("Blob");
    }
    return QString();
}

// Local-time conversions ask the C library for the time zone; without TZ set
// it reads /etc/localtime on every call, which dominates reading many dates.
static const bool kTimeZoneCached = [] {
    // Runs once during static initialisation and only when TZ is absent, so a zone chosen by the
    // environment stays in force.
    if (!qEnvironmentVariableIsSet("TZ")) qputenv("TZ", ":/etc/localtime");
    return true;
}();

// "yyyy-MM-dd" at the start of a text, read without any time-zone work.
static QDate parseIsoDate(const QString& t) {
    // The length test must come first because the separators are then read by index. Only the
    // first ten characters count; whatever follows them is ignored here.
    if (t.size() < 10 || t[4] != QLatin1Char('-') || t[7] != QLatin1Char('-')) return QDate();
    auto digits = [&](int from, int n) {
        int v = 0;
        for (int i = from; i < from + n; ++i) {
            const QChar c = t[i];
            // -1 can stand for "not a digit" because a run of digits never gives a negative
            // number.
            if (c < QLatin1Char('0') || c > QLatin1Char('9')) return -1;
            v = v * 10 + (c.unicode() - '0');
        }
        return v;
    };
    const int y = digits(0, 4), m = digits(5, 2), d = digits(8, 2);
    if (y < 0 || m < 0 || d < 0) return QDate();
    // QDate itself checks the calendar: 2024-02-30 passes the digit tests but still comes out
    // invalid.
    return QDate(y, m, d);
}

// "yyyy-MM-dd HH:mm:ss" (or with a 'T'), with an optional fraction of any
// length and an optional trailing 'Z', read by hand: the form every engine
// gives, and the format-string parser takes microseconds a value. Any other
// text gives an invalid result and goes the general way.
static QDateTime parseIsoDateTimeFast(const QString& t) {
    const qsizetype n = t.size();
    if (n < 19) return QDateTime();
    const QChar* p = t.constData();
    auto num = [&](int from, int len) {
        int v = 0;
        for (int i = from; i < from + len; ++i) {
            const char16_t c = p[i].unicode();
            if (c < u'0' || c > u'9') return -1;
            v = v * 10 + (c - u'0');
        }
        return v;
    };
    // The 19-character minimum above makes these fixed positions, and the digit groups read next,
    // safe to index.
    if (p[4] != u'-' || p[7] != u'-' || (p[10] != u' ' && p[10] != u'T') || p[13] != u':' || p[16] != u':')
        return QDateTime();
    const int y = num(0, 4), mo = num(5, 2), d = num(8, 2), h = num(11, 2), mi = num(14, 2), se = num(17, 2);
    if (y < 0 || mo < 0 || d < 0 || h < 0 || mi < 0 || se < 0) return QDateTime();
    qsizetype i = 19;
    int ms = 0;
    if (i < n && p[i] == u'.') {
        int digits = 0;
        // Digits after the third are counted but not stored, so the fraction is cut to
        // milliseconds, not rounded: ".123456" gives 123.
        for (++i; i < n && p[i] >= u'0' && p[i] <= u'9'; ++i, ++digits)
            if (digits < 3) ms = ms * 10 + (p[i].unicode() - u'0');
        if (digits == 0) return QDateTime();
        // Short fractions are scaled up to milliseconds: ".5" leaves ms = 5 with one digit read,
        // and two more steps make it 500.
        for (; digits < 3; ++digits) ms *= 10;
    }
    // The 'Z' is skipped without shifting the hour, so the clock reading is kept as it stands and
    // becomes local time.
    if (i < n && p[i] == u'Z') ++i;
    // Anything left over, such as an offset like "+03:00", is refused here instead of being
    // silently dropped.
    if (i != n) return QDateTime();
    const QDate date(y, mo, d);
    const QTime time(h, mi, se, ms);
    if (!date.isValid() || !time.isValid()) return QDateTime();
    return QDateTime(date, time);
}

// "HH:mm:ss" or "HH:mm:ss.zzz", the forms SQLite keeps times in, read by
// hand: the format-string parser takes microseconds a value. Any other text
// gives an invalid result and goes the general way.
static QTime parseIsoTimeFast(QStringView t) {
    const qsizetype n = t.size();
    // Only two lengths are accepted: 8 for whole seconds and 12 for exactly three fraction digits.
    // "10:20:30.5" is therefore left to the caller's other parsers.
    if (n != 8 && n != 12) return QTime();
    if (t[2] != u':' || t[5] != u':' || (n == 12 && t[8] != u'.')) return QTime();
    auto num = [&](int from, int len) {
        int v = 0;
        for (int i = from; i < from + len; ++i) {
            const char16_t c = t[i].unicode();
            if (c < u'0' || c > u'9') return -1;
            v = v * 10 + (c - u'0');
        }
        return v;
    };
    const int h = num(0, 2), m = num(3, 2), s = num(6, 2), ms = n == 12 ? num(9, 3) : 0;
    if (h < 0 || m < 0 || s < 0 || ms < 0) return QTime();
    return QTime(h, m, s, ms);   // invalid when out of range
}

// Tries the fast reader, then fixed formats from the most to the least detailed, then fractions of
// other lengths, and last the general date parser. The result is invalid when none of them accepts
// the text.
static QDateTime parseIsoDateTime(const QString& s) {
    // The constant matters for what its initialiser does, not for its value; this reference only
    // marks it as used.
    Q_UNUSED(kTimeZoneCached);
    if (const QDateTime fast = parseIsoDateTimeFast(s); fast.isValid()) return fast;
    QString t = s.trimmed();
    if (t.isEmpty()) return QDateTime();
    // With 'T' turned into a space and a final 'Z' removed, one list of formats serves both ways
    // of writing a timestamp.
    t.replace(QLatin1Char('T'), QLatin1Char(' '));
    if (t.endsWith(QLatin1Char('Z'))) t.chop(1);
    for (const char* f : {"yyyy-MM-dd HH:mm:ss.zzz", "yyyy-MM-dd HH:mm:ss", "yyyy-MM-dd HH:mm", "yyyy-MM-dd"}) {
        const QDateTime dt = QDateTime::fromString(t, QString::fromLatin1(f));
        if (dt.isValid()) return dt;
    }
    // Fractions of other lengths (".5", ".123456").
    const int dot = int(t.indexOf(QLatin1Char('.'), 16));
    if (dot > 0) {
        QDateTime dt = QDateTime::fromString(t.left(dot), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        if (dt.isValid()) {
            // Padding before cutting gives exactly three digits: "5" becomes "5000" and then
            // "500", while "123456" becomes "123".
            const QString frac = (t.mid(dot + 1) + QStringLiteral("000")).left(3);
            return dt.addMSecs(frac.toInt());
        }
    }
    const QDate d = fmt::parseDate(t);
    if (d.isValid()) return QDateTime(d, QTime(0, 0));
    return QDateTime();
}

// Null stays null, and a value already of the right type is generally returned as it came. Text
// that cannot be read as a number, date or time gives null rather than zero, so callers can tell
// failure from a real 0.
QVariant coerceToFieldType(const QVariant& v, FieldType t) {
    if (!v.isValid() || v.isNull()) return QVariant();
    const int id = v.metaType().id();
    switch (t) {
    case FieldType::Integer: {
        if (id == QMetaType::Int) return v;
        if (id == QMetaType::QString) {
            bool ok = false;
            const int i = v.toString().trimmed().toInt(&ok);
            return ok ? QVariant(i) : QVariant();
        }
        // Doubles are rounded to the nearest integer, not truncated: 2.6 becomes 3.
        if (id == QMetaType::Double) return QVariant(int(qRound64(v.toDouble())));
        return QVariant(v.toInt());
    }
    case FieldType::LargeInt: {
        if (id == QMetaType::LongLong) return v;
        bool ok = false;
        const qint64 i = v.toLongLong(&ok);
        return ok ? QVariant(i) : QVariant();
    }
    case FieldType::Float:
    case FieldType::Currency: {
        if (id == QMetaType::Double) return v;
        if (id == QMetaType::QString) {
            double d = 0;
            if (fmt::parseNumber(v.toString(), &d)) return QVariant(d);
            return QVariant();
        }
        return QVariant(v.toDouble());
    }
    case FieldType::String:
    case FieldType::Memo:
        if (id == QMetaType::QString) return v;
        if (id == QMetaType::QByteArray) return QVariant(QString::fromUtf8(v.toByteArray()));
        return QVariant(v.toString());
    case FieldType::Boolean: {
        if (id == QMetaType::Bool) return v;
        if (id == QMetaType::QString) {
            const QString s = v.toString().trimmed().toLower();
            // Blank text is an unknown Boolean, so it gives null. Other text gives a definite
            // answer: "S", "Sim", "T", "True" and "1" are true in either case, and the rest is
            // false.
            if (s.isEmpty()) return QVariant();
            return QVariant(s == QLatin1String("1") || s == QLatin1String("true") || s == QLatin1String("t") ||
                            s == QLatin1String("s") || s == QLatin1String("sim"));
        }
        return QVariant(v.toLongLong() != 0);
    }
    case FieldType::Date: {
        // A variant can hold an invalid QDate without being null itself, so validity is tested and
        // a real null returned.
        if (id == QMetaType::QDate) return v.toDate().isValid() ? v : QVariant();
        if (id == QMetaType::QDateTime) return QVariant(v.toDateTime().date());
        const QString text = v.toString().trimmed();
        // A text of exactly ten characters is tried as a bare date first, which avoids building a
        // QDateTime. Longer text is read as a timestamp and loses its time of day.
        if (text.size() == 10) {
            const QDate d = parseIsoDate(text);
            if (d.isValid()) return QVariant(d);
        }
        const QDateTime dt = parseIsoDateTime(text);
        return dt.isValid() ? QVariant(dt.date()) : QVariant();
    }
    case FieldType::DateTime: {
        if (id == QMetaType::QDateTime) return v.toDateTime().isValid() ? v : QVariant();
        if (id == QMetaType::QDate) return QVariant(QDateTime(v.toDate(), QTime(0, 0)));
        const QDateTime dt = parseIsoDateTime(v.toString());
        return dt.isValid() ? QVariant(dt) : QVariant();
    }
    case FieldType::Time: {
        if (id == QMetaType::QTime) return v.toTime().isValid() ? v : QVariant();
        if (id == QMetaType::QDateTime) return QVariant(v.toDateTime().time());
        QString s = v.toString().trimmed();
        // Drops a date in front of the time: "2024-01-31 10:20:30" becomes "10:20:30". The length
        // test leaves plain times of up to eight characters alone.
        if (s.size() > 8 && s.contains(QLatin1Char(' '))) s = s.mid(s.lastIndexOf(QLatin1Char(' ')) + 1);
        if (const QTime fast = parseIsoTimeFast(s); fast.isValid()) return QVariant(fast);
        QTime tm = QTime::fromString(s, QStringLiteral("HH:mm:ss.zzz"));
        if (!tm.isValid()) tm = QTime::fromString(s, QStringLiteral("HH:mm:ss"));
        if (!tm.isValid()) tm = fmt::parseTime(s);
        return tm.isValid() ? QVariant(tm) : QVariant();
    }
    case FieldType::Blob:
        if (id == QMetaType::QByteArray) return v;
        return QVariant(v.toByteArray());
    case FieldType::Unknown:
        return v;
    }
    return v;
}

QVariant Field::coerce(const QVariant& v) const { return coerceToFieldType(v, type_); }

QVariant Field::value() const { return ds_->readValue(*this); }
void Field::setValue(const QVariant& v) { ds_->writeValue(*this, v); }
bool Field::isNull() const { return value().isNull(); }

QVariant Field::oldValue() const { return ds_->originalValue(*this); }

// Null and text that is not an integer both read as 0, so call isNull first where the difference
// matters.
int Field::asInteger() const {
    const QVariant v = value();
    if (v.isNull()) return 0;
    if (v.metaType().id() == QMetaType::QString) return v.toString().trimmed().toInt();
    if (v.metaType().id() == QMetaType::Double) return int(qRound64(v.toDouble()));
    return v.toInt();
}

qint64 Field::asLargeInt() const {
    const QVariant v = value();
    return v.isNull() ? 0 : v.toLongLong();
}

double Field::asFloat() const {
    const QVariant v = value();
    if (v.isNull()) return 0.0;
    if (v.metaType().id() == QMetaType::QString) {
        double d = 0;
        fmt::parseNumber(v.toString(), &d);
        return d;
    }
    return v.toDouble();
}

// The field's declared type, not the variant's, picks the format, and displayFormat is not
// consulted. Null gives an empty string.
QString Field::asString() const {
    const QVariant v = value();
    if (v.isNull()) return QString();
    switch (type_) {
    case FieldType::Date: return fmt::date(v.toDate());
    case FieldType::DateTime: {
        const QDateTime dt = v.toDateTime();
        // A timestamp at exactly midnight is written as a date alone; displayText, in contrast,
        // passes the whole timestamp to fmt::dateTime.
        return dt.time() == QTime(0, 0) ? fmt::date(dt.date()) : fmt::dateTime(dt);
    }
    case FieldType::Time: return v.toTime().toString(QStringLiteral("HH:mm:ss"));
    case FieldType::Float: case FieldType::Currency: return fmt::decimal(v.toDouble());
    case FieldType::Boolean: return v.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case FieldType::Blob: return QString::fromUtf8(v.toByteArray());
    default: return v.toString();
    }
}

bool Field::asBoolean() const {
    const QVariant v = value();
    if (v.isNull()) return false;
    return coerceToFieldType(v, FieldType::Boolean).toBool();
}

// A null or unreadable value becomes a null variant in the coercion, and that converts to an
// invalid date. asDateTime and asTime behave the same way.
QDate Field::asDate() const { return coerceToFieldType(value(), FieldType::Date).toDate(); }
QDateTime Field::asDateTime() const { return coerceToFieldType(value(), FieldType::DateTime).toDateTime(); }
QTime Field::asTime() const { return coerceToFieldType(value(), FieldType::Time).toTime(); }
QByteArray Field::asBytes() const {
    const QVariant v = value();
    if (v.isNull()) return QByteArray();
    if (v.metaType().id() == QMetaType::QString) return v.toString().toUtf8();
    return v.toByteArray();
}

// Throws before calling setValue when the text does not suit the field, so the value already there
// is left untouched.
void Field::setAsString(const QString& s) {
    // Empty text clears the field, except in String and Memo, where an empty string is a value in
    // its own right.
    if (s.isEmpty() && type_ != FieldType::String && type_ != FieldType::Memo) {
        setValue(QVariant());
        return;
    }
    if (type_ == FieldType::Date) {
        const QDate d = fmt::parseDate(s);
        if (!d.isValid()) throw DatabaseError(QStringLiteral("'%1' não é uma data válida.").arg(s));
        setValue(d);
        return;
    }
    if (type_ == FieldType::Float || type_ == FieldType::Currency) {
        double d = 0;
        if (!fmt::parseNumber(s, &d)) throw DatabaseError(QStringLiteral("'%1' não é um valor numérico válido.").arg(s));
        setValue(d);
        return;
    }
    if (type_ == FieldType::Integer || type_ == FieldType::LargeInt) {
        bool ok = false;
        const qint64 v = s.trimmed().toLongLong(&ok);
        if (!ok) throw DatabaseError(QStringLiteral("'%1' não é um valor inteiro válido.").arg(s));
        setValue(v);
        return;
    }
    // Handles the types without a branch above. coerce reports failure only as null, so null from
    // non-empty text is turned into an error: a single space in a Boolean field throws.
    const QVariant c = coerce(s);
    if (c.isNull() && !s.isEmpty() && type_ != FieldType::String && type_ != FieldType::Memo)
        throw DatabaseError(QStringLiteral("'%1' não é um valor válido para o campo %2.").arg(s, name_));
    setValue(c);
}

// The value is passed separately from the field because it may belong to another row. A
// displayFormat, when set, takes precedence for numbers, dates and times; the other types ignore
// it.
static QString displayFor(const Field& f, const QVariant& v) {
    if (v.isNull()) return QString();
    const QString& mask = f.displayFormat;
    switch (f.dataType()) {
    case FieldType::Float:
    case FieldType::Currency:
        if (!mask.isEmpty()) return fmt::formatFloat(mask, v.toDouble());
        return f.dataType() == FieldType::Currency ? fmt::money(v.toDouble()) : fmt::decimal(v.toDouble());
    case FieldType::Integer:
    case FieldType::LargeInt:
        if (!mask.isEmpty()) return fmt::formatFloat(mask, v.toDouble());
        return v.toString();
    case FieldType::Date:
        if (!mask.isEmpty()) return fmt::formatDateTimeMask(mask, QDateTime(v.toDate(), QTime(0, 0)));
        return fmt::date(v.toDate());
    case FieldType::DateTime:
        if (!mask.isEmpty()) return fmt::formatDateTimeMask(mask, v.toDateTime());
        return fmt::dateTime(v.toDateTime());
    case FieldType::Time:
        // The mask function takes a date and time, so a fixed date is supplied merely to carry the
        // time.
        if (!mask.isEmpty()) return fmt::formatDateTimeMask(mask, QDateTime(QDate(2000, 1, 1), v.toTime()));
        return fmt::time(v.toTime());
    case FieldType::Boolean:
        return v.toBool() ? QStringLiteral("Sim") : QStringLiteral("Não");
    case FieldType::Blob:
        return QStringLiteral("(BLOB)");
    case FieldType::Memo:
    case FieldType::String:
    case FieldType::Unknown:
        break;
    }
    return v.toString();
}

QString Field::displayText() const { return displayFor(*this, value()); }

// Used by the dataset for rows other than the current one.
QString fieldDisplayText(const Field& f, const QVariant& v) { return displayFor(f, v); }

} // namespace talvane::data
