// TLS of the database connections from the settings file: what each engine's
// driver is given, the default that keeps an existing installation as it was,
// and the values refused with a message naming the file.

#include "core/data/connection.h"
#include "core/settings.h"
#include "texto.h"

#include <QFile>
#include <QSqlDatabase>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace talvane;
using namespace talvane::data;

namespace {

class ConfigTls : public ::testing::Test {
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
    void arquivo(const QByteArray& conteudo) {
        QFile f(tmp.filePath(u("talvane.conf")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        f.write(conteudo);
    }
    QString erro(const std::function<void()>& f) {
        try {
            f();
        } catch (const DatabaseError& e) {
            return e.message();
        }
        return {};
    }
    QTemporaryDir tmp;
    QByteArray anterior;
    bool tinha = false;
};

} // namespace

TEST_F(ConfigTls, EachEngineGetsItsDriversOptions) {
    // Nothing said: the options are as before (libpq's own default for
    // PostgreSQL, no TLS for MariaDB).
    arquivo("[Central]\nEngine=postgresql\nDatabase=rh\n[Web]\nEngine=mysql\nDatabase=cv\n");
    EXPECT_EQ(AppSettings::central().options, QString());
    EXPECT_EQ(AppSettings::web().options, QString());

    arquivo("[Central]\nEngine=postgresql\nDatabase=rh\nOptions=application_name=rh\nSslMode=Verify-Full\n"
            "SslCa=/etc/talvane/ca de rede.pem\n"
            "[Web]\nEngine=mysql\nDatabase=cv\nSslCa=/etc/talvane/ca.pem\nSslCert=/etc/talvane/c.pem\nSslKey=/etc/talvane/k.pem\n");
    EXPECT_EQ(AppSettings::central().options,
              u("application_name=rh;sslmode=verify-full;sslrootcert='/etc/talvane/ca de rede.pem'"));
    EXPECT_EQ(AppSettings::web().options,
              u("SSL_CA=/etc/talvane/ca.pem;SSL_CERT=/etc/talvane/c.pem;SSL_KEY=/etc/talvane/k.pem"));

    // The embedded database takes none of them.
    arquivo("[Central]\nEngine=sqlite\nDatabase=/tmp/x.db\nSslMode=require\n");
    EXPECT_EQ(AppSettings::central().options, QString());
}

TEST_F(ConfigTls, UnknownModesAndSmuggledOptionsAreRefused) {
    arquivo("[Central]\nEngine=postgresql\nDatabase=rh\nSslMode=sempre\n");
    QString m = erro([] { AppSettings::central(); });
    EXPECT_TRUE(m.contains(u("modo TLS desconhecido em [Central] SslMode: \"sempre\""))) << m.toStdString();
    EXPECT_TRUE(m.contains(AppSettings::configFile())) << m.toStdString();

    arquivo("[Web]\nEngine=mysql\nDatabase=cv\nSslCa=\"/a.pem;CLIENT_COMPRESS=0\"\n");
    m = erro([] { AppSettings::web(); });
    EXPECT_TRUE(m.contains(u("valor inválido em [Web] SslCa"))) << m.toStdString();
}

// The quoted path reaches libpq as one value: the connection fails for the
// missing server, not for the option text.
TEST_F(ConfigTls, LibpqTakesTheQuotedPath) {
    if (!QSqlDatabase::isDriverAvailable(u("QPSQL"))) GTEST_SKIP() << "no PostgreSQL driver";
    arquivo("[Central]\nEngine=postgresql\nDatabase=rh\nHost=127.0.0.1\nPort=1\nSslMode=require\n"
            "SslCa=/nao existe/ca.pem\n");
    SqlConnection c(u("tls-teste"));
    c.setSettings(AppSettings::central());
    const QString m = erro([&] { c.open(); });
    EXPECT_FALSE(m.isEmpty());
    EXPECT_FALSE(m.contains(u("invalid connection option"))) << m.toStdString();
    EXPECT_FALSE(m.contains(u("missing \"=\""))) << m.toStdString();
    EXPECT_FALSE(m.contains(u("unterminated quoted string"))) << m.toStdString();
}
