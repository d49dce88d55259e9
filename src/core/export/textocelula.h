#pragma once
// The text of a cell as a workbook can hold it, for both workbook writers.
//
// A workbook is XML: a character XML does not allow (NUL and the other
// control characters but tab, line feed and carriage return; U+FFFE, U+FFFF)
// would leave a part no strict reader opens, and a NUL would end the text
// where the library reads it. Each becomes U+FFFD, the replacement character;
// a surrogate without its pair becomes '?', as QString::toUtf8 makes it.
//
// Excel reads "_xHHHH_" (four hexadecimal digits) in a text as the character
// HHHH. A short text that holds a few such sequences is written in runs cut
// right after each "_" that starts one, so that no run holds a whole sequence
// and every reader shows the text as typed (the runs carry the cell's own
// font). Any other is written in one piece with the "_" that starts each
// sequence written as "_x005F_" (the escape of "_" itself), as Excel writes
// such a text: Excel shows it as typed, and so does openpyxl in the shared
// strings of a formatted workbook, though it shows the escapes of an in-cell
// text (a streamed sheet's) as they are. Runs cannot take more: each costs
// the library a markup of its own within the 32767 characters it allows a
// cell, it refuses 255 runs and never returns from 256.
//
// A cell is one call into the library whatever it holds. Its limit of 32767
// characters counts what it is given: a text of Excel's size whose escapes
// take it over that is refused, its reason told (motivoRecusa).

#include <QString>

#include <xlsxwriter.h>

#include <string>
#include <vector>

namespace talvane::excel {

struct TextoCelula {
    std::string utf8;           // the text in UTF-8, with its characters replaced
    std::vector<size_t> cortes; // right after each "_" that starts "_xHHHH_", in bytes of utf8
    qsizetype caracteres = 0;   // its length as the library counts it (a character outside the basic plane once)
    std::string escrito;        // scratch for escreveTexto: the text with its sequences escaped
};

// Fills `texto` (reused from cell to cell: no allocation per cell) with the
// `n` characters at `p`; returns the width in characters the text needs: its
// longest line, a character outside the basic plane counted once.
int preparaTexto(const QChar* p, qsizetype n, TextoCelula& texto);
inline int preparaTexto(const QString& s, TextoCelula& texto) { return preparaTexto(s.constData(), s.size(), texto); }

// Writes `texto` into the cell (row, col) of `aba` with `formato` (may be
// null), in one call into the library: as a string, in runs or escaped
// (above). The library's result.
lxw_error escreveTexto(lxw_worksheet* aba, lxw_row_t linha, lxw_col_t coluna, TextoCelula& texto, lxw_format* formato);

// Why the library refused `texto` with `erro`, in the user's words.
QString motivoRecusa(const TextoCelula& texto, lxw_error erro);

// A sheet's name in UTF-8 with the characters XML does not allow replaced.
std::string nomeAba(const QString& nome);

} // namespace talvane::excel
