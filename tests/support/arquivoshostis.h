#pragma once
// The files a reader of a user's file must refuse at once, without reading
// them whole or waiting: /dev/zero (reports no size and never ends), a pipe no
// one writes to, and a sparse file of 1 GiB (takes no disk, a minute and all
// the memory to read). `semEsperarFila` runs a read that might block on the
// pipe: when it is still running after a few seconds the pipe is opened for
// writing and closed again, which lets the blocked read end, and the test is
// told instead of hanging.

#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <atomic>
#include <chrono>
#include <functional>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace talvane::test {

struct ArquivoHostil {
    const char* nome;   // for the test's messages
    QString caminho;
};

class ArquivosHostis {
public:
    // `extensao` (".jpg", ".txt") is given to the pipe and the sparse file,
    // so that a chooser's filter or an extension check lets them through.
    explicit ArquivosHostis(const QString& extensao = QString()) {
        fila_ = dir_.filePath(QStringLiteral("fila") + extensao);
        ok_ = ::mkfifo(QFile::encodeName(fila_).constData(), 0600) == 0;
        esparso_ = dir_.filePath(QStringLiteral("esparso") + extensao);
        QFile f(esparso_);
        ok_ = ok_ && f.open(QIODevice::WriteOnly) && f.resize(qint64(1) << 30);
    }
    bool ok() const { return ok_ && dir_.isValid(); }
    const QString& fila() const { return fila_; }
    std::vector<ArquivoHostil> todos() const {
        return {{"/dev/zero", QStringLiteral("/dev/zero")}, {"pipe", fila_}, {"1 GiB sparse", esparso_}};
    }

private:
    QTemporaryDir dir_;
    QString fila_, esparso_;
    bool ok_ = false;
};

// Runs `leitura`; true when it ended by itself, false when it had to be
// released from the pipe `fila` after `limiteMs`.
inline bool semEsperarFila(const QString& fila, const std::function<void()>& leitura, int limiteMs = 5000) {
    std::atomic<bool> fim{false};
    std::atomic<bool> liberada{false};
    std::thread vigia([&] {
        const auto ate = std::chrono::steady_clock::now() + std::chrono::milliseconds(limiteMs);
        while (!fim && std::chrono::steady_clock::now() < ate) std::this_thread::sleep_for(std::chrono::milliseconds(20));
        // A reader blocked on the pipe counts as its reader: a writer opened
        // without waiting lets it go on, and closing it gives the end of file.
        for (int i = 0; !fim && i < 50; ++i) {
            const int fd = ::open(QFile::encodeName(fila).constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
            if (fd >= 0) {
                liberada = true;
                ::close(fd);
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
    });
    leitura();
    fim = true;
    vigia.join();
    return !liberada;
}

} // namespace talvane::test
