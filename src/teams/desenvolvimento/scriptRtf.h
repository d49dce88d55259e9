#pragma once
// The meeting script is stored as RTF. The editor works on a QTextDocument;
// these two functions turn what the editor produces (font names and sizes,
// bold, italic, underline, paragraph alignment, the three indents and
// bulleted paragraphs) into RTF and back, so the stored column keeps its
// format. Reading is the common RTF reader's (core/utils/utils_rtf.h), asked
// for font families, indents and bullets but not colours, which the editor
// cannot write back.

#include <QString>

class QTextDocument;

namespace talvane::teams {

QString documentoParaRtf(const QTextDocument& documento);
void rtfParaDocumento(QTextDocument& documento, const QString& rtf);

} // namespace talvane::teams
