// A banded list report of 10,000 rows (grouped by team, with totals) laid out
// and written to a PDF file.

#include "benchdata.h"
#include "core/report/bandedreport.h"
#include "core/report/output.h"

#include <QApplication>
#include <QTemporaryDir>
#include <cstdio>

using namespace talvane::bench;
using namespace talvane::report;

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int n = 10000;
    MemoryRowSource rows(QStringList{"Equipe", "Nome", "Cargo", "Admissao", "Salario"});
    for (int i = 0; i < n; ++i)
        rows.addRow({QStringLiteral("Equipe %1").arg(i / 250 + 1, 2, 10, QLatin1Char('0')),
                     QStringLiteral("Colaborador número %1").arg(i + 1), QStringLiteral("Analista de Recursos Humanos"),
                     QDate(2010, 1, 1).addDays(i % 4000), 1500.0 + (i % 97) * 31.5});

    std::printf("Banded list report, %d rows\n", n);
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
    report(QStringLiteral("layout (%1 pages)").arg(r.document().pageCount()), t.seconds());
    // An optional argument names the PDF to keep, for looking at it.
    QTemporaryDir dir;
    const QString pdf = argc > 1 ? QString::fromLocal8Bit(argv[1]) : dir.path() + QStringLiteral("/lista.pdf");
    Stopwatch w;
    QString error;
    if (!writePdf(r.document(), pdf, &error)) std::printf("  ERROR: %s\n", qPrintable(error));
    report(QStringLiteral("write PDF"), w.seconds());
    report(QStringLiteral("total"), t.seconds(), QStringLiteral("< 5 s"));
    std::printf("  peak memory %.1f MiB\n", peakMemoryMiB());
    return 0;
}
