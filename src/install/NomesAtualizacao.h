#pragma once
// The update interface between the client and the update program `novira`,
// named once for both: the folders and files under the client's folder, the
// marker texts, the module words with their codes in Atualizacao.modulo, the
// newest published row of a module and the look-up of running processes in
// /proc. The client (src/shell/AtualizacaoCliente.*) and `novira`
// (src/install/novira.*) include this header; it links only the data layer.
//
// Under the client's folder:
//   UpdateFiles/<module word>/SUITE-DRUV_NEW.APL   the downloaded client (the package)
//   UpdateFiles/<module word>/SUITE-DRUV_NEW.APL.sig its signature, checked again before the apply
//   UpdateFiles/<module word>/ConfigNoviraOK.pll   written last by a finished download
//   UpdateFiles/<module word>/ConfigNoviraFail.pll written by a failed download (read by nobody)
//   TempFile_Modulos/<module word>/SisOldPack.fos  the client as it was before the last apply

#include <QList>
#include <QString>
#include <optional>

#include <sys/types.h>

namespace talvane {

namespace data { class SqlConnection; }

namespace atualizacao {

inline const QString kPrograma = QStringLiteral("novira");          // file name of the update program
inline const QString kPastaDownloads = QStringLiteral("UpdateFiles");
inline const QString kPastaBackups = QStringLiteral("TempFile_Modulos");
inline const QString kPacote = QStringLiteral("SUITE-DRUV_NEW.APL");
inline const QString kMarcadorOK = QStringLiteral("ConfigNoviraOK.pll");
inline const QString kMarcadorFalha = QStringLiteral("ConfigNoviraFail.pll");
inline const QString kBackup = QStringLiteral("SisOldPack.fos");
inline const QString kTextoMarcadorOK = QStringLiteral("Download Realizado Com Sucesso!");
inline const QString kTextoMarcadorFalha = QStringLiteral("Erro ao realizar Download do Sistema!");
// The package's SHA-256 is published beside it, at its address + this suffix.
inline const QString kSufixoChecksum = QStringLiteral(".sha256");
// Its detached signature by the publisher's key (install/AssinaturaAtualizacao.h)
// at its address + this suffix; kept beside the downloaded package.
inline const QString kSufixoAssinatura = QStringLiteral(".sig");

inline const QString kModoDownload = QStringLiteral("d");
inline const QString kModoAplicar = QStringLiteral("a");

// The two modules: word (last argument of the update program) and code (the
// column modulo of Atualizacao). The code is not the word's first letter.
inline const QString kPalavraTalentos = QStringLiteral("Dururodi");      // code "T"
inline const QString kPalavraRecrutamento = QStringLiteral("Vozevavuzeru"); // code "R"
// The code of a module word, compared exactly; empty for any other text.
QString codigoDoModulo(const QString& palavra);

// Paths under a client folder.
QString pastaDownload(const QString& pastaCliente, const QString& palavra);
QString pastaBackup(const QString& pastaCliente, const QString& palavra);
QString arquivoPacote(const QString& pastaCliente, const QString& palavra);
QString arquivoAssinatura(const QString& pastaCliente, const QString& palavra);
QString arquivoMarcadorOK(const QString& pastaCliente, const QString& palavra);
QString arquivoMarcadorFalha(const QString& pastaCliente, const QString& palavra);
QString arquivoBackup(const QString& pastaCliente, const QString& palavra);
// The first folder below the client folder on the way to the download or the
// backup folder of the module that is a symbolic link; empty when there is
// none. The client folder itself is the installation's and is not looked at.
// Nothing is written or removed through such a folder.
QString pastaLigadaNoCaminho(const QString& pastaCliente, const QString& palavra);

// Newest Versao among the rows of Atualizacao with the module code and
// Atualizar true; 0 when there is none. Database errors are thrown.
int UltimaVersaoPublicada(data::SqlConnection& conn, const QString& codigo);
// Arquivo of that newest row; nothing when the module has no published row.
std::optional<QString> ArquivoPublicado(data::SqlConnection& conn, const QString& codigo);

} // namespace atualizacao

// ---- Running processes (/proc) ----------------------------------------------

struct ProcessoEmExecucaoInfo {
    qint64 pid = 0;
    uid_t uid = 0;
    QString exe;           // target of /proc/<pid>/exe without " (deleted)"; empty when unreadable
    QList<QString> nomes;  // base names it is known by: exe, first argument, comm (a script's own name)
};

// Every running process (zombies left out) whose names include `Nome` or whose
// executable path equals it, ignoring letter case (the text is trimmed). With
// `usuario` only processes of that real user id.
QList<ProcessoEmExecucaoInfo> ProcessosDoExecutavel(const QString& Nome, std::optional<uid_t> usuario = std::nullopt);

// True when some running process has `Nome` as its executable file name,
// ignoring letter case. Reads /proc: the target of exe (without a trailing
// " (deleted)"), the first argument of cmdline and comm, so a program started
// through an interpreter is found by its own name too.
bool VerficarSeAplicaticoEstarRodandoPeloNomeDoExecutavel(const QString& Nome);
inline bool ProcessoEmExecucao(const QString& Nome) { return VerficarSeAplicaticoEstarRodandoPeloNomeDoExecutavel(Nome); }

// Whether the process still runs (a zombie does not).
bool ProcessoVivo(qint64 pid);

} // namespace talvane
