// A banded list report of 10,000 rows (grouped by team, with totals) laid out
// and written to a PDF file, against its baseline: the same rows, group heads
// and totals as one QTextDocument table printed with QPdfWriter, the plain Qt
// way of putting a long table into a PDF. The engine runs three times (the
// median is the figure), the baseline, many times slower, once between them.
// Usage: bench_report [report.pdf [baseline.pdf]]   keeps the PDFs for looking at them

#include "benchdata.h"
#include "core/report/bandedreport.h"
#include "core/report/output.h"
#include "core/report/reportwriter.h"

#include <QApplication>
#include <QLocale>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>
#include <QTextTable>
#include <algorithm>
#include <cstdio>
#include <vector>

using namespace talvane::bench;
using namespace talvane::report;

namespace {

// The report engine: lay out, then write the PDF.
bool viaEngine(MemoryRowSource& rows, const QString& pdf, int* pages, double* layout) {
    Stopwatch t;
    BandedReport r;
    r.pageHeader.height = 1.2;
    r.pageHeader.text(1, 0.2, QStringLiteral("Relação de colaboradores por equipe"), FontSpec(QStringLiteral("Arial"), 14, true));
    r.pageFooter.height = 0.8;
    r.pageFooter.expression(19, 0.2, [](const BandContext& c) {
        return QStringLiteral("Página %1 / %2").arg(c.writer.currentPage()).arg(c.writer.totalPages());
    }, FontSpec(QStringLiteral("Arial"), 8), Align::Right);
    ListBand& list = r.addList(&rows);
    list.header.height = 0.6;
    list.header.repeatOnNewPage = true;
    list.header.text(1, 0, QStringLiteral("Nome"), FontSpec(QStringLiteral("Arial"), 9, true));
    list.header.text(8, 0, QStringLiteral("Cargo"), FontSpec(QStringLiteral("Arial"), 9, true));
    list.header.text(14, 0, QStringLiteral("Admissão"), FontSpec(QStringLiteral("Arial"), 9, true));
    list.header.text(19, 0, QStringLiteral("Salário"), FontSpec(QStringLiteral("Arial"), 9, true), Align::Right);
    Group& g = list.addGroup(QStringLiteral("Equipe"));
    g.header.height = 0.6;
    g.header.field(1, 0, QStringLiteral("Equipe"), FontSpec(QStringLiteral("Arial"), 10, true));
    g.footer.height = 0.6;
    g.footer.total(Aggregate::Sum, 19, 0, QStringLiteral("Salario"), FontSpec(QStringLiteral("Arial"), 9, true), Align::Right);
    Band& d = list.detail();
    d.height = 0.45;
    d.field(1, 0, QStringLiteral("Nome"), FontSpec(QStringLiteral("Arial"), 8));
    d.field(8, 0, QStringLiteral("Cargo"), FontSpec(QStringLiteral("Arial"), 8));
    d.field(14, 0, QStringLiteral("Admissao"), FontSpec(QStringLiteral("Arial"), 8));
    d.field(19, 0, QStringLiteral("Salario"), FontSpec(QStringLiteral("Arial"), 8), Align::Right);
    list.footer.height = 0.6;
    list.footer.total(Aggregate::Count, 1, 0, QStringLiteral("Nome"), FontSpec(QStringLiteral("Arial"), 9, true));
    r.generate();
    *layout = t.seconds();
    *pages = r.document().pageCount();
    QString error;
    if (!writePdf(r.document(), pdf, &error)) {
        std::printf("  ERROR: %s\n", qPrintable(error));
        return false;
    }
    return true;
}

// The baseline: one table of a QTextDocument (title, a repeated column-title
// row, a head row and a total row per team, a count at the end) printed to an
// A4 PDF by QTextDocument::print.
void viaQTextDocument(const MemoryRowSource& rows, const std::vector<QVariantList>& data, const QString& pdf) {
    const QLocale br(QLocale::Portuguese, QLocale::Brazil);
    QTextDocument doc;
    QFont base(QStringLiteral("Arial"), 8);
    doc.setDefaultFont(base);
    QTextCursor cur(&doc);
    QTextCharFormat titulo;
    titulo.setFont(QFont(QStringLiteral("Arial"), 14, QFont::Bold));
    cur.insertText(QStringLiteral("Relação de colaboradores por equipe"), titulo);

    // Rows: column titles, then per team a head, its people and a total; a count at the end.
    int teams = 1;
    for (size_t i = 1; i < data.size(); ++i)
        if (data[i][0] != data[i - 1][0]) ++teams;
    const int tableRows = 1 + int(data.size()) + 2 * teams + 1;
    QTextTableFormat tf;
    tf.setHeaderRowCount(1);
    tf.setBorder(0);
    tf.setCellPadding(1);
    tf.setWidth(QTextLength(QTextLength::PercentageLength, 100));
    QTextTable* table = cur.insertTable(tableRows, 4, tf);
    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    QTextBlockFormat right;
    right.setAlignment(Qt::AlignRight);
    int r = 0;
    auto cell = [&](int row, int col, const QString& text, const QTextCharFormat& f = QTextCharFormat(), bool alignRight = false) {
        QTextCursor c = table->cellAt(row, col).firstCursorPosition();
        if (alignRight) c.setBlockFormat(right);
        c.insertText(text, f);
    };
    const QStringList heads{QStringLiteral("Nome"), QStringLiteral("Cargo"), QStringLiteral("Admissão"), QStringLiteral("Salário")};
    for (int c = 0; c < 4; ++c) cell(r, c, heads[c], bold, c == 3);
    ++r;
    double sum = 0;
    for (size_t i = 0; i < data.size(); ++i) {
        const QVariantList& row = data[i];
        if (i == 0 || row[0] != data[i - 1][0]) {
            table->mergeCells(r, 0, 1, 4);
            cell(r++, 0, row[0].toString(), bold);
        }
        cell(r, 0, row[1].toString());
        cell(r, 1, row[2].toString());
        cell(r, 2, displayText(row[3]));
        cell(r, 3, displayText(row[4]), QTextCharFormat(), true);
        ++r;
        sum += row[4].toDouble();
        if (i + 1 == data.size() || data[i + 1][0] != row[0]) {
            cell(r++, 3, br.toString(sum, 'f', 2), bold, true);
            sum = 0;
        }
    }
    cell(r, 0, QString::number(rows.rowCount()), bold);

    QPdfWriter writer(pdf);
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setPageMargins(QMarginsF(10, 10, 10, 10), QPageLayout::Millimeter);
    writer.setResolution(1200);
    doc.print(&writer);
}

// Qt's own line breaking of the same text in the same width, for comparison
// with the report writer's wrapping of a word far wider than its column.
int linhasQTextLayout(const QString& texto, const QFont& fonte, double larguraPx) {
    QTextLayout layout(texto, fonte);
    QTextOption opcao;
    opcao.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(opcao);
    layout.beginLayout();
    int linhas = 0;
    for (QTextLine l = layout.createLine(); l.isValid(); l = layout.createLine()) {
        l.setLineWidth(larguraPx);
        ++linhas;
    }
    layout.endLayout();
    return linhas;
}

// A pasted text of 200,000 letters without a space, wrapped into a 6 cm
// column: the report writer against QTextLayout.
void palavraLonga() {
    QString palavra;
    for (int i = 0; i < 200000; ++i) palavra += QChar(u"abcdefghijWMçã"[i % 14]);
    const FontSpec f(QStringLiteral("Arial"), 10);
    ReportWriter w;
    Stopwatch t;
    const qsizetype linhas = w.wrapText(palavra, 6.0, f).size();
    const double motor = t.seconds();
    QFont fonte(QStringLiteral("Arial"));
    fonte.setPointSizeF(10);
    Stopwatch b;
    const int linhasBase = linhasQTextLayout(palavra, fonte, 6.0 / 2.54 * 96.0);
    const double base = b.seconds();
    std::printf("Wrapping one word of %lld letters into a 6 cm column\n", qlonglong(palavra.size()));
    report(QStringLiteral("report writer (%1 lines)").arg(linhas), motor, QStringLiteral("well under 1 s"));
    report(QStringLiteral("baseline: QTextLayout, wrap anywhere (%1 lines)").arg(linhasBase), base);
    std::printf("  ratio %.2f\n", motor / base);
    benchResultado(QStringLiteral("Wrap a 200,000-letter word"), QStringLiteral("-"), motor, base,
                   QStringLiteral("< 1 s"), motor < 1.0, peakMemoryMiB());
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int n = 10000;
    MemoryRowSource rows(QStringList{"Equipe", "Nome", "Cargo", "Admissao", "Salario"});
    std::vector<QVariantList> data;
    for (int i = 0; i < n; ++i) {
        data.push_back({QStringLiteral("Equipe %1").arg(i / 250 + 1, 2, 10, QLatin1Char('0')),
                        QStringLiteral("Colaborador número %1").arg(i + 1), QStringLiteral("Analista de Recursos Humanos"),
                        QDate(2010, 1, 1).addDays(i % 4000), 1500.0 + (i % 97) * 31.5});
        rows.addRow(data.back());
    }

    std::printf("Banded list report, %d rows\n", n);
    QTemporaryDir dir;
    const QString pdf = argc > 1 ? QString::fromLocal8Bit(argv[1]) : dir.path() + QStringLiteral("/lista.pdf");
    const QString basePdf = argc > 2 ? QString::fromLocal8Bit(argv[2]) : dir.path() + QStringLiteral("/base.pdf");
    std::vector<double> totals, layouts, bases;
    int pages = 0;
    for (int k = 0; k < 3; ++k) {
        // The baseline is many times slower: once, between the engine's runs.
        if (k == 1) {
            Stopwatch b;
            viaQTextDocument(rows, data, basePdf);
            bases.push_back(b.seconds());
        }
        Stopwatch t;
        double layout = 0;
        if (!viaEngine(rows, pdf, &pages, &layout)) return 1;
        totals.push_back(t.seconds());
        layouts.push_back(layout);
    }
    const double total = mediana(totals), base = mediana(bases);
    report(QStringLiteral("layout (%1 pages), median of 3").arg(pages), mediana(layouts));
    report(QStringLiteral("layout and PDF, median of 3"), total, QStringLiteral("< 1 s, faster than the baseline"));
    report(QStringLiteral("baseline: QTextDocument table to PDF, one run"), base);
    std::printf("  ratio %.2f\n", total / base);
    std::printf("  peak memory %.1f MiB\n", peakMemoryMiB());
    benchResultado(QStringLiteral("Banded report %1 rows to PDF").arg(n), QStringLiteral("-"), total, base,
                   QStringLiteral("< 1 s and < baseline"), total < 1.0 && total < base, peakMemoryMiB());
    palavraLonga();
    return 0;
}
