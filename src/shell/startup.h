#pragma once
// Start-up of the client: the splash, the visual style, the process-wide
// modules in their fixed order, then the GUI loop.

#include "core/data/connection.h"

#include <QStringList>
#include <optional>

class QApplication;

namespace talvane {

class Tdm;

// The look of the client: Qt's Fusion style with a smoky quartz palette.
// Returns false (and leaves the default look) when the style is not available.
bool aplicaEstiloVisual(QApplication& app);

// Creates the main data module (Tdm), frmPrincipal on it and the offline
// module (TdmOff, kept by the main module's session) in this order, all owned
// by the application object, and returns the main module (start-up's until
// liberaModulos). `central`/`web` override the settings file (tests). `ordem`
// receives the names in the order of creation. Throws DatabaseError when the
// central database cannot be reached.
Tdm* criaModulos(QApplication& app, QStringList* ordem = nullptr,
                 const std::optional<data::ConnectionSettings>& central = std::nullopt,
                 const std::optional<data::ConnectionSettings>& web = std::nullopt);
// What start-up says when criaModulos() failed with `erro`: a full disk, a
// read-only database or missing rights (the schema upgrade needs the tables'
// owner) are told as such, without sending the user to the connection
// settings; other failures name the settings file `arquivoConfig`.
QString mensagemBancoNaoAbriu(const QString& erro, const QString& arquivoConfig);
// Passwords an older version (or the installation by hand) left in the
// settings file move to the desktop's keyring and leave the file. Those that
// stay (no keyring took them, or the file could not be rewritten without
// them) are told in one box, each with its reason, and in the log.
void retiraSenhasDoArquivo();
// Destroys the modules (end of the run, or between tests).
void liberaModulos();

// The whole start-up and the GUI loop; returns the process's exit status.
int executaCliente(QApplication& app);

} // namespace talvane
