#pragma once
// Our own PDF output for a laid-out report: writes the document's pages
// straight to a device, one page at a time, with the texts as kerned glyph
// strings of embedded TrueType subsets, lines, rectangles and images.

#include "core/report/document.h"

#include <memory>

class QIODevice;

namespace talvane::report {

// Writes the document as an A4 PDF to an open device, titled `title` or, without
// one, with the document's own title. False when the device refuses a write.
bool writePdfTo(const Document& doc, QIODevice& out, const QString& title = QString());

// The same file written page by page as a report hands its pages over
// (ReportWriter::generate with a sink): each page is written when given, so
// the caller may drop it at once; the fonts and the file's index at finish().
// The pages come from one document, which may grow in between.
class PdfStream {
public:
    PdfStream(QIODevice& out, Orientation orientation, const QString& title = QString());
    ~PdfStream();
    PdfStream(const PdfStream&) = delete;
    PdfStream& operator=(const PdfStream&) = delete;
    // False when the device refuses a write.
    bool writePage(const Document& doc, int index);
    // The title when none was given: the document's (taken from the pages too).
    void setDocumentTitle(const QString& title);
    bool finish();

private:
    struct Impl;
    std::unique_ptr<Impl> d_;
};

} // namespace talvane::report
