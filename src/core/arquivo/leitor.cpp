#include "core/arquivo/leitor.h"

#include "core/arquivo/errosistema.h"

#include <QFile>
#include <QFileInfo>
#include <QLocale>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace talvane::arquivo {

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
    return QStringLiteral("Não foi possível ler o arquivo %1: %2").arg(QFileInfo(caminho).fileName(), textoErroSistema(e));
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

} // namespace

QString passouDoLimite(const QString& caminho, qint64 limite, const QString& oQue) {
    const QString nome = QFileInfo(caminho).fileName();
    return QStringLiteral("O arquivo%1 tem mais de %2 e não foi lido: o limite para %3 é %2.")
        .arg(nome.isEmpty() ? QString() : QLatin1Char(' ') + nome, textoTamanho(limite), oQue);
}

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
            .arg(QFileInfo(caminho).fileName(), textoErroArquivo(*arquivo));
    }
    return {};
}

} // namespace talvane::arquivo
