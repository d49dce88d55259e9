#pragma once
// A reader of rich text (RTF) into a QTextDocument: paragraphs and line
// breaks, bold, italic, underline, font sizes, tabs, paragraph alignment, the
// \'hh escapes (code page 1252), \u escapes and the named punctuation (dashes,
// quotes, bullet). Groups that are not text of the document (style and info
// tables, pictures, headers, "\*" destinations...) are skipped. A text that
// does not start with "{\rtf" is taken as plain text.
//
// What else is read depends on the caller, see LeituraRtf: a window that
// shows a document written elsewhere keeps its colours; an editor keeps only
// what it can write back (font families, indents, bulleted paragraphs).

#include <QString>

class QTextDocument;

namespace talvane::utils {

// Indents: block margins are pixels at 96 per inch, RTF twips are 1/1440
// inch, so one pixel is 15 twips.
inline constexpr double kTwipsPorPixel = 15.0;

struct LeituraRtf {
    bool cores = false;                // the colour table and \cf
    bool fontes = false;               // the font table and \f (font families)
    bool recuosEMarcadores = false;    // \fi \li \ri and bulleted paragraphs ({\*\pn}) as a list;
                                       // without it the bullet's own text ({\pntext}) is shown
};

void leRtf(QTextDocument& documento, const QString& texto, const LeituraRtf& leitura = {});

} // namespace talvane::utils
