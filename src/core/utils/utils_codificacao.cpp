#include "utils_codificacao.h"

#include "core/arquivo/errosistema.h"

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

namespace {

QString erroLeitura(const QString& caminho, int e) {
    return QStringLiteral("Não foi possível ler o arquivo %1: %2")
        .arg(QFileInfo(caminho).fileName(), talvane::arquivo::textoErroSistema(e));
}

// Opens a regular file of at most `limite` bytes; `*fd` is the open, blocking
// descriptor when the result is empty (the caller closes it).
QString abreRegular(const QString& caminho, qint64 limite, const QString& oQue, int* fd, qint64* tamanho) {
    *fd = -1;
    // O_NONBLOCK: a pipe is refused below instead of waiting for a writer.
    const int d = ::open(QFile::encodeName(caminho).constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (d < 0) return erroLeitura(caminho, errno);
    struct stat st {};
    QString recusa;
    if (::fstat(d, &st) != 0) recusa = erroLeitura(caminho, errno);
    else if (!S_ISREG(st.st_mode))
        recusa = QStringLiteral("%1 não é um arquivo comum e não foi lido.").arg(QFileInfo(caminho).fileName());
    else recusa = arquivoGrandeDemais(caminho, qint64(st.st_size), limite, oQue);
    if (!recusa.isEmpty()) {
        ::close(d);
        return recusa;
    }
    ::fcntl(d, F_SETFL, ::fcntl(d, F_GETFL) & ~O_NONBLOCK);
    *fd = d;
    *tamanho = qint64(st.st_size);
    return {};
}

// The message for a file found longer than its bound while it was read.
QString passouDoLimite(const QString& caminho, qint64 limite, const QString& oQue) {
    const QString nome = QFileInfo(caminho).fileName();
    return QStringLiteral("O arquivo%1 tem mais de %2 e não foi lido: o limite para %3 é %2.")
        .arg(nome.isEmpty() ? QString() : QLatin1Char(' ') + nome, textoTamanho(limite), oQue);
}

} // namespace

QString leArquivoLimitado(const QString& caminho, qint64 limite, const QString& oQue, QByteArray* conteudo) {
    conteudo->clear();
    int fd = -1;
    qint64 tamanho = 0;
    if (QString recusa = abreRegular(caminho, limite, oQue, &fd, &tamanho); !recusa.isEmpty()) return recusa;
    struct Fecha {
        int fd;
        ~Fecha() { ::close(fd); }
    } fecha{fd};
    QByteArray lido(qsizetype(qMin<qint64>(tamanho, limite) + 1), Qt::Uninitialized);
    qint64 total = 0;
    for (;;) {
        if (total == lido.size()) {
            if (total > limite) break;
            lido.resize(qsizetype(qMin<qint64>(limite + 1, total * 2 + 4096)));
        }
        const ssize_t n = ::read(fd, lido.data() + total, size_t(lido.size() - total));
        if (n < 0) {
            if (errno == EINTR) continue;
            return erroLeitura(caminho, errno);
        }
        if (n == 0) break;
        total += n;
    }
    if (total > limite) return passouDoLimite(caminho, limite, oQue);
    lido.resize(qsizetype(total));
    *conteudo = std::move(lido);
    return {};
}

QString abreArquivoLimitado(const QString& caminho, qint64 limite, const QString& oQue, QFile* arquivo) {
    int fd = -1;
    qint64 tamanho = 0;
    if (QString recusa = abreRegular(caminho, limite, oQue, &fd, &tamanho); !recusa.isEmpty()) return recusa;
    arquivo->setFileName(caminho);
    if (!arquivo->open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return QStringLiteral("Não foi possível ler o arquivo %1: %2")
            .arg(QFileInfo(caminho).fileName(), talvane::arquivo::textoErroArquivo(*arquivo));
    }
    return {};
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
            if (bruto.isEmpty()) break;
            lidos += bruto.size();
            if (lidos > limites.total) return passouDoLimite(nome, limites.total, oQue);
            if (numero == 0 && bruto.startsWith("\xEF\xBB\xBF")) bruto.remove(0, 3);
            qsizetype n = bruto.size();
            const bool fimDeLinha = n > 0 && bruto.at(n - 1) == '\n';
            if (fimDeLinha) --n;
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
        if (!trocar) break;
        ansi = true;
        if (!arquivo.seek(0)) return dispositivo ? talvane::arquivo::textoErroArquivo(*dispositivo) : arquivo.errorString();
        if (reinicio) reinicio();
    }
    if (progresso) progresso(total, total);
    return {};
}

} // namespace talvane::utils
