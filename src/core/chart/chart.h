#pragma once
// Pie, bar and line charts over QtCharts, built from plain data. Windows put
// createChart()'s chart into a QChartView; reports print renderChart()'s
// picture or a file written by saveChart().

#include <QColor>
#include <QImage>
#include <QList>
#include <QSize>
#include <QString>
#include <QStringList>
#include <optional>

QT_BEGIN_NAMESPACE
class QChart;
QT_END_NAMESPACE

namespace talvane::chart {

enum class ChartKind { Pie, Bar, Line };

struct Series {
    QString name;
    QList<double> values;              // one per category
    QColor color;                      // invalid: the theme's colour
    std::optional<ChartKind> kind;     // Bar or Line inside a bar/line chart; unset: the chart's kind
    QList<QColor> pointColors;         // bars: one colour per value (overrides `color`)
};

struct ChartSpec {
    ChartKind kind = ChartKind::Bar;
    QString title;                     // empty: no title
    QStringList categories;            // x-axis labels; for a pie, the slice labels
    QList<Series> series;              // for a pie, the first series holds the slice values
    QList<QColor> sliceColors;         // pie slices, in order (missing ones: the theme's)
    bool showLegend = true;
    QString legendTitle;               // a caption above the legend ("Legenda:")
    bool showLabels = false;           // pie: "label: 12,5%"; bars and lines: the values
    int decimals = 1;                  // of the value and percentage labels
};

// The chart for a QChartView (the caller owns it).
QChart* createChart(const ChartSpec& spec);
// The chart drawn off-screen on a white background, `size` pixels.
QImage renderChart(const ChartSpec& spec, const QSize& size);
// Writes renderChart() to a picture file (format from the suffix: png, bmp,
// jpg); false with a message when it cannot be written.
bool saveChart(const ChartSpec& spec, const QSize& size, const QString& path, QString* error = nullptr);

} // namespace talvane::chart
