#pragma once
// The loopback peers of the recruitment tests, started by scripts/run-tests:
// a MariaDB server (TALVANE_TEST_MYSQL = "host port socket") and the FTP/HTTP
// stand-ins of the file repository and the CV site (TALVANE_TEST_FILE_PEERS =
// "folder ftpPort httpPort"). A test that needs one skips, saying so, when it
// is not there, unless scripts/run-tests started them (TALVANE_TEST_SERVERS):
// then a missing or silent server fails the test, as it is a fault of the run.

#include "core/data/connection.h"
#include "recruitment/repositorio.h"

#include <QDate>
#include <QString>
#include <QTemporaryDir>
#include <memory>

namespace talvane::test {

// True when scripts/run-tests started the servers for this run.
bool servidoresExigidos();

// Ends SetUp or a test body when the named peer is not there: skipped when
// run by hand without it, failed under scripts/run-tests.
#define TALVANE_PRECISA_DE(disponivel, motivo)                                          \
    do {                                                                                \
        if (!(disponivel)) {                                                            \
            if (::talvane::test::servidoresExigidos())                                  \
                FAIL() << "scripts/run-tests started the servers, but " << (motivo);    \
            GTEST_SKIP() << (motivo);                                                   \
        }                                                                               \
    } while (0)
#define TALVANE_PRECISA_BANCO_WEB()                                                     \
    TALVANE_PRECISA_DE(::talvane::test::BancoWebTeste::disponivel(),                    \
                       ::talvane::test::BancoWebTeste::motivoIndisponivel().toStdString())
#define TALVANE_PRECISA_REPOSITORIO()                                                   \
    TALVANE_PRECISA_DE(::talvane::test::RepositorioTeste::disponivel(),                 \
                       std::string("no FTP/HTTP stand-ins (TALVANE_TEST_FILE_PEERS unset)"))

// A fresh web database with the CV site's 15 tables, seed rows and an account
// holding only the client's privileges.
class BancoWebTeste {
public:
    // Whether TALVANE_TEST_MYSQL names a server that answers (asked once).
    static bool disponivel();
    static QString motivoIndisponivel();

    BancoWebTeste();
    ~BancoWebTeste();

    // Settings of the client's restricted account (over TCP).
    const data::ConnectionSettings& cliente() const { return cliente_; }
    // The server's administrator, for seeding and checking.
    data::SqlConnection& root() { return *root_; }

    // Seed rows; returns the new idUsuario. `diasAtras` at 00:00 of the web
    // server's day unless `hora` is given.
    int usuario(const QString& nome, const QVariant& empresaID, int diasAtras = 100, int disponivel = 0,
                const QString& hora = QStringLiteral("00:00:00"));
    // The CV site's mailer: sends pending requests and clears `Enviar`.
    int trabalhoDoSite();

    static constexpr int X = 7, Y = 8;  // two companies

private:
    QString banco_, conta_;
    data::ConnectionSettings cliente_;
    std::unique_ptr<data::SqlConnection> root_;
};

// The FTP/HTTP stand-ins, with this test's talvane.conf naming them.
class RepositorioTeste {
public:
    static bool disponivel();

    RepositorioTeste();
    recruitment::ConfigRepositorio config() const { return recruitment::ConfigRepositorio::lida(); }
    QString siteRoot() const { return pasta_ + QStringLiteral("/repo/www"); }
    QString siteCurriculo() const { return pasta_ + QStringLiteral("/cv/public_html/quelmarinto"); }
    QString fotos() const { return pasta_ + QStringLiteral("/cv/public_html/quelmarinto/app/resources/fotos"); }
    QString pastaCurriculo(int colaboradorID) const {
        return siteRoot() + QStringLiteral("/quelmarinto/RepositorioCurriculoCandidato/") + QString::number(colaboradorID);
    }
    int portaFtp() const { return ftp_; }
    // Writes a local file in a scratch folder; returns its path.
    QString arquivoLocal(const QString& nome, const QByteArray& conteudo);
    // A person key not used by any other test process running beside this one.
    static int chaveUnica(int n);

private:
    QString pasta_;
    int ftp_ = 0, http_ = 0;
    QTemporaryDir config_, rascunho_;
};

} // namespace talvane::test
