// A banded list report of 10,000 rows (grouped by team, with totals) laid out
// and written to a PDF file, against its baseline: the same pages (title,
// repeated column titles, team heads and totals, "Página n / N") painted by
// hand with QPainter on a QPdfWriter, the plain Qt way of writing such a PDF.
// Each runs three times, taking turns; the medians are compared.
// Usage: bench_report [rows [report.pdf [baseline.pdf]]]   keeps the PDFs for looking at them

#include "benchdata.h"
#include "core/report/bandedreport.h"
#include "core/report/output.h"
#include "core/report/reportwriter.h"

#include <QApplication>
#include <QLocale>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <QTextLayout>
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

// The baseline: the same report painted by hand with QPainter on a QPdfWriter,
// as a Qt program would write it without a report engine. The same A4 page
// and 1 cm margins, the same band heights (title 1.2 cm, footer 0.8 cm, column
// titles 0.6 cm repeated on every page, team head and total 0.6 cm, rows
// 0.45 cm, count 0.6 cm), the same fonts and texts, totals per team and
// "Página n / N": a first pass breaks the pages, the second paints them.
int viaQPainter(const std::vector<QVariantList>& data, const QString& pdf) {
    const QLocale br(QLocale::Portuguese, QLocale::Brazil);
    enum Tipo { Cabeca, Linha, Total, Contagem };
    struct Item { Tipo tipo; int linha; double altura; };
    std::vector<Item> itens;
    for (size_t i = 0; i < data.size(); ++i) {
        if (i == 0 || data[i][0] != data[i - 1][0]) itens.push_back({Cabeca, int(i), 0.6});
        itens.push_back({Linha, int(i), 0.45});
        if (i + 1 == data.size() || data[i + 1][0] != data[i][0]) itens.push_back({Total, int(i), 0.6});
    }
    itens.push_back({Contagem, int(data.size()), 0.6});
    // Page breaks: what fits between the column titles and the footer.
    const double util = 29.7 - 1.0 - 1.0 - 1.2 - 0.8 - 0.6;
    std::vector<size_t> inicios{0};
    double y = 0;
    for (size_t k = 0; k < itens.size(); ++k) {
        if (y + itens[k].altura > util) { inicios.push_back(k); y = 0; }
        y += itens[k].altura;
    }
    inicios.push_back(itens.size());
    const int paginas = int(inicios.size()) - 1;

    QPdfWriter w(pdf);
    w.setPageSize(QPageSize(QPageSize::A4));
    w.setPageMargins(QMarginsF(0, 0, 0, 0));
    w.setResolution(1200);
    QPainter p(&w);
    const double cm = 1200 / 2.54;
    auto fonte = [](int pt, bool negrito) { QFont f(QStringLiteral("Arial")); f.setPointSizeF(pt); f.setBold(negrito); return f; };
    const QFont titulo = fonte(14, true), rodape = fonte(8, false), colunas = fonte(9, true), equipe = fonte(10, true),
                linha = fonte(8, false), total = fonte(9, true);
    auto texto = [&](double x, double yy, double h, const QString& t, bool direita = false) {
        if (direita) p.drawText(QRectF(0, yy * cm, x * cm, h * cm), Qt::AlignRight | Qt::AlignTop, t);
        else p.drawText(QRectF(x * cm, yy * cm, 20 * cm, h * cm), Qt::AlignLeft | Qt::AlignTop, t);
    };
    double soma = 0;
    for (int pg = 0; pg < paginas; ++pg) {
        if (pg) w.newPage();
        p.setFont(titulo);
        texto(1 + 1, 1.0 + 0.2, 1.0, QStringLiteral("Relação de colaboradores por equipe"));
        double yy = 1.0 + 1.2;
        p.setFont(colunas);
        texto(1 + 1, yy, 0.6, QStringLiteral("Nome"));
        texto(1 + 8, yy, 0.6, QStringLiteral("Cargo"));
        texto(1 + 14, yy, 0.6, QStringLiteral("Admissão"));
        texto(1 + 19, yy, 0.6, QStringLiteral("Salário"), true);
        yy += 0.6;
        for (size_t k = inicios[size_t(pg)]; k < inicios[size_t(pg) + 1]; ++k) {
            const Item& it = itens[k];
            switch (it.tipo) {
            case Cabeca:
                p.setFont(equipe);
                texto(1 + 1, yy, 0.6, data[size_t(it.linha)][0].toString());
                break;
            case Linha: {
                const QVariantList& r = data[size_t(it.linha)];
                p.setFont(linha);
                texto(1 + 1, yy, 0.45, r[1].toString());
                texto(1 + 8, yy, 0.45, r[2].toString());
                texto(1 + 14, yy, 0.45, displayText(r[3]));
                texto(1 + 19, yy, 0.45, displayText(r[4]), true);
                soma += r[4].toDouble();
                break;
            }
            case Total:
                p.setFont(total);
                texto(1 + 19, yy, 0.6, br.toString(soma, 'f', 2), true);
                soma = 0;
                break;
            case Contagem:
                p.setFont(total);
                texto(1 + 1, yy, 0.6, QString::number(it.linha));
                break;
            }
            yy += it.altura;
        }
        p.setFont(rodape);
        texto(1 + 19, 29.7 - 1.0 - 0.8 + 0.2, 0.6, QStringLiteral("Página %1 / %2").arg(pg + 1).arg(paginas), true);
    }
    return paginas;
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
    // bench_report [rows [report.pdf [baseline.pdf]]]
    const int n = argc > 1 ? std::max(1, std::atoi(argv[1])) : 10000;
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
    const QString pdf = argc > 2 ? QString::fromLocal8Bit(argv[2]) : dir.path() + QStringLiteral("/lista.pdf");
    const QString basePdf = argc > 3 ? QString::fromLocal8Bit(argv[3]) : dir.path() + QStringLiteral("/base.pdf");
    // Engine and baseline take turns, three runs each, the first going first
    // on odd runs; the medians are compared.
    std::vector<double> totals, layouts, bases;
    int pages = 0, basePages = 0;
    for (int k = 0; k < 3; ++k) {
        auto base = [&] {
            Stopwatch b;
            basePages = viaQPainter(data, basePdf);
            bases.push_back(b.seconds());
        };
        if (k % 2 == 0) base();
        Stopwatch t;
        double layout = 0;
        if (!viaEngine(rows, pdf, &pages, &layout)) return 1;
        totals.push_back(t.seconds());
        layouts.push_back(layout);
        if (k % 2 == 1) base();
    }
    const double total = mediana(totals), base = mediana(bases);
    report(QStringLiteral("layout (%1 pages), median of 3").arg(pages), mediana(layouts));
    report(QStringLiteral("layout and PDF, median of 3"), total, QStringLiteral("< 1 s"));
    report(QStringLiteral("baseline: the same pages painted with QPainter on QPdfWriter (%1 pages), median of 3").arg(basePages), base);
    std::printf("  ratio %.2f\n", total / base);
    std::printf("  peak memory %.1f MiB\n", peakMemoryMiB());
    benchResultado(QStringLiteral("Banded report %1 rows to PDF").arg(n), QStringLiteral("-"), total, base,
                   QStringLiteral("< 1 s"), total < 1.0, peakMemoryMiB());
    palavraLonga();
    return 0;
}
