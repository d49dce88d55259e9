#include "utils_codificacao.h"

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
    if (!e.hasError()) return saida;
    // Some character is not in the code page: encode one character at a
    // time so that each missing one becomes '?' (the converter would write
    // its own substitute byte).
    saida.clear();
    saida.reserve(texto.size());
    for (qsizetype i = 0; i < texto.size(); ++i) {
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
    if (!utf8.hasError()) return texto;
    QStringDecoder ansi(kWindows1252, QStringConverter::Flag::Stateless);
    return ansi.decode(b);
}

QString textoTamanho(qint64 bytes) {
    static const char* const kUnidades[] = {"KB", "MB", "GB", "TB"};
    if (bytes < 1024) return QStringLiteral("%1 bytes").arg(bytes);
    double v = double(bytes);
    int u = -1;
    while (v >= 1024 && u < 3) {
        v /= 1024;
        ++u;
    }
    const QLocale br(QLocale::Portuguese, QLocale::Brazil);
    const bool exato = v == double(qint64(v));
    return br.toString(v, 'f', exato ? 0 : 1) + QLatin1Char(' ') + QLatin1String(kUnidades[u]);
}

QString arquivoGrandeDemais(const QString& caminho, qint64 tamanho, qint64 limite, const QString& oQue) {
    if (tamanho <= limite) return {};
    return QStringLiteral("O arquivo %1 tem %2 e não foi lido: o limite para %3 é %4.")
        .arg(QFileInfo(caminho).fileName(), textoTamanho(tamanho), oQue, textoTamanho(limite));
}

QString leArquivoLimitado(const QString& caminho, qint64 limite, const QString& oQue, QByteArray* conteudo) {
    conteudo->clear();
    const QString nome = QFileInfo(caminho).fileName();
    auto erroLeitura = [&](int e) {
        return QStringLiteral("Não foi possível ler o arquivo %1: %2").arg(nome, QString::fromLocal8Bit(std::strerror(e)));
    };
    // O_NONBLOCK: a pipe is refused below instead of waiting for a writer.
    const int fd = ::open(QFile::encodeName(caminho).constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) return erroLeitura(errno);
    struct Fecha {
        int fd;
        ~Fecha() { ::close(fd); }
    } fecha{fd};
    struct stat st {};
    if (::fstat(fd, &st) != 0) return erroLeitura(errno);
    if (!S_ISREG(st.st_mode))
        return QStringLiteral("%1 não é um arquivo comum e não foi lido.").arg(nome);
    const QString grande = arquivoGrandeDemais(caminho, qint64(st.st_size), limite, oQue);
    if (!grande.isEmpty()) return grande;
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    QByteArray lido(qsizetype(qMin<qint64>(qint64(st.st_size), limite) + 1), Qt::Uninitialized);
    qint64 total = 0;
    for (;;) {
        if (total == lido.size()) {
            if (total > limite) break;
            lido.resize(qsizetype(qMin<qint64>(limite + 1, total * 2 + 4096)));
        }
        const ssize_t n = ::read(fd, lido.data() + total, size_t(lido.size() - total));
        if (n < 0) {
            if (errno == EINTR) continue;
            return erroLeitura(errno);
        }
        if (n == 0) break;
        total += n;
    }
    if (total > limite) return arquivoGrandeDemais(caminho, total, limite, oQue);
    lido.resize(qsizetype(total));
    *conteudo = std::move(lido);
    return {};
}

QString leLinhasTexto(QIODevice& arquivo, const std::function<void(int, const QString&)>& linha,
                      const std::function<void()>& reinicio, const std::function<void(qint64, qint64)>& progresso) {
    const qint64 total = arquivo.size();
    bool ansi = false;
    for (;;) {
        QStringDecoder utf8(QStringDecoder::Utf8, QStringConverter::Flag::Stateless);
        QStringDecoder cp(kWindows1252, QStringConverter::Flag::Stateless);
        int numero = 0;
        qint64 lidos = 0;
        bool trocar = false;
        while (!arquivo.atEnd()) {
            QByteArray bruto = arquivo.readLine();
            if (bruto.isEmpty()) break;
            lidos += bruto.size();
            if (numero == 0 && bruto.startsWith("\xEF\xBB\xBF")) bruto.remove(0, 3);
            qsizetype n = bruto.size();
            if (n > 0 && bruto.at(n - 1) == '\n') --n;
            if (n > 0 && bruto.at(n - 1) == '\r' && n < bruto.size()) --n;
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
        if (const auto* f = qobject_cast<const QFileDevice*>(&arquivo); f && f->error() != QFileDevice::NoError)
            return f->errorString();
        if (!trocar) break;
        ansi = true;
        if (!arquivo.seek(0)) return arquivo.errorString();
        if (reinicio) reinicio();
    }
    if (progresso) progresso(total, total);
    return {};
}

} // namespace talvane::utils
