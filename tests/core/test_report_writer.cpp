// The code-drawn report writer: page flow, header and footer hooks with page
// numbers, alignment, tabs, wrapping, pictures and abort.

#include "core/report/layoutcheck.h"
#include "core/report/reportwriter.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

using namespace talvane::report;

namespace {

// A header with a title and a rule, and a footer with the page counter, as
// the system's reports draw them.
void installHeaderFooter(ReportWriter& w, int* headerCalls = nullptr) {
    w.onPageHeader = [headerCalls](ReportWriter& r) {
        if (headerCalls) ++*headerCalls;
        r.setFont("Arial", 16, true);
        r.printCenter(QStringLiteral("Relatório de Teste"), r.pageWidth() / 2);
        r.newLine();
        r.hLine(r.sectionLeft(), r.sectionRight(), r.lineTop(), 0.05);
        r.newLine();
    };
    w.onPageFooter = [](ReportWriter& r) {
        r.setYPos(27.5);
        r.setFont("Arial", 10);
        r.printRight(QStringLiteral("Página %1 de %2").arg(r.currentPage()).arg(r.totalPages()),
                     r.sectionRight());
        r.printLeft(QStringLiteral("Grupo"), r.sectionLeft());
    };
}

QStringList bodyLines(const Document& doc, int page) {
    QStringList out;
    for (const QString& t : doc.pageTexts(page))
        if (t.startsWith(QStringLiteral("Linha "))) out << t;
    return out;
}

} // namespace

TEST(ReportWriter, ThreePagesWithNumberedFootersAndEveryLineOnce) {
    PageSetup setup;
    setup.marginBottom = 3.0;   // room for the footer
    ReportWriter w(setup);
    installHeaderFooter(w);
    // 10 pt Arial lines are about 0.4 cm: some 60 lines per page.
    const int lines = 150;
    ASSERT_TRUE(w.generate([&](ReportWriter& r) {
        r.setFont("Arial", 10);
        for (int i = 1; i <= lines; ++i) {
            r.printLeft(QStringLiteral("Linha %1").arg(i), r.sectionLeft());
            r.printRight(QString::number(i * 10), r.sectionRight());
            r.newLine();
        }
    }));
    const Document& doc = w.document();
    ASSERT_EQ(doc.pageCount(), 3);

    QStringList all;
    for (int p = 0; p < 3; ++p) {
        const QStringList texts = doc.pageTexts(p);
        EXPECT_EQ(texts.first(), QStringLiteral("Relatório de Teste")) << "page " << p + 1;
        EXPECT_EQ(texts.count(QStringLiteral("Página %1 de 3").arg(p + 1)), 1) << "page " << p + 1;
        all << bodyLines(doc, p);
        // Body text stays between the header and the bottom margin.
        for (const PlacedText& t : doc.placedTexts(p)) {
            if (!t.text.startsWith(QStringLiteral("Linha "))) continue;
            EXPECT_GT(t.y, 2.0);
            EXPECT_LE(t.y, w.sectionBottom());
        }
    }
    ASSERT_EQ(all.size(), lines);
    for (int i = 0; i < lines; ++i) EXPECT_EQ(all[i], QStringLiteral("Linha %1").arg(i + 1));
    EXPECT_FALSE(bodyLines(doc, 2).isEmpty());
    EXPECT_EQ(w.totalPages(), 3);
}

TEST(ReportWriter, AlignmentAnchorsAndFontsAreRecorded) {
    ReportWriter w;
    ASSERT_TRUE(w.generate([](ReportWriter& r) {
        r.setFont("Arial", 12, true);
        r.printLeft("esquerda", 2);
        r.printCenter("centro", 10.5);
        r.setFont("Arial", 9, false, true);
        r.printRight("direita", 19);
        r.newLine();
        r.print("a");
        r.print("b");
    }));
    const auto texts = w.document().placedTexts(0);
    ASSERT_EQ(texts.size(), 5u);
    EXPECT_EQ(texts[0].align, Align::Left);
    EXPECT_DOUBLE_EQ(texts[0].x, 2);
    EXPECT_EQ(texts[1].align, Align::Center);
    EXPECT_DOUBLE_EQ(texts[1].x, 10.5);
    EXPECT_EQ(texts[2].align, Align::Right);
    EXPECT_DOUBLE_EQ(texts[2].x, 19);
    EXPECT_DOUBLE_EQ(texts[0].y, texts[2].y);              // same line
    EXPECT_GT(texts[3].y, texts[0].y);                     // next line
    EXPECT_GT(texts[4].x, texts[3].x);                     // print() advances
    const auto& fonts = w.document().fonts();
    EXPECT_TRUE(fonts[size_t(texts[0].font)].bold);
    EXPECT_TRUE(fonts[size_t(texts[2].font)].italic);
    EXPECT_DOUBLE_EQ(fonts[size_t(texts[2].font)].pointSize, 9);
}

TEST(ReportWriter, HeaderAskingForTotalIsLaidOutAgainWithTheRightCount) {
    ReportWriter w;
    int bodyRuns = 0;
    w.onPageHeader = [](ReportWriter& r) {
        r.printRight(QStringLiteral("Folha %1/%2").arg(r.currentPage()).arg(r.totalPages()), r.sectionRight());
        r.newLine(2);
    };
    ASSERT_TRUE(w.generate([&](ReportWriter& r) {
        ++bodyRuns;
        for (int i = 0; i < 3; ++i) {
            if (i) r.newPage();
            r.printLeft(QStringLiteral("Parte %1").arg(i + 1), 2);
        }
    }));
    EXPECT_EQ(bodyRuns, 2);
    ASSERT_EQ(w.document().pageCount(), 3);
    for (int p = 0; p < 3; ++p)
        EXPECT_EQ(w.document().pageTexts(p),
                  (QStringList{QStringLiteral("Folha %1/3").arg(p + 1), QStringLiteral("Parte %1").arg(p + 1)}));
}

TEST(ReportWriter, HooksKeepTheirFontsAndAnEmptyLastPageKeepsHeaderAndFooter) {
    ReportWriter w;
    installHeaderFooter(w);
    int footers = 0;
    auto footer = w.onPageFooter;
    w.onPageFooter = [&](ReportWriter& r) { ++footers; footer(r); };
    ASSERT_TRUE(w.generate([](ReportWriter& r) {
        r.setFont("Courier", 8);
        r.printLeft("corpo", 2);
        r.newPage();                                   // nothing follows
    }));
    ASSERT_EQ(w.document().pageCount(), 2);
    EXPECT_EQ(footers, 2);
    EXPECT_EQ(w.document().pageTexts(1),
              (QStringList{QStringLiteral("Relatório de Teste"), QStringLiteral("Página 2 de 2"), "Grupo"}));
    // The body kept its own font across the header of page 1.
    const auto texts = w.document().placedTexts(0);
    const auto body = std::find_if(texts.begin(), texts.end(), [](const PlacedText& t) { return t.text == "corpo"; });
    ASSERT_NE(body, texts.end());
    EXPECT_EQ(w.document().fonts()[size_t(body->font)].family, QStringLiteral("Courier"));
}

TEST(ReportWriter, TabsPlaceTextInsideTheirCellsAndDrawBorders) {
    ReportWriter w;
    ASSERT_TRUE(w.generate([](ReportWriter& r) {
        r.clearTabs();
        r.setTab(1.5, Align::Left, 4, 0.1, BorderBottom);
        r.setTab(-1, Align::Center, 6, 0.1, BorderBottom);
        r.setTab(-1, Align::Right, 3, 0.2, BorderAll, QColor(233, 233, 233));
        for (int row = 0; row < 2; ++row) {
            r.tab(QStringLiteral("Nome %1").arg(row));
            r.tab("Cargo");
            r.tab("10,00");
            r.tab("ignorado");            // no fourth tab
            r.newLine();
        }
    }));
    const auto texts = w.document().placedTexts(0);
    ASSERT_EQ(texts.size(), 6u);
    EXPECT_DOUBLE_EQ(texts[0].x, 1.6);   // left + margin
    EXPECT_DOUBLE_EQ(texts[1].x, 8.5);   // centre of 5.5..11.5
    EXPECT_DOUBLE_EQ(texts[2].x, 14.3);  // right edge 14.5 less margin
    EXPECT_EQ(texts[3].text, "Nome 1");
    EXPECT_DOUBLE_EQ(texts[3].x, 1.6);   // tabs start again on each line
    int lines = 0, rects = 0;
    for (const PageItem& it : w.document().page(0).items) {
        lines += it.kind == PageItem::Kind::Line;
        rects += it.kind == PageItem::Kind::Rect;
    }
    EXPECT_EQ(lines, 2 * (1 + 1 + 4));
    EXPECT_EQ(rects, 2);                 // the shaded cell
}

TEST(ReportWriter, WrappedTextFitsItsWidthAndBreaksPages) {
    ReportWriter w;
    const QString para = QStringLiteral("palavra ").repeated(400).trimmed();
    int printed = 0;
    ASSERT_TRUE(w.generate([&](ReportWriter& r) {
        r.setFont("Arial", 10);
        printed = r.printWrapped(para + "\n\nfim", 2, 8);
    }));
    const Document& doc = w.document();
    EXPECT_GE(doc.pageCount(), 2);
    int lines = 0;
    for (int p = 0; p < doc.pageCount(); ++p)
        for (const PlacedText& t : doc.placedTexts(p)) {
            ++lines;
            EXPECT_LE(w.textWidth(t.text, doc.fonts()[size_t(t.font)]), 8.0 + 1e-9);
            EXPECT_LE(t.y, w.sectionBottom());
        }
    EXPECT_EQ(lines + 1, printed);       // the blank line prints no text
    EXPECT_EQ(doc.pageTexts(doc.pageCount() - 1).last(), "fim");
    // A word wider than the column is cut rather than overflowing.
    const QStringList cut = w.wrapText(QStringLiteral("x").repeated(200), 1.0);
    EXPECT_GT(cut.size(), 1);
    EXPECT_EQ(cut.join(QString()), QStringLiteral("x").repeated(200));
}

// A word far wider than its column (a pasted text without spaces) is cut
// into lines that each fit and take as much as fits; the words around it wrap
// as usual. At this length, cutting by stepping back one letter at a time
// would not finish within the test's time limit.
TEST(ReportWriter, VeryLongWordIsCutIntoFullLines) {
    ReportWriter w;
    const FontSpec f(QStringLiteral("Arial"), 10);
    QString palavra;
    for (int i = 0; i < 200000; ++i) palavra += QChar(u"abcdefghijWMçã"[i % 14]);
    const QStringList linhas = w.wrapText(QStringLiteral("antes ") + palavra + QStringLiteral(" depois"), 6.0, f);
    ASSERT_GT(linhas.size(), 100);
    EXPECT_EQ(linhas.first(), QStringLiteral("antes"));
    EXPECT_EQ(linhas.mid(1).join(QString()).remove(QLatin1Char(' ')), palavra + QStringLiteral("depois"));
    for (qsizetype i = 1; i + 1 < linhas.size(); ++i) {
        EXPECT_LE(w.textWidth(linhas[i], f), 6.0 + 1e-9) << i;
        // Inside the word, one more letter would not have fitted.
        if (i + 2 < linhas.size()) {
            EXPECT_GT(w.textWidth(linhas[i] + linhas[i + 1].left(1), f), 6.0) << i;
        }
        if (HasFailure()) break;
    }
    // A column narrower than one letter still advances a letter per line.
    EXPECT_EQ(w.wrapText(QStringLiteral("WWW"), 0.01, f), (QStringList{QStringLiteral("W"), QStringLiteral("W"), QStringLiteral("W")}));
}

TEST(ReportWriter, LinesLeftAndKeepSpace) {
    ReportWriter w;
    std::vector<int> left;
    int pageAfterKeep = 0;
    ASSERT_TRUE(w.generate([&](ReportWriter& r) {
        r.setFont("Arial", 10);
        left.push_back(r.linesLeft());
        r.newLine(10);
        left.push_back(r.linesLeft());
        r.printLeft("x", 2);
        r.keepSpace(1.0);                 // fits
        const int before = r.currentPage();
        r.keepSpace(30.0);                // never fits: new page
        pageAfterKeep = r.currentPage() - before;
    }));
    ASSERT_EQ(left.size(), 2u);
    EXPECT_EQ(left[0] - left[1], 10);
    EXPECT_GT(left[1], 40);
    EXPECT_EQ(pageAfterKeep, 1);
}

TEST(ReportWriter, AbortFromTheHeaderLeavesNoDocument) {
    ReportWriter w;
    w.onPageHeader = [](ReportWriter& r) { r.abort(); };
    int bodyRuns = 0;
    EXPECT_FALSE(w.generate([&](ReportWriter& r) {
        ++bodyRuns;
        r.printLeft("não sai", 2);
    }));
    EXPECT_EQ(bodyRuns, 0);
    EXPECT_EQ(w.document().pageCount(), 0);
    // The same writer runs again once the cause is gone.
    w.onPageHeader = nullptr;
    EXPECT_TRUE(w.generate([](ReportWriter& r) { r.printLeft("ok", 2); }));
    EXPECT_EQ(w.document().pageTexts(0), QStringList{"ok"});
}

TEST(ReportWriter, PicturesFromJpegBytesAreScaledToTheirRectangle) {
    QImage photo(3000, 2000, QImage::Format_RGB32);
    photo.fill(QColor(200, 30, 30));
    QByteArray jpeg;
    QBuffer buf(&jpeg);
    buf.open(QIODevice::WriteOnly);
    ASSERT_TRUE(photo.save(&buf, "JPG"));

    ReportWriter w;
    bool good = false, bad = true, empty = true;
    ASSERT_TRUE(w.generate([&](ReportWriter& r) {
        good = r.picture(QRectF(1.0, 0.5, 8.0, 1.7), jpeg);
        bad = r.picture(QRectF(1, 3, 2, 2), QByteArray("não é uma imagem"));
        empty = r.picture(QRectF(1, 3, 2, 2), QByteArray());
        r.picture(QRectF(1, 6, 3, 3), photo, true);
        r.picture(QRectF(5, 6, 3, 3), photo, true);   // same picture, same size: stored once
    }));
    EXPECT_TRUE(good);
    EXPECT_FALSE(bad);
    EXPECT_FALSE(empty);
    const Document& doc = w.document();
    EXPECT_EQ(doc.pictureCount(0), 3);
    ASSERT_EQ(doc.images().size(), 2u);
    // 8 cm at 300 dpi is about 945 pixels.
    EXPECT_LE(doc.images()[0].width(), 946);
    EXPECT_LE(doc.images()[1].width(), 355);
    const PageItem& logo = doc.page(0).items.front();
    EXPECT_DOUBLE_EQ(logo.x1, 1.0);
    EXPECT_DOUBLE_EQ(logo.y1, 0.5);
    EXPECT_DOUBLE_EQ(logo.x2, 9.0);
    EXPECT_DOUBLE_EQ(logo.y2, 2.2);
}

TEST(ReportWriter, LandscapeGeometry) {
    PageSetup s;
    s.orientation = Orientation::Landscape;
    s.marginLeft = 0.5;
    s.marginRight = 0.5;
    ReportWriter w(s);
    EXPECT_DOUBLE_EQ(w.pageWidth(), 29.7);
    EXPECT_DOUBLE_EQ(w.pageHeight(), 21.0);
    EXPECT_DOUBLE_EQ(w.sectionRight(), 29.2);
    ASSERT_TRUE(w.generate([](ReportWriter& r) { r.printCenter("Admitidos", r.pageWidth() / 2); }));
    EXPECT_EQ(w.document().orientation(), Orientation::Landscape);
    EXPECT_DOUBLE_EQ(w.document().placedTexts(0).front().x, 14.85);
}

// The page check finds what a reader would see wrong, and nothing on a page
// laid out right: a text cut by its box, ink off the printable area, a text
// printed over another, a rule drawn through a text and headings less than
// two blanks apart; a cut the layout asks for, a rule under a heading, texts
// on neighbouring lines and headings well apart pass.
TEST(ReportWriter, PageCheckFindsCutOverprintedAndOffPageTexts) {
    const FontSpec f(QStringLiteral("Arial"), 10);
    ReportWriter w;
    ASSERT_TRUE(w.generate([&](ReportWriter& r) {
        // Sound: a heading with its rule, two lines of a list, a text that fits its box.
        r.printAt(QStringLiteral("Colaborador"), 2.0, 3.0, Align::Left, f);
        r.hLine(2.0, 10.0, 3.12);
        r.printAt(QStringLiteral("Maria da Conceição"), 2.0, 3.6, Align::Left, f);
        r.printAt(QStringLiteral("João Grilo"), 2.0, 3.6 + r.metrics(f).lineSpacing, Align::Left, f);
        r.printAt(QStringLiteral("28/11/2026"), 12.0, 3.6, Align::Left, f, 11.9, 14.0);
        r.printAt(QStringLiteral("Cortado de propósito"), 15.0, 3.6, Align::Left, f, 15.0, 15.5, true);
        // Faults.
        r.printAt(QStringLiteral("28/11/2026"), 2.0, 6.0, Align::Left, f, 2.0, 3.3);
        r.printAt(QStringLiteral("HORAS EXTRAS 100% DOMINGOS"), 2.0, 8.0, Align::Left, f);
        r.printAt(QStringLiteral("0,50"), 4.0, 8.0, Align::Left, f);
        r.printAt(QStringLiteral("Passou"), 2.0, 10.0, Align::Left, f);
        r.hLine(2.0, 10.0, 9.9);
        r.printAt(QStringLiteral("Área da Análise de Compatibilidade: muito longa"), 20.5, 12.0, Align::Left, f);
        // Rules of the default width, as thin as the rounding allowance: one
        // through a text, one down through another, one just under a text's
        // ink (sound).
        r.printAt(QStringLiteral("Sênior Especialista em"), 2.0, 16.4, Align::Left, f);
        r.hLine(1.0, 20.0, 16.3);
        r.printAt(QStringLiteral("Desenvolvido por"), 2.0, 18.0, Align::Left, f);
        r.line(2.8, 17.0, 2.8, 19.0);
        r.printAt(QStringLiteral("Nome"), 2.0, 20.0, Align::Left, f);
        r.hLine(1.0, 20.0, 20.0 + r.metrics(f).descent + 0.02);
        // Column headings side by side: apart, but less than two blanks (they
        // read as one phrase); a third well apart (sound).
        const FontSpec cab(QStringLiteral("Arial"), 8, true);
        const QString a = QStringLiteral("Data Admissão"), b = QStringLiteral("Data Rescisão");
        r.printAt(a, 2.0, 22.0, Align::Left, cab);
        r.printAt(b, 2.0 + r.textWidth(a, cab) + 0.05, 22.0, Align::Left, cab);
        r.printAt(QStringLiteral("Tempo de Casa"), 2.0 + r.textWidth(a, cab) + r.textWidth(b, cab) + 0.4, 22.0, Align::Left,
                  cab);
    }));
    QStringList achados;
    for (const LayoutFault& x : layoutFaults(w.document())) achados << x.describe();
    EXPECT_EQ(achados,
              (QStringList{
                  QStringLiteral("page 1: \"28/11/2026\" is cut by its box"),
                  QStringLiteral("page 1: \"Área da Análise de Compatibilidade: muito longa\" runs off the printable area"),
                  QStringLiteral("page 1: \"HORAS EXTRAS 100% DOMINGOS\" overlaps \"0,50\""),
                  QStringLiteral("page 1: \"Passou\" overlaps (rule)"),
                  QStringLiteral("page 1: \"Sênior Especialista em\" overlaps (rule)"),
                  QStringLiteral("page 1: \"Desenvolvido por\" overlaps (rule)"),
                  QStringLiteral("page 1: \"Data Admissão\" runs into \"Data Rescisão\" at 1200 dpi"),
              }));
}

namespace {

// What a page shows, fonts by their spec rather than their index: a streamed
// page is compared with the same page of the whole document.
QStringList pageItems(const Document& doc, const Page& page) {
    QStringList out;
    for (const PageItem& it : page.items) {
        QString font;
        if (it.font >= 0) {
            const FontSpec& f = doc.fonts()[size_t(it.font)];
            font = QStringLiteral("%1 %2%3%4").arg(f.family).arg(f.pointSize).arg(f.bold ? "b" : "").arg(f.italic ? "i" : "");
        }
        QString image;
        if (it.image >= 0) image = QString::number(doc.images()[size_t(it.image)].cacheKey());
        out << QStringLiteral("%1|%2|%3|%4 %5 %6 %7|%8|%9|%10|%11")
                   .arg(int(it.kind)).arg(it.text, font)
                   .arg(it.x1, 0, 'f', 4).arg(it.y1, 0, 'f', 4).arg(it.x2, 0, 'f', 4).arg(it.y2, 0, 'f', 4)
                   .arg(int(it.align)).arg(it.color).arg(it.fill).arg(image);
    }
    return out;
}

struct Streamed {
    bool ok = false;
    std::vector<QStringList> pages;   // as handed over
    int bodyRuns = 0;
    bool earlierPagesDropped = true;  // every page handed before was empty by the next hand-over
};

Streamed stream(ReportWriter& w, const std::function<void(ReportWriter&)>& body) {
    Streamed s;
    s.ok = w.generate([&](ReportWriter& r) { ++s.bodyRuns; body(r); }, [&](const Document& doc, int index) {
        EXPECT_EQ(index, int(s.pages.size()));
        for (int i = 0; i < index; ++i) s.earlierPagesDropped = s.earlierPagesDropped && doc.page(i).items.empty();
        s.pages.push_back(pageItems(doc, doc.page(index)));
        return true;
    });
    return s;
}

} // namespace

// Streamed pages are the pages of the whole document, handed over one by one
// as each is complete and dropped afterwards; a report that asks for the total
// page count in its header or footer is counted first.
TEST(ReportWriter, StreamedPagesAreThoseOfTheWholeDocument) {
    QImage logo(30, 10, QImage::Format_RGB32);
    logo.fill(Qt::darkBlue);
    const struct {
        const char* name;
        bool headerAndTotal;   // the header and footer of installHeaderFooter ("Página n de N")
        int bodyRuns;
    } cases[] = {{"footer with the page number only", false, 1}, {"header and footer with the total", true, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto setUp = [&](ReportWriter& w) {
            if (c.headerAndTotal) {
                installHeaderFooter(w);
            } else {
                w.onPageFooter = [](ReportWriter& r) {
                    r.setFont("Arial", 8);
                    r.printRight(QStringLiteral("Página %1").arg(r.currentPage()), r.sectionRight());
                };
            }
        };
        auto body = [&](ReportWriter& r) {
            r.setFont("Arial", 10);
            r.setTab(-1, Align::Left, 6, 0.1, BorderAll);
            r.setTab(-1, Align::Right, 3, 0.1, BorderAll, QColor(230, 230, 230));
            for (int i = 1; i <= 170; ++i) {
                if (i % 50 == 0) r.picture(QRectF(15, r.lineTop(), 3, 1), logo);
                r.setBold(i % 7 == 0);
                r.tab(QStringLiteral("Linha %1").arg(i));
                r.tab(QString::number(i * 10));
                r.newLine();
            }
            r.newPage();   // a last page of its own, with the body's font and tabs
            r.tab(QStringLiteral("Fim"));
        };
        PageSetup setup;
        setup.marginBottom = 3.0;
        ReportWriter inteiro(setup);
        setUp(inteiro);
        ASSERT_TRUE(inteiro.generate(body));
        const Document& doc = inteiro.document();
        ASSERT_GE(doc.pageCount(), 4);

        ReportWriter w(setup);
        setUp(w);
        const Streamed s = stream(w, body);
        ASSERT_TRUE(s.ok);
        EXPECT_FALSE(w.totalAskedTooLate());
        EXPECT_EQ(s.bodyRuns, c.bodyRuns);
        EXPECT_TRUE(s.earlierPagesDropped);
        ASSERT_EQ(int(s.pages.size()), doc.pageCount());
        for (int p = 0; p < doc.pageCount(); ++p) EXPECT_EQ(s.pages[size_t(p)], pageItems(doc, doc.page(p))) << "page " << p + 1;
        EXPECT_EQ(w.document().pageCount(), doc.pageCount());
        EXPECT_TRUE(w.document().page(doc.pageCount() - 1).items.empty());
    }
}

// A body that asks for the total only after pages went out cannot stream: the
// layout stops and says why. A sink that refuses a page stops the report.
TEST(ReportWriter, StreamStopsOnALateTotalOrARefusedPage) {
    auto body = [](ReportWriter& r) {
        for (int i = 1; i <= 5; ++i) {
            if (i > 1) r.newPage();
            if (r.aborted()) return;
            r.printLeft(i == 3 ? QStringLiteral("Parte 3 de %1").arg(r.totalPages()) : QStringLiteral("Parte %1").arg(i), 2);
        }
    };
    ReportWriter w;
    const Streamed tarde = stream(w, body);
    EXPECT_FALSE(tarde.ok);
    EXPECT_TRUE(w.totalAskedTooLate());
    EXPECT_EQ(tarde.pages.size(), 2u);
    EXPECT_EQ(w.document().pageCount(), 0);

    ReportWriter recusa;
    int entregues = 0;
    EXPECT_FALSE(recusa.generate([](ReportWriter& r) {
        for (int i = 1; i <= 5 && !r.aborted(); ++i) {
            if (i > 1) r.newPage();
            r.printLeft(QStringLiteral("Parte %1").arg(i), 2);
        }
    }, [&](const Document&, int) { return ++entregues < 2; }));
    EXPECT_EQ(entregues, 2);
    EXPECT_FALSE(recusa.totalAskedTooLate());
    // The writer lays out as usual afterwards.
    EXPECT_TRUE(recusa.generate([](ReportWriter& r) { r.printLeft("ok", 2); }));
    EXPECT_EQ(recusa.document().pageTexts(0), QStringList{"ok"});
}
