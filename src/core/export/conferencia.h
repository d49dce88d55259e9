#pragma once
// What the two workbook writers share around libxlsxwriter: its temporary
// files kept in the target's own folder, the reason of a failed write in the
// user's words (a full disk says so), and the check of the finished file
// before it is renamed over the target.

#include "core/data/gravador.h"

#include <QList>
#include <QString>

struct lxw_worksheet;

namespace talvane::excel::conferencia {

// Mode of every exported workbook: only its owner reads it (they hold salaries).
inline constexpr unsigned kModoExportacao = 0600;

// What a sheet of the finished workbook must hold: its rows that have cells,
// and its cells (-1: not checked).
struct ContagemAba {
    qint64 linhas = -1;
    qint64 celulas = -1;
};

// The reason of a failed write in the user's words, as every file the client
// writes gives it (core/data/gravador.h); `detalhe` is the library's text.
using data::motivoFalhaGravacao;

// Flushes the streaming sheet's temporary file (constant-memory workbooks)
// and tells whether a write to it failed; `erro` receives errno then.
bool arquivoTemporarioFalhou(lxw_worksheet* aba, int* erro);

// Opens the finished workbook `arquivo` and reads every sheet named in
// `abas` (sheet1.xml, sheet2.xml, ... in that order) to its end: the zip is
// whole, each part's checksum matches, the XML is complete and the counts
// are the ones written. Returns the reason when it is not so; empty when
// the file is good.
QString confereArquivo(const QString& arquivo, const QList<ContagemAba>& abas);

} // namespace talvane::excel::conferencia
