#pragma once
// What the tests of the update program and the installer share: files with
// content and mode, stand-in programs (shell scripts named like the client
// that record their start, working folder and the signal that ended them),
// waiting for a condition while the event loop runs, and the loopback HTTP/FTP
// stand-ins that scripts/run-tests starts (TALVANE_TEST_FILE_PEERS =
// "folder ftpPort httpPort").

#include "core/edicao.h"

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QStringList>
#include <functional>

namespace talvane::test {

bool gravaArquivo(const QString& caminho, const QByteArray& conteudo, bool executavel = false);
QByteArray leArquivo(const QString& caminho);
bool executavel(const QString& caminho);

// The private key of the test key pair (tests/install/chave-teste-atualizacao.key),
// whose public key the test build trusts.
QByteArray chavePrivadaTeste();
// The text of a signature file: the signed manifest of `dados` for module
// `modulo` (by default the code of "Dururodi") at version `versao` (by
// default one above the built-in number), signed with `privada` (by default
// the test key).
QByteArray assinaturaDe(const QByteArray& dados, const QByteArray& privada = chavePrivadaTeste(),
                        int versao = VersaoUpdateEdicaoT + 1, const QString& modulo = QStringLiteral("T"));

// Runs the event loop until `condicao` holds or `ms` pass; returns the condition.
bool aguarda(const std::function<bool()>& condicao, int ms = 30000);

// A stand-in client: appends "inicio <tag> <pid> <working folder>" to
// registro.txt beside itself; when the file "fica" lies beside it, it then
// runs until a signal ends it, appending "TERM <pid>" for SIGTERM. With
// `ignoraTerm` it ignores SIGTERM. Its signal handling is set before the start
// is recorded.
QByteArray scriptCliente(const QString& tag, bool ignoraTerm = false);

// Lines of registro.txt in a folder.
QStringList registro(const QString& pasta);
// Whether the stand-in `pid` recorded its start in `pasta`.
bool registrouInicio(const QString& pasta, qint64 pid);

// The FTP/HTTP stand-ins.
struct ServidoresArquivos {
    static bool disponiveis();
    ServidoresArquivos();
    QString pasta;       // their root folder
    int ftp = 0, http = 0;
    // The site root served over HTTP at /repo/ and to FTP account "repob" at "/".
    QString site() const { return pasta + QStringLiteral("/repo/www"); }
};

} // namespace talvane::test
