// Excel export of a large grid: 100,000 rows of 10 columns (numbers, texts,
// dates, Booleans) written to .xlsx, against its baseline: the same cells
// (the texts and numbers the export writes, made beforehand) written straight
// with libxlsxwriter in the same streaming mode, with no dataset and no
// decisions per cell. Each is run five times, alternating; the medians and
// their ratio are the figures.
// Usage: bench_excel [rows]

#include "benchdata.h"
#include "core/data/clientdataset.h"
#include "core/data/field.h"
#include "core/export/excelexport.h"
#include "core/ui/scriptedmessages.h"

#include <QApplication>
#include <QDate>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>
#include <cstdlib>
#include <sys/resource.h>
#include <xlsxwriter.h>

using talvane::data::ClientDataSet;
using talvane::data::FieldType;
using talvane::excel::GridColumn;
using talvane::bench::mediana;

namespace {

// User plus system time of the whole process since it started, in milliseconds: 1 s and 250,000 µs
// of user time with 50,000 µs of system time give 1300. Only the difference between two calls is
// meaningful as the cost of a step.
double cpuMs() {
    struct rusage ru {};
    getrusage(RUSAGE_SELF, &ru);
    return (ru.ru_utime.tv_sec + ru.ru_stime.tv_sec) * 1000.0 + (ru.ru_utime.tv_usec + ru.ru_stime.tv_usec) / 1000.0;
}

// A high-water mark for the whole process: it does not go down when memory is released, so a later
// reading also covers everything that came before it.
long peakKiB() {
    struct rusage ru {};
    getrusage(RUSAGE_SELF, &ru);
    return ru.ru_maxrss; // kilobytes on Linux
}

// The lengths of these four lists are repeated as the modulo numbers in main() (10, 8, 6 and 5),
// so shortening a list means changing its number there too.
const char* const kFirst[] = {"Ana", "Bruno", "Carla", "Diego", "Elisa", "Fábio", "Gisele", "Hugo", "Íris", "João"};
const char* const kLast[] = {"Silva", "Souza", "Conceição", "Oliveira", "Pereira", "Araújo", "Gonçalves", "Lima"};
const char* const kRoles[] = {"Analista de Sistemas", "Assistente Administrativo", "Gerente de Vendas",
                              "Auxiliar de Produção", "Coordenadora de RH", "Técnico de Manutenção"};
const char* const kDepts[] = {"Tecnologia", "Administração", "Comercial", "Produção", "Recursos Humanos"};

// The cells of the sheet as the export writes them: a number, a text (UTF-8,
// kept in one buffer) or nothing.
struct Cells {
    // The vectors run in parallel with one entry per cell, row after row: the cell in row r and
    // column k is at r * columns + k.
    enum Kind : char { Empty, Number, Text };
    std::vector<Kind> kind;
    std::vector<double> number;
    // Positions rather than pointers, because `texts` may move in memory while it grows.
    std::vector<size_t> offset;
    std::string texts;
};

// Walks the dataset once with its own cursor and leaves it on the first record.
Cells cellsOf(ClientDataSet& ds, int columns) {
    Cells c;
    const size_t n = size_t(ds.recordCount()) * size_t(columns);
    c.kind.reserve(n);
    c.number.reserve(n);
    c.offset.reserve(n);
    for (ds.first(); !ds.eof(); ds.next()) {
        for (int k = 0; k < columns; ++k) {
            const talvane::data::Field* f = ds.field(k);
            // A number and an offset are stored for every cell, whatever its kind, so that one
            // index fits all the vectors.
            c.number.push_back(0);
            c.offset.push_back(c.texts.size());
            if (f->isNull()) {
                c.kind.push_back(Cells::Empty);
            } else if (f->dataType() == FieldType::Float) {
                // Only Float fields become numbers. The integer key, the date and the Boolean take
                // the other branch and are kept as the text that asString() gives.
                c.kind.push_back(Cells::Number);
                c.number.back() = f->asFloat();
            } else {
                const QByteArray t = f->asString().toUtf8();
                // An empty text counts as no cell. Its terminator is still appended below, but the
                // writer does not look at the text of an Empty cell.
                c.kind.push_back(t.isEmpty() ? Cells::Empty : Cells::Text);
                c.texts.append(t.constData(), size_t(t.size()));
                // The library expects C strings, so each text in the shared buffer needs its own
                // terminator.
                c.texts.push_back('\0');
            }
        }
    }
    ds.first();
    return c;
}

// The baseline: the title row and the cells written with the library alone,
// rows streamed as the export streams them, and the column widths set.
bool writeBaseline(const QString& path, const QStringList& titles, const Cells& cells, int rows) {
    lxw_workbook_options options{};
    // In this mode libxlsxwriter keeps only the current row in memory, so cells must be written in
    // row order; one written to an earlier row would be lost.
    options.constant_memory = LXW_TRUE;
    lxw_workbook* wb = workbook_new_opt(QFile::encodeName(path).constData(), &options);
    if (!wb) return false;
    lxw_worksheet* ws = workbook_add_worksheet(wb, nullptr);
    const int columns = int(titles.size());
    for (int k = 0; k < columns; ++k) worksheet_write_string(ws, 0, lxw_col_t(k), titles[k].toUtf8().constData(), nullptr);
    // Runs on across the rows without being reset, matching the row-by-row order in which
    // cellsOf() filled the vectors. Sheet row 0 holds the titles, so data row r goes to r + 1.
    size_t i = 0;
    for (int r = 0; r < rows; ++r) {
        for (int k = 0; k < columns; ++k, ++i) {
            switch (cells.kind[i]) {
            case Cells::Number: worksheet_write_number(ws, lxw_row_t(r + 1), lxw_col_t(k), cells.number[i], nullptr); break;
            case Cells::Text:
                worksheet_write_string(ws, lxw_row_t(r + 1), lxw_col_t(k), cells.texts.data() + cells.offset[i], nullptr);
                break;
            case Cells::Empty: break;
            }
        }
    }
    for (int k = 0; k < columns; ++k) worksheet_set_column(ws, lxw_col_t(k), lxw_col_t(k), 20, nullptr);
    // Closing is what puts the .xlsx file together, so it belongs in the measured time. It also
    // frees the workbook, whether it succeeds or not, so `wb` must not be used afterwards.
    return workbook_close(wb) == LXW_NO_ERROR;
}

} // namespace

int main(int argc, char** argv) {
    // Has to happen before QApplication is constructed, which is when Qt chooses its platform; a
    // platform set by the caller is respected.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int rows = argc > 1 ? std::atoi(argv[1]) : 100000;

    ClientDataSet ds;
    ds.addField("ColaboradorID", FieldType::Integer);
    ds.addField("Nome", FieldType::String, 100);
    ds.addField("CPF", FieldType::String, 14);
    ds.addField("Admissao", FieldType::Date);
    ds.addField("Salario", FieldType::Float);
    ds.addField("Cargo", FieldType::String, 60);
    ds.addField("Departamento", FieldType::String, 60);
    ds.addField("Ativo", FieldType::Boolean);
    ds.addField("HorasMes", FieldType::Float);
    ds.addField("Observacao", FieldType::String, 200);
    ds.createDataSet();

    QElapsedTimer t;
    t.start();
    const QDate base(2000, 1, 3);
    // All values derive from i, so every run of the program exports the same data, and the
    // different divisors keep the columns from repeating in step.
    for (int i = 0; i < rows; ++i) {
        ds.append();
        ds.field(0)->setValue(i + 1);
        ds.field(1)->setValue(QString::fromUtf8(kFirst[i % 10]) + QLatin1Char(' ') +
                              QString::fromUtf8(kLast[(i / 10) % 8]) + QLatin1Char(' ') + QString::number(i));
        // Each of the first three groups stays between 100 and 999 and the last is padded to two
        // digits, so the text always fills the 14 characters of the field. For i = 100 it is
        // 200.214.307-03.
        ds.field(2)->setValue(QStringLiteral("%1.%2.%3-%4")
                                  .arg(100 + i % 900)
                                  .arg(200 + (i / 7) % 800)
                                  .arg(300 + (i / 13) % 700)
                                  .arg(i % 97, 2, 10, QLatin1Char('0')));
        ds.field(3)->setValue(base.addDays(i % 9000));
        ds.field(4)->setValue(1320.0 + (i % 5000) * 3.17);
        ds.field(5)->setValue(QString::fromUtf8(kRoles[i % 6]));
        ds.field(6)->setValue(QString::fromUtf8(kDepts[i % 5]));
        ds.field(7)->setValue(i % 9 != 0);
        // An invalid QVariant leaves the field null: every eleventh row has no hours and every
        // fourth no remark, so both writers also meet empty cells.
        ds.field(8)->setValue(i % 11 == 0 ? QVariant() : QVariant(160.0 + (i % 40) * 0.5));
        ds.field(9)->setValue(i % 4 == 0 ? QVariant() : QVariant(QStringLiteral("Observação do registro %1").arg(i)));
        ds.post();
    }
    ds.first();
    const double buildMs = t.elapsed();
    // Read before `cells` is built, so the later peak includes that buffer and the baseline runs
    // as well as the export.
    const long rssBuilt = peakKiB();

    QList<GridColumn> columns;
    QStringList titleList;
    const char* const titles[] = {"Código", "Nome", "CPF", "Admissão", "Salário",
                                  "Cargo", "Departamento", "Ativo", "Horas/mês", "Observação"};
    for (int c = 0; c < 10; ++c) {
        columns.append({ds.field(c)->fieldName(), QString::fromUtf8(titles[c]), true});
        titleList << QString::fromUtf8(titles[c]);
    }
    // Converted once and outside the timed runs, so the baseline pays for writing only.
    const Cells cells = cellsOf(ds, 10);

    // Five runs of each, alternating (and taking turns at going first), so
    // both meet the same load of the machine; the medians are the figures.
    QTemporaryDir dir;
    talvane::ui::ScriptedMessages msgs;
    std::vector<double> wall, cpu, baseWall, baseCpu;
    bool ok = true, baseOk = true;
    qint64 size = 0, baseSize = 0;
    auto runBaseline = [&](int run) {
        const QString baseFile = dir.filePath(QStringLiteral("base%1.xlsx").arg(run));
        const double cpu0 = cpuMs();
        QElapsedTimer w;
        w.start();
        baseOk = writeBaseline(baseFile, titleList, cells, rows);
        baseWall.push_back(double(w.elapsed()));
        // The CPU reading encloses the wall-clock one, so it includes the small cost of the
        // stopwatch and of storing the result.
        baseCpu.push_back(cpuMs() - cpu0);
        baseSize = QFileInfo(baseFile).size();
        QFile::remove(baseFile);
    };
    auto runExport = [&](int run) {
        const QString file = dir.filePath(QStringLiteral("bench%1.xlsx").arg(run));
        // The export call takes no path. One file name is queued for each run, and the size is
        // afterwards read from that same file.
        msgs.files.enqueue(file);
        const double cpu0 = cpuMs();
        QElapsedTimer w;
        w.start();
        ok = ExportarGridParaExcel(columns, &ds);
        wall.push_back(double(w.elapsed()));
        cpu.push_back(cpuMs() - cpu0);
        size = QFileInfo(file).size();
        QFile::remove(file);
    };
    // Both flags are overwritten by each run, so the loop has to stop at the first failure or a
    // later success would hide it. The baseline goes first in runs 0, 2 and 4, the export in runs
    // 1 and 3.
    for (int run = 0; run < 5 && ok && baseOk; ++run) {
        if (run % 2 == 0) {
            runBaseline(run);
            runExport(run);
        } else {
            runExport(run);
            runBaseline(run);
        }
    }
    if (!baseOk) {
        std::printf("bench_excel: baseline FAILED\n");
        return 1;
    }
    const long rssAfter = peakKiB();
    if (!ok) {
        // The messages collected during the export are printed, as they are the only explanation
        // available beyond the false result.
        std::printf("bench_excel: export FAILED: %s\n", qPrintable(msgs.texts().join(QStringLiteral(" | "))));
        return 1;
    }
    // The wall times were stored in milliseconds; the figures are reported in seconds.
    const double figure = mediana(wall) / 1000.0, baseline = mediana(baseWall) / 1000.0;
    const double ratio = figure / baseline;

    std::printf("Excel export, %d rows x %d columns (in-memory dataset built in %.1f s)\n", rows, int(columns.size()),
                buildMs / 1000.0);
    talvane::bench::report(QStringLiteral("export to .xlsx, median of 5 (CPU %1 s)").arg(mediana(cpu) / 1000.0, 0, 'f', 2),
                           figure);
    talvane::bench::report(QStringLiteral("baseline: libxlsxwriter alone, median of 5 (CPU %1 s)")
                               .arg(mediana(baseCpu) / 1000.0, 0, 'f', 2),
                           baseline);
    std::printf("  ratio %.2f (target <= 1.20), CPU ratio %.2f\n", ratio, mediana(cpu) / mediana(baseCpu));
    std::printf("  peak memory %.1f MiB (%.1f MiB with the dataset loaded, before exporting)\n", rssAfter / 1024.0,
                rssBuilt / 1024.0);
    std::printf("  file size %.1f MiB (baseline %.1f MiB)\n", size / (1024.0 * 1024.0), baseSize / (1024.0 * 1024.0));
    // Passes or fails on wall time alone: an export of 2.3 s against a baseline of 2.0 s is a
    // ratio of 1.15 and meets the target. The CPU ratio is only printed.
    talvane::bench::benchResultado(QStringLiteral("Excel export %1x10").arg(rows), QStringLiteral("-"), figure, baseline,
                                   QStringLiteral("<= 1.2x baseline"), ratio <= 1.2, rssAfter / 1024.0);
    return 0;
}
