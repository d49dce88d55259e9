// Report and window helpers of Utils: the company logo, the page header and
// footer of code-drawn reports (read back from the laid-out pages and from a
// real PDF), the thick rule, the loading window and the sliding of a window's
// height.

#include "core/data/connection.h"
#include "controle.h"
#include "core/report/output.h"
#include "core/report/reportwriter.h"
#include "testdb.h"
#include "session/logotipo.h"
#include "session/udm.h"
#include "core/ui/carregando.h"
#include "core/ui/janelaaberta.h"
#include "core/ui/scriptedmessages.h"
#include "core/ui/Utils.h"
#include "texto.h"

#include <QApplication>
#include <QBuffer>
#include <QDialog>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

using namespace talvane;
using namespace talvane::report;
using talvane::test::TestDatabase;

namespace {

// Encodes a plain one-colour picture in memory. JPEG loses precision, so a test that reads a pixel
// back has to allow a small difference from 20, 90, 160.
QByteArray jpeg(int w, int h) {
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(QColor(20, 90, 160));
    QByteArray bytes;
    QBuffer buf(&bytes);
    buf.open(QIODevice::WriteOnly);
    img.save(&buf, "JPEG");
    return bytes;
}

// Filters one page by kind and keeps the page's own order, which the rule tests rely on when they
// compare line i with its expected height. The pointers lead into doc, so they hold only while the
// document exists unchanged.
std::vector<const PageItem*> items(const Document& doc, int page, PageItem::Kind kind) {
    std::vector<const PageItem*> out;
    for (const PageItem& it : doc.page(page).items)
        if (it.kind == kind) out.push_back(&it);
    return out;
}

// Matches the whole text, not a part of it, and returns the first hit or null. The pointer leads
// into the caller's vector, so callers keep that vector in a variable instead of passing a
// temporary.
const PlacedText* findText(const std::vector<PlacedText>& texts, const QString& text) {
    for (const PlacedText& t : texts)
        if (t.text == text) return &t;
    return nullptr;
}

// The maker's texts come from a settings file of the test's own.
class MakerSettings {
public:
    // The previous value is saved before the variable is redirected to the private folder. The
    // file is closed at the end of the constructor, so its content can be read by whatever runs
    // next in the test.
    explicit MakerSettings(const QString& content) {
        old_ = qgetenv("TALVANE_CONFIG_DIR");
        had_ = qEnvironmentVariableIsSet("TALVANE_CONFIG_DIR");
        qputenv("TALVANE_CONFIG_DIR", dir_.path().toUtf8());
        QFile f(dir_.filePath("talvane.conf"));
        f.open(QIODevice::WriteOnly);
        f.write(content.toUtf8());
    }
    // Runs before dir_ is destroyed, so the variable no longer names the folder when that folder
    // is removed. A variable that was not set before is unset again, not left empty.
    ~MakerSettings() {
        if (had_) qputenv("TALVANE_CONFIG_DIR", old_);
        else qunsetenv("TALVANE_CONFIG_DIR");
    }
private:
    QTemporaryDir dir_;
    QByteArray old_;
    bool had_ = false;
};

// The footer tests look for these values word for word, so a change here has to be repeated in
// their expected texts.
const char* kMakerConf =
    "[Rodape]\n"
    "Fabricante=Fabricante Exemplo\n"
    "Site=www.fabricante.exemplo\n"
    "Email=contato@fabricante.exemplo\n"
    "Slogan=Pessoas em primeiro lugar\n";

// A report with the common header and footer and `lines` body lines.
void generate(ReportWriter& w, const QImage& logo, int lines) {
    // The logo is captured by reference, and callers pass temporaries such as QImage(). That works
    // because the whole generation happens inside this call; generating again with the same writer
    // later would need a logo that is still alive.
    w.onPageHeader = [&logo](ReportWriter& r) {
        ImprimeCabecalhoRelatorio(r, logo);
        // Moves the body below the header. The rule's last line lies about 2.29 under the section
        // top, so starting at 3.5 leaves a gap after it.
        r.setYPos(r.sectionTop() + 3.5);
    };
    w.onPageFooter = [](ReportWriter& r) { ImprimeRodapeRelatorio(r); };
    // A failure returns from this helper only, so a test goes on after it and its own page checks
    // fail next.
    ASSERT_TRUE(w.generate([lines](ReportWriter& r) {
        r.setFont("Arial", 10);
        for (int i = 1; i <= lines; ++i) {
            r.printLeft(QStringLiteral("Linha %1").arg(i), 2);
            r.newLine();
        }
    }));
}

PageSetup reportPage() {
    PageSetup s;
    s.marginBottom = RodapeRelatorioMargem;   // the body stays above the footer
    return s;
}

} // namespace

TEST(UtilsReport, DesenhaLinhaRelatorioDrawsNLinesOneHundredthApart) {
    for (int n : {1, 2, 4}) {
        ReportWriter w;
        // For n = 4 the heights are 10.00, 10.01, 10.02 and 10.03, close enough to look like one
        // thick line on paper.
        ASSERT_TRUE(w.generate([n](ReportWriter& r) { DesenhaLinhaRelatorio(r, n, 1.5, 19.5, 10.0); }));
        const auto lines = items(w.document(), 0, PageItem::Kind::Line);
        ASSERT_EQ(int(lines.size()), n);
        for (int i = 0; i < n; ++i) {
            EXPECT_DOUBLE_EQ(lines[i]->x1, 1.5);
            EXPECT_DOUBLE_EQ(lines[i]->x2, 19.5);
            EXPECT_NEAR(lines[i]->y1, 10.0 + i * 0.01, 1e-9);
            EXPECT_NEAR(lines[i]->y2, lines[i]->y1, 1e-12);
        }
    }
    ReportWriter w;
    // A count of zero is valid and draws nothing.
    ASSERT_TRUE(w.generate([](ReportWriter& r) { DesenhaLinhaRelatorio(r, 0, 1, 2, 3); }));
    EXPECT_TRUE(items(w.document(), 0, PageItem::Kind::Line).empty());
}

TEST(UtilsReport, HeaderPlacesTheLogoAndAFourLineRuleOnEveryPage) {
    MakerSettings settings(QString::fromLatin1(kMakerConf));
    QImage logo(400, 85, QImage::Format_RGB32);
    logo.fill(Qt::darkBlue);
    ReportWriter w(reportPage());
    // 120 lines do not fit on one page. The page count is asserted below because a single page
    // would not show that the header is repeated.
    generate(w, logo, 120);
    const Document& doc = w.document();
    ASSERT_GE(doc.pageCount(), 2);
    for (int p = 0; p < doc.pageCount(); ++p) {
        const auto pictures = items(doc, p, PageItem::Kind::Picture);
        ASSERT_EQ(pictures.size(), 1u) << p;
        EXPECT_DOUBLE_EQ(pictures[0]->x1, 1.0);
        EXPECT_DOUBLE_EQ(pictures[0]->y1, 0.5);
        EXPECT_NEAR(pictures[0]->x2, 9.0, 1e-9);   // stretched into the rectangle
        EXPECT_NEAR(pictures[0]->y2, 2.2, 1e-9);
        // 400 by 85 has the same proportions as the rectangle of 8.0 by 1.7, so the corners alone
        // cannot tell stretching from fitting. This flag does.
        EXPECT_FALSE(pictures[0]->keepAspect);
        int rule = 0;
        for (const PageItem* l : items(doc, p, PageItem::Kind::Line)) {
            // The four lines lie 0.00 to 0.03 below the expected height. The tolerance of 0.035
            // takes in the last one with room for rounding and leaves out the footer's rule, which
            // is far down the page.
            if (std::abs(l->y1 - (w.sectionTop() + 2.26)) > 0.035) continue;
            ++rule;
            EXPECT_NEAR(l->x1, w.sectionLeft() + 1, 1e-9);
            EXPECT_NEAR(l->x2, 20.0, 1e-9);
        }
        EXPECT_EQ(rule, 4) << p;
    }

    // Without a logo the header is the rule alone.
    ReportWriter bare(reportPage());
    generate(bare, QImage(), 3);
    EXPECT_EQ(bare.document().pictureCount(0), 0);
    EXPECT_EQ(items(bare.document(), 0, PageItem::Kind::Line).size(), 4u + 2u);   // header and footer rules
}

TEST(UtilsReport, FooterNumbersThePagesAndPrintsTheMakersTexts) {
    MakerSettings settings(QString::fromLatin1(kMakerConf));
    ReportWriter w(reportPage());
    // 150 lines must give exactly three pages, since the total is part of the text searched for on
    // each page.
    generate(w, QImage(), 150);
    const Document& doc = w.document();
    ASSERT_EQ(doc.pageCount(), 3);
    // The footer's outer texts sit 1 inside the margins of a page 21.0 wide, which is also why the
    // centred ones are expected at 10.5.
    const double right = 21.0 - w.marginRight() - 1;
    const double left = w.marginLeft() + 1;
    for (int p = 0; p < 3; ++p) {
        const auto texts = doc.placedTexts(p);
        // Page one already has to read 1 / 3, so the total must be filled in once the number of
        // pages is known, not while the first page is being laid out.
        const PlacedText* page = findText(texts, u("Página %1 / 3").arg(p + 1));
        ASSERT_NE(page, nullptr) << p;
        EXPECT_EQ(page->align, Align::Right);
        EXPECT_NEAR(page->x, right, 1e-9);
        EXPECT_NEAR(page->y, 27.0, 1e-9);
        const FontSpec& f = doc.fonts()[size_t(page->font)];
        EXPECT_EQ(f.family, QStringLiteral("Arial"));
        EXPECT_EQ(f.pointSize, 10);
        EXPECT_FALSE(f.bold);
        EXPECT_FALSE(f.italic);

        // The footer has two lines of text. Entries with secondLine false must share the height of
        // the page counter, the others must lie below it.
        struct Expect { const char* text; Align align; double x; bool italic; bool secondLine; };
        const Expect expected[] = {
            {"www.fabricante.exemplo", Align::Center, 10.5, false, false},
            {"Fabricante Exemplo", Align::Left, left, false, false},
            {"Desenvolvido por: MORVWare", Align::Right, right, true, true},
            {"contato@fabricante.exemplo", Align::Center, 10.5, false, true},
            {"Pessoas em primeiro lugar", Align::Left, left, false, true},
        };
        for (const Expect& e : expected) {
            const PlacedText* t = findText(texts, u(e.text));
            ASSERT_NE(t, nullptr) << e.text;
            EXPECT_EQ(t->align, e.align) << e.text;
            EXPECT_NEAR(t->x, e.x, 1e-9) << e.text;
            EXPECT_EQ(doc.fonts()[size_t(t->font)].italic, e.italic) << e.text;
            if (e.secondLine) {
                EXPECT_GT(t->y, page->y) << e.text;
            } else {
                EXPECT_NEAR(t->y, page->y, 1e-9) << e.text;
            }
        }
        // The double rule 0.15 over the tops of the footer's first line,
        // whatever the margins, and under the body of a report that keeps
        // the bottom margin RodapeRelatorioMargem.
        const double topoRodape = page->y - w.metrics(f).ascent;
        int rule = 0;
        // The cut at 25.0 skips the header's four lines near the top of the page, so only the
        // footer's rule is counted.
        for (const PageItem* l : items(doc, p, PageItem::Kind::Line))
            if (l->y1 > 25.0) {
                ++rule;
                // The counter has already been raised, hence rule - 1: the first line is 0.15
                // above the letters and the second 0.01 lower.
                EXPECT_NEAR(l->y1, topoRodape - 0.15 + 0.01 * (rule - 1), 1e-9);
                // The page height less the bottom margin is where the body ends, so the rule must
                // start below that.
                EXPECT_GT(l->y1, w.pageHeight() - RodapeRelatorioMargem);
                EXPECT_NEAR(l->x1, w.sectionLeft() + 1, 1e-9);
                EXPECT_NEAR(l->x2, 20.0, 1e-9);
            }
        EXPECT_EQ(rule, 2) << p;
    }
}

TEST(UtilsReport, FooterWithoutMakerSettingsPrintsTheNameAlone) {
    // The braces matter: with round brackets this line would declare a function taking a function,
    // no object would be made and the variable would not be redirected.
    MakerSettings settings{QString()};
    ReportWriter w(reportPage());
    generate(w, QImage(), 1);
    const QStringList texts = w.document().pageTexts(0);
    // With an empty settings file a built-in name stands in for the maker's. The counter and the
    // credit line do not depend on the settings.
    EXPECT_TRUE(texts.contains(u("Grupo MORV")));
    EXPECT_TRUE(texts.contains(u("Página 1 / 1")));
    EXPECT_TRUE(texts.contains(u("Desenvolvido por: MORVWare")));
    // An e-mail address is the only footer text that would hold an at sign, so none may appear
    // when the settings give none.
    for (const QString& t : texts) EXPECT_FALSE(t.contains(QLatin1Char('@'))) << t.toStdString();
}

// The designed reports' footer: the maker's name and slogan at the left, its
// site and e-mail centred, the credit line the report gives and the page
// counter at the right, all inside the section, on every page.
TEST(UtilsReport, DesignedReportFooterCarriesTheCreditAndCountsPages) {
    MakerSettings settings(QString::fromLatin1(kMakerConf));
    PageSetup setup;
    // This footer has its own margin constant. The checks below depend on it, since they compare
    // the footer's texts with the section bottom.
    setup.marginBottom = RodapeProjetoMargem;
    ReportWriter w(setup);
    // The credit comes from the report, unlike the maker's texts, which are read from the
    // settings.
    w.onPageFooter = [](ReportWriter& r) { ImprimeRodapeProjeto(r, u("Desenvolvido por: MORVWare | Vorstum Assessment")); };
    ASSERT_TRUE(w.generate([](ReportWriter& r) {
        r.setFont("Arial", 10);
        for (int i = 1; i <= 80; ++i) {
            r.printLeft(QStringLiteral("Linha %1").arg(i), 2);
            r.newLine();
        }
    }));
    const Document& doc = w.document();
    ASSERT_GE(doc.pageCount(), 2);
    const int total = doc.pageCount();
    for (int p = 0; p < total; ++p) {
        const auto texts = doc.placedTexts(p);
        // The text is a QString, not a literal, because the counter is built anew for each page.
        struct Expect { QString text; Align align; double x; };
        // The outer texts sit exactly on the section's edges, not 1 inside them as in the footer
        // of the code-drawn reports, and the counter has a colon after the word.
        const Expect expected[] = {
            {u("Fabricante Exemplo"), Align::Left, w.sectionLeft()},
            {u("Pessoas em primeiro lugar"), Align::Left, w.sectionLeft()},
            {u("www.fabricante.exemplo"), Align::Center, 10.5},
            {u("contato@fabricante.exemplo"), Align::Center, 10.5},
            {u("Desenvolvido por: MORVWare | Vorstum Assessment"), Align::Right, w.sectionRight()},
            {u("Página: %1 / %2").arg(p + 1).arg(total), Align::Right, w.sectionRight()},
        };
        for (const Expect& e : expected) {
            const PlacedText* t = findText(texts, e.text);
            ASSERT_NE(t, nullptr) << e.text.toStdString() << " page " << p;
            EXPECT_EQ(t->align, e.align) << e.text.toStdString();
            EXPECT_NEAR(t->x, e.x, 1e-9) << e.text.toStdString();
            // Together with the next check this keeps each text in the band between the end of the
            // body and 0.3 above the paper's edge.
            EXPECT_GT(t->y, w.sectionBottom()) << e.text.toStdString();
            EXPECT_LT(t->y, w.pageHeight() - 0.3) << e.text.toStdString();
        }
        // The body never runs into the footer.
        for (const PlacedText& t : texts)
            if (t.text.startsWith(u("Linha "))) {
                EXPECT_LT(t.y, w.sectionBottom()) << t.text.toStdString();
            }
    }
}

TEST(UtilsReport, HeaderAndFooterInARealPdf) {
    MakerSettings settings(QString::fromLatin1(kMakerConf));
    // Decoding real JPEG bytes gives the writer the same kind of picture a stored logo would. The
    // check after it stops the test if the JPEG format is not available to Qt, as a null logo
    // would make the picture count below meaningless.
    QImage logo = QImage::fromData(jpeg(300, 60));
    ASSERT_FALSE(logo.isNull());
    ReportWriter w(reportPage());
    generate(w, logo, 80);
    // The loop over the pages and the picture count at the end both assume two pages, so any other
    // number ends the test here.
    ASSERT_EQ(w.document().pageCount(), 2);
    QTemporaryDir dir;
    const QString pdf = dir.filePath("relatorio.pdf");
    QString error;
    ASSERT_TRUE(writePdf(w.document(), pdf, &error)) << error.toStdString();

    for (int page = 1; page <= 2; ++page) {
        QProcess p;
        // Giving the same number for first and last page limits the output to that page, so a
        // footer missing on one page is not hidden by the other. The final dash sends the text to
        // standard output.
        p.start("pdftotext", {"-layout", "-f", QString::number(page), "-l", QString::number(page), pdf, "-"});
        // A tool that is not installed never starts, the wait returns false and the test stops
        // here instead of failing on an empty text.
        ASSERT_TRUE(p.waitForFinished(30000));
        const QString text = QString::fromUtf8(p.readAllStandardOutput());
        EXPECT_TRUE(text.contains(u("Página %1 / 2").arg(page))) << text.toStdString();
        for (const char* s : {"Fabricante Exemplo", "www.fabricante.exemplo", "Desenvolvido por: MORVWare",
                              "contato@fabricante.exemplo", "Pessoas em primeiro lugar"})
            EXPECT_TRUE(text.contains(u(s))) << s;
    }
    QProcess images;
    images.start("pdfimages", {"-list", pdf});
    ASSERT_TRUE(images.waitForFinished(30000));
    // Header line, separator line, one picture per page.
    EXPECT_EQ(QString::fromUtf8(images.readAllStandardOutput()).trimmed().split('\n').size(), 2 + 2);
}

// ---- the company logo ---------------------------------------------------------------

namespace {

// Gives each test a fresh database with one company and a module set to that company. The tests
// change the logo through the database's own connection and read it through the module's session,
// so the bytes make the full trip through storage.
class UtilsLogoDb : public ::testing::Test {
protected:
    void SetUp() override {
        db = std::make_unique<TestDatabase>();
        company = db->createCompany(u("Logotipada"));
        // The test's connection is closed before the module opens its own, and setLogo does the
        // same after each write.
        db->conn().forceClose();
        data::ConnectionSettings web;
        web.engine = data::Engine::MySQL;   // no web database
        module = std::make_unique<Tdm>(db->settings(), web);
        // This must be the company whose row setLogo updates, or the loader would look at another
        // one.
        module->EmpresaID = company;
    }
    // The module works on the test database, so it is released while that database still exists.
    void TearDown() override { module.reset(); }
    // The bytes go in as a bound parameter, so binary data needs no quoting, and a null QVariant
    // can stand for a column without a value.
    void setLogo(const QVariant& bytes) {
        db->conn().execute(QStringLiteral("UPDATE Empresa SET Logotipo = :l WHERE EmpresaID = :k"), {{"l", bytes}, {"k", company}});
        db->conn().forceClose();
    }
    std::unique_ptr<TestDatabase> db;
    std::unique_ptr<Tdm> module;
    int company = 0;
};

} // namespace

TEST_F(UtilsLogoDb, CarregaLogotipoEmpresaLoadsTheJpeg) {
    setLogo(jpeg(240, 80));
    QImage img;
    CarregaLogotipoEmpresa(img, module->sessao);
    ASSERT_FALSE(img.isNull());
    EXPECT_EQ(img.size(), QSize(240, 80));
    // The middle of the picture is compared with the blue of 160 that jpeg() painted; the margin
    // of 12 covers the compression loss.
    const QColor c = img.pixelColor(120, 40);
    EXPECT_NEAR(c.blue(), 160, 12);
}

TEST_F(UtilsLogoDb, AMissingLogoShowsTheNoticeAndAbortsTheReport) {
    const QString notice = u("Adicione um logotipo à empresa para que o relatório exiba um cabeçalho.\n\n"
                             "Para adicionar o logotipo vá até o menu Configurações -> Dados da Empresa.\n\n"
                             "Em caso de dúvidas entre em contato com o GrupoMORV.");
    // A null column and a stored value of zero length both count as no logo.
    for (const QVariant& empty : {QVariant(), QVariant(QByteArray())}) {
        setLogo(empty);
        ui::ScriptedMessages msgs;
        // The picture starts out non-null on purpose: the null check after the call then proves
        // that the loader empties it, so a caller that catches the abort cannot print an old
        // picture.
        QImage img(10, 10, QImage::Format_RGB32);
        EXPECT_THROW(CarregaLogotipoEmpresa(img, module->sessao), data::Abort);
        EXPECT_TRUE(img.isNull());
        ASSERT_EQ(msgs.recorded.size(), 1);
        EXPECT_EQ(msgs.recorded[0].caption, u("Atenção"));
        EXPECT_EQ(msgs.recorded[0].text, notice);
        EXPECT_EQ(msgs.recorded[0].icon, ui::Icon::Information);
    }

    // A report that prints without the logo catches the abort and goes on.
    ui::ScriptedMessages msgs;
    QImage logo;
    // Swallowing the abort leaves logo null, and the header then draws its rule without a picture.
    try {
        CarregaLogotipoEmpresa(logo, module->sessao);
    } catch (const data::Abort&) {
    }
    ReportWriter w(reportPage());
    generate(w, logo, 2);
    EXPECT_EQ(w.document().pageCount(), 1);
    EXPECT_EQ(w.document().pictureCount(0), 0);
}

TEST_F(UtilsLogoDb, BytesThatAreNoPictureAreSaidAndTheReportGoesOnWithoutALogo) {
    // Text, a cut-off JPEG: neither is a picture.
    const QByteArray inteiro = jpeg(240, 80);
    // The first 60 bytes of a JPEG still begin like one but hold no complete picture, so looking
    // at the start of the data is not enough to accept it.
    for (const QByteArray& bytes : {QByteArray("isto nao e uma imagem"), inteiro.left(60)}) {
        setLogo(bytes);
        ui::ScriptedMessages msgs;
        QImage img(10, 10, QImage::Format_RGB32);
        EXPECT_THROW(CarregaLogotipoEmpresa(img, module->sessao), data::Abort);
        EXPECT_TRUE(img.isNull());
        ASSERT_EQ(msgs.recorded.size(), 1);
        EXPECT_EQ(msgs.recorded[0].caption, u("Atenção"));
        EXPECT_TRUE(msgs.recorded[0].text.startsWith(u("O logotipo da empresa não é uma imagem válida."))) << msgs.recorded[0].text.toStdString();
        EXPECT_EQ(msgs.recorded[0].icon, ui::Icon::Information);

        // A report that prints without the logo has it empty, after the same notice.
        msgs.clear();
        // This variant shows the notice but does not throw: the caller gets a null picture and can
        // go on without a catch of its own.
        const QImage logo = LogotipoOuVazio(module->sessao);
        EXPECT_TRUE(logo.isNull());
        EXPECT_EQ(msgs.recorded.size(), 1);
        ReportWriter w(reportPage());
        generate(w, logo, 2);
        EXPECT_EQ(w.document().pageCount(), 1);
        EXPECT_EQ(w.document().pictureCount(0), 0);
    }
}

// Every report reads the logo through the one loader, with the notice its
// report shows: the usual one, the profile reports' "É preciso adicionar..."
// variant, or none (the stock receipts and the web résumé).
TEST_F(UtilsLogoDb, EachNoticeOfTheLoaderForAnyCompany) {
    const QString resto = u("\n\nPara adicionar o logotipo vá até o menu Configurações -> Dados da Empresa.\n\n"
                            "Em caso de dúvidas entre em contato com o GrupoMORV.");
    const QString invalido = u("O logotipo da empresa não é uma imagem válida. "
                               "Escolha-o de novo em Configurações -> Dados da Empresa.");
    // One row for each way of announcing a problem, with the exact text expected for a missing
    // logo and for bytes that cannot be decoded. An empty text means that no message may appear.
    struct Caso {
        const char* nome;
        AvisoSemLogotipo aviso;
        QString semLogo; // the notice without a logo; empty: none
        QString bytesRuins;
    };
    const Caso casos[] = {
        {"Adicione", AvisoSemLogotipo::Adicione,
         u("Adicione um logotipo à empresa para que o relatório exiba um cabeçalho.") + resto, invalido},
        {"EPreciso", AvisoSemLogotipo::EPreciso,
         u("É preciso adicionar um logotipo à empresa para que o relatório exiba um cabeçalho.") + resto, invalido},
        {"Nenhum", AvisoSemLogotipo::Nenhum, QString(), QString()},
    };
    // The company read is the one named, not the signed-in one.
    const int outra = db->createCompany(u("Outra"));
    db->conn().forceClose();
    // The module's own company gets a good logo of 240 by 80. If the loader read that row by
    // mistake, the null checks and the size of 120 by 40 expected below would fail.
    setLogo(jpeg(240, 80));
    // Writing and loading share this connection here, so the loader sees each update without any
    // closing in between.
    data::SqlConnection& c = *module->sessao.conexao;
    const auto logoDa = [&](const QVariant& bytes) {
        c.execute(QStringLiteral("UPDATE Empresa SET Logotipo = :l WHERE EmpresaID = :k"), {{"l", bytes}, {"k", outra}});
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        // Each notice is tried first with no logo and then with bytes that are no picture, paired
        // with the text expected for each.
        for (const auto& [bytes, texto] : {std::pair{QVariant(), caso.semLogo},
                                           std::pair{QVariant(QByteArray("isto nao e uma imagem")), caso.bytesRuins}}) {
            logoDa(bytes);
            ui::ScriptedMessages msgs;
            EXPECT_TRUE(LogotipoOuVazio(c, outra, caso.aviso).isNull());
            // Comparing the whole list checks the text and the number of messages at once,
            // including none at all.
            EXPECT_EQ(msgs.texts(), texto.isEmpty() ? QStringList() : QStringList{texto});
            for (const ui::RecordedMessage& m : msgs.recorded) {
                EXPECT_EQ(m.caption, u("Atenção"));
                EXPECT_EQ(m.icon, ui::Icon::Information);
            }
        }
        // A good logo is returned without a message, whichever notice was asked for.
        logoDa(jpeg(120, 40));
        ui::ScriptedMessages msgs;
        EXPECT_EQ(LogotipoOuVazio(c, outra, caso.aviso).size(), QSize(120, 40));
        EXPECT_TRUE(msgs.recorded.isEmpty());
    }
}

// ---- the loading window ---------------------------------------------------------------

// A window closed but not yet freed (or one never shown) is not the one a
// refresh is meant for: the window on the screen is found first, on its own or
// inside another window; a hidden one only when no other is there.
TEST(UtilsWindow, TheOpenWindowIsTheOneOnTheScreen) {
    // The pointers keep the closed dialogs alive, so they remain as candidates the search has to
    // pass over.
    std::vector<std::unique_ptr<QDialog>> fechadas;
    for (int i = 0; i < 6; ++i) {
        fechadas.push_back(std::make_unique<QDialog>());
        fechadas.back()->show();
        fechadas.back()->close();
    }
    EXPECT_NE(ui::janelaAberta<QDialog>(), nullptr); // hidden ones, when nothing else
    QWidget principal;
    // Owned by principal, which deletes it, so there is no delete here.
    auto* dentro = new QDialog(&principal, Qt::Widget);
    principal.show();
    EXPECT_EQ(ui::janelaAberta<QDialog>(), dentro);
    QDialog aberta;
    aberta.show();
    // The newly shown window is now preferred, although dentro still exists.
    EXPECT_EQ(ui::janelaAberta<QDialog>(), &aberta);
}


TEST(UtilsWindow, MostraCarregandoShowsOneWindowAndFechaCarregandoReleasesIt) {
    // Counts hidden windows too, since topLevelWidgets lists them as well. This shows a second or
    // leftover window that a search returning a single one would not reveal.
    auto windows = [] {
        int n = 0;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (qobject_cast<TfrmCarregando*>(w)) ++n;
        return n;
    };
    // Closing with nothing open must do nothing; the same is checked again after a real close at
    // the end.
    FechaCarregando();   // nothing to close
    EXPECT_EQ(ui::janelaAberta<TfrmCarregando>(), nullptr);

    MostraCarregando();
    ASSERT_NE(ui::janelaAberta<TfrmCarregando>(), nullptr);
    TfrmCarregando* shown = ui::janelaAberta<TfrmCarregando>();
    // A second call has to reuse the window: the pointer stays the same and the count stays at 1.
    MostraCarregando();
    EXPECT_EQ(ui::janelaAberta<TfrmCarregando>(), shown);
    EXPECT_EQ(windows(), 1);
    EXPECT_TRUE(shown->isVisible());
    EXPECT_FALSE(shown->isModal());
    EXPECT_EQ(shown->parentWidget(), nullptr);
    EXPECT_EQ(shown->size(), QSize(534, 164));
    EXPECT_TRUE(shown->windowFlags() & Qt::FramelessWindowHint);
    EXPECT_TRUE(shown->windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_EQ(shown->palette().color(QPalette::Window), QColor(Qt::white));
    EXPECT_EQ(test::controle<QLabel>(shown, "lblCarregando")->text(), u("C A R R E G A N D O . . ."));
    EXPECT_EQ(test::controle<QLabel>(shown, "lblCarregando")->font().pixelSize(), 21);
    EXPECT_EQ(test::controle<QLabel>(shown, "lblCarregando")->alignment(), Qt::AlignCenter);

    FechaCarregando();
    EXPECT_EQ(ui::janelaAberta<TfrmCarregando>(), nullptr);
    // A count of zero means that the window is gone, not just hidden, and already when the call
    // returns.
    EXPECT_EQ(windows(), 0);
    FechaCarregando();
    EXPECT_EQ(ui::janelaAberta<TfrmCarregando>(), nullptr);
}

TEST(UtilsWindow, ExpandeERecolheFormularioSlideByTenPixels) {
    // from and to are the heights before and after one call, and steps is how many moves of 10
    // that call may make. result says whether the height changed, not whether the target was
    // reached: 100 towards 150 in three steps stops at 130 and is still true.
    struct Case {
        bool expand;
        int from, target, steps;
        bool result;
        int to;
    };
    const Case cases[] = {
        {true, 100, 105, 3, true, 105},    // 5 below: the target in the first step
        {true, 100, 150, 3, true, 130},
        {true, 100, 130, 3, true, 130},    // 20, 10 below, then the target
        {true, 100, 111, 1, true, 110},    // 11 below: 10 more
        {true, 100, 110, 1, true, 110},    // 10 below: the target
        {true, 150, 150, 3, false, 150},   // at the target: unchanged
        {true, 160, 150, 3, false, 160},   // above it: unchanged
        {false, 200, 150, 3, true, 170},
        {false, 160, 150, 3, true, 150},
        {false, 161, 150, 1, true, 151},   // 11 above: 10 less
        {false, 155, 150, 1, true, 150},
        {false, 150, 150, 3, false, 150},
        {false, 140, 150, 3, false, 140},
    };
    for (const Case& c : cases) {
        // A new widget for each case, so no height carries over. The width is checked too, as only
        // the height may change.
        QWidget w;
        w.resize(300, c.from);
        const bool r = c.expand ? ExpandeFormulario(&w, c.target, c.steps) : RecolheFormulario(&w, c.target, c.steps);
        EXPECT_EQ(r, c.result) << c.expand << " " << c.from << "->" << c.target;
        EXPECT_EQ(w.height(), c.to) << c.expand << " " << c.from << "->" << c.target;
        EXPECT_EQ(w.width(), 300);
    }

    // A timer-driven slide ends: the calls stop returning true once there.
    QWidget w;
    // Each call moves up to 30: 172, 202, 232, 262, 292, then 297. That makes six calls that
    // return true, and the seventh finds the target reached and returns false.
    w.resize(300, 142);
    int ticks = 0;
    while (ExpandeFormulario(&w, 297, 3) && ticks < 100) ++ticks;
    EXPECT_EQ(w.height(), 297);
    EXPECT_EQ(ticks, 6);
    // A window that cannot shrink further stops the slide instead of looping.
    w.setMinimumHeight(250);
    // The target of 142 is out of reach with a minimum of 250. From 297 the first call gets to 267
    // and the next one is held at 250; after that nothing moves, so the result must turn false.
    // The limit of 100 keeps a broken slide from hanging the test run.
    ticks = 0;
    while (RecolheFormulario(&w, 142, 3) && ticks < 100) ++ticks;
    EXPECT_LT(ticks, 100);
    EXPECT_EQ(w.height(), 250);
}
