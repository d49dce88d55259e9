/*
 * Converts between text and Windows-1252 and reads imported text whose encoding is not known
 * beforehand. Both import paths try UTF-8 first and fall back to Windows-1252 at the first invalid
 * sequence, for the whole text and not just the part that failed. The line reader does this
 * without holding the file, so it may hand out lines and then start over; its caller must be ready
 * to drop what it has received.
 */
#include "core/utils/utils_codificacao.h"

#include "core/arquivo/errosistema.h"
#include "core/arquivo/leitor.h"

#include <QFile>
#include <QFileDevice>
#include <QFileInfo>
#include <QIODevice>
#include <QLocale>
#include <QStringDecoder>
#include <QStringEncoder>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace talvane::utils {

namespace {
const char* const kWindows1252 = "windows-1252";
}

QString decodificaWindows1252(const QByteArray& bytes) {
    QStringDecoder d(kWindows1252, QStringConverter::Flag::Stateless);
    return d.decode(bytes);
}

QByteArray codificaWindows1252(const QString& texto) {
    QStringEncoder e(kWindows1252, QStringConverter::Flag::Stateless);
    QByteArray saida = e.encode(texto);
    // Most texts should end here; the slow path below runs only when the whole text failed to
    // convert.
    if (!e.hasError()) return saida;
    // Some character is not in the code page: encode one character at a
    // time so that each missing one becomes '?' (the converter would write
    // its own substitute byte).
    saida.clear();
    saida.reserve(texto.size());
    for (qsizetype i = 0; i < texto.size(); ++i) {
        // A character outside the basic plane takes two UTF-16 units. Taken as a pair it gives one
        // '?' instead of two: "a😀b" becomes "a?b".
        const qsizetype n = texto.at(i).isHighSurrogate() && i + 1 < texto.size() ? 2 : 1;
        QStringEncoder um(kWindows1252, QStringConverter::Flag::Stateless);
        const QByteArray b = um.encode(QStringView(texto).mid(i, n));
        saida += um.hasError() ? QByteArray("?") : b;
        i += n - 1;
    }
    return saida;
}

QString decodificaTextoImportado(const QByteArray& bytes) {
    const QByteArrayView b = bytes.startsWith("\xEF\xBB\xBF") ? QByteArrayView(bytes).sliced(3) : QByteArrayView(bytes);
    QStringDecoder utf8(QStringDecoder::Utf8, QStringConverter::Flag::Stateless);
    QString texto = utf8.decode(b);
    // "Ação" in Windows-1252 is 41 E7 E3 6F; E7 must be followed by a continuation byte in UTF-8
    // and E3 is none, so the text is decoded again below.
    if (!utf8.hasError()) return texto;
    QStringDecoder ansi(kWindows1252, QStringConverter::Flag::Stateless);
    return ansi.decode(b);
}

QString leLinhasTexto(QIODevice& arquivo, const LimitesTexto& limites, const QString& oQue,
                      const std::function<void(int, const QString&)>& linha, const std::function<void()>& reinicio,
                      const std::function<void(qint64, qint64)>& progresso) {
    const auto* dispositivo = qobject_cast<const QFileDevice*>(&arquivo);
    const QString nome = dispositivo ? dispositivo->fileName() : QString();
    // A device reports no size: the progress then counts against the bound.
    const qint64 total = arquivo.isSequential() ? 0 : arquivo.size();
    // One line with its byte-order mark and "\r\n", and one byte more to tell a longer one.
    const qint64 maximoBruto = limites.linha + 6;
    bool ansi = false;
    for (;;) {
        QStringDecoder utf8(QStringDecoder::Utf8, QStringConverter::Flag::Stateless);
        QStringDecoder cp(kWindows1252, QStringConverter::Flag::Stateless);
        int numero = 0;
        qint64 lidos = 0;
        bool trocar = false;
        // Until a read brings nothing: atEnd() is true at once on a device
        // that reports no size, and such a file would pass for an empty one.
        for (;;) {
            QByteArray bruto = arquivo.readLine(maximoBruto);
            // A blank line still brings its "\n", so an empty result means the end or a read
            // error; the error is looked for after the loop.
            if (bruto.isEmpty()) break;
            lidos += bruto.size();
            // Counts raw bytes, line breaks included, and starts from zero again on a second pass.
            if (lidos > limites.total) return talvane::arquivo::passouDoLimite(nome, limites.total, oQue);
            if (numero == 0 && bruto.startsWith("\xEF\xBB\xBF")) bruto.remove(0, 3);
            qsizetype n = bruto.size();
            const bool fimDeLinha = n > 0 && bruto.at(n - 1) == '\n';
            if (fimDeLinha) --n;
            // A "\r" is dropped only together with a "\n"; one that ends the file without it stays
            // in the text.
            if (n > 0 && bruto.at(n - 1) == '\r' && fimDeLinha) --n;
            if (n > limites.linha)
                return QStringLiteral("A linha %1%2 tem mais de %3 e o arquivo não foi lido: o limite de uma linha "
                                      "de %4 é %3.")
                    .arg(numero + 1)
                    .arg(nome.isEmpty() ? QString() : QStringLiteral(" do arquivo ") + QFileInfo(nome).fileName(),
                         textoTamanho(limites.linha), oQue);
            const QByteArrayView bytes = QByteArrayView(bruto).first(n);
            QString texto;
            if (ansi) {
                texto = cp.decode(bytes);
            } else {
                texto = utf8.decode(bytes);
                if (utf8.hasError()) {
                    trocar = true;
                    break;
                }
            }
            linha(++numero, texto);
            if (progresso && numero % 4096 == 0) progresso(lidos, total);
        }
        if (dispositivo && dispositivo->error() != QFileDevice::NoError)
            return talvane::arquivo::textoErroArquivo(*dispositivo);
        // The second pass does not try UTF-8 and so cannot ask for another: the file is read at
        // most twice.
        if (!trocar) break;
        ansi = true;
        // A device that cannot go back to its start ends the read here, with reinicio not called.
        if (!arquivo.seek(0)) return dispositivo ? talvane::arquivo::textoErroArquivo(*dispositivo) : arquivo.errorString();
        if (reinicio) reinicio();
    }
    if (progresso) progresso(total, total);
    return {};
}

} // namespace talvane::utils
