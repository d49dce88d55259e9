// Charts rendered off-screen to pictures for reports.

#include "core/chart/chart.h"

#include <QChart>
#include <QImage>
#include <QLegend>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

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
