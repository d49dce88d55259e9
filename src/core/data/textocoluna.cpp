#include "core/data/textocoluna.h"

#include "core/data/schema.h"
#include "core/format/brformat.h"

namespace talvane::data {

int tamanhoColuna(const QString& tabela, const QString& coluna) {
    const TableDef* t = SchemaRegistry::instance().find(tabela);
    const ColumnDef* c = t ? t->findColumn(coluna) : nullptr;
    if (!c || c->type != ColType::Text) return 0;
    return c->size > 0 ? c->size : 255; // as the column is created (Dialect::columnType)
}

QString textoMaiorQueCampo(const QString& campo, qsizetype tamanho, int limite) {
    return QStringLiteral("Campo %1: o texto tem %2 caracteres e o campo guarda no máximo %3")
        .arg(campo, fmt::formatFloat(QStringLiteral("#,##0"), double(tamanho)),
             fmt::formatFloat(QStringLiteral("#,##0"), double(limite)));
}

namespace {

bool quebraDeLinha(char16_t c) {
    return c == u'\n' || c == u'\r' || c == u'\t' || c == u'\v' || c == u'\f' || c == 0x85 || c == 0x2028 || c == 0x2029;
}

// Characters that change the direction text is drawn in, or that draw
// nothing: a name holds none of them.
bool semLugarNumNome(QChar c) {
    const char16_t u = c.unicode();
    if (c.category() == QChar::Other_Control) return true;
    return u == 0x061C                     // Arabic letter mark
           || u == 0x200E || u == 0x200F   // left-to-right and right-to-left marks
           || (u >= 0x202A && u <= 0x202E) // embeddings, overrides and their end
           || (u >= 0x2066 && u <= 0x2069) // isolates and their end
           || u == 0xFEFF;                 // byte-order mark
}

} // namespace

QString textoDeUmaLinha(const QString& texto) {
    QString r;
    r.reserve(texto.size());
    for (qsizetype i = 0; i < texto.size(); ++i) {
        const QChar c = texto.at(i);
        if (quebraDeLinha(c.unicode())) {
            if (!r.endsWith(QLatin1Char(' '))) r += QLatin1Char(' ');
        } else if (!semLugarNumNome(c)) {
            r += c;
        }
    }
    return r;
}

} // namespace talvane::data
