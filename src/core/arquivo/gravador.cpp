#include "core/arquivo/gravador.h"

#include "core/arquivo/errosistema.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QIODevice>

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace talvane::arquivo {

QString motivoFalhaGravacao(const QString& pasta, int erro, const QString& detalhe) {
    bool cheio = erro == ENOSPC || erro == EDQUOT;
    if (!cheio) {
        struct statvfs s {};
        if (::statvfs(QFile::encodeName(pasta).constData(), &s) == 0 && s.f_bavail == 0) cheio = true;
    }
    if (cheio)
        return QStringLiteral("O disco está cheio: não há espaço livre na pasta \"%1\". Libere espaço ou escolha "
                              "outro local e tente novamente.")
            .arg(QDir::toNativeSeparators(pasta));
    const QString sistema = textoErroSistema(erro);
    if (detalhe.isEmpty()) return sistema;
    return sistema.isEmpty() ? detalhe : QStringLiteral("%1 (%2)").arg(detalhe, sistema);
}

namespace {

// Writes to a file descriptor through a buffer of its own, so that the errno
// of a failed write is known (QFile keeps only its text).
class Saida : public QIODevice {
public:
    explicit Saida(int fd) : fd_(fd), erro_(fd < 0 ? EBADF : 0) {
        if (fd >= 0) buffer_.reserve(kBuffer);
    }
    bool isSequential() const override { return false; }
    // Writes the buffer out; false (errno in erro()) when a write failed.
    bool esvazia() {
        const char* p = buffer_.constData();
        qsizetype falta = buffer_.size();
        while (erro_ == 0 && falta > 0) {
            const ssize_t n = ::write(fd_, p, size_t(falta));
            if (n < 0) {
                if (errno == EINTR) continue;
                erro_ = errno;
            } else if (n == 0) {
                erro_ = EIO;
            } else {
                p += n;
                falta -= n;
            }
        }
        buffer_.clear();
        return erro_ == 0;
    }
    int erro() const { return erro_; }

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* dados, qint64 tamanho) override {
        if (erro_ != 0) return -1;
        buffer_.append(dados, qsizetype(tamanho));
        if (buffer_.size() >= kBuffer && !esvazia()) {
            setErrorString(textoErroSistema(erro_));
            return -1;
        }
        return tamanho;
    }

private:
    static constexpr qsizetype kBuffer = 256 * 1024;
    int fd_;
    int erro_;
    QByteArray buffer_;
};

} // namespace

struct Gravador::Impl {
    QString destino;       // as given, for the messages
    QString alvo;          // what is renamed over (a link's target)
    QString temporario;
    LigacaoFinal ligacao = LigacaoFinal::Segue;
    int fd = -1;
    std::unique_ptr<Saida> saida;
    QString erro;
    int erroSistema = 0;

    QString pasta() const { return QFileInfo(alvo).absolutePath(); }
    void fecha() {
        if (saida) saida->close();
        if (fd >= 0) ::close(fd);
        fd = -1;
    }
    void remove() {
        fecha();
        if (!temporario.isEmpty()) ::unlink(QFile::encodeName(temporario).constData());
        temporario.clear();
    }
    bool falhou(int e, const QString& detalhe) {
        remove();
        erroSistema = e;
        const QString motivo = motivoFalhaGravacao(pasta(), e, detalhe);
        erro = QStringLiteral("Não foi possível gravar o arquivo \"%1\"").arg(QDir::toNativeSeparators(destino)) +
               (motivo.isEmpty() ? QStringLiteral(".") : QStringLiteral(": ") + motivo);
        return false;
    }
};

Gravador::Gravador(const QString& destino, LigacaoFinal ligacao) : d_(std::make_unique<Impl>()) {
    d_->destino = destino;
    d_->alvo = destino;
    d_->ligacao = ligacao;
    const QFileInfo info(destino);
    if (info.isSymLink() && ligacao == LigacaoFinal::Segue) d_->alvo = info.symLinkTarget();
}

Gravador::~Gravador() { d_->remove(); }

bool Gravador::abre() {
    d_->remove();
    d_->erro.clear();
    d_->erroSistema = 0;
    const QFileInfo info(d_->alvo);
    if (d_->destino.isEmpty()) return d_->falhou(ENOENT, QStringLiteral("nome vazio"));
    if (d_->ligacao == LigacaoFinal::Recusa && info.isSymLink())
        return d_->falhou(0, QStringLiteral("ele é um atalho (ligação simbólica) para %1, que não é seguido")
                                 .arg(QDir::toNativeSeparators(info.symLinkTarget())));
    if (info.isDir()) return d_->falhou(EISDIR, {});
    // A read-only file is not replaced behind the user's back.
    if (info.exists() && !info.isWritable()) return d_->falhou(EACCES, {});
    QByteArray modelo = QFile::encodeName(info.absolutePath() + QStringLiteral("/.") + info.fileName() +
                                          QStringLiteral(".XXXXXX.tmp"));
    // mkostemps creates the file 0600 whatever the umask, and never over another.
    const int fd = ::mkostemps(modelo.data(), 4, O_CLOEXEC);
    if (fd < 0) return d_->falhou(errno, {});
    d_->fd = fd;
    d_->temporario = QFile::decodeName(modelo);
    d_->saida = std::make_unique<Saida>(fd);
    d_->saida->open(QIODevice::WriteOnly | QIODevice::Unbuffered);
    return true;
}

QIODevice& Gravador::dispositivo() {
    if (!d_->saida) {
        // Not open: a device that refuses every write.
        d_->saida = std::make_unique<Saida>(-1);
    }
    return *d_->saida;
}

QString Gravador::temporario() const { return d_->temporario; }

bool Gravador::conclui() {
    if (d_->fd < 0) return d_->erro.isEmpty() ? d_->falhou(EBADF, {}) : false;
    if (!d_->saida->esvazia()) return d_->falhou(d_->saida->erro(), {});
    // The mode again, in case a writer that opened the file by its name changed it.
    if (::fchmod(d_->fd, 0600) != 0) return d_->falhou(errno, {});
    if (::fsync(d_->fd) != 0) return d_->falhou(errno, {});
    d_->saida->close();
    const int fd = d_->fd;
    d_->fd = -1;
    if (::close(fd) != 0) return d_->falhou(errno, {});
    if (::rename(QFile::encodeName(d_->temporario).constData(), QFile::encodeName(d_->alvo).constData()) != 0)
        return d_->falhou(errno, {});
    d_->temporario.clear();
    // The new name itself reaches the disk with its folder.
    const int pasta = ::open(QFile::encodeName(d_->pasta()).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (pasta >= 0) {
        ::fsync(pasta);
        ::close(pasta);
    }
    return true;
}

bool Gravador::falha(const QString& detalhe) {
    const int e = d_->saida ? d_->saida->erro() : 0;
    return d_->falhou(e, e != 0 ? QString() : detalhe);
}

void Gravador::descarta() { d_->remove(); }

QString Gravador::erro() const { return d_->erro; }

int Gravador::erroSistema() const { return d_->erroSistema; }

bool gravaArquivo(const QString& destino, const QByteArray& conteudo, QString* erro, LigacaoFinal ligacao) {
    Gravador g(destino, ligacao);
    if (g.abre()) {
        if (g.dispositivo().write(conteudo) != conteudo.size()) g.falha(QString());
        else if (g.conclui()) return true;
    }
    if (erro) *erro = g.erro();
    return false;
}

} // namespace talvane::arquivo
