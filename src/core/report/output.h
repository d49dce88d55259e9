#pragma once
// Drawing a laid-out report: to a PDF file, to a printer, or onto any painter.

#include "document.h"

#include <QString>

class QPainter;
class QPrinter;

namespace talvane::report {

// Draws one page (0-based) with the painter's origin at the paper's top-left
// corner; `dpi` is the resolution of the painter's device.
void renderPage(const Document& doc, int index, QPainter& painter, double dpi);

// Writes the document as an A4 PDF. False with a message in `error` when the
// file cannot be written.
bool writePdf(const Document& doc, const QString& path, QString* error = nullptr, const QString& title = QString());

// Sets the printer to the document's paper and orientation (whole page, no margins).
void preparePrinter(const Document& doc, QPrinter& printer);
// Prints the document (the printer's page range when one is chosen).
bool printDocument(const Document& doc, QPrinter& printer);

} // namespace talvane::report
