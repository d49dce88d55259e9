#pragma once
// Texts as a Portuguese reader orders and finds them: without regard to
// accents or case ("Álvaro, ana, Bruno, Érica, Úrsula, Zeca"; "joao" finds
// "João Araújo"), the same in memory and in SQL on both engines.
//
// In memory: `chaveTexto` is the key (lower case, accents removed),
// `comparaTexto` the order (the key, then the text as written between texts
// of the same key), `contemTexto` the search.
//
// In SQL, on the central database (SQLite or PostgreSQL; the web database is
// MariaDB, whose collation already ignores both):
//   - order: `ORDER BY c.Nome` + kOrdemTexto, i.e. "c.Nome COLLATE PTBR". On
//     SQLite PTBR is a collation every connection registers (comparaTexto over
//     the UTF-8 text); on PostgreSQL it is the ICU collation "ptbr" (pt-BR at
//     its first level, the letters alone; texts equal there are ordered by
//     code point, i.e. as written: "João" before "joao" before "joão") that
//     the schema creates and upgrades (`objetosTextoPostgres`). COLLATE binds to a
//     column of the FROM list: on PostgreSQL a name given only in the SELECT
//     list (an alias, a UNION's column) takes no COLLATE.
//   - search: `buscaTexto("c.Nome", "B")` with :B bound to padraoContem(texto)
//     (padraolike.h) gives "sem_acento(c.Nome) LIKE sem_acento(:B) ESCAPE '!'";
//     sem_acento is a function of every SQLite connection and of the schema on
//     PostgreSQL, folding as chaveTexto does for the letters of Latin-1 (all of
//     Portuguese), whether an accent is part of its letter or typed apart
//     ("Jose" and U+0301).
//   - the order of letters outside Latin-1 may differ between the engines (ICU
//     places "Ł" after "L"; the key, by code point, after "z").

#include <QString>
#include <QStringList>

struct sqlite3;

namespace talvane::data {

// Lower case, accents removed.
QString chaveTexto(const QString& s);
// Negative, zero or positive as a orders before, with or after b.
int comparaTexto(const QString& a, const QString& b);
// Whether `texto` holds `busca` (an empty search is held by any text).
bool contemTexto(const QString& texto, const QString& busca);
// Whether `texto` starts with `busca`.
bool comecaComTexto(const QString& texto, const QString& busca);

// Appended to an ORDER BY term (and nothing else) on a name, title or description.
inline const QString kOrdemTexto = QStringLiteral(" COLLATE PTBR");
// The condition that `expr` contains the text bound as `param` (a LIKE pattern
// of padraoContem), accents and case aside.
QString buscaTexto(const QString& expr, const QString& param);

// The PTBR collation and the sem_acento function on an SQLite connection.
bool registraTextoSqlite(sqlite3* db);
// The statements that create or bring up to date the collation and the
// function on a PostgreSQL database (run by the schema's creation and upgrade).
QStringList objetosTextoPostgres();

} // namespace talvane::data
