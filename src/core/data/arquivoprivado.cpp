/*
 * Uses the POSIX calls directly so that the private mode is given in the same call that creates a
 * folder or file, leaving no moment of wider access.
 */
#include "core/data/arquivoprivado.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace talvane::data {

bool criaPastaPrivada(const QString& pasta) {
    if (pasta.isEmpty()) return false;
    QString atual = QDir::cleanPath(QDir(pasta).absolutePath());
    // Filled from the deepest folder outwards and prepended, so mkdir meets each parent first:
    // with just /a present, /a/b/c gives /a/b, then /a/b/c.
    QStringList faltam;
    while (!QFileInfo::exists(atual)) {
        faltam.prepend(atual);
        const QString pai = QFileInfo(atual).absolutePath();
        if (pai == atual) break;
        atual = pai;
    }
    for (const QString& p : std::as_const(faltam))
        if (::mkdir(QFile::encodeName(p).constData(), 0700) != 0 && errno != EEXIST) return false;
    return QFileInfo(pasta).isDir();
}

bool criaArquivoPrivado(const QString& arquivo) {
    const QByteArray nome = QFile::encodeName(arquivo);
    const int fd = ::open(nome.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd >= 0) {
        ::close(fd);
        return true;
    }
    if (errno != EEXIST) return false;
    struct stat st {};
    if (::stat(nome.constData(), &st) != 0) return false;
    // Clears the group and other bits and keeps the owner's: 0644 becomes 0600.
    if ((st.st_mode & 077) != 0) ::chmod(nome.constData(), st.st_mode & 0700);
    return true;
}

} // namespace talvane::data
