// Headings keep with their first row: a group or question heading that would
// be the last thing on a page goes to the next one with the row under it, in
// code-drawn reports (beginHeading/endHeading) and in banded ones (list and
// group headers). Each case walks the heading down the page a line at a time,
// so every position at the foot is tried.

#include "core/report/bandedreport.h"
#include "core/report/layoutcheck.h"
#include "core/report/reportwriter.h"

#include <gtest/gtest.h>

#include <optional>

using namespace talvane::report;

namespace {

const FontSpec kHeader("Arial", 12, true);
const FontSpec kHeading("Arial", 11, true);
const FontSpec kRow("Arial", 9);

struct Where {
    int page = -1;       // 0-based
    double y = 0;        // baseline
    int count = 0;       // how many times it was printed
};

Where find(const Document& doc, const QString& text) {
    Where w;
    for (int p = 0; p < doc.pageCount(); ++p)
        for (const PlacedText& t : doc.placedTexts(p))
            if (t.text == text) {
                if (w.count++ == 0) {
                    w.page = p;
                    w.y = t.y;
                }
            }
    return w;
}

QStringList faults(const Document& doc) {
    QStringList out;
    for (const LayoutFault& f : layoutFaults(doc)) out << f.describe();
    return out;
}

// The lowest baseline of the page's texts above the footer line.
double lowestBody(const Document& doc, int page, double footerTop) {
    double y = 0;
    for (const PlacedText& t : doc.placedTexts(page))
        if (t.y < footerTop) y = std::max(y, t.y);
    return y;
}

void headerAndFooter(ReportWriter& w) {
    w.onPageHeader = [](ReportWriter& r) {
        r.printAt(QStringLiteral("Relatório de Respostas"), r.pageWidth() / 2, r.sectionTop() + 0.6, Align::Center, kHeader);
        r.hLine(r.sectionLeft(), r.sectionRight(), r.sectionTop() + 0.9);
        r.setYPos(r.sectionTop() + 1.8);
    };
    w.onPageFooter = [](ReportWriter& r) {
        r.printAt(QStringLiteral("Página %1").arg(r.currentPage()), r.sectionRight(), r.sectionBottom() - 0.2, Align::Right, kRow);
    };
}

// A code-drawn body: `filler` lines, then a group heading (shaded band), a
// question heading of one or two lines, and its answers; the answers break
// pages by themselves or through a "room left" check and an asked-for new
// page before each line, as the reports do.
enum class Break { Automatic, RoomCheck };

void body(ReportWriter& r, int filler, bool twoLineQuestion, Break how) {
    r.setFont(kRow);
    for (int i = 0; i < filler; ++i) {
        r.printLeft(QStringLiteral("linha %1").arg(i), 2);
        r.newLine();
    }
    r.beginHeading();
    r.setFont(kHeading);
    r.fillRect(QRectF(1.5, r.lineTop(), 17, r.lineHeight()), QColor(233, 233, 233));
    r.printLeft(QStringLiteral("1 - Grupo de Competências"), 1.6);
    r.newLine();
    r.printLeft(QStringLiteral("1.1 - Questão"), 1.6);
    if (twoLineQuestion) {
        r.newLine();
        r.printLeft(QStringLiteral("continuação da questão"), 1.6);
    }
    r.newLine();
    r.endHeading();
    r.setFont(kRow);
    for (int a = 0; a < 3; ++a) {
        if (how == Break::RoomCheck && r.lineBottom() > r.sectionBottom() - 2.0) r.newPage();
        r.printLeft(QStringLiteral("resposta %1").arg(a), 2.5);
        r.newLine();
    }
}

} // namespace

TEST(ReportHeadings, ACodeDrawnHeadingNeverEndsAPageWithoutItsFirstRow) {
    struct Caso {
        const char* nome;
        bool twoLines;
        Break how;
        bool streamed;
    };
    const Caso casos[] = {
        {"automatic break", false, Break::Automatic, false},
        {"two-line question, room check", true, Break::RoomCheck, false},
        {"streamed", true, Break::Automatic, true},
    };
    for (const Caso& c : casos) {
        bool moved = false;
        for (int filler = 40; filler <= 70; ++filler) {
            SCOPED_TRACE(std::string(c.nome) + ", filler " + std::to_string(filler));
            ReportWriter w;
            headerAndFooter(w);
            Document doc;
            const auto b = [&](ReportWriter& r) { body(r, filler, c.twoLines, c.how); };
            if (c.streamed) {
                std::vector<Page> pages;
                ASSERT_TRUE(w.generate(b, [&pages](const Document& d, int i) {
                    pages.push_back(d.page(i));
                    return true;
                }));
                // Rebuild a document from the streamed pages to read them.
                ReportWriter again;
                headerAndFooter(again);
                ASSERT_TRUE(again.generate(b));
                doc = again.takeDocument();
                ASSERT_EQ(int(pages.size()), doc.pageCount());
                for (int p = 0; p < doc.pageCount(); ++p)
                    EXPECT_EQ(pages[size_t(p)].items.size(), doc.page(p).items.size()) << "page " << p + 1;
            } else {
                ASSERT_TRUE(w.generate(b));
                doc = w.takeDocument();
            }
            const Where group = find(doc, QStringLiteral("1 - Grupo de Competências"));
            const Where question = find(doc, QStringLiteral("1.1 - Questão"));
            const Where first = find(doc, QStringLiteral("resposta 0"));
            ASSERT_EQ(group.count, 1);
            ASSERT_EQ(question.count, 1);
            ASSERT_EQ(first.count, 1);
            EXPECT_EQ(group.page, first.page);
            EXPECT_EQ(question.page, first.page);
            EXPECT_LT(group.y, question.y);
            EXPECT_LT(question.y, first.y);
            if (c.twoLines) { EXPECT_EQ(find(doc, QStringLiteral("continuação da questão")).page, first.page); }
            // Moved, the heading starts where the body starts: under the
            // page header, its band with it, and nothing overprinted.
            if (group.page > 0 && find(doc, QStringLiteral("linha 0")).page == 0) {
                moved = moved || find(doc, QStringLiteral("linha %1").arg(filler - 1)).page < group.page;
                EXPECT_NEAR(group.y, 1.0 + 1.8, 0.05);
            }
            const QStringList f = faults(doc);
            EXPECT_TRUE(f.isEmpty()) << f.join(QStringLiteral("\n")).toStdString();
        }
        EXPECT_TRUE(moved) << c.nome << ": no filler put the heading at a page's foot";
    }
}

TEST(ReportHeadings, AHeadingThatOpensAPageStaysWhenItsRowsTakeMoreThanThePage) {
    // Nothing above the heading on its page: moving it would gain nothing
    // (and never end), so it stays and the rows follow on the next pages.
    ReportWriter w;
    headerAndFooter(w);
    ASSERT_TRUE(w.generate([](ReportWriter& r) {
        r.beginHeading();
        r.setFont(kHeading);
        r.printLeft(QStringLiteral("1 - Grupo"), 1.6);
        r.newLine();
        for (int i = 0; i < 120; ++i) {
            r.printLeft(QStringLiteral("linha %1").arg(i), 2);
            r.newLine();
        }
        r.endHeading();
        r.setFont(kRow);
        r.printLeft(QStringLiteral("resposta"), 2.5);
    }));
    const Document& doc = w.document();
    EXPECT_EQ(find(doc, QStringLiteral("1 - Grupo")).page, 0);
    EXPECT_EQ(find(doc, QStringLiteral("linha 119")).count, 1);
    EXPECT_GE(doc.pageCount(), 2);
    EXPECT_TRUE(faults(doc).isEmpty());
}

TEST(ReportHeadings, BandedGroupHeadersGoToTheNextPageWithTheirFirstRow) {
    // Rows of varied heights (long wrapped notes) under two levels of groups,
    // with column heads repeated on every page and a group header repeated
    // too; the number of rows before the groups walks the first group's
    // header down the first page.
    struct Caso {
        const char* nome;
        bool repeatGroup;
        double rowHeight;
    };
    const Caso casos[] = {{"plain groups", false, 0.5}, {"repeated group heads, wrapped rows", true, 0.5}};
    for (const Caso& c : casos) {
        bool moved = false;
        for (int before = 40; before <= 54; ++before) {
            SCOPED_TRACE(std::string(c.nome) + ", rows before " + std::to_string(before));
            MemoryRowSource rows({"Grupo", "Questao", "Resposta"});
            for (int i = 0; i < before; ++i) rows.addRow({QStringLiteral("0 - Abertura"), QStringLiteral("0.1"), QStringLiteral("antes %1").arg(i)});
            for (int g = 1; g <= 3; ++g)
                for (int q = 1; q <= 2; ++q)
                    for (int a = 0; a < 4; ++a)
                        rows.addRow({QStringLiteral("%1 - Grupo").arg(g), QStringLiteral("%1.%2 - Questão").arg(g).arg(q),
                                     a == 1 ? QStringLiteral("resposta %1.%2.%3 ").arg(g).arg(q).arg(a).repeated(12)
                                            : QStringLiteral("resposta %1.%2.%3").arg(g).arg(q).arg(a)});
            BandedReport r;
            r.pageHeader.height = 1.0;
            r.pageHeader.text(10.5, 0.2, QStringLiteral("Respostas"), kHeader, Align::Center);
            r.pageFooter.height = 0.6;
            r.pageFooter.expression(20, 0.1, [](const BandContext& b) { return QStringLiteral("Página %1").arg(b.page()); },
                                    kRow, Align::Right);
            ListBand& list = r.addList(&rows);
            list.header.height = 0.6;
            list.header.repeatOnNewPage = true;
            list.header.text(2, 0.1, QStringLiteral("Resposta"), kHeading);
            Group& grupo = list.addGroup(QStringLiteral("Grupo"));
            grupo.header.height = 0.7;
            grupo.header.repeatOnNewPage = c.repeatGroup;
            grupo.header.rectangle(QRectF(1.5, 0, 18, 0.6), 0, Qt::black, QColor(233, 233, 233));
            grupo.header.field(1.6, 0.1, QStringLiteral("Grupo"), kHeading);
            Group& questao = list.addGroup(QStringLiteral("Questao"));
            questao.header.height = 0.6;
            questao.header.field(1.8, 0.1, QStringLiteral("Questao"), kHeading);
            list.detail().height = c.rowHeight;
            list.detail().field(2.5, 0.05, QStringLiteral("Resposta"), kRow, Align::Left, 16).wrap = true;
            ASSERT_TRUE(r.generate());
            const Document& doc = r.document();

            for (int g = 1; g <= 3; ++g) {
                const Where head = find(doc, QStringLiteral("%1 - Grupo").arg(g));
                const Where first = find(doc, QStringLiteral("resposta %1.1.0").arg(g));
                ASSERT_GE(head.count, 1) << g;
                EXPECT_EQ(head.page, first.page) << "group " << g;
                EXPECT_LT(head.y, first.y) << "group " << g;
                if (!c.repeatGroup) { EXPECT_EQ(head.count, 1) << "group " << g; }
                for (int q = 1; q <= 2; ++q) {
                    const Where qh = find(doc, QStringLiteral("%1.%2 - Questão").arg(g).arg(q));
                    const Where qf = find(doc, QStringLiteral("resposta %1.%2.0").arg(g).arg(q));
                    EXPECT_EQ(qh.count, 1);
                    EXPECT_EQ(qh.page, qf.page) << "question " << g << "." << q;
                    EXPECT_LT(qh.y, qf.y) << "question " << g << "." << q;
                }
            }
            // The column heads once per page, each page's headers above its rows.
            for (int p = 0; p < doc.pageCount(); ++p) {
                int heads = 0;
                for (const PlacedText& t : doc.placedTexts(p)) heads += t.text == QStringLiteral("Resposta") ? 1 : 0;
                EXPECT_EQ(heads, 1) << "page " << p + 1;
                // A repeated group header appears at most once on a page.
                if (c.repeatGroup)
                    for (int g = 1; g <= 3; ++g) {
                        int n = 0;
                        for (const PlacedText& t : doc.placedTexts(p)) n += t.text == QStringLiteral("%1 - Grupo").arg(g) ? 1 : 0;
                        EXPECT_LE(n, 1) << "page " << p + 1 << " group " << g;
                    }
            }
            const Where g1 = find(doc, QStringLiteral("1 - Grupo"));
            if (g1.page > 0 && find(doc, QStringLiteral("antes %1").arg(before - 1)).page < g1.page &&
                lowestBody(doc, g1.page - 1, 29.7 - 1.0 - 0.6) > 25.0)
                moved = true;
            const QStringList f = faults(doc);
            EXPECT_TRUE(f.isEmpty()) << f.join(QStringLiteral("\n")).toStdString();
        }
        EXPECT_TRUE(moved) << c.nome << ": no case put the first group at a page's foot";
    }
}
