#pragma once
// A small writer of formatted workbooks (.xlsx): one or more sheets with
// column widths, merged cells, fonts, font colours, fills, thin borders and
// date cells. Cells are written by row and column (0-based). The file is
// written under a temporary name beside the target (the library's temporary
// files too), sent to the disk and checked, and renamed into place when saved,
// private to its owner (0600), so a failure never leaves a half-written file
// behind.

#include "core/export/excelexport.h"

#include <QColor>
#include <QDate>
#include <QString>
#include <memory>

namespace talvane::excel {

struct FormatoCelula {
    QString fonte;               // empty: the workbook's default
    double tamanho = 0;          // points; 0: the default
    QColor corFonte;             // invalid: the default
    QColor preenchimento;        // invalid: no fill
    bool negrito = false;
    bool centralizado = false;
    bool bordaFina = false;      // thin black border on the four sides
    QString formatoNumero;       // e.g. "dd/mm/yyyy"
};

class PlanilhaFormatada {
public:
    // Throws ExcelExportError when the folder cannot take the file.
    explicit PlanilhaFormatada(const QString& arquivo);
    ~PlanilhaFormatada();
    PlanilhaFormatada(const PlanilhaFormatada&) = delete;
    PlanilhaFormatada& operator=(const PlanilhaFormatada&) = delete;

    // A new sheet; later cells go to it.
    void adicionaAba(const QString& nome);
    void larguraColuna(int coluna, double largura);
    // Height of a row in points.
    void alturaLinha(int linha, double altura);
    void texto(int linha, int coluna, const QString& valor, const FormatoCelula& f = FormatoCelula());
    // An invalid date leaves the cell blank (with its format).
    void data(int linha, int coluna, const QDate& valor, const FormatoCelula& f = FormatoCelula());
    void vazio(int linha, int coluna, const FormatoCelula& f);
    void mescla(int linha, int colunaInicio, int colunaFim, const QString& valor, const FormatoCelula& f);
    // Writes the file; throws ExcelExportError.
    void salva();

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

} // namespace talvane::excel
