// HTTP downloads, posts and SOAP calls against a local test server.

#include "core/net/network.h"
#include "pyserver.h"
#include "arquivos.h"
#include "core/arquivo/gravador.h"
#include "discopequeno.h"
#include "registrocapturado.h"
#include "core/ui/Utils.h"
#include "texto.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QUrl>

#include <gtest/gtest.h>

using talvane::net::NetError;
using K = talvane::net::NetError::Kind;
using talvane::test::bytesDoArquivo;

namespace {

// The cap the calls below name where the reply's size is not what they test:
// the small one a caller of a short reply names.
constexpr qint64 kLimiteHttp = qint64(1) << 20;
const talvane::net::Options kOpcoesHttp(kLimiteHttp);

// A port on which nothing listens.
int closedPort()
{
    QTcpServer s;
    s.listen(QHostAddress::LocalHost, 0);
    const int port = s.serverPort();
    s.close();
    return port;
}

#define EXPECT_NET_ERROR(statement, expectedKind)                                                   \
    do {                                                                                           \
        try {                                                                                      \
            statement;                                                                             \
            ADD_FAILURE() << "no NetError from " #statement;                                       \
        } catch (const NetError& e) {                                                              \
            EXPECT_EQ(e.kind(), expectedKind) << e.message().toStdString();                        \
            lastError = e.message();                                                               \
        }                                                                                          \
    } while (0)

class NetHttp : public ::testing::Test {
protected:
    static void SetUpTestSuite() { server = new PyServer(QStringLiteral("http_server.py")); }
    static void TearDownTestSuite()
    {
        delete server;
        server = nullptr;
    }
    void SetUp() override { ASSERT_GT(server->port(), 0) << server->error().toStdString(); }

    QString url(const char* path) const { return QStringLiteral("http://127.0.0.1:%1%2").arg(server->port()).arg(QLatin1String(path)); }

    static PyServer* server;
    QString lastError;
};

PyServer* NetHttp::server = nullptr;

} // namespace

TEST_F(NetHttp, GetBodiesFollowingRedirects)
{
    EXPECT_EQ(talvane::net::httpGet(url("/ok"), kOpcoesHttp), u("conteúdo do arquivo\n").toUtf8());
    EXPECT_EQ(talvane::net::httpGet(url("/redirect"), kOpcoesHttp), u("conteúdo do arquivo\n").toUtf8());
    EXPECT_EQ(talvane::net::httpGet(url("/binary"), kOpcoesHttp).size(), 256 * 400);
    // The agent name is the executable's file name unless one is given.
    EXPECT_EQ(talvane::net::httpGet(url("/agent"), kOpcoesHttp), QCoreApplication::applicationName().toUtf8());
    talvane::net::Options o(kLimiteHttp);
    o.userAgent = QStringLiteral("novira");
    EXPECT_EQ(talvane::net::httpGet(url("/agent"), o), QByteArray("novira"));
    o.user = QStringLiteral("talvane");
    o.password = QStringLiteral("segredo");
    EXPECT_EQ(talvane::net::httpGet(url("/auth"), o), QByteArray("autorizado"));
}

TEST_F(NetHttp, GetFailuresAreRaisedWithTheirKind)
{
    EXPECT_NET_ERROR(talvane::net::httpGet(url("/notfound"), kOpcoesHttp), K::Http);
    EXPECT_TRUE(lastError.contains(u("404"))) << lastError.toStdString();
    EXPECT_NET_ERROR(talvane::net::httpGet(url("/error"), kOpcoesHttp), K::Http);
    EXPECT_NET_ERROR(talvane::net::httpGet(url("/auth"), kOpcoesHttp), K::Http);
    EXPECT_NET_ERROR(talvane::net::httpGet(url("/short"), kOpcoesHttp), K::Transfer);
    EXPECT_NET_ERROR(talvane::net::httpGet(QStringLiteral("http://127.0.0.1:%1/ok").arg(closedPort()), kOpcoesHttp),
                     K::Connection);
    EXPECT_TRUE(lastError.contains(u("Não foi possível conectar ao servidor 127.0.0.1"))) << lastError.toStdString();
    // Only web addresses are fetched.
    EXPECT_NET_ERROR(talvane::net::httpGet(QStringLiteral("file:///etc/hostname"), kOpcoesHttp), K::InvalidInput);
    EXPECT_NET_ERROR(talvane::net::httpGet(QString(), kOpcoesHttp), K::InvalidInput);
}

// A download cap stops a bigger body as soon as it is known, in memory or
// into a file (which is then not created); a body of exactly the cap passes.
TEST_F(NetHttp, DownloadsStopAtTheirCap)
{
    QTemporaryDir dir;
    const QString arquivo = dir.filePath(u("baixado.bin"));
    talvane::net::Options o(kLimiteHttp);
    o.maxBytes = 256 * 400 - 1;
    EXPECT_NET_ERROR(talvane::net::httpGet(url("/binary"), o), K::Transfer);
    EXPECT_TRUE(lastError.contains(u("passa do limite de 102399 bytes"))) << lastError.toStdString();
    EXPECT_NET_ERROR(talvane::net::httpGetToFile(url("/binary"), arquivo, o), K::Transfer);
    EXPECT_FALSE(QFile::exists(arquivo));
    o.maxBytes = 256 * 400;
    EXPECT_EQ(talvane::net::httpGet(url("/binary"), o).size(), 256 * 400);
    talvane::net::httpGetToFile(url("/binary"), arquivo, o);
    EXPECT_EQ(bytesDoArquivo(arquivo).size(), 256 * 400);
}

// libcurl's own words are English: the user reads the failure's detail in
// Portuguese, and the log keeps libcurl's text.
TEST(NetDetalhe, TheDetailOfAFailureIsPortugueseAndTheLogKeepsLibcurlsText) {
    PyServer mudo(QStringLiteral("gotejador.py"), {QStringLiteral("mudo")});
    ASSERT_GT(mudo.port(), 0) << mudo.error().toStdString();
    const struct {
        const char* nome;
        int porta;
        K tipo;
        const char* detalhe;
        const char* original;
    } casos[] = {
        {"nothing listens", closedPort(), K::Connection, "a conexão foi recusada ou não pôde ser feita",
         "Failed to connect"},
        {"no answer", mudo.port(), K::Timeout, "tempo esgotado: o servidor não respondeu ou os dados pararam de chegar",
         "Operation too slow"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        talvane::net::Options o(kLimiteHttp);
        o.responseTimeoutMs = 1000;
        talvane::test::RegistroCapturado registro;
        try {
            talvane::net::httpGet(QStringLiteral("http://127.0.0.1:%1/").arg(c.porta), o);
            ADD_FAILURE() << "no NetError";
        } catch (const NetError& e) {
            EXPECT_EQ(e.kind(), c.tipo) << e.message().toStdString();
            EXPECT_TRUE(e.message().endsWith(u("\n\nDetalhe: ") + u(c.detalhe))) << e.message().toStdString();
            EXPECT_FALSE(e.message().contains(u(c.original), Qt::CaseInsensitive)) << e.message().toStdString();
        }
        EXPECT_TRUE(registro.contem(u(c.original))) << registro.linhas.join(u("\n")).toStdString();
    }
}

TEST_F(NetHttp, TimeoutAndCancel)
{
    talvane::net::Options o(kLimiteHttp);
    o.totalTimeoutMs = 700;
    QElapsedTimer t;
    t.start();
    EXPECT_NET_ERROR(talvane::net::httpGet(url("/slow"), o), K::Timeout);
    EXPECT_LT(t.elapsed(), 3000);

    talvane::net::Options cancel(kLimiteHttp);
    cancel.progress = [](qint64, qint64) { return false; };
    EXPECT_NET_ERROR(talvane::net::httpGet(url("/binary"), cancel), K::Cancelled);
}

TEST_F(NetHttp, BaixaArquivoInternetReportsFailureAndLeavesNoPartialFile)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString arquivo = dir.filePath(u("baixado.bin"));

    QString erro;
    EXPECT_TRUE(BaixaArquivoInternet(url("/binary"), arquivo, kOpcoesHttp, &erro)) << erro.toStdString();
    EXPECT_EQ(bytesDoArquivo(arquivo).size(), 256 * 400);
    EXPECT_EQ(bytesDoArquivo(arquivo).left(3), QByteArray("\x00\x01\x02", 3));

    struct Case { QString endereco; const char* trecho; };
    const Case falhas[] = {
        {url("/notfound"), "404"},
        {url("/short"), "interrompida"},
        {QStringLiteral("http://127.0.0.1:%1/ok").arg(closedPort()), "conectar"},
    };
    for (const Case& c : falhas) {
        const QString novo = dir.filePath(u("novo.bin"));
        EXPECT_FALSE(BaixaArquivoInternet(c.endereco, novo, kOpcoesHttp, &erro)) << c.endereco.toStdString();
        EXPECT_TRUE(erro.contains(u(c.trecho))) << erro.toStdString();
        EXPECT_FALSE(QFile::exists(novo)) << c.endereco.toStdString();
        // A failed download leaves an existing file as it was.
        EXPECT_FALSE(BaixaArquivoInternet(c.endereco, arquivo, kOpcoesHttp));
        EXPECT_EQ(bytesDoArquivo(arquivo).size(), 256 * 400);
    }
    // Nothing but the completed file is left in the folder.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{u("baixado.bin")});

    // A local file that cannot be written is an error of its own.
    EXPECT_NET_ERROR((void)BaixaArquivoInternet(url("/ok"), dir.filePath(u("sem-pasta/arquivo.txt")), kOpcoesHttp),
                     K::LocalFile);
}

// A download onto a disk that filled up: the failure is the local file's,
// said as a full disk, and the file already there stays whole. A body small
// enough to sit in a write buffer until the end is the case a commit that
// does not check its final flush takes for a success (an empty file).
TEST_F(NetHttp, ADownloadOnAFullDiskFailsAndKeepsTheOldFile)
{
    QTemporaryDir dir;
    talvane::test::DiscoPequeno disco(dir.filePath(u("disco")), 256 * 1024);
    if (!disco.montado()) GTEST_SKIP() << "a small file system needs root to be mounted";
    const QString arquivo = disco.arquivo(u("curriculo.pdf"));
    ASSERT_TRUE(talvane::arquivo::gravaArquivo(arquivo, "o arquivo anterior"));
    disco.enche();
    for (const char* caminho : {"/ok", "/binary"}) {
        SCOPED_TRACE(caminho);
        talvane::net::Options o(kLimiteHttp);
        o.maxBytes = 1 << 20;
        EXPECT_NET_ERROR(talvane::net::httpGetToFile(url(caminho), arquivo, o), K::LocalFile);
        EXPECT_TRUE(lastError.contains(u("O disco está cheio"))) << lastError.toStdString();
        EXPECT_TRUE(lastError.contains(u("curriculo.pdf"))) << lastError.toStdString();
        EXPECT_EQ(bytesDoArquivo(arquivo), QByteArray("o arquivo anterior"));
        EXPECT_EQ(disco.nomes(), (QStringList{u("curriculo.pdf"), u("enchimento")}));
    }
}

TEST_F(NetHttp, PostReturnsStatusAndBody)
{
    const auto r = talvane::net::httpPost(url("/nada"), "x", "text/plain", {}, kOpcoesHttp);
    EXPECT_EQ(r.status, 404);
}

TEST_F(NetHttp, SoapCallSendsQualifiedArgumentsAndReadsTheResult)
{
    const QString ns = QStringLiteral("urn:teste");
    const QString r = talvane::net::soapCall(url("/soap"), ns + QStringLiteral("/Eco"), ns, QStringLiteral("Eco"),
                                             {{u("cep"), u("01310-100")}, {u("nome"), u("José & <Cia> \"ação\"")}},
                                             kOpcoesHttp);
    EXPECT_EQ(r, u("\"urn:teste/Eco\"|{urn:teste}Eco|{urn:teste}cep=01310-100;{urn:teste}nome=José & <Cia> \"ação\""));

    // rpc/encoded: the arguments are unqualified.
    const QString rpc = talvane::net::soapCall(url("/soap"), u("urn:cep#traz_cep"), ns, QStringLiteral("Eco"),
                                               {{u("cep"), u("01310100")}}, kOpcoesHttp, talvane::net::SoapStyle::Rpc);
    EXPECT_EQ(rpc, u("\"urn:cep#traz_cep\"|{urn:teste}Eco|cep=01310100"));

    EXPECT_EQ(talvane::net::soapCall(url("/soap"), ns, ns, QStringLiteral("Vazio"), {}, kOpcoesHttp), QString());
    const QByteArray envelope = talvane::net::soapCallEnvelope(url("/soap"), ns, ns, QStringLiteral("Dois"), {},
                                                               kOpcoesHttp);
    EXPECT_TRUE(envelope.contains("<DoisResponse")) << envelope.constData();
}

TEST_F(NetHttp, SoapErrorsAreClear)
{
    const QString ns = QStringLiteral("urn:teste");
    auto call = [&](const char* op) {
        return talvane::net::soapCall(url("/soap"), ns, ns, QString::fromLatin1(op), {{u("ano"), u("2024")}}, kOpcoesHttp);
    };
    EXPECT_NET_ERROR(call("Falha"), K::Soap);
    EXPECT_TRUE(lastError.contains(u("CEP não encontrado"))) << lastError.toStdString();
    {
        talvane::test::RegistroCapturado registro;
        EXPECT_NET_ERROR(call("Quebrado"), K::Protocol);
        // The XML reader's words (English) go to the log, the user reads Portuguese.
        EXPECT_TRUE(lastError.contains(u("não é um XML válido: o documento termina antes do fim (linha")))
            << lastError.toStdString();
        EXPECT_FALSE(lastError.contains(u("Premature"))) << lastError.toStdString();
        EXPECT_TRUE(registro.contem(u("Premature end of document"))) << registro.linhas.join(u("\n")).toStdString();
    }
    EXPECT_NET_ERROR(call("Erro503"), K::Http);
    EXPECT_TRUE(lastError.contains(u("503"))) << lastError.toStdString();
    EXPECT_NET_ERROR(call("NaoSoap"), K::Protocol);
    EXPECT_NET_ERROR(call("Dois"), K::Protocol);
    EXPECT_NET_ERROR(talvane::net::soapCall(QStringLiteral("http://127.0.0.1:%1/soap").arg(closedPort()), ns, ns, u("Eco"),
                                            {}, kOpcoesHttp),
                     K::Connection);
}

namespace {

// The same responder over https (the test certificate of this folder), beside
// the plain one.
class NetHttps : public NetHttp {
protected:
    static void SetUpTestSuite()
    {
        NetHttp::SetUpTestSuite();
        tls = new PyServer(QStringLiteral("http_server.py"),
                           {QStringLiteral("--tls"), PyServer::dir() + u("test-cert.pem"), PyServer::dir() + u("test-key.pem")});
    }
    static void TearDownTestSuite()
    {
        delete tls;
        tls = nullptr;
        NetHttp::TearDownTestSuite();
    }
    void SetUp() override
    {
        NetHttp::SetUp();
        ASSERT_GT(tls->port(), 0) << tls->error().toStdString();
        options.caFile = PyServer::dir() + u("test-cert.pem");
    }
    // An https address of the TLS responder that redirects to `destino`.
    QString redirecionaPara(const QString& destino) const
    {
        return QStringLiteral("https://127.0.0.1:%1/redirect-to?u=%2")
            .arg(tls->port())
            .arg(QString::fromLatin1(QUrl::toPercentEncoding(destino)));
    }

    static PyServer* tls;
    talvane::net::Options options{kLimiteHttp};
};

PyServer* NetHttps::tls = nullptr;

} // namespace

TEST_F(NetHttps, RedirectsFromHttpsToAPlainAddressAreRefused)
{
    const QString https = QStringLiteral("https://127.0.0.1:%1/ok").arg(tls->port());
    const QByteArray ok = u("conteúdo do arquivo\n").toUtf8();
    // https to https, and plain to plain or to https, are followed.
    EXPECT_EQ(talvane::net::httpGet(https, options), ok);
    EXPECT_EQ(talvane::net::httpGet(redirecionaPara(https), options), ok);
    EXPECT_EQ(talvane::net::httpGet(QStringLiteral("http://127.0.0.1:%1/redirect-to?u=%2")
                                        .arg(server->port())
                                        .arg(QString::fromLatin1(QUrl::toPercentEncoding(https))),
                                    options),
              ok);

    // https to http: refused by every HTTP call, and a file is left as it was.
    const QString plano = url("/ok");
    EXPECT_NET_ERROR(talvane::net::httpGet(redirecionaPara(plano), options), K::Tls);
    EXPECT_TRUE(lastError.contains(u("redirecionou o endereço seguro (https) para um endereço sem segurança")))
        << lastError.toStdString();
    EXPECT_NET_ERROR((void)talvane::net::httpPost(redirecionaPara(plano), "x", "text/plain", {}, options), K::Tls);
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString arquivo = dir.filePath(u("baixado.bin"));
    EXPECT_NET_ERROR(talvane::net::httpGetToFile(redirecionaPara(plano), arquivo, options), K::Tls);
    EXPECT_FALSE(QFile::exists(arquivo));
    // Nor to any other scheme.
    EXPECT_NET_ERROR(talvane::net::httpGet(redirecionaPara(QStringLiteral("ftp://127.0.0.1:1/x")), options), K::Tls);
}

// Every reply has a cap: without one named, the default one. A reply that
// announces a larger size is refused before its body; one that streams
// without end is stopped as the cap passes; a transfer that trickles above
// the speed floor ends at the total time limit, said as such.
TEST(NetSemFim, RepliesAreCappedAndTheTotalTimeLimitIsTold) {
    PyServer server(u("endless_server.py"));
    ASSERT_GT(server.port(), 0) << server.error().toStdString();
    auto url = [&](const char* p) { return u("http://127.0.0.1:%1%2").arg(server.port()).arg(QLatin1String(p)); };
    struct Caso {
        const char* caminho;
        qint64 limite;   // 0: none named
        const char* texto;
    } casos[] = {
        {"/sem-fim", 0, "passa do limite de 1048576 bytes"},
        {"/sem-fim", 200000, "passa do limite de 200000 bytes"},
        {"/anunciado", 200000, "passa do limite de 200000 bytes"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.caminho);
        talvane::net::Options o(kLimiteHttp);
        if (c.limite) o.maxBytes = c.limite;
        QElapsedTimer t;
        t.start();
        try {
            talvane::net::httpGet(url(c.caminho), o);
            ADD_FAILURE() << "no error";
        } catch (const NetError& e) {
            EXPECT_EQ(e.kind(), K::Transfer);
            EXPECT_TRUE(e.message().contains(u(c.texto))) << e.message().toStdString();
        }
        EXPECT_LT(t.elapsed(), 5000);
    }
    talvane::net::Options o(kLimiteHttp);
    o.totalTimeoutMs = 1000;
    QElapsedTimer t;
    t.start();
    try {
        talvane::net::httpGet(url("/gota"), o);
        ADD_FAILURE() << "no error";
    } catch (const NetError& e) {
        EXPECT_EQ(e.kind(), K::Timeout);
        EXPECT_TRUE(e.message().contains(u("passou do tempo máximo de 1 segundo(s) e foi interrompida.")))
            << e.message().toStdString();
    }
    EXPECT_LT(t.elapsed(), 4000);
}
