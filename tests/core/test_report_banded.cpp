// Banded reports: groups with totals, repeated column heads, conditional
// bands, master/detail, empty lists, pictures from field bytes.

#include "core/report/bandedreport.h"

#include <QBuffer>
#include <QDate>
#include <gtest/gtest.h>

using namespace talvane::report;

namespace {

const FontSpec kBold("Arial", 10, true);
const FontSpec kPlain("Arial", 10);

QString money(const QVariant& v) { return QStringLiteral("R$ ") + displayText(QVariant(v.toDouble())); }

// Rows are already ordered by Departamento and then Equipe, so each group value forms one unbroken
// run, which the expected text of the grouping test relies on. Obs holds an empty text, a text of
// blanks, a null value and one real note, so that the conditional band meets each kind of blank.
MemoryRowSource employees() {
    MemoryRowSource s({"Departamento", "Equipe", "Nome", "Salario", "Admissao", "Obs"});
    s.addRow({"Adm", "Financeiro", "Ana", 3000.0, QDate(2020, 1, 2), ""});
    s.addRow({"Adm", "Financeiro", "Bruno", 2500.5, QDate(2021, 3, 4), "  "});
    s.addRow({"Adm", "Pessoal", "Carla", 4000.0, QDate(2019, 5, 6), "Férias em julho"});
    s.addRow({"Fábrica", "Montagem", "Davi", 1800.0, QDate(2022, 7, 8), QVariant()});
    s.addRow({"Fábrica", "Montagem", "Eva", 1900.0, QDate(2023, 9, 10), ""});
    return s;
}

// The height of 0.8 set here is repeated where the column heads test works out the top of the
// footer; change both together.
void pageFooter(BandedReport& r) {
    r.pageFooter.height = 0.8;
    r.pageFooter.line(r.writer().sectionLeft(), 0, 20, 0);
    r.pageFooter.expression(20, 0.2, [](const BandContext& c) {
        return QStringLiteral("Página: %1 / %2").arg(c.page()).arg(c.totalPages());
    }, kPlain, Align::Right);
}

} // namespace

TEST(BandedReport, NestedGroupsWithTotalsInOrder) {
    MemoryRowSource rows = employees();
    BandedReport r;
    r.title.height = 1;
    r.title.text(10.5, 0, QStringLiteral("Relatório de Salários"), FontSpec("Arial", 16, true), Align::Center);
    ListBand& list = r.addList(&rows);
    list.header.height = 0.6;
    list.header.text(2, 0, "Nome", kBold);
    list.header.text(12, 0, "Salário", kBold, Align::Right);
    // Groups nest in the order they are added: Departamento is the outer one, Equipe the inner.
    // Heads open from the outside in and footers close from the inside out, so "Pessoas em
    // Pessoal" comes before "Total Adm".
    Group& dep = list.addGroup("Departamento");
    dep.header.height = 0.6;
    dep.header.expression(1, 0, [](const BandContext& c) { return "Departamento: " + c.text("Departamento"); }, kBold);
    dep.footer.height = 0.6;
    // The footer prints once the group has ended, yet c.text must still give the group that
    // closed: "Total Adm", not the Fábrica of the row that follows.
    dep.footer.expression(1, 0, [](const BandContext& c) { return "Total " + c.text("Departamento"); });
    // total() hands back the element it added, which lets the format be set in the same statement.
    // For Adm the sum is 3000 + 2500.5 + 4000 = 9500.5, printed as "R$ 9.500,50"; it starts over
    // for Fábrica.
    dep.footer.total(Aggregate::Sum, 12, 0, "Salario", kBold, Align::Right).format = money;
    Group& team = list.addGroup("Equipe");
    team.header.height = 0.6;
    team.header.field(1.5, 0, "Equipe", kBold);
    team.footer.height = 0.6;
    team.footer.expression(1.5, 0, [](const BandContext& c) { return "Pessoas em " + c.text("Equipe"); });
    team.footer.total(Aggregate::Count, 12, 0, QString(), kPlain, Align::Right);
    list.detail().height = 0.5;
    list.detail().field(2, 0, "Nome");
    list.detail().field(12, 0, "Salario", kPlain, Align::Right).format = money;
    r.summary.height = 0.6;
    r.summary.text(1, 0, "Total geral");
    // Summary totals run over all five rows, whatever the groups: the sum is 13200.5, the average
    // 13200.5 / 5 = 2640.1, and the latest admission is Eva's. The last two have no format and
    // show the default text for a number and for a date.
    r.summary.total(Aggregate::Sum, 12, 0, "Salario").format = money;
    r.summary.total(Aggregate::Average, 15, 0, "Salario");
    r.summary.total(Aggregate::Max, 18, 0, "Admissao");

    ASSERT_TRUE(r.generate());
    ASSERT_EQ(r.document().pageCount(), 1);
    const QStringList expected{
        "Relatório de Salários", "Nome", "Salário",
        "Departamento: Adm",
        "Financeiro", "Ana", "R$ 3.000,00", "Bruno", "R$ 2.500,50", "Pessoas em Financeiro", "2",
        "Pessoal", "Carla", "R$ 4.000,00", "Pessoas em Pessoal", "1",
        "Total Adm", "R$ 9.500,50",
        "Departamento: Fábrica",
        "Montagem", "Davi", "R$ 1.800,00", "Eva", "R$ 1.900,00", "Pessoas em Montagem", "2",
        "Total Fábrica", "R$ 3.700,00",
        "Total geral", "R$ 13.200,50", "2.640,10", "10/09/2023"};
    EXPECT_EQ(r.document().pageTexts(0), expected);

    // Bands stack downwards.
    const auto texts = r.document().placedTexts(0);
    // Elements of one band share the same y, so equal positions pass; the small tolerance absorbs
    // rounding in the added heights.
    for (size_t i = 1; i < texts.size(); ++i) EXPECT_GE(texts[i].y, texts[i - 1].y - 1e-9) << i;
    // Running again gives the same report (totals start from zero).
    ASSERT_TRUE(r.generate());
    EXPECT_EQ(r.document().pageTexts(0), expected);
}

TEST(BandedReport, ColumnHeadsRepeatOnEveryPageAboveTheFooter) {
    MemoryRowSource rows({"Nome", "Valor"});
    // The number is padded to three digits, as in "Pessoa 001". At 0.5 a row, 200 rows take 100
    // units of height, enough to spread the list over several pages.
    for (int i = 1; i <= 200; ++i) rows.addRow({QStringLiteral("Pessoa %1").arg(i, 3, 10, QLatin1Char('0')), i});
    BandedReport r;
    r.pageHeader.height = 1.5;
    r.pageHeader.text(10.5, 0.2, "Lista", FontSpec("Arial", 14, true), Align::Center);
    pageFooter(r);
    ListBand& list = r.addList(&rows);
    list.header.height = 0.6;
    list.header.repeatOnNewPage = true;
    list.header.text(2, 0, "Nome", kBold);
    list.detail().height = 0.5;
    list.detail().field(2, 0, "Nome");
    list.detail().field(15, 0, "Valor", kPlain, Align::Right);
    list.footer.height = 0.6;
    list.footer.total(Aggregate::Sum, 15, 0, "Valor", kBold, Align::Right);

    ASSERT_TRUE(r.generate());
    const Document& doc = r.document();
    const int pages = doc.pageCount();
    ASSERT_GE(pages, 3);
    const double footerTop = r.writer().sectionBottom() - 0.8;
    int people = 0;
    for (int p = 0; p < pages; ++p) {
        const QStringList texts = doc.pageTexts(p);
        EXPECT_EQ(texts.mid(0, 2), (QStringList{"Lista", "Nome"})) << "page " << p + 1;
        // The footer is the last text even on the final page, after the list's own total, and
        // every page must show the final page count, the first one included.
        EXPECT_EQ(texts.last(), QStringLiteral("Página: %1 / %2").arg(p + 1).arg(pages));
        // Counting the rows over all pages catches one lost or printed twice at a page break. Only
        // the top of each row is compared with the footer, not its lower edge.
        for (const PlacedText& t : doc.placedTexts(p))
            if (t.text.startsWith("Pessoa ")) {
                ++people;
                EXPECT_LT(t.y, footerTop) << t.text.toStdString();
            }
    }
    EXPECT_EQ(people, 200);
    EXPECT_TRUE(doc.pageTexts(pages - 1).contains("20100"));   // 1 + ... + 200
}

TEST(BandedReport, ConditionalBandsAndElements) {
    MemoryRowSource rows = employees();
    BandedReport r;
    ListBand& list = r.addList(&rows);
    list.detail().height = 0.5;
    list.detail().field(2, 0, "Nome");
    // A second line only when the notes are not blank.
    Band& obs = list.addDetail();
    obs.height = 0.5;
    // Trimming makes the empty, blank and null notes all count as nothing to print, so only Carla
    // gets this second band.
    obs.printWhen = [](const BandContext& c) { return !c.text("Obs").trimmed().isEmpty(); };
    obs.text(2, 0, "Obs:", kBold);
    obs.field(3.2, 0, "Obs");
    // A mark only for salaries above 2,800.
    list.detail().text(18, 0, "*").printWhen = [](const BandContext& c) { return c.value("Salario").toDouble() > 2800; };

    ASSERT_TRUE(r.generate());
    // The stars fall to Ana (3000) and Carla (4000); Bruno's 2500.5 stays below the limit. Carla's
    // star comes before "Obs:" because list.detail() still means the first detail band after
    // addDetail() has added another.
    EXPECT_EQ(r.document().pageTexts(0),
              (QStringList{"Ana", "*", "Bruno", "Carla", "*", "Obs:", "Férias em julho", "Davi", "Eva"}));
}

TEST(BandedReport, MasterDetailReloadsTheDetailForEveryMasterRow) {
    MemoryRowSource teams({"EquipeID", "Nome"});
    teams.addRow({1, "Vendas"});
    teams.addRow({2, "Compras"});
    teams.addRow({3, "Vazia"});
    const QList<QVariantList> allMembers{{1, "Ana"}, {1, "Bia"}, {2, "Caio"}};
    MemoryRowSource members({"EquipeID", "Membro"});
    QList<int> reloadedFor;

    BandedReport r;
    ListBand& master = r.addList(&teams);
    master.detail().height = 0.6;
    master.detail().field(1, 0, "Nome", kBold);
    // Called with the master's current row before its members print. The one members source serves
    // every team, so it is emptied first; otherwise Compras would list Ana and Bia as well. The
    // captures are references, so these locals must outlive generate().
    ListBand& detail = master.addChild(&members, [&](const RowSource& m) {
        const int id = m.value("EquipeID").toInt();
        reloadedFor << id;
        members.clearRows();
        for (const QVariantList& row : allMembers)
            if (row[0].toInt() == id) members.addRow(row);
    });
    detail.header.height = 0.5;
    detail.header.text(2, 0, "Membros:");
    detail.detail().height = 0.5;
    detail.detail().field(2.5, 0, "Membro");
    detail.footer.height = 0.5;
    detail.footer.total(Aggregate::Count, 2, 0, "Membro");
    r.summary.height = 0.5;
    r.summary.total(Aggregate::Count, 1, 0, QString());   // rows of the master list only

    ASSERT_TRUE(r.generate());
    // One call per team, in row order, including team 3, which turns out to have no members.
    EXPECT_EQ(reloadedFor, (QList<int>{1, 2, 3}));
    // The team without members prints no "Membros:" heading and no count.
    EXPECT_EQ(r.document().pageTexts(0),
              (QStringList{"Vendas", "Membros:", "Ana", "Bia", "2", "Compras", "Membros:", "Caio", "1", "Vazia", "3"}));
}

TEST(BandedReport, EmptyListsPrintNothingUnlessAsked) {
    MemoryRowSource none({"Nome"});
    BandedReport r;
    ListBand& a = r.addList(&none);
    a.header.height = 0.5;
    a.header.text(1, 0, "Até 45 dias:");
    a.detail().height = 0.5;
    a.detail().field(1, 0, "Nome");
    a.footer.height = 0.5;
    a.footer.total(Aggregate::Count, 1, 0, QString());
    // Both lists read the same empty source, so printWhenEmpty alone decides that this one shows
    // its head and a count of 0 while the first stays silent.
    ListBand& b = r.addList(&none);
    b.printWhenEmpty = true;
    b.header.height = 0.5;
    b.header.text(1, 0, "Acima de 45 dias:");
    b.footer.height = 0.5;
    b.footer.total(Aggregate::Count, 1, 0, QString());
    ASSERT_TRUE(r.generate());
    ASSERT_EQ(r.document().pageCount(), 1);
    EXPECT_EQ(r.document().pageTexts(0), (QStringList{"Acima de 45 dias:", "0"}));
}

TEST(BandedReport, GroupsOnNewPagesAndRepeatedGroupHeads) {
    MemoryRowSource rows({"Equipe", "Nome"});
    for (int i = 0; i < 3; ++i) rows.addRow({"Alfa", QStringLiteral("A%1").arg(i)});
    // 80 rows at 0.5 need 40 units, more than one page holds, so Beta has to break and show its
    // head again.
    for (int i = 0; i < 80; ++i) rows.addRow({"Beta", QStringLiteral("B%1").arg(i)});
    BandedReport r;
    r.title.height = 1;
    r.title.text(1, 0, "Aniversariantes");
    ListBand& list = r.addList(&rows);
    Group& g = list.addGroup("Equipe");
    g.header.height = 0.8;
    g.header.newPageBefore = true;       // each further team on its own page
    g.header.repeatOnNewPage = true;
    g.header.expression(1, 0, [](const BandContext& c) { return "Equipe: " + c.text("Equipe"); }, kBold);
    g.footer.height = 0.6;
    g.footer.expression(1, 0, [](const BandContext& c) { return "Fim de " + c.text("Equipe"); });
    list.detail().height = 0.5;
    list.detail().field(2, 0, "Nome");

    ASSERT_TRUE(r.generate());
    const Document& doc = r.document();
    ASSERT_EQ(doc.pageCount(), 3);   // Alfa (under the title); Beta over two pages
    EXPECT_EQ(doc.pageTexts(0),
              (QStringList{"Aniversariantes", "Equipe: Alfa", "A0", "A1", "A2", "Fim de Alfa"}));
    EXPECT_EQ(doc.pageTexts(1).first(), "Equipe: Beta");
    EXPECT_EQ(doc.pageTexts(2).first(), "Equipe: Beta");     // repeated head
    EXPECT_EQ(doc.pageTexts(2).last(), "Fim de Beta");
    // The sum is Beta's first head, its 80 rows, the repeated head and the group footer: 83 texts,
    // so no row is lost or doubled at the break.
    EXPECT_EQ(doc.pageTexts(1).count() + doc.pageTexts(2).count(), 1 + 80 + 1 + 1);
}

TEST(BandedReport, PicturesFromFieldBytesAndAbort) {
    QImage img(400, 300, QImage::Format_RGB32);
    img.fill(Qt::blue);
    QByteArray jpeg;
    QBuffer buf(&jpeg);
    // The buffer writes straight into jpeg and must be open before save() uses it; the bytes are
    // complete by the time the row takes them.
    buf.open(QIODevice::WriteOnly);
    img.save(&buf, "JPG");
    MemoryRowSource rows({"Nome", "Foto"});
    rows.addRow({"Com foto", jpeg});
    rows.addRow({"Sem foto", QByteArray()});
    rows.addRow({"Parar", QByteArray()});

    BandedReport r;
    ListBand& list = r.addList(&rows);
    list.detail().height = 3;
    list.detail().pictureField(QRectF(1, 0, 2.5, 2.8), "Foto");
    list.detail().field(4, 0, "Nome");
    ASSERT_TRUE(r.generate());
    // Three rows but one picture: empty bytes draw nothing, and the row's name still prints.
    EXPECT_EQ(r.document().pictureCount(0), 1);

    // A band that finds it cannot go on stops the whole report.
    list.detail().onDraw = [](BandContext& c) {
        if (c.text("Nome") == "Parar") c.writer.abort();
    };
    EXPECT_FALSE(r.generate());
    // The earlier successful run left pages in the document; an aborted run must leave none, not
    // even the two rows drawn before "Parar".
    EXPECT_EQ(r.document().pageCount(), 0);
}
