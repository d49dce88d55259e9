// Charts rendered off-screen to pictures for reports.

#include "core/chart/chart.h"

#include <QChart>
#include <QCoreApplication>
#include <QFile>
#include <QGraphicsScene>
#include <QGraphicsTextItem>
#include <QImage>
#include <QTextBlock>
#include <QTextDocument>
#include <QLegend>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

#include <sys/inotify.h>
#include <unistd.h>

using namespace talvane::chart;

namespace {

// Share of the picture's pixels close to a colour.
double share(const QImage& img, const QColor& c) {
    qint64 hits = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            const QColor p = img.pixelColor(x, y);
            if (std::abs(p.red() - c.red()) < 12 && std::abs(p.green() - c.green()) < 12 &&
                std::abs(p.blue() - c.blue()) < 12)
                ++hits;
        }
    return double(hits) / double(img.width() * img.height());
}

ChartSpec monthly(ChartKind kind) {
    ChartSpec s;
    s.kind = kind;
    s.title = "Admitidos";
    s.categories = {"Janeiro", "Fevereiro", "Março", "Abril"};
    s.series = {Series{"Admitidos", {3, 7, 0, 5}, QColor(200, 40, 40), std::nullopt, {}}};
    s.showLegend = false;
    s.showLabels = true;
    return s;
}

} // namespace

TEST(Chart, PieBarAndLineRenderToPngOfTheRequestedSize) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());

    ChartSpec pie;
    pie.kind = ChartKind::Pie;
    pie.title = "Pró-ativo x Cooperativo";
    pie.categories = {"Pró-ativo", "Cooperativo"};
    pie.series = {Series{QString(), {75, 25}, QColor(), std::nullopt, {}}};
    pie.sliceColors = {QColor(192, 192, 192), QColor(136, 136, 255)};
    pie.showLabels = true;
    pie.legendTitle = "Legenda:";

    struct Case {
        const char* name;
        ChartSpec spec;
        QSize size;
        QColor colour;      // a colour the chart must show
        double minShare;
    } cases[] = {
        {"pie", pie, QSize(640, 400), QColor(136, 136, 255), 0.01},
        {"bar", monthly(ChartKind::Bar), QSize(800, 500), QColor(200, 40, 40), 0.02},
        {"line", monthly(ChartKind::Line), QSize(500, 300), QColor(200, 40, 40), 0.001},
    };
    for (const Case& c : cases) {
        const QString path = dir.filePath(QStringLiteral("%1.png").arg(c.name));
        QString error;
        ASSERT_TRUE(saveChart(c.spec, c.size, path, &error)) << c.name << error.toStdString();
        QImage back(path);
        ASSERT_FALSE(back.isNull()) << c.name;
        EXPECT_EQ(back.size(), c.size) << c.name;
        EXPECT_GT(share(back, c.colour), c.minShare) << c.name;
        EXPECT_LT(share(back, Qt::white), 0.98) << c.name;
    }
    // The larger slice is three times the smaller one.
    const QImage img = renderChart(pie, QSize(640, 400));
    EXPECT_NEAR(share(img, QColor(192, 192, 192)) / share(img, QColor(136, 136, 255)), 3.0, 0.4);
}

TEST(Chart, MixedSeriesLegendAndFailures) {
    ChartSpec s = monthly(ChartKind::Bar);
    s.showLegend = true;
    s.series << Series{"Média", {3.75, 3.75, 3.75, 3.75}, QColor(20, 20, 160), ChartKind::Line, {}};
    std::unique_ptr<QChart> chart(createChart(s));
    EXPECT_EQ(chart->series().size(), 2);
    EXPECT_TRUE(chart->legend()->isVisible());
    EXPECT_EQ(chart->title(), "Admitidos");

    // An all-zero period still draws axes; an empty spec still gives a picture.
    ChartSpec zero = monthly(ChartKind::Line);
    zero.series[0].values = {0, 0, 0, 0};
    EXPECT_EQ(renderChart(zero, QSize(300, 200)).size(), QSize(300, 200));
    EXPECT_EQ(renderChart(ChartSpec(), QSize(120, 80)).size(), QSize(120, 80));

    QString error;
    EXPECT_FALSE(saveChart(s, QSize(100, 100), "/nonexistent-folder/x.png", &error));
    EXPECT_FALSE(error.isEmpty());
}

namespace {

// Every text item the chart drew, as its reader sees it.
struct TextosDesenhados {
    QStringList textos;
    int imagens = 0;   // pictures a text item laid out (markup read as markup)
};

TextosDesenhados textosDoGrafico(const ChartSpec& spec, const QSize& size) {
    QGraphicsScene scene;
    QChart* chart = createChart(spec);
    scene.addItem(chart);
    chart->setGeometry(QRectF(QPointF(0, 0), QSizeF(size)));
    for (int i = 0; i < 3; ++i) QCoreApplication::sendPostedEvents();
    TextosDesenhados r;
    for (QGraphicsItem* item : scene.items()) {
        auto* t = dynamic_cast<QGraphicsTextItem*>(item);
        if (!t || !t->isVisible() || !t->document()) continue;
        r.textos << t->toPlainText();
        for (QTextBlock b = t->document()->begin(); b.isValid(); b = b.next())
            for (auto f = b.begin(); !f.atEnd(); ++f)
                if (f.fragment().charFormat().isImageFormat()) ++r.imagens;
    }
    return r;
}

} // namespace

// Stored text reaches the charts as answer options, budget categories and
// titles: markup in it is drawn as typed, in the title, the axis, the slices,
// the legend and the bars, and the picture it names is never opened.
TEST(Chart, StoredMarkupIsDrawnAsTypedAndOpensNothing) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString figura = dir.filePath("marca.png");
    QImage marca(8, 8, QImage::Format_RGB32);
    marca.fill(Qt::green);
    ASSERT_TRUE(marca.save(figura));
    const int inotify = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    ASSERT_GE(inotify, 0);
    ASSERT_GE(inotify_add_watch(inotify, QFile::encodeName(figura).constData(), IN_OPEN | IN_ACCESS), 0);

    // A picture would be drawn in the axis and the legend; one as large as a
    // page would leave the chart blank around it.
    const QString imagem = QStringLiteral("<img src=\"file://%1\" width=100 height=100>X").arg(figura);
    const QString enorme = QStringLiteral("<img src=\"file://%1\" width=9000 height=9000>X").arg(figura);
    const QString negrito = QStringLiteral("<b>Sim</b> & <i>Não</i>");

    ChartSpec barras = monthly(ChartKind::Bar);
    barras.title = enorme;
    barras.categories = {imagem, negrito};
    barras.series = {Series{imagem, {3, 7}, QColor(200, 40, 40), std::nullopt, {}},
                     Series{negrito, {2, 5}, QColor(20, 20, 160), ChartKind::Line, {}}};
    barras.showLegend = true;
    ChartSpec colorida = barras;   // one colour per bar, a set per category
    colorida.series = {Series{QString(), {3, 7}, QColor(), std::nullopt, {QColor(200, 40, 40), QColor(200, 40, 40)}}};
    ChartSpec pizza;
    pizza.kind = ChartKind::Pie;
    pizza.title = imagem;
    pizza.categories = {imagem, negrito};
    pizza.series = {Series{QString(), {75, 25}, QColor(), std::nullopt, {}}};
    pizza.sliceColors = {QColor(200, 40, 40), QColor(136, 136, 255)};
    pizza.showLabels = true;

    const struct {
        const char* nome;
        ChartSpec spec;
        QStringList esperados;   // texts that must be drawn exactly so
    } casos[] = {
        {"bar", barras, {enorme, negrito, imagem}},
        {"colour per bar", colorida, {enorme, negrito, imagem}},
        {"pie", pizza, {imagem, imagem + QStringLiteral(": 75,0%"), negrito + QStringLiteral(": 25,0%")}},
    };
    const QSize tamanho(2400, 900);   // room for the long texts, none cut short
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        const TextosDesenhados t = textosDoGrafico(c.spec, tamanho);
        EXPECT_EQ(t.imagens, 0);
        for (const QString& e : c.esperados)
            EXPECT_TRUE(t.textos.contains(e)) << e.toStdString() << " not among: "
                                              << t.textos.join(" | ").toStdString();
        // Drawn, not blanked out by a picture: the red bars or slice show.
        const QImage img = renderChart(c.spec, QSize(1200, 600));
        EXPECT_GT(share(img, QColor(200, 40, 40)), 0.005);
    }
    char eventos[4096];
    EXPECT_LT(::read(inotify, eventos, sizeof eventos), 0) << "the picture named in the data was opened";
    ::close(inotify);
}
