// Reports written to real PDF files and read back with poppler's tools, and
// the preview going through the message service.

#include "core/report/bandedreport.h"
#include "core/report/output.h"
#include "core/ui/preview.h"
#include "core/report/reportwriter.h"
#include "core/ui/scriptedmessages.h"
#include "imagens.h"

#include <QDialog>
#include <QFile>
#include <QFontDatabase>
#include <QPainter>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <optional>
#include <vector>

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
    talvane::test::guardaArquivo(path, QStringLiteral("admitidos"));   // for a look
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

namespace {

// A page of a PDF rendered by poppler at `dpi` (pixels from the paper's top-left corner).
QImage renderedPage(const QString& path, int page, int dpi) {
    QTemporaryDir dir;
    const QString base = dir.filePath("p");
    QProcess p;
    p.start("pdftoppm", {"-r", QString::number(dpi), "-f", QString::number(page), "-l", QString::number(page), "-png",
                         "-singlefile", path, base});
    if (!p.waitForFinished(30000) || p.exitCode() != 0) return QImage();
    return QImage(base + ".png").convertToFormat(QImage::Format_RGB32);
}

// Pixels of a box (in pixels) that match a colour test.
template <typename F> int countPixels(const QImage& img, const QRect& box, F&& match) {
    int n = 0;
    const QRect r = box.intersected(img.rect());
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x) n += match(QColor(img.pixel(x, y))) ? 1 : 0;
    return n;
}

bool dark(const QColor& c) { return c.red() < 110 && c.green() < 110 && c.blue() < 110; }

struct WordBox {
    double xMin = -1, yMin = -1, xMax = -1, yMax = -1;
};

// The words pdftotext finds on page 1, in reading order, with their boxes in points.
std::vector<std::pair<QString, WordBox>> pdfWords(const QString& path) {
    std::vector<std::pair<QString, WordBox>> words;
    const QString xml = run("pdftotext", {"-bbox", "-f", "1", "-l", "1", path, "-"});
    static const QRegularExpression re(QStringLiteral(
        "<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\" yMax=\"([0-9.]+)\">([^<]*)</word>"));
    for (auto it = re.globalMatch(xml); it.hasNext();) {
        const auto m = it.next();
        words.push_back({m.captured(5), {m.captured(1).toDouble(), m.captured(2).toDouble(), m.captured(3).toDouble(),
                                         m.captured(4).toDouble()}});
    }
    return words;
}

// The box of a text: the run of consecutive words that spell it (a text in
// two fonts comes back as two words).
std::optional<WordBox> textBox(const std::vector<std::pair<QString, WordBox>>& words, const QString& text) {
    for (size_t i = 0; i < words.size(); ++i) {
        QString spelled;
        WordBox box = words[i].second;
        for (size_t j = i; j < words.size() && spelled.size() < text.size(); ++j) {
            spelled += words[j].first;
            const WordBox& b = words[j].second;
            box = {std::min(box.xMin, b.xMin), std::min(box.yMin, b.yMin), std::max(box.xMax, b.xMax),
                   std::max(box.yMax, b.yMax)};
            if (spelled == text) return box;
        }
    }
    return std::nullopt;
}

bool hasFamily(const QString& family) { return QFontDatabase::hasFamily(family); }

} // namespace

// Texts read back from the file as written, accents and ordinal signs
// included, each where the layout put it: the left edge, the centre or the
// right edge at the anchor, the baseline inside the word's box. The cases
// cover the direct glyph path, kerned pairs, bold and italic faces, a
// character only a substitute font has (the full layout), and a text whose
// last glyph comes from a substitute font.
TEST(ReportPdf, TextsReadBackWithAccentsWhereTheLayoutPutThem) {
    struct Case {
        const char* text;
        double x, y;
        Align align;
        FontSpec font;
    };
    const Case cases[] = {
        {"Ação", 2.0, 3.0, Align::Left, FontSpec("Arial", 12)},
        {"Coração", 19.0, 3.0, Align::Right, FontSpec("Arial", 12)},
        {"Órgão", 10.5, 5.0, Align::Center, FontSpec("Arial", 14, true)},
        {"AVATAR", 19.0, 7.0, Align::Right, FontSpec("Arial", 16)},
        {"Nº1ª", 2.0, 7.0, Align::Left, FontSpec("Arial", 10, false, true)},
        {"Exceções", 10.5, 9.0, Align::Center, FontSpec("Times New Roman", 11)},
        {"Feito✓", 19.0, 11.0, Align::Right, FontSpec("Arial", 12)},
        {"✓✓", 10.5, 13.0, Align::Center, FontSpec("Arial", 20, true)},
        {"põe", 2.0, 13.0, Align::Left, FontSpec("Courier New", 9)},
    };
    ReportWriter w{PageSetup{}};
    ASSERT_TRUE(w.generate([&](ReportWriter& r) {
        for (const Case& c : cases) r.printAt(QString::fromUtf8(c.text), c.x, c.y, c.align, c.font);
    }));
    QTemporaryDir dir;
    const QString path = dir.filePath("textos.pdf");
    ASSERT_TRUE(writePdf(w.document(), path));

    const auto words = pdfWords(path);
    const double pt = 72 / 2.54;
    for (const Case& c : cases) {
        const QString text = QString::fromUtf8(c.text);
        const auto found = textBox(words, text);
        ASSERT_TRUE(found) << c.text << "\n" << run("pdftotext", {path, "-"}).toStdString();
        const WordBox& b = *found;
        const double anchor = c.align == Align::Left ? b.xMin : c.align == Align::Right ? b.xMax : (b.xMin + b.xMax) / 2;
        EXPECT_NEAR(anchor, c.x * pt, 1.0) << c.text;
        EXPECT_LT(b.yMin, c.y * pt) << c.text;
        EXPECT_GT(b.yMax, c.y * pt) << c.text;
        EXPECT_LT(b.yMax - b.yMin, c.font.pointSize * 1.6) << c.text;
    }
}

// A text given a clipping box shows only what falls inside it; a text that
// fits its box is drawn whole.
TEST(ReportPdf, ClippedTextsStopAtTheirBox) {
    ReportWriter w{PageSetup{}};
    const FontSpec big("Arial", 24, true);
    ASSERT_TRUE(w.generate([&](ReportWriter& r) {
        r.printAt(QStringLiteral("WWWWWWWWWWWWWWWWWW"), 2.0, 4.0, Align::Left, big, 2.0, 6.0);
        r.printAt(QStringLiteral("MMMMMMMMMMMMMMMMMM"), 19.0, 7.0, Align::Right, big, 15.0, 19.0);
        r.printAt(QStringLiteral("Cabe"), 2.0, 10.0, Align::Left, big, 2.0, 19.0);
    }));
    QTemporaryDir dir;
    const QString path = dir.filePath("recorte.pdf");
    ASSERT_TRUE(writePdf(w.document(), path));
    const QImage img = renderedPage(path, 1, 72);   // 1 px = 1 pt
    ASSERT_FALSE(img.isNull());
    const double pt = 72 / 2.54;
    auto band = [&](double x1, double x2, double baseline) {   // cm; the glyphs' height above the baseline
        return QRect(QPoint(int(x1 * pt), int(baseline * pt - 20)), QPoint(int(x2 * pt), int(baseline * pt)));
    };
    EXPECT_GT(countPixels(img, band(2.1, 5.9, 4.0), dark), 300);
    EXPECT_EQ(countPixels(img, band(6.1, 20.0, 4.0), dark), 0) << "drawn past the right edge of its box";
    EXPECT_GT(countPixels(img, band(15.1, 18.9, 7.0), dark), 300);
    EXPECT_EQ(countPixels(img, band(0.0, 14.9, 7.0), dark), 0) << "drawn past the left edge of its box";
    EXPECT_GT(countPixels(img, band(2.0, 5.0, 10.0), dark), 200);
    EXPECT_TRUE(pdfText(path, 1).contains(QStringLiteral("Cabe")));
}

// A bold or italic the font family lacks is made up from its regular face,
// and still looks bold (more ink) and italic (the tops of the letters lean
// right of their feet).
TEST(ReportPdf, ImitatedBoldAndItalicStillShow) {
    const QString family = QStringLiteral("DejaVu Math TeX Gyre");   // one face only: Regular
    if (!hasFamily(family)) GTEST_SKIP() << "font family missing: " << family.toStdString();
    ReportWriter w{PageSetup{}};
    ASSERT_TRUE(w.generate([&](ReportWriter& r) {
        r.printAt(QStringLiteral("IIIIIIII"), 2.0, 4.0, Align::Left, FontSpec(family, 28));
        r.printAt(QStringLiteral("IIIIIIII"), 2.0, 8.0, Align::Left, FontSpec(family, 28, true));
        r.printAt(QStringLiteral("IIIIIIII"), 2.0, 12.0, Align::Left, FontSpec(family, 28, false, true));
    }));
    QTemporaryDir dir;
    const QString path = dir.filePath("imitadas.pdf");
    ASSERT_TRUE(writePdf(w.document(), path));
    EXPECT_TRUE(pdfText(path, 1).contains(QStringLiteral("IIIIIIII")));
    const QImage img = renderedPage(path, 1, 144);   // 2 px per pt
    ASSERT_FALSE(img.isNull());
    const double px = 144 / 2.54;
    auto ink = [&](double baseline, double from, double to) {   // share of the cap height, 0 at the baseline
        const int y0 = int(baseline * px - to * 28 * 2 * 0.7), y1 = int(baseline * px - from * 28 * 2 * 0.7);
        return QRect(QPoint(int(1.5 * px), y0), QPoint(int(12 * px), y1));
    };
    const int regular = countPixels(img, ink(4.0, 0.05, 0.95), dark);
    const int bold = countPixels(img, ink(8.0, 0.05, 0.95), dark);
    ASSERT_GT(regular, 500);
    EXPECT_GT(bold, regular * 1.2) << "imitated bold drawn as regular";

    auto meanX = [&](const QRect& r) {
        double sum = 0;
        int n = 0;
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x)
                if (dark(QColor(img.pixel(x, y)))) sum += x, ++n;
        return n ? sum / n : 0.0;
    };
    const double uprightLean = meanX(ink(4.0, 0.6, 0.9)) - meanX(ink(4.0, 0.1, 0.4));
    const double italicLean = meanX(ink(12.0, 0.6, 0.9)) - meanX(ink(12.0, 0.1, 0.4));
    EXPECT_NEAR(uprightLean, 0, 1.5);
    EXPECT_GT(italicLean, 2.5) << "imitated italic drawn upright";
}

// A picture's transparent part shows what is under it; a picture kept in
// proportion is centred in its box.
TEST(ReportPdf, PicturesKeepTheirTransparencyAndProportion) {
    QImage half(100, 100, QImage::Format_ARGB32);
    half.fill(Qt::transparent);
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 50; ++x) half.setPixelColor(x, y, QColor(255, 0, 0));
    QImage wide(200, 100, QImage::Format_RGB32);
    wide.fill(QColor(0, 160, 0));
    ReportWriter w{PageSetup{}};
    ASSERT_TRUE(w.generate([&](ReportWriter& r) {
        r.fillRect(QRectF(2, 2, 4, 4), QColor(0, 0, 255));
        r.picture(QRectF(2, 2, 4, 4), half);
        r.picture(QRectF(10, 2, 4, 4), wide, true);   // 4 x 2 cm, centred: 3 to 5 cm down
    }));
    QTemporaryDir dir;
    const QString path = dir.filePath("figuras.pdf");
    ASSERT_TRUE(writePdf(w.document(), path));
    const QImage img = renderedPage(path, 1, 72);
    ASSERT_FALSE(img.isNull());
    const double pt = 72 / 2.54;
    auto at = [&](double x, double y) { return QColor(img.pixel(int(x * pt), int(y * pt))); };
    EXPECT_EQ(at(3, 4), QColor(255, 0, 0));
    EXPECT_EQ(at(5, 4), QColor(0, 0, 255)) << "the transparent half hides the fill under it";
    EXPECT_EQ(at(12, 4), QColor(0, 160, 0));
    EXPECT_EQ(at(12, 2.5), QColor(Qt::white)) << "kept in proportion: nothing above the picture";
    EXPECT_EQ(at(12, 5.5), QColor(Qt::white));
}

// The file is sound PDF (qpdf finds nothing wrong), every font is an embedded
// subset with a map back to Unicode, /Info carries the creator and title, and
// a document without pages still makes a valid file.
TEST(ReportPdf, FileStructureFontsAndInfoAreSound) {
    QImage logo(40, 20, QImage::Format_ARGB32);
    logo.fill(QColor(10, 20, 30, 128));
    ReportWriter w{PageSetup{}};
    ASSERT_TRUE(w.generate([&](ReportWriter& r) {
        for (int p = 0; p < 3; ++p) {
            if (p) r.newPage();
            r.printAt(QStringLiteral("Página %1 — ação ✓").arg(p + 1), 2, 3, Align::Left, FontSpec("Arial", 10));
            r.printAt(QStringLiteral("Negrito"), 2, 4, Align::Left, FontSpec("Arial", 10, true));
            r.line(2, 5, 19, 5, 0.02, QColor(200, 0, 0));
            r.rectangle(QRectF(2, 6, 5, 1), 0.03, Qt::black, QColor(230, 230, 230));
            r.picture(QRectF(8, 6, 2, 1), logo);
        }
    }));
    QTemporaryDir dir;
    const QString path = dir.filePath("estrutura.pdf");
    ASSERT_TRUE(writePdf(w.document(), path, nullptr, QStringLiteral("Relatório de Ações")));

    QProcess check;
    check.start("qpdf", {"--check", path});
    ASSERT_TRUE(check.waitForFinished(30000));
    EXPECT_EQ(check.exitCode(), 0) << check.readAllStandardOutput().toStdString() << check.readAllStandardError().toStdString();

    const QStringList fonts = run("pdffonts", {path}).split('\n', Qt::SkipEmptyParts).mid(2);
    ASSERT_GE(fonts.size(), 3) << "regular, bold and the substitute font's face";
    for (const QString& f : fonts) {
        const QStringList cols = f.split(' ', Qt::SkipEmptyParts);
        ASSERT_GE(cols.size(), 7) << f.toStdString();
        EXPECT_EQ(cols.mid(cols.size() - 5, 3), (QStringList{"yes", "yes", "yes"})) << "emb sub uni: " << f.toStdString();
    }
    const QString info = run("pdfinfo", {path});
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Title:\\s+Relatório de Ações")))) << info.toStdString();
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Creator:\\s+Talvane")))) << info.toStdString();
    EXPECT_EQ(pdfPages(path), 3);
    for (int p = 1; p <= 3; ++p) EXPECT_TRUE(pdfText(path, p).contains(QStringLiteral("Página %1 — ação ✓").arg(p)));

    const QString empty = dir.filePath("vazio.pdf");
    ASSERT_TRUE(writePdf(Document(), empty));
    QProcess checkEmpty;
    checkEmpty.start("qpdf", {"--check", empty});
    ASSERT_TRUE(checkEmpty.waitForFinished(30000));
    EXPECT_EQ(checkEmpty.exitCode(), 0);
    EXPECT_EQ(pdfPages(empty), 1);
}

// A face with CFF outlines (no TrueType glyphs to subset) is embedded whole
// and its glyphs reach the page.
TEST(ReportPdf, FaceWithCffOutlinesIsEmbeddedWhole) {
    const QString family = QStringLiteral("FontAwesome");
    if (!hasFamily(family)) GTEST_SKIP() << "font family missing: " << family.toStdString();
    const QString icons = QString(QChar(0xf000)) + QChar(0xf004);
    ReportWriter w{PageSetup{}};
    ASSERT_TRUE(w.generate([&](ReportWriter& r) { r.printAt(icons, 2.0, 4.0, Align::Left, FontSpec(family, 28)); }));
    QTemporaryDir dir;
    const QString path = dir.filePath("cff.pdf");
    ASSERT_TRUE(writePdf(w.document(), path));
    QProcess check;
    check.start("qpdf", {"--check", path});
    ASSERT_TRUE(check.waitForFinished(30000));
    EXPECT_EQ(check.exitCode(), 0) << check.readAllStandardOutput().toStdString();
    const QString fonts = run("pdffonts", {path});
    EXPECT_TRUE(fonts.contains(QRegularExpression(QStringLiteral("FontAwesome\\s+CID Type 0C.*yes\\s+no\\s+yes"))))
        << fonts.toStdString();
    EXPECT_TRUE(pdfText(path, 1).contains(icons));
    const QImage img = renderedPage(path, 1, 72);
    ASSERT_FALSE(img.isNull());
    const double pt = 72 / 2.54;
    EXPECT_GT(countPixels(img, QRect(QPoint(int(2 * pt), int(4 * pt) - 28), QPoint(int(2 * pt) + 60, int(4 * pt))), dark), 200);
}

// An underline runs under its own text, from its first glyph to its last,
// for left, centred and right texts alike: in the PDF file and on the page
// the preview and the printer paint.
TEST(ReportPdf, UnderlineRunsUnderItsTextOnly) {
    FontSpec u("Arial", 16);
    u.underline = true;
    const struct { double x, y; Align align; } cases[] = {{2.0, 4.0, Align::Left}, {10.5, 6.0, Align::Center},
                                                          {19.0, 8.0, Align::Right}};
    ReportWriter w{PageSetup{}};
    ASSERT_TRUE(w.generate([&](ReportWriter& r) {
        for (const auto& c : cases) r.printAt(QStringLiteral("Sublinhado"), c.x, c.y, c.align, u);
    }));
    QTemporaryDir dir;
    const QString path = dir.filePath("sublinhado.pdf");
    ASSERT_TRUE(writePdf(w.document(), path));
    const auto words = pdfWords(path);
    const QImage img = renderedPage(path, 1, 144);   // 2 px per pt
    ASSERT_FALSE(img.isNull());
    const double pt = 144 / 2.54;
    auto grey = [](const QColor& c) { return c.value() < 160; };
    std::vector<WordBox> boxes;
    for (const auto& [text, box] : words)
        if (text == QStringLiteral("Sublinhado")) boxes.push_back(box);
    ASSERT_EQ(boxes.size(), 3u);
    // The same page painted as the preview and the printer paint it, at the same resolution.
    QImage pintada(img.size(), QImage::Format_RGB32);
    pintada.setDotsPerMeterX(qRound(144 / 0.0254));
    pintada.setDotsPerMeterY(qRound(144 / 0.0254));
    pintada.fill(Qt::white);
    {
        QPainter p(&pintada);
        renderPage(w.document(), 0, p, 144);
    }
    for (const auto& [nome, pagina] : {std::pair<const char*, const QImage*>{"PDF", &img}, {"painted", &pintada}}) {
        for (size_t i = 0; i < 3; ++i) {
            const WordBox& b = boxes[i];
            const int y = int(cases[i].y * pt), left = int(b.xMin * 2), right = int(b.xMax * 2);
            const QRect under(QPoint(left + 2, y + 1), QPoint(right - 2, y + 8));
            // Each column under the word holds a dark pixel of the line.
            int covered = 0;
            for (int x = under.left(); x <= under.right(); ++x)
                covered += countPixels(*pagina, QRect(x, under.top(), 1, under.height()), grey) > 0 ? 1 : 0;
            EXPECT_GE(covered, under.width() - 2) << nome << " " << i;
            EXPECT_EQ(countPixels(*pagina, QRect(QPoint(0, y + 1), QPoint(left - 6, y + 8)), grey), 0) << nome << " " << i;
            EXPECT_EQ(countPixels(*pagina, QRect(QPoint(right + 6, y + 1), QPoint(pagina->width() - 1, y + 8)), grey), 0)
                << nome << " " << i;
        }
    }
}

// Accented letters print whole in every font the reports use: the PDF page as
// poppler draws it holds the ink of the same page painted by Qt (within a
// few pixels, kerning aside), so an accent, a cedilla or a letter built from
// parts that the embedded font lost shows up as ink missing from the file.
TEST(ReportPdf, AccentedLettersPrintWholeInEveryReportFont) {
    const char* familias[] = {"Arial", "Times New Roman", "Courier New", "Tahoma", "Segoe UI", "Segoe UI Light",
                              "Segoe UI Semibold", "DejaVu Sans"};
    const QString texto = QString::fromUtf8("Conceição Ã É ç ü");
    ReportWriter w{PageSetup{}};
    ASSERT_TRUE(w.generate([&](ReportWriter& r) {
        double y = 3.0;
        for (const char* f : familias) {
            r.printAt(texto, 2.0, y, Align::Left, FontSpec(QString::fromLatin1(f), 24));
            r.printAt(texto, 2.0, y + 1.4, Align::Left, FontSpec(QString::fromLatin1(f), 24, true));
            y += 3.0;
        }
    }));
    QTemporaryDir dir;
    const QString path = dir.filePath("acentos.pdf");
    ASSERT_TRUE(writePdf(w.document(), path));
    const QImage pdf = renderedPage(path, 1, 144);
    ASSERT_FALSE(pdf.isNull());
    QImage pintada(pdf.size(), QImage::Format_RGB32);
    pintada.setDotsPerMeterX(qRound(144 / 0.0254));
    pintada.setDotsPerMeterY(qRound(144 / 0.0254));
    pintada.fill(Qt::white);
    {
        QPainter p(&pintada);
        renderPage(w.document(), 0, p, 144);
    }
    auto tinta = [](const QImage& img, int x, int y) { return qGray(img.pixel(x, y)) < 100; };
    // Per line of text: the painted ink with no ink of the PDF page within 3 pixels.
    const double pxPorCm = 144 / 2.54;
    for (size_t i = 0; i < std::size(familias) * 2; ++i) {
        const double base = 3.0 + double(i / 2) * 3.0 + (i % 2 ? 1.4 : 0.0);
        const QRect linha(0, int((base - 1.1) * pxPorCm), pdf.width(), int(1.5 * pxPorCm));
        int tintaPintada = 0, faltando = 0;
        for (int y = linha.top(); y <= linha.bottom(); ++y)
            for (int x = linha.left(); x <= linha.right(); ++x) {
                if (!tinta(pintada, x, y)) continue;
                ++tintaPintada;
                bool achou = false;
                for (int dy = -3; dy <= 3 && !achou; ++dy)
                    for (int dx = -3; dx <= 3 && !achou; ++dx) {
                        const QPoint q(x + dx, y + dy);
                        achou = pdf.rect().contains(q) && tinta(pdf, q.x(), q.y());
                    }
                faltando += achou ? 0 : 1;
            }
        EXPECT_GT(tintaPintada, 1000) << familias[i / 2];
        EXPECT_LT(faltando, tintaPintada / 100) << familias[i / 2] << (i % 2 ? " bold" : "");
    }
}

// A face that kerns only through its positioning table (its old kerning table
// gone): the file and the painted page still put each text where the layout
// measured it, kerned. The face is the installed Arial substitute with its
// kerning table renamed and its family renamed, so it loads beside the original.
TEST(ReportPdf, TextsOfAFaceWithoutKerningTableLandWhereTheLayoutMeasuredThem) {
    const QString arquivo = run("fc-match", {"-f", "%{file}", "Arial"}).trimmed();
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly)) GTEST_SKIP() << "no Arial substitute installed";
    QByteArray fonte = f.readAll();
    ASSERT_GE(fonte.size(), 12);
    const int tabelas = (quint8(fonte[4]) << 8) | quint8(fonte[5]);
    bool tinhaKern = false;
    for (int i = 0; i < tabelas; ++i)
        if (fonte.mid(12 + 16 * i, 4) == "kern") {
            fonte.replace(12 + 16 * i, 4, "xern");
            tinhaKern = true;
        }
    if (!tinhaKern) GTEST_SKIP() << "the Arial substitute has no kerning table";
    const QByteArray nome = "Liberation", outro = "Lxberation";
    fonte.replace(nome, outro);
    QByteArray nome16, outro16;
    for (char c : nome) nome16 += QByteArray(1, '\0') + c;
    for (char c : outro) outro16 += QByteArray(1, '\0') + c;
    fonte.replace(nome16, outro16);
    const int id = QFontDatabase::addApplicationFontFromData(fonte);
    ASSERT_GE(id, 0);
    const QStringList familias = QFontDatabase::applicationFontFamilies(id);
    ASSERT_FALSE(familias.isEmpty());
    const FontSpec fs(familias.first(), 16);
    const QString texto = QStringLiteral("AVATAR To Yo LT Wa");

    ReportWriter w{PageSetup{}};
    ASSERT_TRUE(w.generate([&](ReportWriter& r) { r.printAt(texto, 2.0, 4.0, Align::Left, fs); }));
    const double largura = w.textWidth(texto, fs);   // cm, as the layout measured it
    QTemporaryDir dir;
    const QString path = dir.filePath("kerning.pdf");
    ASSERT_TRUE(writePdf(w.document(), path));
    const auto palavras = pdfWords(path);
    ASSERT_FALSE(palavras.empty());
    const double pt = 72 / 2.54;
    // The last word ends where the layout's width ends (a missing kerning
    // would push it about a third of a centimetre further).
    EXPECT_NEAR(palavras.back().second.xMax, (2.0 + largura) * pt, 2.0);

    // The painted page: the ink ends there too.
    QImage pintada(QSize(1191, 1684), QImage::Format_RGB32);
    pintada.setDotsPerMeterX(qRound(144 / 0.0254));
    pintada.setDotsPerMeterY(qRound(144 / 0.0254));
    pintada.fill(Qt::white);
    {
        QPainter p(&pintada);
        renderPage(w.document(), 0, p, 144);
    }
    const double px = 144 / 2.54;
    int direita = -1;
    for (int y = int(3.4 * px); y < int(4.1 * px); ++y)
        for (int x = 0; x < pintada.width(); ++x)
            if (qGray(pintada.pixel(x, y)) < 110) direita = std::max(direita, x);
    EXPECT_NEAR(direita, (2.0 + largura) * px, 6.0);
    QFontDatabase::removeApplicationFont(id);
}

namespace {

// The file without what differs from one writing to the next (the creation
// date and the file identifier).
QByteArray semData(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return QByteArray();
    QString s = QString::fromLatin1(f.readAll());
    s.replace(QRegularExpression(QStringLiteral("/CreationDate\\(D:[0-9]+Z\\)")), QStringLiteral("/CreationDate()"));
    s.replace(QRegularExpression(QStringLiteral("/ID\\[<[0-9a-f]+><[0-9a-f]+>\\]")), QStringLiteral("/ID[]"));
    return s.toLatin1();
}

} // namespace

// A report written page by page as it is laid out makes the very file the
// whole document makes, whether its footer knows the total or not; a report
// that asks for the total too late for streaming is written whole.
TEST(ReportPdf, StreamedReportWritesTheSameFile) {
    QImage logo(40, 20, QImage::Format_ARGB32);
    logo.fill(QColor(10, 20, 30, 128));
    const struct {
        const char* name;
        bool total;        // footer "Página n / N"
        bool lateTotal;    // the body asks for the total on its third page
    } cases[] = {{"page number only", false, false}, {"with the total", true, false}, {"total asked late", false, true}};
    QTemporaryDir dir;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto setUp = [&](ReportWriter& w) {
            w.onPageFooter = [&](ReportWriter& r) {
                r.setFont("Arial", 8, false, true);
                r.printRight(c.total ? QStringLiteral("Página %1 / %2").arg(r.currentPage()).arg(r.totalPages())
                                     : QStringLiteral("Página %1").arg(r.currentPage()),
                             r.sectionRight());
            };
        };
        auto body = [&](ReportWriter& r) {
            for (int p = 0; p < 6; ++p) {
                if (p) r.newPage();
                r.printAt(QStringLiteral("Parte %1 — ação ✓").arg(p + 1), 2, 3, Align::Left, FontSpec("Arial", 10));
                if (p == 2 && c.lateTotal) r.printAt(QString::number(r.totalPages()), 2, 3.5, Align::Left, FontSpec("Arial", 10));
                if (p >= 3) r.printAt(QStringLiteral("Negrito"), 2, 4, Align::Left, FontSpec("Arial", 10, true));
                r.line(2, 5, 19, 5, 0.02, QColor(200, 0, 0));
                r.rectangle(QRectF(2, 6, 5, 1), 0.03, Qt::black, QColor(230, 230, 230));
                if (p % 2) r.picture(QRectF(8, 6, 2, 1), logo);
            }
        };
        ReportWriter inteiro;
        setUp(inteiro);
        ASSERT_TRUE(inteiro.generate(body));
        const QString whole = dir.filePath("inteiro.pdf"), streamed = dir.filePath("pagina-a-pagina.pdf");
        ASSERT_TRUE(writePdf(inteiro.document(), whole, nullptr, QStringLiteral("Relatório")));
        ReportWriter w;
        setUp(w);
        QString error = QStringLiteral("antes");
        ASSERT_TRUE(writePdf(w, body, streamed, &error, QStringLiteral("Relatório")));
        EXPECT_TRUE(error.isEmpty());
        const QByteArray a = semData(whole), b = semData(streamed);
        ASSERT_FALSE(a.isEmpty());
        EXPECT_TRUE(a == b) << a.size() << " / " << b.size() << " bytes";
        EXPECT_EQ(pdfPages(streamed), 6);
        EXPECT_TRUE(pdfText(streamed, 6).contains(c.total ? QStringLiteral("Página 6 / 6") : QStringLiteral("Página 6")));
    }

    // A file that cannot be written: the message, and no file left; an
    // aborted report: no message, no file.
    ReportWriter w;
    QString error;
    EXPECT_FALSE(writePdf(w, [](ReportWriter& r) { r.printLeft("x", 2); }, dir.filePath("nao/existe/x.pdf"), &error));
    EXPECT_TRUE(error.contains(QStringLiteral("Não foi possível gravar"))) << error.toStdString();
    const QString abortado = dir.filePath("abortado.pdf");
    EXPECT_FALSE(writePdf(w, [](ReportWriter& r) {
        r.printLeft("x", 2);
        r.newPage();
        r.abort();
    }, abortado, &error));
    EXPECT_TRUE(error.isEmpty());
    EXPECT_FALSE(QFile::exists(abortado));
}

// The PDF names the report for the viewer: with the title the caller gives,
// or else the report's own (the writer's, kept by every page and by a report
// laid out twice), whole and with its accents and brackets.
TEST(ReportPdf, ThePdfCarriesTheReportsTitleUnlessTheCallerGivesOne) {
    const QString proprio = QString::fromUtf8("Férias (2026) \\ Equipe — Ação");
    const struct {
        const char* name;
        bool streamed;
        bool lateTotal;
        const char* given;
        QString expected;
    } cases[] = {
        {"laid out whole", false, false, "", proprio},
        {"laid out whole, caption given", false, false, "Janela de Férias", QString::fromUtf8("Janela de Férias")},
        {"streamed", true, false, "", proprio},
        {"streamed, total asked late", true, true, "", proprio},
        {"streamed, caption given", true, false, "Janela de Férias", QString::fromUtf8("Janela de Férias")},
    };
    QTemporaryDir dir;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ReportWriter w;
        w.setTitle(proprio);
        auto body = [&](ReportWriter& r) {
            for (int p = 0; p < 3; ++p) {
                if (p) r.newPage();
                r.printAt(QStringLiteral("Parte %1").arg(p + 1), 2, 3, Align::Left, FontSpec("Arial", 10));
                if (p == 1 && c.lateTotal) r.printAt(QString::number(r.totalPages()), 2, 4, Align::Left, FontSpec("Arial", 10));
            }
        };
        const QString path = dir.filePath(QStringLiteral("titulo.pdf"));
        const QString given = QString::fromUtf8(c.given);
        if (c.streamed) {
            ASSERT_TRUE(writePdf(w, body, path, nullptr, given));
        } else {
            ASSERT_TRUE(w.generate(body));
            EXPECT_EQ(w.document().title(), proprio);
            ASSERT_TRUE(writePdf(w.takeDocument(), path, nullptr, given));
        }
        const QString info = run("pdfinfo", {"-enc", "UTF-8", path});
        const auto m = QRegularExpression(QStringLiteral("^Title:\\s*(.*)$"), QRegularExpression::MultilineOption).match(info);
        EXPECT_EQ(m.captured(1).trimmed().toStdString(), c.expected.toStdString()) << info.toStdString();
    }
}
