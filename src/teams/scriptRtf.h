#pragma once
// The meeting script is stored as RTF. The editor works on a QTextDocument;
// these two functions turn what the editor produces (font names and sizes,
// bold, italic, underline, paragraph alignment, the three indents and
// bulleted paragraphs) into RTF and back, so the stored column keeps its
// format. Other RTF is read for its text and the same properties; groups it
// does not know are skipped. A text that does not start with "{\rtf" is read
// as plain text.
//
// Indents: the editor's block margins are pixels at 96 per inch, RTF twips
// are 1/1440 inch, so one pixel is 15 twips.

#include <QString>

class QTextDocument;

namespace talvane::teams {

QString documentoParaRtf(const QTextDocument& documento);
void rtfParaDocumento(QTextDocument& documento, const QString& rtf);

} // namespace talvane::teams
