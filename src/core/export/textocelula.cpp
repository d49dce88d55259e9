#include "core/export/textocelula.h"

#include "core/export/conferencia.h"

#include <algorithm>

namespace talvane::excel {

namespace {

// U+FFFD in UTF-8.
constexpr char kSubstituto[] = "\xEF\xBF\xBD";

// What follows the "_" that starts a sequence to escape it ("_x005F_").
constexpr char kEscapeSublinhado[] = "x005F_";

// A text is written in runs with at most this many sequences and bytes: the
// runs' markup then stays far below the library's limit of a cell.
constexpr size_t kCortesEmTrechos = 16;
constexpr size_t kTextoEmTrechos = 4096;

// The most characters a cell holds.
constexpr qsizetype kMaximoCelula = 32767;

bool hexadecimal(char16_t c) { return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F'); }

// Whether p[i] is the "_" of "_xHHHH_" (Excel reads the x in either case).
bool iniciaEscape(const QChar* p, qsizetype n, qsizetype i) {
    if (i + 6 >= n || (p[i + 1] != u'x' && p[i + 1] != u'X') || p[i + 6] != u'_') return false;
    for (qsizetype k = i + 2; k < i + 6; ++k)
        if (!hexadecimal(p[k].unicode())) return false;
    return true;
}

// Characters XML 1.0 does not allow (surrogates apart).
bool proibido(char16_t u) { return (u < 0x20 && u != u'\t' && u != u'\n' && u != u'\r') || u == 0xFFFE || u == 0xFFFF; }

} // namespace

int preparaTexto(const QChar* p, qsizetype n, TextoCelula& texto) {
    std::string& out = texto.utf8;
    texto.cortes.clear();
    out.resize(size_t(n) * 3);
    char* o = out.data();
    int widest = 0, run = 0;
    qsizetype pares = 0; // surrogate pairs: one character each
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t u = p[i].unicode();
        if (u < 0x80 && !proibido(u)) {
            *o++ = char(u);
            if (u == u'\n') {
                widest = std::max(widest, run);
                run = 0;
            } else {
                ++run;
                if (u == u'_' && iniciaEscape(p, n, i)) texto.cortes.push_back(size_t(o - out.data()));
            }
            continue;
        }
        if (!QChar::isLowSurrogate(u)) ++run;
        if (proibido(u)) {
            o = std::copy_n(kSubstituto, 3, o);
        } else if (u < 0x800) {
            *o++ = char(0xc0 | (u >> 6));
            *o++ = char(0x80 | (u & 0x3f));
        } else if (QChar::isHighSurrogate(u) && i + 1 < n && QChar::isLowSurrogate(p[i + 1].unicode())) {
            const char32_t cp = QChar::surrogateToUcs4(u, p[++i].unicode());
            ++pares;
            *o++ = char(0xf0 | (cp >> 18));
            *o++ = char(0x80 | ((cp >> 12) & 0x3f));
            *o++ = char(0x80 | ((cp >> 6) & 0x3f));
            *o++ = char(0x80 | (cp & 0x3f));
        } else if (QChar::isSurrogate(u)) {
            *o++ = '?';
        } else {
            *o++ = char(0xe0 | (u >> 12));
            *o++ = char(0x80 | ((u >> 6) & 0x3f));
            *o++ = char(0x80 | (u & 0x3f));
        }
    }
    out.resize(size_t(o - out.data()));
    texto.caracteres = n - pares;
    return std::max(widest, run);
}

lxw_error escreveTexto(lxw_worksheet* aba, lxw_row_t linha, lxw_col_t coluna, TextoCelula& texto, lxw_format* formato) {
    if (texto.cortes.empty()) return worksheet_write_string(aba, linha, coluna, texto.utf8.c_str(), formato);
    if (texto.cortes.size() > kCortesEmTrechos || texto.utf8.size() > kTextoEmTrechos) {
        // In one piece, each sequence's "_" escaped: "_x005F_" + "xHHHH_".
        std::string& e = texto.escrito;
        e.clear();
        e.reserve(texto.utf8.size() + texto.cortes.size() * (sizeof kEscapeSublinhado - 1));
        size_t inicio = 0;
        for (const size_t corte : texto.cortes) {
            e.append(texto.utf8, inicio, corte - inicio);
            e.append(kEscapeSublinhado, sizeof kEscapeSublinhado - 1);
            inicio = corte;
        }
        e.append(texto.utf8, inicio, std::string::npos);
        return worksheet_write_string(aba, linha, coluna, e.c_str(), formato);
    }
    // The runs: the first in the cell's format, the others with its font.
    std::string partes[kCortesEmTrechos + 1];
    lxw_rich_string_tuple trechos[kCortesEmTrechos + 1];
    lxw_rich_string_tuple* lista[kCortesEmTrechos + 2] = {};
    size_t inicio = 0;
    for (size_t i = 0; i <= texto.cortes.size(); ++i) {
        const size_t fim = i < texto.cortes.size() ? texto.cortes[i] : texto.utf8.size();
        partes[i] = texto.utf8.substr(inicio, fim - inicio);
        inicio = fim;
        trechos[i].format = i == 0 ? nullptr : formato;
        trechos[i].string = partes[i].data();
        lista[i] = &trechos[i];
    }
    return worksheet_write_rich_string(aba, linha, coluna, lista, formato);
}

QString motivoRecusa(const TextoCelula& texto, lxw_error erro) {
    const QString daBiblioteca = conferencia::motivoBiblioteca(erro); // the library's own text logged
    if (erro != LXW_ERROR_MAX_STRING_LENGTH_EXCEEDED) return daBiblioteca;
    if (texto.caracteres > kMaximoCelula)
        return QStringLiteral("o texto tem %1 caracteres; uma célula do Excel comporta no máximo %2")
            .arg(texto.caracteres)
            .arg(kMaximoCelula);
    return QStringLiteral("o texto (%1 caracteres) tem %2 sequências \"_xHHHH_\", que o Excel leria como "
                          "caracteres; para que apareça como foi digitado, cada uma ocupa 6 caracteres a mais, e a "
                          "célula passaria do máximo de %3")
        .arg(texto.caracteres)
        .arg(qsizetype(texto.cortes.size()))
        .arg(kMaximoCelula);
}

std::string nomeAba(const QString& nome) {
    TextoCelula t;
    preparaTexto(nome, t);
    return t.utf8;
}

} // namespace talvane::excel
