#pragma once
// The loopback peers of the recruitment tests, started by scripts/run-tests:
// a MariaDB server (TALVANE_TEST_MYSQL = "host port socket") and the FTP/HTTP
// stand-ins of the file repository and the CV site (TALVANE_TEST_FILE_PEERS =
// "folder ftpPort httpPort"). A test that needs one skips, saying so, when it
// is not there.

#include "core/data/connection.h"
#include "recruitment/repositorio.h"

#include <QDate>
#include <QString>
#include <QTemporaryDir>
#include <memory>

namespace talvane::test {

// A fresh web database with the CV site's 15 tables, seed rows and an account
// holding only the client's privileges.
class BancoWebTeste {
public:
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
