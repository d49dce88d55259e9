#pragma once
// A reader for the rich text of the ideal-profile reports (written outside
// the client): paragraphs and line breaks, bold, italic, underline, font
// sizes, the colour table, tabs, paragraph alignment, the \'hh escapes (code
// page 1252) and \u escapes. Groups it does not know (font and style tables,
// pictures, "\*" destinations...) are skipped. A text that does not start
// with "{\rtf" is taken as plain text.

#include <QString>

class QTextDocument;

namespace talvane::profiles {

void carregaRichText(QTextDocument& documento, const QString& texto);

} // namespace talvane::profiles
