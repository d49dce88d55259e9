#pragma once
// Searches for typed text with LIKE. The text is bound as a pattern in which
// what the user typed is matched as typed: a "%" or "_" he typed is that
// character, not a wildcard. The escape character is "!", which every engine
// (SQLite, PostgreSQL, MariaDB) reads the same way in a string literal; each
// LIKE over such a pattern is followed by kEscapeLike:
//     "UPPER(c.Nome) LIKE :B" + kEscapeLike, with :B bound to padraoContem(texto)

#include <QString>

namespace talvane::data {

inline const QString kEscapeLike = QStringLiteral(" ESCAPE '!'");

// The text with "%", "_" and "!" escaped, without wildcards around it.
QString escapaLike(const QString& texto);
// A pattern matching any value that contains the text: "%" around it.
QString padraoContem(const QString& texto);

} // namespace talvane::data
