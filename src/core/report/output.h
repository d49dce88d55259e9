#pragma once
// Drawing a laid-out report: to a PDF file, to a printer, or onto any painter.

#include "core/report/document.h"

#include <QString>
#include <functional>

class QPainter;
class QPrinter;

namespace talvane::report {

// Draws one page (0-based) with the painter's origin at the paper's top-left
// corner; `dpi` is the resolution of the painter's device.
void renderPage(const Document& doc, int index, QPainter& painter, double dpi);

// Writes the document as an A4 PDF titled `title` (without one, the
// document's own title), through the one file writer (core/data/gravador.h):
// 0600, and a failure leaves an old file of the name as it was. False with
// the reason in `error` when the file cannot be written.
bool writePdf(const Document& doc, const QString& path, QString* error = nullptr, const QString& title = QString());

class ReportWriter;

// Lays a report out with `writer` and writes each page to an A4 PDF as soon as
// it is laid out, keeping none: a report of any length holds one page. The
// same file as generate() then writePdf(); a report that asks for its total
// page count only after its first page (which streaming cannot serve) is laid
// out whole and written so. False when the file cannot be written (with the
// message in `error`) or the report was aborted (no message); no file is left
// either way.
bool writePdf(ReportWriter& writer, const std::function<void(ReportWriter&)>& body, const QString& path,
              QString* error = nullptr, const QString& title = QString());

// Sets the printer to the document's paper and orientation (whole page, no margins).
void preparePrinter(const Document& doc, QPrinter& printer);
// Prints the document (the printer's page range when one is chosen). A
// printer printing to a file writes it through the one file writer
// (core/data/gravador.h): a failure keeps the old file. False with the
// reason in `error` when the document could not be printed.
bool printDocument(const Document& doc, QPrinter& printer, QString* error = nullptr);

} // namespace talvane::report
