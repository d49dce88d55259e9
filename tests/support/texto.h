#pragma once
// Texts in the tests: a literal with accents as a QString, and a QString as
// gtest prints it in a failure (in quotes, as UTF-8).

#include <QString>
#include <ostream>

inline QString u(const char* s) { return QString::fromUtf8(s); }

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace talvane::test {

// A caption as the user reads it: without the '&' that marks its access key,
// and without surrounding blanks.
inline QString semAtalho(QString t) { return t.remove(QLatin1Char('&')).trimmed(); }

} // namespace talvane::test
