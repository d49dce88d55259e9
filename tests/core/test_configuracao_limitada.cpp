// The settings file is read through the bounded reader like every other file:
// a pipe under its name (which would wait for a writer for good), a sparse
// file of a gigabyte and a folder are refused at once, before a byte is read,
// with a message naming the file, by every way the settings are read or
// changed; the start-up shows that message.

#include "core/settings.h"
#include "texto.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <chrono>
#include <fcntl.h>
#include <functional>
#include <future>
#include <sys/stat.h>
#include <unistd.h>

using namespace talvane;
using talvane::data::DatabaseError;

namespace {

class ConfiguracaoLimitada : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(tmp.isValid());
        anterior = qgetenv("TALVANE_CONFIG_DIR");
        tinha = qEnvironmentVariableIsSet("TALVANE_CONFIG_DIR");
        qputenv("TALVANE_CONFIG_DIR", QFile::encodeName(tmp.path()));
    }
    void TearDown() override {
        if (tinha) qputenv("TALVANE_CONFIG_DIR", anterior);
        else qunsetenv("TALVANE_CONFIG_DIR");
    }
    QTemporaryDir tmp;
    QByteArray anterior;
    bool tinha = false;
};

TEST_F(ConfiguracaoLimitada, APipeAHugeFileAndAFolderAreRefusedAtOnceNamingTheFile) {
    const QString arquivo = AppSettings::configFile();
    const QByteArray nome = QFile::encodeName(arquivo);
    const struct {
        const char* caso;
        std::function<bool()> prepara;
        const char* motivo;
    } casos[] =
        {
            {"pipe", [&] { return ::mkfifo(nome.constData(), 0600) == 0; }, "não é um arquivo comum"},
            {"sparse file of 1 GiB",
             [&] {
        const int fd = ::open(nome.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        const bool ok = fd >= 0 && ::ftruncate(fd, off_t(1) << 30) == 0;
        if (fd >= 0) ::close(fd);
        return ok;
             },
             "tem 1 GB e não foi lido: o limite para um arquivo de configuração é 1 MB"},
            {"folder", [&] { return QDir().mkdir(arquivo); }, "não é um arquivo comum"},
    };
    const struct {
        const char* como;
        std::function<void()> faz;
    } leituras[] = {
        {"the central database's connection", [] { AppSettings::central(); }},
        {"a value", [] { AppSettings::value(u("Servicos/RepositorioUrl")); }},
        {"a value set", [] { AppSettings::setValue(u("Servicos/RepositorioUrl"), u("http://x/")); }},
        {"a value removed", [] { AppSettings::remove(u("Servicos/RepositorioUrl")); }},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        ASSERT_TRUE(c.prepara());
        for (const auto& l : leituras) {
            SCOPED_TRACE(l.como);
            QElapsedTimer relogio;
            relogio.start();
            auto feito = std::async(std::launch::async, [&]() -> QString {
                try {
                    l.faz();
                } catch (const DatabaseError& e) {
                    return e.message();
                }
                return {};
            });
            if (feito.wait_for(std::chrono::seconds(10)) != std::future_status::ready) {
                // A reader waiting on the pipe: a writer that comes and goes lets it end.
                const int w = ::open(nome.constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
                if (w >= 0) ::close(w);
                ADD_FAILURE() << "the read waited on the settings file";
            }
            const QString erro = feito.get();
            EXPECT_LT(relogio.elapsed(), 2000);
            EXPECT_TRUE(erro.startsWith(
                u("Não foi possível ler o arquivo de configuração %1").arg(QDir::toNativeSeparators(arquivo))))
                << erro.toStdString();
            EXPECT_TRUE(erro.contains(u(c.motivo))) << erro.toStdString();
        }
        // Nothing replaced it.
        struct stat st {};
        ASSERT_EQ(::lstat(nome.constData(), &st), 0);
        EXPECT_FALSE(S_ISREG(st.st_mode) && st.st_size != off_t(1) << 30);
        if (QFileInfo(arquivo).isDir()) QDir().rmdir(arquivo);
        else QFile::remove(arquivo);
    }
}

// A settings file within the bound is read and changed as before.
TEST_F(ConfiguracaoLimitada, AnOrdinaryFileIsReadAndChanged) {
    EXPECT_EQ(AppSettings::value(u("Servicos/RepositorioUrl"), u("nenhum")).toString(), u("nenhum"));
    AppSettings::setRepositorioUrl(u("http://repositorio/talvane"));
    EXPECT_EQ(AppSettings::repositorioUrl(), u("http://repositorio/talvane/"));
    AppSettings::remove(u("Servicos/RepositorioUrl"));
    EXPECT_EQ(AppSettings::repositorioUrl(), QString());
}

} // namespace
