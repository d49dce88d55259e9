/*
 * Turns lists of texts into the bytes of a list file and back, and strips proposed file names.
 * gravaListaTexto writes what conteudoListaTexto builds, and linhasListaTexto undoes that layout.
 */
#include "profiles/funcoes/listaTexto.h"

#include "profiles/udmUtils.h"

#include "core/data/gravador.h"
#include "core/utils/utils_codificacao.h"

#include <QFileInfo>
#include <QRegularExpression>

#include <stdexcept>

namespace talvane::profiles {

QByteArray conteudoListaTexto(const QStringList& itens) {
    QByteArray saida;
    for (const QString& item : itens) {
        saida += utils::codificaWindows1252(item);
        saida += "\r\n";
    }
    saida += "Fim\r\n";
    return saida;
}

void gravaListaTexto(const QString& arquivo, const QStringList& itens) {
    QString erro;
    if (!data::gravaArquivo(arquivo, conteudoListaTexto(itens), &erro)) throw std::runtime_error(erro.toStdString());
}

QStringList linhasListaTexto(const QByteArray& conteudo) {
    const QString texto = utils::decodificaTextoImportado(conteudo);
    QStringList linhas = texto.split(QRegularExpression(QStringLiteral("\r\n|\n|\r")));
    // The line break that ends the last line opens no line of its own.
    if (!linhas.isEmpty() && linhas.last().isEmpty()) linhas.removeLast();
    // At most one mark is dropped, so a last item that is itself "Fim" survives: "A", "Fim", "Fim"
    // reads back as "A", "Fim".
    if (!linhas.isEmpty() && linhas.last() == QLatin1String("Fim")) linhas.removeLast();
    return linhas;
}

QString nomeArquivoSeguro(const QString& nome) {
    QString saida;
    saida.reserve(nome.size());
    for (const QChar ch : nome) {
        if (ch.unicode() < 0x20 || ch.unicode() == 0x7F) continue;
        // Characters are dropped, not replaced: "RH/TI: 2" becomes "RHTI 2", and a name made only
        // of them comes back empty.
        if (QStringLiteral("/\\:*?\"<>|").contains(ch)) continue;
        saida.append(ch);
    }
    return saida;
}

} // namespace talvane::profiles
