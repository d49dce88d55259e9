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
// HHHH. A text that holds such a sequence is written in runs cut right after
// each "_" that starts one, so that no run holds a whole sequence and every
// reader shows the text as typed (the runs carry the cell's own font).

#include <QString>

#include <xlsxwriter.h>

#include <string>
#include <vector>

namespace talvane::excel {

struct TextoCelula {
    std::string utf8;           // the text in UTF-8, with its characters replaced
    std::vector<size_t> cortes; // where a run starts, in bytes of utf8 (none: one run)
};

// Fills `texto` (reused from cell to cell: no allocation per cell) with the
// `n` characters at `p`; returns the width in characters the text needs: its
// longest line, a character outside the basic plane counted once.
int preparaTexto(const QChar* p, qsizetype n, TextoCelula& texto);
inline int preparaTexto(const QString& s, TextoCelula& texto) { return preparaTexto(s.constData(), s.size(), texto); }

// Writes `texto` into the cell (row, col) of `aba` with `formato` (may be
// null): as a string, or in runs when it has cuts. The library's result.
lxw_error escreveTexto(lxw_worksheet* aba, lxw_row_t linha, lxw_col_t coluna, const TextoCelula& texto, lxw_format* formato);

// A sheet's name in UTF-8 with the characters XML does not allow replaced.
std::string nomeAba(const QString& nome);

} // namespace talvane::excel
