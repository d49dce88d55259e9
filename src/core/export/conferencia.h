#pragma once
// What the two workbook writers share around libxlsxwriter: the temporary
// file beside the target (and the removal of those an export that was killed
// left behind), the library's temporary files kept in the target's own
// folder, the reason of a failed write in the user's words (a full disk says
// so), and the check of the finished file before it is renamed over the
// target.

#include "core/data/gravador.h"

#include <QList>
#include <QString>

#include <xlsxwriter.h>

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

// An error of libxlsxwriter in the user's words; the library's own text goes
// to the log.
QString motivoBiblioteca(lxw_error erro);

// Flushes the streaming sheet's temporary file (constant-memory workbooks)
// and tells whether a write to it failed; `erro` receives errno then.
bool arquivoTemporarioFalhou(lxw_worksheet* aba, int* erro);

// The file a workbook is written to before it replaces `destino`: a new
// name beside it, ".NAME.XXXXXX.tmp" (NAME: the target's name without its
// extension), private to the user. The object holds it open and locked
// (flock) for its whole life, so that another export can tell it is alive;
// the file is removed unless `libera` was called (it was renamed into place).
//
// Before reserving its own, it removes what earlier exports of that same
// target left when they were killed: files of that exact pattern, regular
// files owned by the user, that no live export holds locked (the kernel drops
// the lock of a process that dies, however it dies). A file whose lock cannot
// be asked (a file system without locks) is left alone.
class Temporario {
public:
    explicit Temporario(const QString& destino);
    ~Temporario();
    Temporario(const Temporario&) = delete;
    Temporario& operator=(const Temporario&) = delete;

    // Empty when the name was reserved; otherwise the system's reason.
    const QString& erro() const { return erro_; }
    const QString& caminho() const { return caminho_; }
    // Sends what was written to the disk (fsync); 0 or the system's error.
    int descarrega();
    void libera() { liberado_ = true; }

private:
    QString caminho_;
    QString erro_;
    int fd_ = -1;
    bool liberado_ = false;
};

// The leftovers of killed exports of `destino` now in its folder, removed;
// returns how many. Temporario calls it; exposed for the tests.
int removeSobras(const QString& destino);

// Checks the finished workbook `arquivo`, which libxlsxwriter wrote from
// temporary files whose writes it does not check: a write lost there leaves
// a part cut short in a zip that is otherwise sound. The zip must end with
// its directory; every part named there must be where its local header says,
// inflate to its recorded size with its recorded checksum, and, being XML,
// be well formed and whole to a strict XML parser (a character XML does not
// allow, a part cut short). Each sheet named in `abas`
// (sheet1.xml, sheet2.xml, ... in that order) must hold the rows and cells
// counted there. Returns the reason when it is not so; empty when the file
// is good.
QString confereArquivo(const QString& arquivo, const QList<ContagemAba>& abas);

// The workbook closed in `temporario` (in `pasta`) sent to the disk (fsync,
// while it is checked by confereArquivo): empty when it may replace its
// target, otherwise the reason in the user's words.
QString conclui(Temporario& temporario, const QString& pasta, const QList<ContagemAba>& abas);

} // namespace talvane::excel::conferencia
