// The FTP file repository against a local pyftpdlib server.

#include "core/net/network.h"
#include "pyserver.h"
#include "arquivos.h"
#include "core/arquivo/gravador.h"
#include "core/ui/esperarede.h"
#include "cancelaespera.h"
#include "discopequeno.h"
#include "texto.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <curl/curl.h>

#include <gtest/gtest.h>

using talvane::net::NetError;
using K = talvane::net::NetError::Kind;
using talvane::test::bytesDoArquivo;

namespace {

// The cap the calls below name where the reply's size is not what they test:
// the small one a caller of a short reply names.
constexpr qint64 kLimiteFtp = qint64(1) << 20;
const talvane::net::Options kOpcoesFtp(kLimiteFtp);

class NetFtp : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(root.isValid() && local.isValid());
        server = std::make_unique<PyServer>(QStringLiteral("ftp_server.py"), QStringList{root.path()});
        ASSERT_GT(server->port(), 0) << server->error().toStdString();
        account.host = QStringLiteral("127.0.0.1");
        account.port = server->port();
        account.user = QStringLiteral("talvane");
        account.password = QStringLiteral("segredo");
        // The test server speaks plain FTP only: chosen explicitly.
        account.tls = talvane::net::FtpTls::Off;
    }

    // Expects a NetError of the kind and returns its text.
    template <typename F>
    QString expectError(F f, K kind)
    {
        try {
            f();
            ADD_FAILURE() << "no NetError";
        } catch (const NetError& e) {
            EXPECT_EQ(e.kind(), kind) << e.message().toStdString();
            return e.message();
        }
        return {};
    }

    QTemporaryDir root;   // what the server shows
    QTemporaryDir local;  // the client's files
    std::unique_ptr<PyServer> server;
    talvane::net::FtpAccount account;
};

} // namespace

TEST_F(NetFtp, RepositoryRoundTrip)
{
    using namespace talvane::net;
    const QByteArray pdf = QByteArray("%PDF-1.4\r\n\x00\xff binário\n", 20) + QByteArray(70000, 'x');
    const QString origem = local.filePath(u("origem.pdf"));
    {
        QFile f(origem);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(pdf);
    }

    ftpMakeDir(account, u("/www"), kOpcoesFtp);
    ftpMakeDir(account, u("/www/RepositorioCurriculoCandidato"), kOpcoesFtp);
    ftpMakeDir(account, u("/www/RepositorioCurriculoCandidato/42"), kOpcoesFtp);
    qint64 last = 0;
    Options progress(kLimiteFtp);
    progress.progress = [&last](qint64 done, qint64) { last = done; return true; };
    ftpUpload(account, u("/www/RepositorioCurriculoCandidato/42/Currículo Maria.pdf"), origem, progress);
    EXPECT_EQ(last, pdf.size());
    ftpUploadData(account, u("www/RepositorioCurriculoCandidato/42/index.php"), "<?php ?>", kOpcoesFtp);

    // Raw bytes on the server, names with blanks and accents kept.
    EXPECT_EQ(bytesDoArquivo(root.filePath(u("www/RepositorioCurriculoCandidato/42/Currículo Maria.pdf"))), pdf);
    EXPECT_EQ(bytesDoArquivo(root.filePath(u("www/RepositorioCurriculoCandidato/42/index.php"))), QByteArray("<?php ?>"));

    QStringList all = ftpList(account, u("/www/RepositorioCurriculoCandidato/42"), {}, kOpcoesFtp);
    all.sort();
    EXPECT_EQ(all, (QStringList{u("Currículo Maria.pdf"), u("index.php")}));
    EXPECT_EQ(ftpList(account, u("/www/RepositorioCurriculoCandidato"), u("42"), kOpcoesFtp), QStringList{u("42")});
    EXPECT_EQ(ftpList(account, u("/www/RepositorioCurriculoCandidato"), u("43"), kOpcoesFtp), QStringList());
    EXPECT_EQ(ftpList(account, u("/www/RepositorioCurriculoCandidato/42"), u("*.pdf"), kOpcoesFtp),
              QStringList{u("Currículo Maria.pdf")});

    const QString copia = local.filePath(u("copia.pdf"));
    ftpDownload(account, u("/www/RepositorioCurriculoCandidato/42/Currículo Maria.pdf"), copia, kOpcoesFtp);
    EXPECT_EQ(bytesDoArquivo(copia), pdf);

    ftpDelete(account, u("/www/RepositorioCurriculoCandidato/42/Currículo Maria.pdf"), kOpcoesFtp);
    ftpDelete(account, u("/www/RepositorioCurriculoCandidato/42/index.php"), kOpcoesFtp);
    EXPECT_EQ(ftpList(account, u("/www/RepositorioCurriculoCandidato/42"), {}, kOpcoesFtp), QStringList());
    ftpRemoveDir(account, u("/www/RepositorioCurriculoCandidato/42"), kOpcoesFtp);
    EXPECT_FALSE(QDir(root.filePath(u("www/RepositorioCurriculoCandidato/42"))).exists());
}

TEST_F(NetFtp, RefusalsAreErrors)
{
    using namespace talvane::net;
    const QString destino = local.filePath(u("baixado.pdf"));

    QString msg = expectError([&] { ftpDownload(account, u("/nao-existe.pdf"), destino, kOpcoesFtp); }, K::Remote);
    EXPECT_TRUE(msg.contains(u("nao-existe.pdf"))) << msg.toStdString();
    EXPECT_FALSE(QFile::exists(destino));   // no empty or partial file

    expectError([&] { ftpDelete(account, u("/nao-existe.pdf"), kOpcoesFtp); }, K::Remote);
    expectError([&] { ftpUploadData(account, u("/pasta-que-falta/a.txt"), "a", kOpcoesFtp); }, K::Remote);
    expectError([&] { ftpList(account, u("/pasta-que-falta"), {}, kOpcoesFtp); }, K::Remote);
    expectError([&] { ftpRemoveDir(account, u("/pasta-que-falta"), kOpcoesFtp); }, K::Remote);
    ftpMakeDir(account, u("/dup"), kOpcoesFtp);
    expectError([&] { ftpMakeDir(account, u("/dup"), kOpcoesFtp); }, K::Remote);

    // Commands cannot be smuggled in through a path.
    expectError([&] { ftpDelete(account, u("a.txt\r\nRMD /dup"), kOpcoesFtp); }, K::InvalidInput);
    EXPECT_TRUE(QDir(root.filePath(u("dup"))).exists());
    expectError([&] { ftpUpload(account, u("/x.pdf"), local.filePath(u("falta.pdf")), kOpcoesFtp); }, K::LocalFile);
}

// A download onto a disk that filled up fails as a full disk and leaves the
// file already there whole, for a file small enough to sit in a write buffer
// until the end and for a larger one.
TEST_F(NetFtp, ADownloadOnAFullDiskFailsAndKeepsTheOldFile)
{
    using namespace talvane::net;
    talvane::test::DiscoPequeno disco(local.filePath(u("disco")), 256 * 1024);
    if (!disco.montado()) GTEST_SKIP() << "a small file system needs root to be mounted";
    ASSERT_TRUE(talvane::arquivo::gravaArquivo(root.filePath(u("pequeno.pdf")), "%PDF-1.4 pequeno"));
    ASSERT_TRUE(talvane::arquivo::gravaArquivo(root.filePath(u("grande.pdf")), QByteArray(100 * 1024, 'x')));
    const QString arquivo = disco.arquivo(u("copia.pdf"));
    ASSERT_TRUE(talvane::arquivo::gravaArquivo(arquivo, "o arquivo anterior"));
    disco.enche();
    for (const char* remoto : {"/pequeno.pdf", "/grande.pdf"}) {
        SCOPED_TRACE(remoto);
        Options o(kLimiteFtp);
        o.maxBytes = 1 << 20;
        const QString msg = expectError([&] { ftpDownload(account, u(remoto), arquivo, o); }, K::LocalFile);
        EXPECT_TRUE(msg.contains(u("O disco está cheio"))) << msg.toStdString();
        EXPECT_EQ(bytesDoArquivo(arquivo), QByteArray("o arquivo anterior"));
        EXPECT_EQ(disco.nomes(), (QStringList{u("copia.pdf"), u("enchimento")}));
    }
}

// A server that takes a file's data and never ends the final reply (it sends
// none, or one byte at a time): the wait for that reply is a phase of the
// upload like any other. The wait's box comes up and answers, and its
// "Cancelar" ends the upload within a second, for data and for a file. (The
// time limits would end the wait at their own time, shortened here so that a
// wait that does not end fails rather than hangs.)
TEST_F(NetFtp, CancelarEndsAnUploadWaitingForTheServersFinalReply) {
    using namespace talvane::net;
    const QString origem = local.filePath(u("origem.pdf"));
    ASSERT_TRUE(talvane::arquivo::gravaArquivo(origem, QByteArray(300 * 1024, 'p')));
    for (const char* modo : {"mudo-226", "gota-226"}) {
        PyServer semFim(QStringLiteral("ftp_server.py"), QStringList{root.path(), u(modo)});
        ASSERT_GT(semFim.port(), 0) << semFim.error().toStdString();
        account.port = semFim.port();
        const struct {
            const char* nome;
            std::function<void(const Options&)> envia;
        } casos[] = {
            {"data", [&](const Options& o) { ftpUploadData(account, u("/indice.php"), "<?php ?>", o); }},
            {"file", [&](const Options& o) { ftpUpload(account, u("/curriculo.pdf"), origem, o); }},
        };
        for (const auto& c : casos) {
            SCOPED_TRACE(std::string(modo) + ": " + c.nome);
            talvane::ui::EsperaRede espera(u("Enviando o arquivo..."));
            Options o(kLimiteFtp);
            o.responseTimeoutMs = 6000;
            o.totalTimeoutMs = 8000;
            talvane::test::CancelaEspera cancela;
            QElapsedTimer relogio;
            relogio.start();
            expectError([&] { c.envia(espera.opcoes(o)); }, K::Cancelled);
            EXPECT_TRUE(cancela.vista());
            EXPECT_EQ(cancela.texto(), u("Enviando o arquivo..."));
            EXPECT_LT(cancela.desdeOClique(), 1000);
            EXPECT_LT(relogio.elapsed(), 4000);
        }
    }
}

TEST_F(NetFtp, LoginRefused)
{
    account.password = QStringLiteral("errada");
    const QString msg = expectError([&] { talvane::net::ftpList(account, u("/"), {}, kOpcoesFtp); }, K::Login);
    EXPECT_TRUE(msg.contains(u("usuário ou a senha"))) << msg.toStdString();
}

// Explicit TLS: each mode's libcurl value; against a plain server "when
// offered" goes on in plain and "required" stops before the login with a
// clear message. (The test server's TLS data connections do not complete a
// handshake with libcurl, so the TLS side is the libcurl value.)
TEST_F(NetFtp, ExplicitTlsModes)
{
    using namespace talvane::net;
    EXPECT_EQ(ftpUseSsl(FtpTls::Off), long(CURLUSESSL_NONE));
    EXPECT_EQ(ftpUseSsl(FtpTls::WhenOffered), long(CURLUSESSL_TRY));
    EXPECT_EQ(ftpUseSsl(FtpTls::Required), long(CURLUSESSL_ALL));

    ftpUploadData(account, u("/plano.txt"), "plano", kOpcoesFtp);
    account.tls = FtpTls::WhenOffered;
    EXPECT_EQ(ftpList(account, u("/"), {}, kOpcoesFtp), QStringList{u("plano.txt")});
    ftpUploadData(account, u("/plano2.txt"), "plano", kOpcoesFtp);
    // "Required", chosen or left to the default of an account with a
    // password: the password is never sent in clear.
    for (const std::optional<FtpTls> modo : {std::optional<FtpTls>(FtpTls::Required), std::optional<FtpTls>()}) {
        account.tls = modo;
        SCOPED_TRACE(modo ? "exigido" : "padrão");
        const QString msg = expectError([&] { ftpList(account, u("/"), {}, kOpcoesFtp); }, K::Tls);
        EXPECT_TRUE(msg.contains(u("não oferece conexão segura (TLS)"))) << msg.toStdString();
        expectError([&] { ftpUploadData(account, u("/plano3.txt"), "x", kOpcoesFtp); }, K::Tls);
        EXPECT_FALSE(QFile::exists(root.filePath(u("plano3.txt"))));
    }
    // The settings' words, and the default for an empty or unknown one.
    EXPECT_EQ(ftpTlsDaConfiguracao(u(" Exigido ")), FtpTls::Required);
    EXPECT_EQ(ftpTlsDaConfiguracao(u("oferecido")), FtpTls::WhenOffered);
    EXPECT_EQ(ftpTlsDaConfiguracao(u("desligado")), FtpTls::Off);
    for (const char* v : {"", "talvez"}) EXPECT_EQ(ftpTlsDaConfiguracao(u(v)), std::nullopt) << v;
    account.tls.reset();
    account.password.clear();
    EXPECT_EQ(account.effectiveTls(), FtpTls::Off) << "the anonymous login sends no secret";
}

// The warning that a password may go in clear: for an account that sends one
// without requiring TLS, once a run per setting and account (the updater's
// log and the repository's box both take it from here).
TEST(NetFtpAviso, APasswordThatMayGoInClearIsToldOnce) {
    using talvane::net::avisoSenhaSemTls;
    using talvane::net::FtpAccount;
    using talvane::net::FtpTls;
    const struct { const char* usuario; const char* senha; std::optional<FtpTls> modo; const char* palavra; } casos[] = {
        {"oferecido", "s", FtpTls::WhenOffered, "oferecido"},
        {"desligado", "s", FtpTls::Off, "desligado"},
        {"exigido", "s", FtpTls::Required, nullptr},
        {"padrao", "s", std::nullopt, nullptr},          // a password requires TLS by default
        {"anonimo", "", FtpTls::Off, nullptr},           // no secret to give away
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(k.usuario);
        FtpAccount a;
        a.host = u("ftp.exemplo");
        a.user = u("aviso-") + u(k.usuario);
        a.password = u(k.senha);
        a.tls = k.modo;
        const QString primeiro = avisoSenhaSemTls(a, u("[Atualizacao] FtpTls"));
        EXPECT_EQ(primeiro.isEmpty(), k.palavra == nullptr) << primeiro.toStdString();
        if (k.palavra) {
            EXPECT_TRUE(primeiro.contains(u("[Atualizacao] FtpTls"))) << primeiro.toStdString();
            EXPECT_TRUE(primeiro.contains(u("\"%1\"").arg(u(k.palavra)))) << primeiro.toStdString();
            EXPECT_TRUE(primeiro.contains(a.user)) << primeiro.toStdString();
            EXPECT_FALSE(primeiro.contains(a.password + u("\""))) << "the password itself is never shown";
        }
        EXPECT_TRUE(avisoSenhaSemTls(a, u("[Atualizacao] FtpTls")).isEmpty()) << "said once a run";
        // Another setting is another warning.
        EXPECT_EQ(avisoSenhaSemTls(a, u("[Web] FtpTls")).isEmpty(), k.palavra == nullptr);
    }
}
