/*
 * Writes and reads lists of text as Windows-1252 files with one item a line and a closing line
 * "Fim". conteudoListaTexto builds the bytes that gravaListaTexto saves, and linhasListaTexto
 * turns such bytes back into items. nomeArquivoSeguro strips a name of characters that Windows
 * file names refuse.
 */
#include "listaTexto.h"

#include "udmUtils.h"

#include <QFileInfo>
#include <QSaveFile>
#include <QRegularExpression>

#include <stdexcept>

namespace talvane::profiles {

QByteArray codificaWindows1252(const QString& texto) {
    // The code page's characters in 0x80-0x9F; the rest of 0xA0-0xFF is Latin-1.
    static const char16_t alto[32] = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                      0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
                                      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                      0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};
    QByteArray saida;
    saida.reserve(texto.size());
    for (const QChar ch : texto) {
        const char16_t u = ch.unicode();
        if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) {
            saida.append(char(u));
            continue;
        }
        char b = '?';
        for (int i = 0; i < 32; ++i)
            if (alto[i] != 0 && alto[i] == u) {
                b = char(0x80 + i);
                break;
            }
        saida.append(b);
    }
    return saida;
}

QByteArray conteudoListaTexto(const QStringList& itens) {
    QByteArray saida;
    for (const QString& item : itens) {
        saida += codificaWindows1252(item);
        saida += "\r\n";
    }
    // Written even for an empty list, whose content is therefore just this line.
    saida += "Fim\r\n";
    return saida;
}

void gravaListaTexto(const QString& arquivo, const QStringList& itens) {
    // QSaveFile writes to a temporary file and replaces the target only in commit(), so a failed
    // write leaves the old file as it was.
    QSaveFile f(arquivo);
    if (!f.open(QIODevice::WriteOnly))
        throw std::runtime_error(QStringLiteral("Não foi possível gravar o arquivo \"%1\": %2")
                                     .arg(arquivo, f.errorString()).toStdString());
    const QByteArray conteudo = conteudoListaTexto(itens);
    if (f.write(conteudo) != conteudo.size() || !f.commit())
        throw std::runtime_error(QStringLiteral("Não foi possível gravar o arquivo \"%1\": %2")
                                     .arg(arquivo, f.errorString()).toStdString());
}

QStringList linhasListaTexto(const QByteArray& conteudo) {
    const QString texto = decodificaWindows1252(conteudo);
    // "\r\n" comes first in the pattern, or each Windows line break would count as two.
    QStringList linhas = texto.split(QRegularExpression(QStringLiteral("\r\n|\n|\r")));
    // The line break that ends the last line opens no line of its own.
    if (!linhas.isEmpty() && linhas.last().isEmpty()) linhas.removeLast();
    // Removes one "Fim" at most, so an item with that text just before the closing line is kept.
    if (!linhas.isEmpty() && linhas.last() == QLatin1String("Fim")) linhas.removeLast();
    return linhas;
}

QString nomeArquivoSeguro(const QString& nome) {
    QString saida;
    saida.reserve(nome.size());
    for (const QChar ch : nome) {
        // Control characters are dropped, not replaced: "a/b:c" becomes "abc", and a name made
        // only of refused characters comes back empty.
        if (ch.unicode() < 0x20 || ch.unicode() == 0x7F) continue;
        if (QStringLiteral("/\\:*?\"<>|").contains(ch)) continue;
        saida.append(ch);
    }
    return saida;
}

} // namespace talvane::profiles
