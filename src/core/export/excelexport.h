#pragma once
// Export of a grid to an Excel workbook (.xlsx).
//
// Row 1 holds the titles of the grid's columns; below it comes one row per
// visible record of the dataset, in the grid's column order. Floating-point
// fields are written as numbers; every other type (integers, money, dates,
// Booleans, texts) is written as the field's text. Columns are fitted to their
// contents. The workbook is written under a temporary name in the chosen
// folder (the library's own temporary files too), sent to the disk and
// checked, and renamed into place only then, private to its owner (0600); a
// cell that cannot be written fails the export; a failure never leaves a
// half-written file behind and never reports success.

#include <QList>
#include <QString>
#include <stdexcept>

namespace talvane::data {
class ClientDataSet;
}
namespace talvane::ui {
class DBGrid;
}

namespace talvane::excel {

// One column of the grid being exported.
struct GridColumn {
    QString fieldName;   // field of the dataset shown in the column
    QString title;       // column title, written in row 1
    bool visible = true; // hidden columns are not exported
};

class ExcelExportError : public std::runtime_error {
public:
    explicit ExcelExportError(const QString& message)
        : std::runtime_error(message.toStdString()), message_(message) {}
    const QString& message() const { return message_; }
private:
    QString message_;
};

// Writes the workbook to `path` with no dialog and no message: the title row,
// then (when `dataset` is given and open) every visible record. The dataset's
// current record and state are left as they were. Throws ExcelExportError when
// the file cannot be written; `path` is then untouched.
void writeGridWorkbook(const QString& path, const QList<GridColumn>& columns,
                       talvane::data::ClientDataSet* dataset);

} // namespace talvane::excel

// Asks the user for the target file and writes the grid there. A cancelled
// dialog shows the usual warning; a failed write shows the reason; a written
// file shows "Arquivo gerado com sucesso.". Returns true when the file was
// written. `dataset` may be null: only the title row is written then.
bool ExportarGridParaExcel(const QList<talvane::excel::GridColumn>& columns,
                           talvane::data::ClientDataSet* dataset);

// The same for a grid on screen: its columns in the order shown, with their
// titles; hidden columns are left out. `dataset` is usually the grid's own.
bool ExportarGridParaExcel(talvane::ui::DBGrid* grid, talvane::data::ClientDataSet* dataset);
