#pragma once
// Sending a laid-out report where the user chooses ("Opções"): the preview
// (maximised), a printer, or a PDF file.

#include "core/report/document.h"

#include <QString>

class QWidget;

namespace talvane::profiles {

// Asks where to, then sends the document there. False when the user cancelled
// the choice, the printer dialog or the file name. A printer or file that
// fails raises data::DatabaseError with the reason.
bool enviaRelatorio(QWidget* pai, const report::Document& doc, const QString& titulo, const QString& nomeArquivo);

} // namespace talvane::profiles
