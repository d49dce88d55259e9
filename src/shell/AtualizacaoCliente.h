#pragma once
// Client side of updating. The client compares its built-in update number with
// the newest published row of table Atualizacao for its module and, when it is
// behind, starts the update program `novira` detached: first to download the
// new build ("d"), at a later sign-in to put it in place of the client ("a").
// The two programs meet through the command line, the files under
// <client folder>/UpdateFiles/<module word> and the shared database; their
// names, the module map and the process look-up are shared with the update
// program in install/NomesAtualizacao.h.

#include "install/NomesAtualizacao.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace talvane {

namespace data { class SqlConnection; }
struct Sessao;
struct Sessao;

// Module of an edition: "CV" updates module "Vozevavuzeru" (code "R"), every
// other edition module "Dururodi" (code "T").
struct ModuloAtualizacao {
    QString palavra;     // module word, the last argument of the update program
    QString codigo;      // one-letter code in Atualizacao.modulo
    int versaoLocal = 0; // the client's own update number
};
ModuloAtualizacao moduloAtualizacao(const QString& edicao);
ModuloAtualizacao moduloAtualizacao(); // of this build's edition

// Where the update happens. Empty fields mean: the folder and file name of the
// running executable. Tests point them at a temporary folder.
struct LocalAtualizacao {
    QString pastaCliente;       // folder of the client executable (and of novira, UpdateFiles...)
    QString executavelCliente;  // file name of the client executable, without folder
    QString programa = atualizacao::kPrograma; // file name of the update program
};
LocalAtualizacao& localAtualizacao();
QString pastaClienteAtualizacao();
QString executavelClienteAtualizacao();
QString caminhoProgramaAtualizacao(); // absolute path of the update program
// <client folder>/UpdateFiles/<module word>
QString pastaDownloadAtualizacao(const QString& palavra);
QString arquivoMarcadorDownloadOK(const QString& palavra);   // ConfigNoviraOK.pll
QString arquivoMarcadorDownloadFalha(const QString& palavra); // ConfigNoviraFail.pll (read by nobody)
QString arquivoPacoteAtualizacao(const QString& palavra);    // SUITE-DRUV_NEW.APL

// Newest Versao among the rows of Atualizacao with the module code and
// Atualizar true; 0 when there is none. Database errors are thrown.
using atualizacao::UltimaVersaoPublicada;
// The last published version of the module `codigo` on the session's central
// database; nothing when the session has none.
std::optional<int> ultimaVersaoPublicada(const Sessao& sessao, const QString& codigo);

// Arguments of the update program: mode, client executable name, user id,
// company id, module word.
QStringList argumentosAtualizacao(const QString& modo, const QString& executavel, int usuarioID, int empresaID,
                                  const QString& palavra);

enum class ResultadoInicioAtualizacao {
    Iniciado,     // the update program was started
    JaRodando,    // a process of that name runs already: nothing started
    Impedido,     // folder missing or read-only, program missing or not startable (a message was shown)
};

// Starts the update program by its absolute path, detached, with the client
// folder as working folder, unless it runs already. Before starting it checks
// that the client folder exists and can be written (the update program writes
// UpdateFiles, TempFile_Modulos and the client executable there) and that the
// program is there; otherwise it shows a clear message and starts nothing.
ResultadoInicioAtualizacao IniciarProgramaAtualizacao(const QString& modo, int usuarioID, int empresaID,
                                                       const QString& palavra);

// The check after every successful sign-in, with the signed-in user and company
// of the session. Shows nothing unless the update cannot be carried out (missing or
// read-only folder, missing program). An error reading Atualizacao is thrown
// to the caller. The central connection is closed at the end in every case.
void VerificarAtualizacao(const Sessao& sessao);

} // namespace talvane
