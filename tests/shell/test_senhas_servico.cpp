// The outside services' passwords of the settings file move to the desktop's
// keyring at start-up and leave the file; the repository and the holiday
// service then read them from the keyring. Without a keyring, or when the file
// cannot be rewritten, they stay where they are (the reason said), so the
// services keep working.

#include "cofreteste.h"
#include "pastasomenteleitura.h"
#include "core/settings.h"
#include "leave/feriados/servicoferiados.h"
#include "recruitment/repositorio.h"
#include "session/senhasservico.h"
#include "shell/offlineconfig.h"
#include "shell/startup.h"
#include "core/ui/scriptedmessages.h"
#include "texto.h"

#include <QFile>
#include <QMap>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace talvane;

namespace {

class SenhasServico : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(tmp.isValid());
        tinha = qEnvironmentVariableIsSet("TALVANE_CONFIG_DIR");
        anterior = qgetenv("TALVANE_CONFIG_DIR");
        qputenv("TALVANE_CONFIG_DIR", QFile::encodeName(tmp.path()));
        // As an installation set up by hand leaves it.
        QFile f(AppSettings::configFile());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        f.write("[Web]\nFtpHost=ftp.exemplo\nFtpUsuario=repo\nFtpSenha=Ftp-Segredo-1\n"
                "FotosHost=fotos.exemplo\nFotosUsuario=fotos\nFotosSenha=Fotos-Segredo-2\n"
                "[Servicos]\nFeriadoUrl=http://127.0.0.1:1/\nFeriadoUsuario=feriados\nFeriadoSenha=Feriado-Segredo-3\n");
    }
    void TearDown() override {
        if (tinha) qputenv("TALVANE_CONFIG_DIR", anterior);
        else qunsetenv("TALVANE_CONFIG_DIR");
    }
    QByteArray arquivo() {
        QFile f(AppSettings::configFile());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    void lidasPelosServicos() {
        const auto repo = recruitment::ConfigRepositorio::lida();
        EXPECT_EQ(repo.ftp.password, u("Ftp-Segredo-1"));
        EXPECT_EQ(repo.fotos.password, u("Fotos-Segredo-2"));
        EXPECT_EQ(leave::ConfiguracaoServicoFeriados::lida().senha, u("Feriado-Segredo-3"));
    }
    QTemporaryDir tmp;
    bool tinha = false;
    QByteArray anterior;
    talvane::test::CofreTeste cofre;
};

} // namespace

TEST_F(SenhasServico, AfterTheFirstStartNoPasswordIsLeftInTheFile) {
    lidasPelosServicos();   // before: from the file
    EXPECT_EQ(retiraSenhasServicoDoArquivo(), QStringList());
    const QByteArray depois = arquivo();
    for (const char* segredo : {"Ftp-Segredo-1", "Fotos-Segredo-2", "Feriado-Segredo-3", "Senha="})
        EXPECT_FALSE(depois.contains(segredo)) << segredo << "\n" << depois.constData();
    EXPECT_TRUE(depois.contains("FtpUsuario=repo"));   // the rest of the file stays
    EXPECT_EQ(cofre.senhas.size(), 3);
    lidasPelosServicos();   // after: from the keyring

    // A second start finds nothing to move; a password changed in the keyring is the one used.
    EXPECT_EQ(retiraSenhasServicoDoArquivo(), QStringList());
    ASSERT_TRUE(guardaSenhaServico(u("Web/FtpSenha"), u("Nova-Senha")));
    EXPECT_EQ(recruitment::ConfigRepositorio::lida().ftp.password, u("Nova-Senha"));
    // An account without a user asks the keyring nothing.
    AppSettings::remove(u("Web/FtpUsuario"));
    EXPECT_EQ(recruitment::ConfigRepositorio::lida().ftp.password, QString());
}

TEST_F(SenhasServico, WithoutAKeyringThePasswordsStayAndStillWork) {
    cofre.responde = false;
    EXPECT_EQ(retiraSenhasServicoDoArquivo(),
              (QStringList{u("Web/FtpSenha"), u("Web/FotosSenha"), u("Servicos/FeriadoSenha")}));
    EXPECT_TRUE(arquivo().contains("Ftp-Segredo-1"));
    lidasPelosServicos();
    // The keyring answers at a later start: they move then.
    cofre.responde = true;
    EXPECT_EQ(retiraSenhasServicoDoArquivo(), QStringList());
    EXPECT_FALSE(arquivo().contains("Segredo"));
    lidasPelosServicos();
}

TEST_F(SenhasServico, AFileThatCannotBeRewrittenKeepsThemAndSaysWhy) {
    const QByteArray antes = arquivo();
    test::PastaSomenteLeitura somenteLeitura(tmp.path());
    if (!somenteLeitura.pronta()) GTEST_SKIP() << "the folder could not be made read-only";
    QString falha;
    EXPECT_EQ(retiraSenhasServicoDoArquivo(&falha),
              (QStringList{u("Web/FtpSenha"), u("Web/FotosSenha"), u("Servicos/FeriadoSenha")}));
    EXPECT_TRUE(falha.contains(u("não foram gravadas")) && falha.contains(u("talvane.conf"))) << falha.toStdString();
    EXPECT_EQ(arquivo(), antes);
    lidasPelosServicos();
}

// The start-up on a desktop whose keyring takes nothing: the offline copy's
// password of an older version and the services' passwords all stay in the
// file, byte for byte, and one box tells each of them and why (and never a
// password itself); the copy's wizard still finds its password there. A start
// with a keyring that answers moves them all and says nothing.
TEST_F(SenhasServico, AStartWithoutAKeyringKeepsEveryPasswordAndSaysSoInOneBox) {
    {
        QFile f(AppSettings::configFile());
        ASSERT_TRUE(f.open(QIODevice::Append));
        f.write("[Offline]\nServidor=srv\nBanco=copia\nLogin=ana\nSenha=Offline-Segredo-4\n");
    }
    const QByteArray antes = arquivo();
    cofre.responde = false;
    ui::ScriptedMessages m;
    retiraSenhasDoArquivo();
    EXPECT_EQ(arquivo(), antes);
    ASSERT_EQ(m.recorded.size(), 1) << m.texts().join(u(" | ")).toStdString();
    const QString texto = m.recorded[0].text;
    for (const char* chave : {"[Offline] Senha", "[Web] FtpSenha", "[Web] FotosSenha", "[Servicos] FeriadoSenha"})
        EXPECT_TRUE(texto.contains(u(chave) + u(": nenhum chaveiro de senhas da área de trabalho respondeu")))
            << chave << "\n"
            << texto.toStdString();
    EXPECT_TRUE(texto.contains(AppSettings::configFile())) << texto.toStdString();
    EXPECT_FALSE(texto.contains(u("Segredo"))) << texto.toStdString();
    EXPECT_EQ(offline::senhaOfflineGuardada(u("srv"), u("copia"), u("ana")), u("Offline-Segredo-4"));
    EXPECT_EQ(offline::senhaOfflineGuardada(u("srv"), u("outra"), u("ana")), QString());
    lidasPelosServicos();

    cofre.responde = true;
    m.clear();
    retiraSenhasDoArquivo();
    EXPECT_TRUE(m.recorded.isEmpty()) << m.texts().join(u(" | ")).toStdString();
    EXPECT_FALSE(arquivo().contains("Segredo")) << arquivo().constData();
    EXPECT_FALSE(arquivo().contains("[Offline]")) << arquivo().constData();
    EXPECT_EQ(offline::senhaOfflineGuardada(u("srv"), u("copia"), u("ana")), u("Offline-Segredo-4"));
    lidasPelosServicos();
}

// A file that cannot be rewritten keeps the passwords the keyring took too:
// the box says the file could not be rewritten, and why.
TEST_F(SenhasServico, AFileThatCannotBeRewrittenIsSaidInTheStartUpBox) {
    const QByteArray antes = arquivo();
    test::PastaSomenteLeitura somenteLeitura(tmp.path());
    if (!somenteLeitura.pronta()) GTEST_SKIP() << "the folder could not be made read-only";
    ui::ScriptedMessages m;
    retiraSenhasDoArquivo();
    EXPECT_EQ(arquivo(), antes);
    ASSERT_EQ(m.recorded.size(), 1) << m.texts().join(u(" | ")).toStdString();
    EXPECT_TRUE(m.recorded[0].text.contains(u("[Web] FtpSenha: o arquivo não pôde ser regravado sem ela")))
        << m.recorded[0].text.toStdString();
    EXPECT_TRUE(m.recorded[0].text.contains(u("não foram gravadas"))) << m.recorded[0].text.toStdString();
}
