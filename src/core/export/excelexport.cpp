#include "core/export/excelexport.h"

#include "core/arquivo/errosistema.h"
#include "core/data/clientdataset.h"
#include "core/data/field.h"
#include "core/export/conferencia.h"
#include "core/export/textocelula.h"
#include "core/format/brformat.h"
#include "core/ui/dbgrid.h"
#include "core/ui/messages.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>

#include <xlsxwriter.h>

#include <sys/stat.h>

#include <algorithm>
#include <charconv>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

using talvane::data::ClientDataSet;
using talvane::data::Field;
using talvane::data::FieldType;

namespace talvane::excel {
namespace {

const QString kDialogCaption = QStringLiteral("Selecionar local para salvar arquivo Excel");
const QString kDialogFilter = QStringLiteral("Excel (*.xlsx)");
const QString kCancelled = QStringLiteral("Necessário selecionar um local para savar o resultado do relatório.");
const QString kDone = QStringLiteral("Arquivo gerado com sucesso.");
const QString kCaption = QStringLiteral("Atenção");

// Widest column Excel accepts, in character units.
constexpr double kMaxColumnWidth = 255.0;

// The field's text as the field itself gives it (Field::asString) for a value
// of any record, not only the current one.
QString fieldText(const Field& f, const QVariant& raw) {
    if ((f.dataType() == FieldType::String || f.dataType() == FieldType::Memo) &&
        raw.metaType().id() == QMetaType::QString)
        return raw.toString();
    const QVariant v = f.coerce(raw);
    if (v.isNull()) return QString();
    switch (f.dataType()) {
    case FieldType::Date: return fmt::date(v.toDate());
    case FieldType::DateTime: {
        const QDateTime dt = v.toDateTime();
        return dt.time() == QTime(0, 0) ? fmt::date(dt.date()) : fmt::dateTime(dt);
    }
    case FieldType::Time: return v.toTime().toString(QStringLiteral("HH:mm:ss"));
    case FieldType::Float:
    case FieldType::Currency: return fmt::decimal(v.toDouble());
    case FieldType::Boolean: return v.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case FieldType::Blob: return QString::fromUtf8(v.toByteArray());
    default: return v.toString();
    }
}

// Writes a whole number's digits into `out`; returns the width.
int integerText(qint64 v, TextoCelula& out) {
    char buf[24];
    const auto r = std::to_chars(buf, buf + sizeof buf, v);
    out.utf8.assign(buf, r.ptr);
    out.cortes.clear();
    out.caracteres = r.ptr - buf;
    return int(r.ptr - buf);
}

// dd/mm/yyyy of a date of the years 1 to 9999 (fmt::date's form); false for
// any other date, which goes the general way.
bool dateText(const QDate& d, TextoCelula& texto) {
    int y = 0, m = 0, day = 0;
    d.getDate(&y, &m, &day);
    if (y < 1 || y > 9999) return false;
    char b[10] = {char('0' + day / 10), char('0' + day % 10), '/', char('0' + m / 10), char('0' + m % 10), '/',
                  char('0' + y / 1000), char('0' + y / 100 % 10), char('0' + y / 10 % 10), char('0' + y % 10)};
    texto.utf8.assign(b, sizeof b);
    texto.cortes.clear();
    texto.caracteres = sizeof b;
    return true;
}

// The text of a cell of any type but Float, as fieldText gives it, in UTF-8
// into `out` (textocelula.h); returns its width in characters. The common
// types are turned into bytes directly; the others go through fieldText.
int cellText(const Field& f, const QVariant& raw, TextoCelula& out) {
    const int id = raw.metaType().id();
    switch (f.dataType()) {
    case FieldType::String:
    case FieldType::Memo:
        if (id == QMetaType::QString) return preparaTexto(*static_cast<const QString*>(raw.constData()), out);
        break;
    case FieldType::Integer:
        if (id == QMetaType::Int) return integerText(*static_cast<const int*>(raw.constData()), out);
        break;
    case FieldType::LargeInt:
        if (id == QMetaType::LongLong) return integerText(*static_cast<const qint64*>(raw.constData()), out);
        break;
    case FieldType::Boolean:
        if (id == QMetaType::Bool) {
            out.utf8.assign(*static_cast<const bool*>(raw.constData()) ? "True" : "False");
            out.cortes.clear();
            out.caracteres = qsizetype(out.utf8.size());
            return int(out.utf8.size());
        }
        break;
    case FieldType::Date:
        if (id == QMetaType::QDate && dateText(*static_cast<const QDate*>(raw.constData()), out)) return 10;
        break;
    default:
        break;
    }
    return preparaTexto(fieldText(f, raw), out);
}

// Width of a number in the General format, which shows at most 11 characters.
int numberWidth(double v) {
    char buf[32];
    const auto r = std::to_chars(buf, buf + sizeof buf, v);
    return r.ec == std::errc() ? std::min(11, int(r.ptr - buf)) : 11;
}

// Column width in Excel's units (the width of a digit of the default font)
// fitting `chars` characters, with the margin Excel's own fitting leaves.
double fittedWidth(int chars) {
    return std::min(kMaxColumnWidth, chars * 1.1 + 1.0);
}

// Owns the workbook until it is closed (closing writes the file and frees it).
// Rows are streamed to a temporary file as they are written (they arrive in
// order), so memory stays flat however long the list is; texts are then
// stored in their cells rather than in the shared-string table.
// Its temporary files go to the target's own folder (`tmpdir`): the space
// checked there is the space used, and nothing of the sheet is left in a
// shared folder.
class Workbook {
public:
    Workbook(const QByteArray& path, const QByteArray& tmpdir) : tmpdir_(tmpdir) {
        lxw_workbook_options options{};
        options.constant_memory = LXW_TRUE;
        options.tmpdir = tmpdir_.data();
        wb_ = workbook_new_opt(path.constData(), &options);
    }
    ~Workbook() {
        if (wb_) lxw_workbook_free(wb_); // an abandoned workbook: nothing is written
    }
    lxw_workbook* get() const { return wb_; }
    lxw_error close() {
        lxw_workbook* wb = wb_;
        wb_ = nullptr;
        return workbook_close(wb);
    }
private:
    QByteArray tmpdir_;
    lxw_workbook* wb_;
};

// Keeps the dataset's bound controls quiet and its current record in place.
class DataSetGuard {
public:
    explicit DataSetGuard(ClientDataSet* ds) : ds_(ds) {
        if (!ds_) return;
        ds_->disableControls();
        bookmark_ = ds_->bookmark();
    }
    ~DataSetGuard() {
        if (!ds_) return;
        if (ds_->bookmark() != bookmark_ && bookmark_ != 0) {
            try {
                ds_->gotoBookmark(bookmark_);
            } catch (...) {
                // the record stays where it is; the controls are resumed regardless
            }
        }
        ds_->enableControls();
    }
private:
    ClientDataSet* ds_;
    quint64 bookmark_ = 0;
};

// What was written: the rows that got a cell and the cells, checked again
// in the finished file.
struct Written {
    qint64 rows = 0;
    qint64 cells = 0;
};

// A cell or a column setting the library refused (its place and the reason).
class CellError : public ExcelExportError {
public:
    using ExcelExportError::ExcelExportError;
};

Written fillSheet(lxw_worksheet* ws, const QList<GridColumn>& columns, ClientDataSet* ds) {
    Written written;
    std::vector<const GridColumn*> cols;
    for (const GridColumn& c : columns)
        if (c.visible) cols.push_back(&c);
    if (cols.empty()) return written;
    if (cols.size() > size_t(LXW_COL_MAX))
        throw ExcelExportError(QStringLiteral("A planilha comporta no máximo %1 colunas.").arg(LXW_COL_MAX));

    std::vector<int> widths(cols.size(), 0);
    bool rowHasCell = false;
    // A cell that is not written is not a shorter sheet: the export fails,
    // naming the cell (row of the sheet, column title).
    auto cellError = [&](lxw_row_t row, size_t c, const QString& reason) {
        return CellError(QStringLiteral("a célula da linha %1, coluna \"%2\", não pôde ser gravada: %3")
                                    .arg(row + 1)
                                    .arg(cols[c]->title, reason));
    };
    TextoCelula texto; // the text of the cell being written, reused
    texto.utf8.reserve(256);
    // `e`: the library's result for the cell; `text`: whether it was texto.
    auto count = [&](lxw_error e, bool text, lxw_row_t row, size_t c) {
        if (e != LXW_NO_ERROR) throw cellError(row, c, text ? motivoRecusa(texto, e) : conferencia::motivoBiblioteca(e));
        ++written.cells;
        if (!rowHasCell) ++written.rows;
        rowHasCell = true;
    };
    for (size_t c = 0; c < cols.size(); ++c) {
        widths[c] = preparaTexto(cols[c]->title, texto);
        if (!texto.utf8.empty()) count(escreveTexto(ws, 0, lxw_col_t(c), texto, nullptr), true, 0, c);
    }

    if (ds && ds->active()) {
        const int rows = ds->recordCount();
        if (qint64(rows) + 1 > qint64(LXW_ROW_MAX))
            throw ExcelExportError(QStringLiteral("A planilha comporta no máximo %1 linhas; a lista tem %2 registros.")
                                       .arg(LXW_ROW_MAX - 1)
                                       .arg(rows));
        std::vector<const Field*> fields(cols.size(), nullptr);
        for (size_t c = 0; c < cols.size(); ++c) fields[c] = ds->findField(cols[c]->fieldName);

        for (int r = 0; r < rows; ++r) {
            const lxw_row_t xr = lxw_row_t(r + 1);
            rowHasCell = false;
            for (size_t c = 0; c < cols.size(); ++c) {
                const Field* f = fields[c];
                if (!f) continue; // a column whose field the dataset lacks stays empty
                QVariant v;
                double d = 0;
                int width = 0;
                bool number = false;
                try {
                    v = ds->valueAt(r, f->index());
                    if (v.isNull()) continue;
                    number = f->dataType() == FieldType::Float;
                    if (number) {
                        d = v.metaType().id() == QMetaType::Double ? *static_cast<const double*>(v.constData())
                                                                  : f->coerce(v).toDouble();
                        if (!std::isfinite(d)) continue; // no such number in a workbook
                        width = numberWidth(d);
                    } else {
                        width = cellText(*f, v, texto);
                        if (texto.utf8.empty()) continue;
                    }
                } catch (const std::bad_alloc&) {
                    throw;
                } catch (const std::exception& e) {
                    // A stored value the field cannot give (not a date, not a number).
                    throw cellError(xr, c, QString::fromUtf8(e.what()));
                }
                count(number ? worksheet_write_number(ws, xr, lxw_col_t(c), d, nullptr)
                             : escreveTexto(ws, xr, lxw_col_t(c), texto, nullptr),
                      !number, xr, c);
                widths[c] = std::max(widths[c], width);
            }
        }
    }

    for (size_t c = 0; c < cols.size(); ++c) {
        if (widths[c] <= 0) continue;
        const lxw_error e = worksheet_set_column(ws, lxw_col_t(c), lxw_col_t(c), fittedWidth(widths[c]), nullptr);
        if (e != LXW_NO_ERROR)
            throw CellError(QStringLiteral("a largura da coluna \"%1\" não pôde ser gravada: %2")
                                .arg(cols[c]->title, conferencia::motivoBiblioteca(e)));
    }
    return written;
}

// The hourglass for the life of the object (when there is a GUI).
class WaitCursor {
public:
    WaitCursor() : on_(qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr) {
        if (on_) QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    }
    ~WaitCursor() {
        if (on_) QGuiApplication::restoreOverrideCursor();
    }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
private:
    bool on_;
};

} // namespace

void writeGridWorkbook(const QString& path, const QList<GridColumn>& columns, ClientDataSet* dataset) {
    const QFileInfo target(path);
    const QString folder = target.absolutePath();
    if (target.fileName().isEmpty())
        throw ExcelExportError(QStringLiteral("Nome de arquivo inválido: \"%1\".").arg(path));
    if (!QFileInfo(folder).isDir())
        throw ExcelExportError(QStringLiteral("A pasta \"%1\" não existe.").arg(QDir::toNativeSeparators(folder)));
    if (target.isDir())
        throw ExcelExportError(QStringLiteral("\"%1\" é uma pasta.").arg(QDir::toNativeSeparators(path)));

    // A unique name beside the target, locked while the workbook is written
    // there; leftovers of earlier exports of this target that were killed go.
    conferencia::Temporario temp(path);
    if (!temp.erro().isEmpty())
        throw ExcelExportError(QStringLiteral("Não foi possível gravar na pasta \"%1\": %2")
                                   .arg(QDir::toNativeSeparators(folder), temp.erro()));
    const QString& tempPath = temp.caminho();

    auto failed = [&](const QString& reason) {
        return ExcelExportError(
            QStringLiteral("Não foi possível gravar o arquivo \"%1\": %2").arg(QDir::toNativeSeparators(path), reason));
    };
    {
        DataSetGuard dsGuard(dataset);
        Workbook wb(QFile::encodeName(tempPath), QFile::encodeName(folder));
        if (!wb.get()) throw ExcelExportError(QStringLiteral("Não foi possível criar a pasta de trabalho do Excel."));
        lxw_worksheet* ws = workbook_add_worksheet(wb.get(), nullptr);
        if (!ws) throw ExcelExportError(QStringLiteral("Não foi possível criar a planilha do Excel."));
        Written written;
        try {
            written = fillSheet(ws, columns, dataset);
        } catch (const CellError& e) {
            throw failed(e.message());
        }
        // The rows went to the library's temporary file, whose writes it does
        // not check: a failed one would leave a sheet cut short in a workbook
        // that closes without error.
        int err = 0;
        if (conferencia::arquivoTemporarioFalhou(ws, &err))
            throw failed(conferencia::motivoFalhaGravacao(folder, err, QStringLiteral("erro de gravação")));
        errno = 0;
        const lxw_error closed = wb.close();
        if (closed != LXW_NO_ERROR) {
            const int e = errno; // before anything else can change it
            throw failed(conferencia::motivoFalhaGravacao(folder, e, conferencia::motivoBiblioteca(closed)));
        }
        // On the disk and checked before it replaces anything.
        const QString check = conferencia::conclui(temp, folder, {{written.rows, written.cells}});
        if (!check.isEmpty()) throw failed(check);
    }

    // Private to the user, like the databases: the sheet may hold salaries.
    if (::chmod(QFile::encodeName(tempPath).constData(), conferencia::kModoExportacao) != 0)
        throw failed(arquivo::textoErroSistema(errno));

    if (std::rename(QFile::encodeName(tempPath).constData(), QFile::encodeName(path).constData()) != 0) {
        const int e = errno;
        throw failed(conferencia::motivoFalhaGravacao(folder, e));
    }
    temp.libera();
}

} // namespace talvane::excel

bool ExportarGridParaExcel(const QList<talvane::excel::GridColumn>& columns, ClientDataSet* dataset) {
    using namespace talvane::excel;
    namespace ui = talvane::ui;

    // The dialog and the boxes show the usual pointer; the hourglass is up
    // while the workbook is being written.
    bool written = false;
    QString path = ui::messages().saveFileNameWithSuffix(kDialogCaption, kDialogFilter, QString(), QStringLiteral("xlsx"));
    if (path.isEmpty()) {
        ui::messages().show(kCaption, kCancelled, ui::Icon::Warning);
    } else {
        QString failure;
        {
            WaitCursor cursor;
            try {
                writeGridWorkbook(path, columns, dataset);
                written = true;
            } catch (const ExcelExportError& e) {
                failure = e.message();
            } catch (const std::bad_alloc&) {
                failure = QStringLiteral("Memória insuficiente para gerar o arquivo Excel.");
            }
        }
        if (written)
            ui::messages().show(kCaption, kDone, ui::Icon::Information);
        else
            ui::messages().show(QStringLiteral("Erro"), failure, ui::Icon::Error);
    }
    QCoreApplication::processEvents();
    return written;
}

bool ExportarGridParaExcel(talvane::ui::DBGrid* grid, ClientDataSet* dataset) {
    QList<talvane::excel::GridColumn> columns;
    if (grid)
        for (const talvane::ui::GridColumn& c : grid->columns()) // in the order shown, titles resolved
            columns.append({c.fieldName, c.title, c.visible});
    return ExportarGridParaExcel(columns, dataset);
}
