#pragma once
// A small file system of its own (a tmpfs of `bytes`) mounted over a folder
// while the object lives, for the tests of a full disk; not available when
// the tests do not run as root (the test skips then). Header only: every test
// binary may use it.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QStringList>

#include <sys/mount.h>

namespace talvane::test {

class DiscoPequeno {
public:
    DiscoPequeno(const QString& pasta, qint64 bytes) : pasta_(pasta) {
        QDir().mkpath(pasta_);
        const QByteArray opcoes = "size=" + QByteArray::number(bytes);
        montado_ = ::mount("tmpfs", QFile::encodeName(pasta_).constData(), "tmpfs", 0, opcoes.constData()) == 0;
    }
    ~DiscoPequeno() {
        if (montado_) ::umount2(QFile::encodeName(pasta_).constData(), MNT_DETACH);
    }
    DiscoPequeno(const DiscoPequeno&) = delete;
    DiscoPequeno& operator=(const DiscoPequeno&) = delete;

    bool montado() const { return montado_; }
    QString pasta() const { return pasta_; }
    QString arquivo(const QString& nome) const { return pasta_ + QLatin1Char('/') + nome; }
    // Fills what is left of it with the file "enchimento".
    void enche() const {
        QFile f(arquivo(QStringLiteral("enchimento")));
        if (!f.open(QIODevice::WriteOnly)) return;
        const QByteArray bloco(4096, 'x');
        while (f.write(bloco) == bloco.size() && f.flush()) {
        }
    }
    // The names in it, hidden ones (a writer's temporary file) included.
    QStringList nomes() const {
        return QDir(pasta_).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
    }

private:
    QString pasta_;
    bool montado_ = false;
};

} // namespace talvane::test
