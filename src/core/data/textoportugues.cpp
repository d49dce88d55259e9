#include "core/data/textoportugues.h"
#include "core/data/padraolike.h"

#include <QByteArray>
#include <cstring>
#include <sqlite3.h>
#include <string>

namespace talvane::data {

namespace {

// The key of the letters of Latin-1 (U+00C0..U+00FF), all of Portuguese; the
// multiplication and division signs and the sharp s are not mapped here.
const char kLatin1[] = "aaaaaaaceeeeiiii"  // C0-CF
                       "dnooooo*ouuuuyts"  // D0-DF
                       "aaaaaaaceeeeiiii"  // E0-EF
                       "dnooooo/ouuuuyty"; // F0-FF

inline bool letraLatin1(char16_t u) { return u >= 0xC0 && u <= 0xFF && u != 0xD7 && u != 0xF7 && u != 0xDF; }

// The key of the character at p when it is ASCII or a letter of Latin-1
// (advancing p past it); -1 for any other, whose key takes the whole text.
inline int chaveRapida(const unsigned char*& p, const unsigned char* fim) {
    const unsigned char c = *p;
    if (c < 0x80) {
        ++p;
        return c >= 'A' && c <= 'Z' ? c + 32 : c;
    }
    if (c == 0xC3 && p + 1 < fim && (p[1] & 0xC0) == 0x80) {
        const char16_t u = char16_t(0xC0 + (p[1] & 0x3F));
        if (letraLatin1(u)) {
            p += 2;
            return static_cast<unsigned char>(kLatin1[u - 0xC0]);
        }
    }
    return -1;
}

int sinal(int c) { return c < 0 ? -1 : c > 0 ? 1 : 0; }

int comparaUtf8Lento(const unsigned char* a, int na, const unsigned char* b, int nb) {
    return comparaTexto(QString::fromUtf8(reinterpret_cast<const char*>(a), na),
                        QString::fromUtf8(reinterpret_cast<const char*>(b), nb));
}

bool soRapidos(const unsigned char* p, const unsigned char* fim) {
    while (p < fim)
        if (chaveRapida(p, fim) < 0) return false;
    return true;
}

// comparaTexto over two UTF-8 texts; texts of ASCII and Latin-1 letters are
// compared as they are read, with no copy.
int comparaUtf8(void*, int na, const void* va, int nb, const void* vb) {
    const auto* a0 = static_cast<const unsigned char*>(va);
    const auto* b0 = static_cast<const unsigned char*>(vb);
    const unsigned char *a = a0, *b = b0, *ea = a0 + na, *eb = b0 + nb;
    while (a < ea && b < eb) {
        const int x = chaveRapida(a, ea), y = chaveRapida(b, eb);
        if (x < 0 || y < 0) return comparaUtf8Lento(a0, na, b0, nb);
        if (x != y) return x < y ? -1 : 1;
    }
    if (a < ea) return soRapidos(a, ea) ? 1 : comparaUtf8Lento(a0, na, b0, nb);
    if (b < eb) return soRapidos(b, eb) ? -1 : comparaUtf8Lento(a0, na, b0, nb);
    // The same key: the text as written decides (code point order, as UTF-16 for
    // every letter of a name).
    const int c = std::memcmp(a0, b0, size_t(std::min(na, nb)));
    return c != 0 ? sinal(c) : na < nb ? -1 : na > nb ? 1 : 0;
}

void semAcentoSqlite(sqlite3_context* ctx, int, sqlite3_value** argv) {
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    const auto* p = sqlite3_value_text(argv[0]);
    const int n = sqlite3_value_bytes(argv[0]);
    const unsigned char* fim = p + n;
    std::string out;
    out.reserve(size_t(n));
    for (const unsigned char* q = p; q < fim;) {
        const int k = chaveRapida(q, fim);
        if (k < 0) {
            const QByteArray lento = chaveTexto(QString::fromUtf8(reinterpret_cast<const char*>(p), n)).toUtf8();
            sqlite3_result_text(ctx, lento.constData(), int(lento.size()), SQLITE_TRANSIENT);
            return;
        }
        out.push_back(char(k));
    }
    sqlite3_result_text(ctx, out.data(), int(out.size()), SQLITE_TRANSIENT);
}

} // namespace

QString chaveTexto(const QString& s) {
    QString out(s.size(), Qt::Uninitialized);
    QChar* o = out.data();
    for (const QChar c : s) {
        const char16_t u = c.unicode();
        if (u < 128) {
            *o++ = QChar(u >= 'A' && u <= 'Z' ? u + 32 : u);
        } else if (letraLatin1(u)) {
            *o++ = QChar(kLatin1[u - 0xC0]);
        } else {
            // Anything else goes through decomposition.
            const QString d = s.normalized(QString::NormalizationForm_D);
            QString slow;
            slow.reserve(d.size());
            for (const QChar x : d)
                if (x.category() != QChar::Mark_NonSpacing) slow += x;
            return slow.toCaseFolded();
        }
    }
    return out;
}

int comparaTexto(const QString& a, const QString& b) {
    const int c = QString::compare(chaveTexto(a), chaveTexto(b));
    return c != 0 ? c : QString::compare(a, b);
}

bool contemTexto(const QString& texto, const QString& busca) {
    return busca.isEmpty() || chaveTexto(texto).contains(chaveTexto(busca));
}

bool comecaComTexto(const QString& texto, const QString& busca) { return chaveTexto(texto).startsWith(chaveTexto(busca)); }

QString buscaTexto(const QString& expr, const QString& param) {
    return QStringLiteral("sem_acento(%1) LIKE sem_acento(:%2)").arg(expr, param) + kEscapeLike;
}

bool registraTextoSqlite(sqlite3* db) {
    return sqlite3_create_collation_v2(db, "PTBR", SQLITE_UTF8, nullptr, comparaUtf8, nullptr) == SQLITE_OK &&
           sqlite3_create_function_v2(db, "sem_acento", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS, nullptr,
                                      semAcentoSqlite, nullptr, nullptr, nullptr) == SQLITE_OK;
}

QStringList objetosTextoPostgres() {
    // sem_acento decomposes the text and drops its combining accents (a name
    // typed with a separate accent is found as the one typed with the accented
    // letter), maps the letters of Latin-1 that do not decompose by the same
    // table, both cases (lower() of a database in the C locale leaves them
    // alone), then lowers ASCII. A database in an encoding other than UTF-8
    // holds no separate accents and cannot decompose: there the text is only
    // mapped.
    QString de, para;
    for (char16_t u = 0xC0; u <= 0xFF; ++u)
        if (letraLatin1(u)) {
            de += QChar(u);
            para += QLatin1Char(kLatin1[u - 0xC0]);
        }
    // The blocks of combining accents, written as the regular expression's
    // escapes (ASCII, which a database in any encoding takes).
    const QString acentos = QStringLiteral("[\\u0300-\\u036F\\u1AB0-\\u1AFF\\u1DC0-\\u1DFF\\u20D0-\\u20FF\\uFE20-\\uFE2F]");
    // The collation weighs the letters alone (ICU's first level: neither
    // accents nor case) and orders the texts it finds equal by their bytes, as
    // every deterministic collation does: by code point, so the key and then
    // the text as written, as comparaTexto. It is made again, so that a
    // database made with an earlier definition takes this one (no column,
    // index or view names it).
    return {
        QStringLiteral("DROP COLLATION IF EXISTS ptbr"),
        QStringLiteral("CREATE COLLATION ptbr (provider = icu, locale = 'pt-BR-u-ks-level1', deterministic = true)"),
        QStringLiteral("CREATE OR REPLACE FUNCTION sem_acento(texto text) RETURNS text "
                       "LANGUAGE sql IMMUTABLE STRICT PARALLEL SAFE AS "
                       "'SELECT lower(translate(CASE WHEN current_setting(''server_encoding'') = ''UTF8'' "
                       "THEN regexp_replace(normalize(texto, NFD), ''%1'', '''', ''g'') ELSE texto END, "
                       "''%2'', ''%3''))'")
            .arg(acentos, de, para),
    };
}

} // namespace talvane::data
