// Reports written to real PDF files and read back with poppler's tools, and
// the preview going through the message service.

#include "core/report/bandedreport.h"
#include "core/report/output.h"
#include "core/ui/preview.h"
#include "core/report/reportwriter.h"
#include "core/ui/scriptedmessages.h"

#include <QDialog>
#include <QFile>
#include <QPainter>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace talvane::report;

namespace {

QString run(const QString& program, const QStringList& args) {
    QProcess p;
    p.start(program, args);
    if (!p.waitForFinished(30000) || p.exitCode() != 0) return QString();
    return QString::fromUtf8(p.readAllStandardOutput());
}

int pdfPages(const QString& path) {
    const QString info = run("pdfinfo", {path});
    const auto m = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(info);
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

QString pdfPageSize(const QString& path) {
    const auto m = QRegularExpression(QStringLiteral("Page size:\\s+([0-9.]+ x [0-9.]+)")).match(run("pdfinfo", {path}));
    return m.hasMatch() ? m.captured(1) : QString();
}

QString pdfText(const QString& path, int page) {
    return run("pdftotext", {"-layout", "-f", QString::number(page), "-l", QString::number(page), path, "-"});
}

// A list report with the usual page header, column heads and footer.
void buildList(BandedReport& r, MemoryRowSource& rows, const QImage& logo) {
    r.page.marginTop = 0.5;
    r.page.marginBottom = 0.8;
    r.pageHeader.height = 3.2;
    r.pageHeader.picture(QRectF(1.0, 0, 8.0, 1.7), logo);
    r.pageHeader.text(20, 0.3, QStringLiteral("Relatório de Admitidos"), FontSpec("Arial", 16, true), Align::Right);
    for (int i = 0; i < 4; ++i) r.pageHeader.line(1, 1.76 + i * 0.01, 20, 1.76 + i * 0.01);
    r.pageHeader.text(1, 2.2, QStringLiteral("Data da Impressão: 12/03/2024"), FontSpec("Arial", 9));
    r.pageFooter.height = 1.4;
    for (int i = 0; i < 2; ++i) r.pageFooter.line(1, 0.1 + i * 0.01, 20, 0.1 + i * 0.01);
    r.pageFooter.text(1, 0.3, QStringLiteral("Grupo Talvane"), FontSpec("Arial", 10));
    r.pageFooter.text(10.5, 0.3, QStringLiteral("www.exemplo.com.br"), FontSpec("Arial", 10), Align::Center);
    r.pageFooter.expression(20, 0.3, [](const BandContext& c) {
        return QStringLiteral("Página %1 / %2").arg(c.page()).arg(c.totalPages());
    }, FontSpec("Arial", 10), Align::Right);
    r.pageFooter.text(20, 0.8, QStringLiteral("Desenvolvido por: Talvane"), FontSpec("Arial", 10, false, true),
                      Align::Right);

    ListBand& list = r.addList(&rows);
    list.header.height = 0.7;
    list.header.repeatOnNewPage = true;
    list.header.rectangle(QRectF(1, 0, 19, 0.6), 0, Qt::black, QColor(220, 220, 220));
    const FontSpec head("Arial", 10, true);
    list.header.text(1.2, 0.1, "Nome", head);
    list.header.text(9, 0.1, "Cargo", head);
    list.header.text(15, 0.1, QStringLiteral("Admissão"), head);
    list.header.text(19.8, 0.1, QStringLiteral("Salário"), head, Align::Right);
    Band& d = list.detail();
    d.height = 0.5;
    d.rectangle(QRectF(1, 0, 19, 0.5), 0, Qt::black, QColor(233, 233, 233)).printWhen =
        [n = std::make_shared<int>(0)](const BandContext&) { return (++*n) % 2 == 0; };
    d.field(1.2, 0.05, "Nome", FontSpec("Arial", 9), Align::Left, 7.6);
    d.field(9, 0.05, "Cargo", FontSpec("Arial", 9), Align::Left, 5.8);
    d.field(15, 0.05, "Admissao", FontSpec("Arial", 9));
    d.field(19.8, 0.05, "Salario", FontSpec("Arial", 9), Align::Right);
    list.footer.height = 0.8;
    list.footer.line(1, 0.1, 20, 0.1);
    list.footer.text(1.2, 0.25, "Total de admitidos:", head);
    list.footer.total(Aggregate::Count, 9, 0.25, QString(), head);
    list.footer.total(Aggregate::Sum, 19.8, 0.25, "Salario", head, Align::Right);
}

} // namespace

TEST(ReportPdf, BandedListReadsBackWithTextAndPageCount) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    MemoryRowSource rows({"Nome", "Cargo", "Admissao", "Salario"});
    for (int i = 1; i <= 120; ++i)
        rows.addRow({QStringLiteral("Colaborador Número %1").arg(i), i % 3 ? "Analista" : "Técnico de Segurança",
                     QDate(2023, 1, 1).addDays(i), 1500.0 + i});
    QImage logo(800, 170, QImage::Format_RGB32);
    logo.fill(QColor(30, 90, 160));

    BandedReport r;
    buildList(r, rows, logo);
    ASSERT_TRUE(r.generate());
    const int pages = r.document().pageCount();
    ASSERT_GE(pages, 3);

    const QString path = dir.filePath("admitidos.pdf");
    QString error;
    ASSERT_TRUE(writePdf(r.document(), path, &error, QStringLiteral("Relatório de Admitidos"))) << error.toStdString();
    EXPECT_EQ(pdfPages(path), pages);
    EXPECT_EQ(pdfPageSize(path), "595 x 842");
    for (int p = 1; p <= pages; ++p) {
        const QString text = pdfText(path, p);
        EXPECT_TRUE(text.contains(QStringLiteral("Relatório de Admitidos"))) << p;
        EXPECT_TRUE(text.contains(QStringLiteral("Página %1 / %2").arg(p).arg(pages))) << p;
        EXPECT_TRUE(text.contains(QStringLiteral("Admissão"))) << p;
    }
    EXPECT_TRUE(pdfText(path, 1).contains(QStringLiteral("Colaborador Número 1 ")));
    EXPECT_TRUE(pdfText(path, 1).contains(QStringLiteral("Técnico de Segurança")));
    const QString last = pdfText(path, pages);
    EXPECT_TRUE(last.contains(QStringLiteral("Colaborador Número 120")));
    EXPECT_TRUE(last.contains(QStringLiteral("Total de admitidos:")));
    EXPECT_TRUE(last.contains(QStringLiteral("187.260,00")));   // 120 × 1500 + 7260
    if (!qEnvironmentVariableIsEmpty("TALVANE_KEEP_REPORT")) QFile::copy(path, qEnvironmentVariable("TALVANE_KEEP_REPORT"));
}

TEST(ReportPdf, LandscapeCodeDrawnPageAndUnwritablePath) {
    PageSetup s;
    s.orientation = Orientation::Landscape;
    ReportWriter w(s);
    ASSERT_TRUE(w.generate([](ReportWriter& r) {
        r.newLine(2);
        r.setFont("Arial", 25, true);
        r.printCenter("Admitidos", r.pageWidth() / 2);
    }));
    QTemporaryDir dir;
    const QString path = dir.filePath("grafico.pdf");
    ASSERT_TRUE(writePdf(w.document(), path));
    EXPECT_EQ(pdfPages(path), 1);
    EXPECT_EQ(pdfPageSize(path), "842 x 595");
    EXPECT_TRUE(pdfText(path, 1).contains("Admitidos"));

    QString error;
    EXPECT_FALSE(writePdf(w.document(), dir.filePath("nao/existe/x.pdf"), &error));
    EXPECT_TRUE(error.contains("nao/existe/x.pdf")) << error.toStdString();
    EXPECT_FALSE(writePdf(w.document(), dir.path(), &error));
}

// Texts are placed from the font's glyphs: right and centred texts end and
// centre where asked (kerned pairs included), bold and italic keep their
// faces, and a character the font lacks still reaches the page through a
// substitute font.
TEST(ReportPdf, TextsAlignAndKeepEveryCharacter) {
    ReportWriter w{PageSetup{}};
    ASSERT_TRUE(w.generate([](ReportWriter& r) {
        r.printAt(QStringLiteral("AVATAR Total 1.234,56"), 15.0, 3.0, Align::Right, FontSpec("Arial", 12));
        r.printAt(QStringLiteral("Tävola WAVE"), 10.5, 5.0, Align::Center, FontSpec("Arial", 12, true));
        r.printAt(QStringLiteral("Inclinado"), 2.0, 7.0, Align::Left, FontSpec("Arial", 12, false, true));
        r.printAt(QStringLiteral("Feito ✓"), 2.0, 9.0, Align::Left, FontSpec("Arial", 12));
    }));
    QTemporaryDir dir;
    const QString path = dir.filePath("textos.pdf");
    ASSERT_TRUE(writePdf(w.document(), path));
    const QString texto = pdfText(path, 1);
    for (const char* t : {"AVATAR Total 1.234,56", "Tävola WAVE", "Inclinado", "Feito ✓"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(t))) << t << "\n" << texto.toStdString();

    // Word boxes in points: 1 cm = 72 / 2.54 pt.
    const QString caixas = run("pdftotext", {"-bbox", path, "-"});
    auto caixa = [&](const QString& palavra) {
        const auto m = QRegularExpression(QStringLiteral("xMin=\"([0-9.]+)\" yMin=\"[0-9.]+\" xMax=\"([0-9.]+)\"[^>]*>") +
                                          QRegularExpression::escape(palavra) + QStringLiteral("<")).match(caixas);
        return m.hasMatch() ? std::pair<double, double>{m.captured(1).toDouble(), m.captured(2).toDouble()}
                            : std::pair<double, double>{-1, -1};
    };
    const double pt = 72 / 2.54;
    EXPECT_NEAR(caixa(QStringLiteral("1.234,56")).second, 15.0 * pt, 1.0);
    const auto tavola = caixa(QStringLiteral("Tävola")), wave = caixa(QStringLiteral("WAVE"));
    EXPECT_NEAR((tavola.first + wave.second) / 2, 10.5 * pt, 1.0);
    const QString fontes = run("pdffonts", {path});
    EXPECT_TRUE(fontes.contains(QStringLiteral("Bold"))) << fontes.toStdString();
    EXPECT_TRUE(fontes.contains(QStringLiteral("Italic"))) << fontes.toStdString();
}

TEST(ReportPdf, PreviewRunsThroughTheMessageService) {
    talvane::ui::ScriptedMessages messages;
    ReportWriter w;
    ASSERT_TRUE(w.generate([](ReportWriter& r) { r.printLeft("prévia", 2); }));
    QString seenClass;
    messages.dialogs["QPrintPreviewDialog"] = [&](QDialog* d) {
        seenClass = d->metaObject()->className();
        return int(QDialog::Rejected);
    };
    showPreview(w.document(), nullptr, QStringLiteral("Relatório"));
    EXPECT_EQ(seenClass, "QPrintPreviewDialog");
    ASSERT_EQ(messages.recorded.size(), 1);
    EXPECT_EQ(messages.recorded.first().kind, "dialog");
}

// Texts are drawn in batches per font and colour; what is drawn over what,
// and each text's colour, stay as laid out.
TEST(ReportPdf, TextsKeepTheirColourAndTheirPlaceAmongFills) {
    ReportWriter w{PageSetup{}};
    ASSERT_TRUE(w.generate([](ReportWriter& r) {
        r.printAt(QStringLiteral("COBERTO"), 2.0, 3.0, Align::Left, FontSpec("Arial", 28, true));
        r.fillRect(QRectF(1.5, 1.5, 8.0, 2.0), QColor(0, 0, 255));         // hides the text above
        r.fillRect(QRectF(1.5, 5.5, 8.0, 2.0), QColor(255, 255, 0));
        r.printAt(QStringLiteral("VISTO"), 2.0, 7.0, Align::Left, FontSpec("Arial", 28, true));   // over the fill
        r.printAt(QStringLiteral("VERMELHO"), 2.0, 11.0, Align::Left, FontSpec("Arial", 28, true).withColor(Qt::red));
        r.printAt(QStringLiteral("VERDE"), 12.0, 11.0, Align::Left, FontSpec("Arial", 28, true).withColor(Qt::green));
    }));
    QImage img(QSize(210, 297) * 3, QImage::Format_RGB32);   // 3 px per mm
    img.fill(Qt::white);
    QPainter p(&img);
    renderPage(w.document(), 0, p, 76.2);   // dots per inch: 3 px per mm
    p.end();
    auto conta = [&](const QRect& cm10, auto&& igual) {   // pixels in a box given in millimetres
        int n = 0;
        for (int y = cm10.top() * 3; y < (cm10.bottom() + 1) * 3; ++y)
            for (int x = cm10.left() * 3; x < (cm10.right() + 1) * 3; ++x) n += igual(QColor(img.pixel(x, y))) ? 1 : 0;
        return n;
    };
    auto escuro = [](const QColor& c) { return c.red() < 60 && c.green() < 60 && c.blue() < 60; };
    EXPECT_EQ(conta(QRect(16, 16, 78, 18), escuro), 0) << "a text under a later fill shows through";
    EXPECT_GT(conta(QRect(16, 56, 78, 18), escuro), 200) << "a text over a fill is hidden by it";
    EXPECT_GT(conta(QRect(16, 95, 90, 20), [](const QColor& c) { return c.red() > 200 && c.green() < 60; }), 200);
    EXPECT_GT(conta(QRect(116, 95, 60, 20), [](const QColor& c) { return c.green() > 200 && c.red() < 60; }), 200);
    EXPECT_EQ(conta(QRect(116, 95, 60, 20), [](const QColor& c) { return c.red() > 200 && c.green() < 60; }), 0);
}
