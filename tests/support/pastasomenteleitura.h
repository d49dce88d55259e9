#pragma once
// A folder that takes no new file while the object lives, for the tests of a
// write refused by the system: a user's folder loses its write right (0555);
// root writes whatever the mode, so for root a read-only file system is
// mounted over the folder, holding a copy of the files the folder held. Not
// available when neither works (the test skips then). Header only: every test
// binary may use it.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QList>
#include <QPair>
#include <QString>

#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

namespace talvane::test {

class PastaSomenteLeitura {
public:
    explicit PastaSomenteLeitura(const QString& pasta) : pasta_(pasta) {
        const QByteArray nome = QFile::encodeName(pasta_);
        if (::geteuid() != 0) {
            pronta_ = ::chmod(nome.constData(), 0555) == 0;
            return;
        }
        QList<QPair<QString, QByteArray>> arquivos;
        for (const QString& a : QDir(pasta_).entryList(QDir::Files | QDir::Hidden)) {
            QFile f(QDir(pasta_).filePath(a));
            if (f.open(QIODevice::ReadOnly)) arquivos.append({a, f.readAll()});
        }
        montada_ = ::mount("tmpfs", nome.constData(), "tmpfs", 0, "size=1m,mode=0700") == 0;
        if (!montada_) return;
        for (const auto& [a, conteudo] : arquivos) {
            QFile f(QDir(pasta_).filePath(a));
            if (f.open(QIODevice::WriteOnly)) f.write(conteudo);
            f.close();
            f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        }
        pronta_ = ::mount("tmpfs", nome.constData(), "tmpfs", MS_REMOUNT | MS_RDONLY, "size=1m,mode=0700") == 0;
    }
    ~PastaSomenteLeitura() {
        const QByteArray nome = QFile::encodeName(pasta_);
        if (montada_) ::umount2(nome.constData(), MNT_DETACH);
        else if (pronta_) ::chmod(nome.constData(), 0700);
    }
    PastaSomenteLeitura(const PastaSomenteLeitura&) = delete;
    PastaSomenteLeitura& operator=(const PastaSomenteLeitura&) = delete;

    // Whether the folder takes no new file now.
    bool pronta() const { return pronta_; }

private:
    QString pasta_;
    bool montada_ = false;
    bool pronta_ = false;
};

} // namespace talvane::test
