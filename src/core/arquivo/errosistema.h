#pragma once
// The system's errors in the user's words. A failure of the system or of Qt's
// file layer reaches a box in Portuguese; the system's own text (English) goes
// to the log, where it can be looked up. Every message of the programs that
// names a system error takes it from here.

#include <QString>

class QFileDevice;

namespace talvane::arquivo {

// The system error `erro` (an errno value) as the user reads it ("é uma pasta,
// não um arquivo"); the system's text goes to the log.
QString textoErroSistema(int erro);

// The last error of a file Qt opened, read or wrote, as the user reads it:
// Qt gives the system's text (or a text of its own) in English, which goes to
// the log.
QString textoErroArquivo(const QFileDevice& arquivo);

} // namespace talvane::arquivo
