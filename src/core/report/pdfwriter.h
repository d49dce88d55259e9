#pragma once
// Our own PDF output for a laid-out report: writes the document's pages
// straight to a device, one page at a time, with the texts as kerned glyph
// strings of embedded TrueType subsets, lines, rectangles and images.

#include "document.h"

class QIODevice;

namespace talvane::report {

// Writes the document as an A4 PDF to an open device. False when the device
// refuses a write.
bool writePdfTo(const Document& doc, QIODevice& out, const QString& title = QString());

} // namespace talvane::report
