// E-mail over SMTP with TLS against a local aiosmtpd server.

#include "core/net/network.h"
#include "pyserver.h"
#include "texto.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using talvane::net::NetError;
using K = talvane::net::NetError::Kind;
using talvane::net::SmtpSecurity;

namespace {

// The cap the sending names: a server's replies are short.
constexpr qint64 kLimiteSmtp = qint64(1) << 20;

// Each test gets a fresh fixture, with its own directory, server and account. A test calls start()
// first, because the account has no host or port before that. It then changes account, options or
// the message as the case needs, calls sendMail(), and reads back through received() what the
// server wrote down.
class NetSmtp : public ::testing::Test {
protected:
    // mode goes to the script as its first argument and picks how the server speaks: "starttls",
    // "smtps" or "plain". The return type has to stay void, because the ASSERT macros leave the
    // function with a plain return.
    void start(const char* mode)
    {
        ASSERT_TRUE(dir.isValid());
        out = dir.filePath(u("mensagens.jsonl"));
        server = std::make_unique<PyServer>(QStringLiteral("smtp_server.py"),
                                            QStringList{QString::fromLatin1(mode), out, PyServer::dir() + u("test-cert.pem"),
                                                        PyServer::dir() + u("test-key.pem")});
        ASSERT_GT(server->port(), 0) << server->error().toStdString();
        account.host = QStringLiteral("127.0.0.1");
        account.port = server->port();
        account.user = QStringLiteral("talvane");
        account.password = QStringLiteral("segredo");
        // The certificate the server presents is also the trusted CA, so verification passes
        // without touching the system's store.
        options.caFile = PyServer::dir() + u("test-cert.pem");
        options.responseTimeoutMs = 5000;
    }

    // Reads the file afresh on each call, one JSON object per line. A file that cannot be opened
    // gives an empty list, which is how the refusal tests see that nothing arrived.
    QList<QJsonObject> received() const
    {
        QList<QJsonObject> r;
        QFile f(out);
        if (!f.open(QIODevice::ReadOnly)) return r;
        // Splitting "{...}\n" gives the object and an empty last piece; the blank check keeps that
        // piece from counting as a message.
        for (const QByteArray& line : f.readAll().split('\n'))
            if (!line.trimmed().isEmpty()) r << QJsonDocument::fromJson(line).object();
        return r;
    }

    // A valid message with one recipient and plain text. Tests spoil one field of a copy, so the
    // error that follows has a single cause.
    talvane::net::MailMessage simpleMessage() const
    {
        talvane::net::MailMessage m;
        m.from = u("rh@empresa.com.br");
        m.to = {u("maria@exemplo.com")};
        m.subject = u("Teste");
        m.text = u("corpo");
        return m;
    }

    // Runs f and returns the error's text for further checks. If f throws nothing, the test is
    // marked as failed but goes on, and the result is an empty string. Exceptions of other types
    // pass through to the test framework.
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

    // Members are destroyed in reverse order, so the server object goes before the directory that
    // holds its output file.
    QTemporaryDir dir;
    QString out;
    std::unique_ptr<PyServer> server;
    talvane::net::SmtpAccount account;
    talvane::net::Options options{kLimiteSmtp};
};

} // namespace

TEST_F(NetSmtp, StartTlsMessageWithAlternativesAndAttachments)
{
    start("starttls");
    const QString anexo = dir.filePath(u("Tratativa Comportamental.pdf"));
    {
        // The inner scope closes the file, so its bytes are on disk before sendMail() reads it.
        QFile f(anexo);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // 9 header bytes plus 5000 others make the 5009 checked at the end.
        f.write(QByteArray("%PDF-1.4 ") + QByteArray(5000, '\x01'));
    }
    talvane::net::MailMessage m;
    m.from = u("rh@empresa.com.br");
    m.fromName = u("Recursos Humanos");
    // One entry holds two addresses, with stray spaces and an accented display name. The envelope
    // must get the bare addresses, while the To header keeps the name.
    m.to = {u(" maria@exemplo.com , joão <joao@exemplo.com>")};
    m.cc = {u("chefe@exemplo.com")};
    m.bcc = {u("arquivo@exemplo.com")};
    m.subject = u("Arquivo da Análise do Perfil Real de Maria");
    m.html = u("<HTML><BODY>Olá <b>Maria</b></BODY></HTML>");
    m.text = u("Este email só será visualizado corretamente em padrão HTML");
    m.attachments = {anexo};
    account.security = SmtpSecurity::Automatic;   // port other than 465: STARTTLS, required
    talvane::net::sendMail(account, m, options);

    const auto msgs = received();
    ASSERT_EQ(msgs.size(), 1);
    const QJsonObject r = msgs[0];
    EXPECT_TRUE(r["tls"].toBool());
    EXPECT_EQ(r["login"].toString(), u("talvane"));
    EXPECT_EQ(r["mail_from"].toString(), u("rh@empresa.com.br"));
    QStringList rcpt;
    for (const auto& v : r["rcpt_tos"].toArray()) rcpt << v.toString();
    // The envelope lists To, Cc and Bcc in that order; the blind copy is delivered although no
    // header names it.
    EXPECT_EQ(rcpt, (QStringList{u("maria@exemplo.com"), u("joao@exemplo.com"), u("chefe@exemplo.com"), u("arquivo@exemplo.com")}));
    EXPECT_EQ(r["subject"].toString(), m.subject);
    EXPECT_EQ(r["from"].toString(), u("Recursos Humanos <rh@empresa.com.br>"));
    EXPECT_EQ(r["to"].toString(), u("maria@exemplo.com, joão <joao@exemplo.com>"));
    EXPECT_EQ(r["cc"].toString(), u("chefe@exemplo.com"));
    EXPECT_TRUE(r["bcc"].isNull());   // blind copies never show
    EXPECT_FALSE(r["date"].toString().isEmpty());
    EXPECT_TRUE(r["message_id"].toString().endsWith(u("@empresa.com.br>")));

    const QJsonArray parts = r["parts"].toArray();
    // Two containers and three leaves, each container ahead of its contents. Plain text precedes
    // HTML because in multipart/alternative the preferred form comes last.
    ASSERT_EQ(parts.size(), 5);
    EXPECT_EQ(parts[0].toObject()["type"].toString(), u("multipart/mixed"));
    EXPECT_EQ(parts[1].toObject()["type"].toString(), u("multipart/alternative"));
    EXPECT_EQ(parts[2].toObject()["type"].toString(), u("text/plain"));
    EXPECT_EQ(parts[2].toObject()["text"].toString(), m.text);
    EXPECT_EQ(parts[3].toObject()["type"].toString(), u("text/html"));
    EXPECT_EQ(parts[3].toObject()["text"].toString(), m.html);
    EXPECT_EQ(parts[4].toObject()["type"].toString(), u("application/pdf"));
    EXPECT_EQ(parts[4].toObject()["filename"].toString(), u("Tratativa Comportamental.pdf"));
    EXPECT_EQ(parts[4].toObject()["size"].toInt(), 5009);
}

TEST_F(NetSmtp, ImplicitTls)
{
    start("smtps");
    // Automatic would choose STARTTLS on a port other than 465, so TLS from the first byte is
    // asked for by name.
    account.security = SmtpSecurity::Tls;
    talvane::net::sendMail(account, simpleMessage(), options);
    const auto msgs = received();
    ASSERT_EQ(msgs.size(), 1);
    EXPECT_TRUE(msgs[0]["tls"].toBool());
    EXPECT_EQ(msgs[0]["login"].toString(), u("talvane"));
    // The body is at index 1: even a message with text alone has an entry ahead of it in the list.
    EXPECT_EQ(msgs[0]["parts"].toArray()[1].toObject()["text"].toString(), u("corpo"));
}

TEST_F(NetSmtp, TlsIsRequiredAndVerified)
{
    start("plain");
    // A server without STARTTLS never gets the password.
    QString msg = expectError([&] { talvane::net::sendMail(account, simpleMessage(), options); }, K::Tls);
    EXPECT_TRUE(msg.contains(u("TLS"))) << msg.toStdString();
    EXPECT_TRUE(received().isEmpty());

    // Without encryption only when asked for (a local relay without login).
    account.security = SmtpSecurity::None;
    // The password stays set; an empty user must be enough for the sending to go through here.
    account.user.clear();
    talvane::net::sendMail(account, simpleMessage(), options);
    // One message in total also confirms that the refused attempt above left nothing behind.
    ASSERT_EQ(received().size(), 1);
    EXPECT_FALSE(received()[0]["tls"].toBool());
}

TEST_F(NetSmtp, UntrustedCertificateIsRefused)
{
    // STARTTLS itself works in this mode, as the first test shows, so the Tls error comes from the
    // certificate check.
    start("starttls");
    options.caFile.clear();   // the system's store does not know the test certificate
    expectError([&] { talvane::net::sendMail(account, simpleMessage(), options); }, K::Tls);
    EXPECT_TRUE(received().isEmpty());
}

TEST_F(NetSmtp, RefusalsAndBadInput)
{
    start("starttls");
    account.password = QStringLiteral("errada");
    expectError([&] { talvane::net::sendMail(account, simpleMessage(), options); }, K::Login);
    // The right password goes back first, or the login error would hide the ones tested below.
    account.password = QStringLiteral("segredo");

    auto m = simpleMessage();
    m.to = {u("recusado@exemplo.com")};
    const QString msg = expectError([&] { talvane::net::sendMail(account, m, options); }, K::Remote);
    EXPECT_TRUE(msg.contains(u("recusou a mensagem"))) << msg.toStdString();

    m = simpleMessage();
    // The file is never created, so the failure is a local one.
    m.attachments = {dir.filePath(u("falta.pdf"))};
    expectError([&] { talvane::net::sendMail(account, m, options); }, K::LocalFile);

    m = simpleMessage();
    // Splitting at the comma leaves two blanks, so there is no recipient at all.
    m.to = {u(" , ")};
    expectError([&] { talvane::net::sendMail(account, m, options); }, K::InvalidInput);
    // A line break inside an address would start a new header line, so the address must be refused
    // whole.
    m.to = {u("maria@exemplo.com\r\nBcc: outro@exemplo.com")};
    expectError([&] { talvane::net::sendMail(account, m, options); }, K::InvalidInput);
    m.to = {u("sem-arroba")};
    expectError([&] { talvane::net::sendMail(account, m, options); }, K::InvalidInput);
    // Covers the six attempts above, since they share one server and one output file.
    EXPECT_TRUE(received().isEmpty());
}
