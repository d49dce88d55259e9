#pragma once
// The work of the update program `novira`, without widgets: reading its
// command line, the download of a published build with its checksum and its
// publisher's signature, ending
// the running client, putting the package in place of the client with a
// backup and a rollback, and starting the client again. The window
// (ufrmNovira.h) runs these steps in the order the update interface gives.
//
// Command line (the client builds it, AtualizacaoCliente.h): mode ("d"
// download, "a" apply, empty: only the window), the client executable's file
// name, the user id, the company id and the module word. Every folder is
// resolved from the update program's own folder, which is the client's.

#include "core/data/connection.h"
#include "core/net/network.h"
#include "install/AssinaturaAtualizacao.h"

#include <QFileDevice>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <stdexcept>

#include <sys/types.h>

namespace talvane::install {

// A step of the update that failed, with the message for the user.
class ErroAtualizacao : public std::runtime_error {
public:
    explicit ErroAtualizacao(const QString& mensagem)
        : std::runtime_error(mensagem.toStdString()), mensagem_(mensagem) {}
    const QString& mensagem() const { return mensagem_; }

private:
    QString mensagem_;
};

struct ArgumentosNovira {
    QString modo;        // "d", "a" or empty
    QString executavel;  // the client's file name, without folder
    QString usuario;     // UsuarioID and EmpresaID: read, no effect
    QString empresa;
    QString palavra;     // module word
    QString codigo;      // its code in Atualizacao.modulo
};

// Reads and checks the command line (the arguments after the program's name)
// before anything is deleted or ended: the mode exactly "d", "a" or empty
// (blanks ignored); for "d" and "a" five arguments, the second a bare file
// name (no "/", "\", ".." or control characters) of an existing file in
// `pastaCliente`, the fifth one of the two module words. A refusal returns
// nothing and the reason in `erro`.
std::optional<ArgumentosNovira> LeArgumentosNovira(const QStringList& argumentos, const QString& pastaCliente,
                                                   QString* erro);

// Copies `origem` into `destino` through a temporary file in the destination's
// folder: written, flushed to disk, given `permissoes`, then renamed over
// `destino`, so `destino` is either the old file or the whole copy. `passo`
// names the step in the message of the ErroAtualizacao raised on failure
// ("Não foi possível <passo>.").
void CopiaArquivoSeguro(const QString& origem, const QString& destino, QFileDevice::Permissions permissoes,
                        const QString& passo);

// A path as the messages show it (native separators).
QString nativo(const QString& caminho);

// ---- Download ("d") ---------------------------------------------------------

// The SHA-256 written in a checksum file: its first word, 64 hexadecimal
// digits (the form sha256sum writes, "<digest>  <file name>"), in lower case;
// empty when the text holds none.
QString LeChecksumSha256(const QByteArray& conteudo);

// Downloads `endereco` (http, https or ftp; a redirect from https to a plain
// address is refused) into `arquivo`, replaced only when
// the whole file arrived with a success status. Raises ErroAtualizacao.
void BaixaArquivo(const QString& endereco, const QString& arquivo, const net::Options& opcoes);

// Default of the download cap ([Atualizacao] TamanhoMaximoMB), and its largest value.
inline constexpr qint64 kLimiteDownloadPadraoMB = 512;
inline constexpr qint64 kLimiteDownloadMaximoMB = 4096;
// Most bytes a package download may bring: [Atualizacao] TamanhoMaximoMB
// mebibytes, kLimiteDownloadPadraoMB when unset or not a positive number, at
// most kLimiteDownloadMaximoMB.
qint64 LimiteDownload();

// Default of the update download's total time limit ([Atualizacao] TempoMaximoSegundos):
// two hours, time for the largest package over a slow line.
inline constexpr int kTempoMaximoDownloadPadraoS = 2 * 60 * 60;
// The longest a package download may take, in milliseconds, besides its
// speed floor: [Atualizacao] TempoMaximoSegundos seconds,
// kTempoMaximoDownloadPadraoS when unset or not a positive number.
int TempoMaximoDownload();

// How long the update window stays once its job is done, in milliseconds:
// [Atualizacao] IntervaloFecharMs when set to 0 or more (the tests' copies of
// the program, which nobody watches, close at once), `padrao` otherwise.
int IntervaloFechar(int padrao);

// The update number built into this program for a module code ('T', 'R'); 0 for another.
int VersaoEmbutida(const QString& codigo);
// The file beside the backups where the apply step records the version it put
// in place: TempFile_Modulos/<palavra>.versao.
QString ArquivoVersaoInstalada(const QString& pastaCliente, const QString& palavra);
// The version of the client in use: the higher of the built-in number and the
// one recorded by the last update applied.
int VersaoEmUso(const QString& pastaCliente, const QString& palavra);

// Raises ErroAtualizacao when the program trusts the repository's test key
// (whose private half is public) and the settings of a test machine do not
// allow it ([Atualizacao] AceitaChaveDeTeste=true).
void VerificaChaveDeTeste();

// Checks `pacote` against the signed manifest in `arquivoAssinatura`
// (AssinaturaAtualizacao.h) with the publisher's public key built into the
// program: the signature, the module code `codigoModulo`, a version newer
// than `versaoEmUso`, and the package's size and SHA-256 (read in blocks).
// Raises ErroAtualizacao when anything fails; returns the manifest.
assinatura::Manifesto VerificaAssinaturaPacote(const QString& pacote, const QString& arquivoAssinatura,
                                               const QString& codigoModulo, int versaoEmUso);

// The updater writes and empties only folders of its own below the client's
// folder: UpdateFiles/<palavra> and TempFile_Modulos/<palavra> and each
// folder on the way there must not be a symbolic link (one would take the
// deletion and the download to wherever it points). The client's folder
// itself, and what lies above it, are the installation's and are taken as
// they are. Raises ErroAtualizacao naming the link; the three steps below
// call it before they touch anything.
void VerificaPastasAtualizacao(const QString& pastaCliente, const QString& palavra);

// Checks the download of a module waiting to be applied: the OK marker, a
// package that is not empty, and its signature (SUITE-DRUV_NEW.APL.sig). A
// missing or wrong signature discards the download (package, signature and OK
// marker removed, ConfigNoviraFail.pll written; a marker that cannot be
// removed or written is added to the error), so the next sign-in downloads
// again; an unfinished download is left as it is. Raises ErroAtualizacao;
// returns the signed manifest.
assinatura::Manifesto VerificaPacoteBaixado(const QString& pastaCliente, const QString& palavra);

// The whole download of a module into <pastaCliente>/UpdateFiles/<palavra>:
// the folder is deleted and created again; the package at `endereco` goes to
// a temporary file, must not be empty, must match the SHA-256 published at
// `endereco` + ".sha256" and must carry the publisher's signature published
// at `endereco` + ".sig"; then the signature is kept as
// SUITE-DRUV_NEW.APL.sig, the package renamed to SUITE-DRUV_NEW.APL and
// ConfigNoviraOK.pll written last. No `endereco` (no published row) is a
// failed download. Any failure leaves neither package nor OK marker, writes
// ConfigNoviraFail.pll (its own failure added to the message) and raises
// ErroAtualizacao; a folder that cannot be deleted or created raises it with
// no marker.
// `opcoes` go to every transfer (the tests give their certificate), each
// transfer with its own cap (the package's LimiteDownload(), the checksum's
// and the signature's kLimiteAssinatura).
void ExecutaDownload(const QString& pastaCliente, const QString& palavra, const std::optional<QString>& endereco,
                     const net::Options& opcoes);

// ---- Ending the client ------------------------------------------------------

struct ResultadoEncerramento {
    int encontrados = 0;  // processes of the client found
    int forcados = 0;     // of these, ended with SIGKILL after the wait
    bool encerrados = true; // all of them are gone
};

// Ends the processes of the client (name or full path, ignoring case) that
// belong to the real user `usuario`: SIGTERM to each, up to `esperaMs` for
// them to end, then SIGKILL to those left, then waits until they are gone
// (at most `esperaMs` more). `aguardando` runs while waiting (to keep a
// window painted).
ResultadoEncerramento EncerraProcessosDoCliente(const QString& executavel, uid_t usuario, int esperaMs,
                                                const std::function<void()>& aguardando = {});

// ---- Apply ("a") --------------------------------------------------------------

// Puts the downloaded package in place of the client <pastaCliente>/<executavel>:
// refuses when the program trusts the test key (VerificaChaveDeTeste), checks
// the finished download (VerificaPacoteBaixado: a bad signature
// discards it and leaves the client as it is), copies the
// client to TempFile_Modulos/<palavra>/SisOldPack.fos keeping its mode (the
// folder emptied first), copies the package to a temporary file beside the
// client with the client's permissions, flushes it and renames it over the
// client; then removes the OK marker, records the version now in use
// (ArquivoVersaoInstalada) and removes the download folder. `status`
// receives the status texts of the steps. A failed step restores the client
// from the backup when it was already replaced, keeps the download folder
// (and its marker, unless the step that failed came after its removal: the
// version not recorded) and raises ErroAtualizacao naming the step.
void AplicaPacote(const QString& pastaCliente, const QString& executavel, const QString& palavra,
                  const std::function<void(const QString&)>& status = {});

// Starts <pastaCliente>/<executavel> detached by its absolute path, with the
// client folder as working folder. Raises ErroAtualizacao when it cannot.
void IniciaCliente(const QString& pastaCliente, const QString& executavel);

// Runs one step of the update (download, checks, apply, start): nothing when
// it went through, the ErroAtualizacao's text when it failed. Other errors go on.
std::optional<QString> falhaDoPasso(const std::function<void()>& passo);

// The address of the file published for module `codigo` (ArquivoPublicado),
// read on its own connection to the central database `central` (closed
// again). In `falha`, the database's message when it could not be read,
// nothing when it was.
std::optional<QString> lePublicado(const data::ConnectionSettings& central, const QString& codigo,
                                   std::optional<QString>* falha);

} // namespace talvane::install
