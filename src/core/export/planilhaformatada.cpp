/*
 * Builds a formatted workbook through libxlsxwriter under a temporary name and puts it in place of
 * the target once it has been checked. The constructor opens the temporary file and the library's
 * workbook, a sheet must be added before any cell is written, and salva() ends the object's use.
 * Each cell write looks its format up in a cache shared by the workbook, turns a library error
 * into ExcelExportError and notes its row. salva() compares those rows with the finished file
 * before renaming it.
 */
#include "core/export/planilhaformatada.h"

#include "core/arquivo/errosistema.h"
#include "core/export/conferencia.h"
#include "core/export/textocelula.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <sys/stat.h>
#include <xlsxwriter.h>

namespace talvane::excel {

namespace {

// Packs the channels as 0xRRGGBB, the library's colour form: red 255, green 128, blue 0 gives
// 0xFF8000. Alpha is dropped.
lxw_color_t cor(const QColor& c) { return lxw_color_t((c.red() << 16) | (c.green() << 8) | c.blue()); }

// The cache key of a format. It must cover each field that Impl::formato() applies: a field left
// out would make two different formats share the first one's look.
QString chave(const FormatoCelula& f) {
    return QStringLiteral("%1|%2|%3|%4|%5|%6|%7|%8")
        .arg(f.fonte)
        .arg(f.tamanho)
        .arg(f.corFonte.isValid() ? f.corFonte.name() : QString())
        .arg(f.preenchimento.isValid() ? f.preenchimento.name() : QString())
        .arg(int(f.negrito))
        .arg(int(f.centralizado))
        .arg(int(f.bordaFina))
        .arg(f.formatoNumero);
}

} // namespace

struct PlanilhaFormatada::Impl {
    QString destino;
    QString pasta;
    // The file written first, beside the target; removed with it unless renamed into place.
    std::unique_ptr<conferencia::Temporario> temporario;
    QByteArray caminho;
    QByteArray pastaTemporaria;  // the library's temporary files: the target's folder
    // Per sheet, the rows that got a cell, checked again in the finished file.
    QList<QSet<int>> linhas;
    // Null once salva() has taken it, which is how the destructor knows there is nothing left to
    // free.
    lxw_workbook* wb = nullptr;
    // The current sheet, owned by the workbook; null until adicionaAba() succeeds.
    lxw_worksheet* ws = nullptr;
    QHash<QString, lxw_format*> formatos;
    // Growing the vector moves the QByteArray objects but not the bytes they hold, so pointers
    // taken earlier with constData() stay good.
    std::vector<QByteArray> textos;  // kept until the workbook is written

    // Returns the workbook's format for these settings, creating it at first use, so a thousand
    // cells of one look share a single lxw_format. The workbook owns the formats; the hash just
    // points at them. The result is never null.
    lxw_format* formato(const FormatoCelula& f) {
        const QString k = chave(f);
        if (lxw_format* x = formatos.value(k)) return x;
        lxw_format* x = workbook_add_format(wb);
        if (!x) throw ExcelExportError(QStringLiteral("Memória insuficiente para gerar o arquivo Excel."));
        if (!f.fonte.isEmpty()) {
            textos.push_back(f.fonte.toUtf8());
            format_set_font_name(x, textos.back().constData());
        }
        if (f.tamanho > 0) format_set_font_size(x, f.tamanho);
        if (f.corFonte.isValid()) format_set_font_color(x, cor(f.corFonte));
        if (f.preenchimento.isValid()) {
            // With a solid pattern, the background colour is the one seen as the cell's fill.
            format_set_pattern(x, LXW_PATTERN_SOLID);
            format_set_bg_color(x, cor(f.preenchimento));
        }
        if (f.negrito) format_set_bold(x);
        if (f.centralizado) {
            format_set_align(x, LXW_ALIGN_CENTER);
            // Horizontal and vertical alignment are separate properties in the library, so this
            // call does not undo the one before.
            format_set_align(x, LXW_ALIGN_VERTICAL_CENTER);
        }
        if (f.bordaFina) {
            format_set_border(x, LXW_BORDER_THIN);
            format_set_border_color(x, LXW_COLOR_BLACK);
        }
        if (!f.formatoNumero.isEmpty()) {
            textos.push_back(f.formatoNumero.toUtf8());
            format_set_num_format(x, textos.back().constData());
        }
        formatos.insert(k, x);
        return x;
    }
    lxw_worksheet* aba() {
        if (!ws) throw ExcelExportError(QStringLiteral("Nenhuma planilha aberta."));
        return ws;
    }
    // Call it after the cell was accepted: a row noted without a cell would make the count checked
    // in salva() wrong. A row with many cells counts once, as the rows are a set.
    void escreveu(int linha) { linhas.last().insert(linha); }
    static void confere(lxw_error e) {
        if (e != LXW_NO_ERROR)
            throw ExcelExportError(QStringLiteral("Erro ao escrever a planilha: %1").arg(conferencia::motivoBiblioteca(e)));
    }
    // The same for a text cell: the cell and why the text was refused.
    static void confere(lxw_error e, const TextoCelula& t, int linha, int coluna) {
        if (e == LXW_NO_ERROR) return;
        char celula[LXW_MAX_CELL_NAME_LENGTH] = {};
        // Turns the 0-based position into the name the user sees in Excel: row 4, column 2 becomes
        // "C5".
        lxw_rowcol_to_cell(celula, lxw_row_t(linha), lxw_col_t(coluna));
        throw ExcelExportError(QStringLiteral("Erro ao escrever a célula %1 da planilha: %2")
                                   .arg(QString::fromLatin1(celula), motivoRecusa(t, e)));
    }
};

PlanilhaFormatada::PlanilhaFormatada(const QString& arquivo) : d(std::make_unique<Impl>()) {
    d->destino = arquivo;
    const QFileInfo alvo(arquivo);
    const QString pasta = alvo.absolutePath();
    // A path that ends in a slash, such as "/tmp/", has a folder but no file name.
    if (alvo.fileName().isEmpty())
        throw ExcelExportError(QStringLiteral("Nome de arquivo inválido: \"%1\".").arg(arquivo));
    if (!QFileInfo(pasta).isDir())
        throw ExcelExportError(QStringLiteral("A pasta \"%1\" não existe.").arg(QDir::toNativeSeparators(pasta)));
    // Leftovers of earlier writes of this target that were killed go.
    d->temporario = std::make_unique<conferencia::Temporario>(arquivo);
    if (!d->temporario->erro().isEmpty())
        throw ExcelExportError(QStringLiteral("Não foi possível gravar na pasta \"%1\": %2")
                                   .arg(QDir::toNativeSeparators(pasta), d->temporario->erro()));
    d->pasta = pasta;
    d->caminho = QFile::encodeName(d->temporario->caminho());
    d->pastaTemporaria = QFile::encodeName(pasta);
    lxw_workbook_options opcoes{};
    opcoes.tmpdir = d->pastaTemporaria.data();
    d->wb = workbook_new_opt(d->caminho.constData(), &opcoes);
    if (!d->wb) {
        // Nothing was opened, so the temporary file is given up before the error leaves the
        // constructor.
        d->temporario.reset();
        throw ExcelExportError(QStringLiteral("Não foi possível criar a pasta de trabalho do Excel."));
    }
}

PlanilhaFormatada::~PlanilhaFormatada() {
    if (d->wb) lxw_workbook_free(d->wb);  // abandoned: nothing is written (the temporary file goes with d)
}

void PlanilhaFormatada::adicionaAba(const QString& nome) {
    const std::string utf8 = nomeAba(nome);
    // Copied because the pointer handed to the library must not depend on the local string.
    d->textos.push_back(QByteArray(utf8.data(), qsizetype(utf8.size())));
    // The library returns null for a name Excel does not take, such as one over 31 characters or
    // already used. The current sheet is then null too, so later cells are refused instead of
    // landing in the previous sheet.
    d->ws = workbook_add_worksheet(d->wb, d->textos.back().constData());
    if (!d->ws) throw ExcelExportError(QStringLiteral("Não foi possível criar a planilha \"%1\".").arg(nome));
    // Appended after the sheet exists, so the list keeps one entry per sheet, in sheet order.
    d->linhas.append(QSet<int>());
}

void PlanilhaFormatada::larguraColuna(int coluna, double largura) {
    Impl::confere(worksheet_set_column(d->aba(), lxw_col_t(coluna), lxw_col_t(coluna), largura, nullptr));
}

// Does not note the row: a height alone puts no cell there.
void PlanilhaFormatada::alturaLinha(int linha, double altura) {
    Impl::confere(worksheet_set_row(d->aba(), lxw_row_t(linha), altura, nullptr));
}

void PlanilhaFormatada::texto(int linha, int coluna, const QString& valor, const FormatoCelula& f) {
    TextoCelula t;
    preparaTexto(valor, t);
    Impl::confere(escreveTexto(d->aba(), lxw_row_t(linha), lxw_col_t(coluna), t, d->formato(f)), t, linha, coluna);
    d->escreveu(linha);
}

void PlanilhaFormatada::data(int linha, int coluna, const QDate& valor, const FormatoCelula& f) {
    if (!valor.isValid()) {
        vazio(linha, coluna, f);
        return;
    }
    // The cell holds a day number at midnight, so the format needs a formatoNumero to look like a
    // date: without one, 01/01/2024 shows as 45292.
    lxw_datetime dt{valor.year(), valor.month(), valor.day(), 0, 0, 0};
    Impl::confere(worksheet_write_datetime(d->aba(), lxw_row_t(linha), lxw_col_t(coluna), &dt, d->formato(f)));
    d->escreveu(linha);
}

void PlanilhaFormatada::vazio(int linha, int coluna, const FormatoCelula& f) {
    // The library skips a blank cell that has no format; formato() gives one even for default
    // settings, so the cell is written and its row may be counted.
    Impl::confere(worksheet_write_blank(d->aba(), lxw_row_t(linha), lxw_col_t(coluna), d->formato(f)));
    d->escreveu(linha);
}

// Merges cells of one row. colunaFim must be greater than colunaInicio, since the library refuses
// to merge a single cell.
void PlanilhaFormatada::mescla(int linha, int colunaInicio, int colunaFim, const QString& valor, const FormatoCelula& f) {
    TextoCelula t;
    preparaTexto(valor, t);
    lxw_format* formato = d->formato(f);
    // The range is merged over a blank and the text goes into its first cell
    // on its own: the library drops the result of the text it writes while
    // merging, and a text it refused there left the cell empty unsaid.
    Impl::confere(worksheet_merge_range(d->aba(), lxw_row_t(linha), lxw_col_t(colunaInicio), lxw_row_t(linha),
                                        lxw_col_t(colunaFim), "", formato));
    Impl::confere(escreveTexto(d->aba(), lxw_row_t(linha), lxw_col_t(colunaInicio), t, formato), t, linha, colunaInicio);
    d->escreveu(linha);
}

void PlanilhaFormatada::salva() {
    lxw_workbook* wb = d->wb;
    // workbook_close() frees the workbook even when it fails, so the pointer is cleared first and
    // the destructor cannot free it again. A second salva(), after success or failure, ends in the
    // exception below.
    d->wb = nullptr;
    if (!wb || !d->temporario) throw ExcelExportError(QStringLiteral("A planilha já foi gravada."));
    // Drops the temporary file, then builds the exception for the caller to throw. The reason is
    // worked out before the call, while the file still exists.
    auto falha = [&](const QString& motivo) {
        d->temporario.reset();
        return ExcelExportError(QStringLiteral("Não foi possível gravar o arquivo \"%1\": %2")
                                    .arg(QDir::toNativeSeparators(d->destino), motivo));
    };
    // Cleared so that a failure with no system error behind it is not explained by a leftover
    // errno.
    errno = 0;
    const lxw_error e = workbook_close(wb);
    if (e != LXW_NO_ERROR) {
        const int erro = errno; // before anything else can change it
        throw falha(conferencia::motivoFalhaGravacao(d->pasta, erro, conferencia::motivoBiblioteca(e)));
    }
    // On the disk and checked: the library does not check its writes to its
    // temporary files, which a part cut short would show.
    QList<conferencia::ContagemAba> abas;
    // The number of distinct rows with cells in each sheet: cells in rows 0, 0 and 3 count as 2.
    for (const QSet<int>& linhas : d->linhas) abas.append({qint64(linhas.size()), -1});
    const QString conferido = conferencia::conclui(*d->temporario, d->pasta, abas);
    if (!conferido.isEmpty()) throw falha(conferido);
    // Private to the user, like the databases: the sheet may hold salaries.
    if (::chmod(d->caminho.constData(), conferencia::kModoExportacao) != 0) throw falha(arquivo::textoErroSistema(errno));
    // The temporary file is in the target's folder, so the rename stays within one file system and
    // replaces an existing target in a single step. The mode was set before, so the new file does
    // not appear under the target's name with wider permissions.
    if (std::rename(d->caminho.constData(), QFile::encodeName(d->destino).constData()) != 0) {
        const int err = errno;
        throw falha(conferencia::motivoFalhaGravacao(d->pasta, err));
    }
    // Released after the rename has worked; until then a failure must still remove the file.
    d->temporario->libera();
    d->temporario.reset();
}

} // namespace talvane::excel
