/*
 * Turns a plain ChartSpec into a Qt chart, a picture or a picture file. createChart sets the look
 * common to all kinds, hands the series to the pie or the axis builder, and sets up the legend
 * last. renderChart puts that chart in a temporary scene and paints it once laid out, and
 * saveChart writes the resulting image through a Gravador. Nothing is kept between calls, so each
 * one builds its chart anew from the spec.
 */
#include "core/chart/chart.h"

#include "core/data/gravador.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QStackedBarSeries>
#include <QChart>
#include <QCoreApplication>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QGraphicsScene>
#include <QGraphicsSimpleTextItem>
#include <QLegend>
#include <QLegendMarker>
#include <QLineSeries>
#include <QLocale>
#include <QPainter>
#include <QPieSeries>
#include <QPieSlice>
#include <QValueAxis>
#include <algorithm>
#include <cmath>

namespace talvane::chart {

namespace {

// Qt Charts reads every label, title and legend entry as rich text: the
// charts' texts come from stored data, so each one goes in escaped and is
// drawn as it was typed (a "<img src=...>" in it never opens a file).
QString texto(const QString& t) { return t.toHtmlEscaped(); }

// Brazilian format whatever the system's locale: 12.5 with one decimal gives "12,5".
QString number(double v, int decimals) {
    static const QLocale br(QLocale::Portuguese, QLocale::Brazil);
    return br.toString(v, 'f', decimals);
}

// Only the first series is read; with no series the pie is empty. A value without a category gets
// an empty name.
void buildPie(QChart* chart, const ChartSpec& spec) {
    auto* pie = new QPieSeries(chart);
    const QList<double> values = spec.series.isEmpty() ? QList<double>() : spec.series.first().values;
    double total = 0;
    // Negative values count as zero here and in the slices, so the shares add up to 100: values 1,
    // 3 and -2 give 25%, 75% and 0%.
    for (double v : values) total += std::max(v, 0.0);
    for (int i = 0; i < values.size(); ++i) {
        const double v = std::max(values[i], 0.0);
        const QString label = texto(spec.categories.value(i));
        auto* slice = pie->append(label, v);
        if (i < spec.sliceColors.size() && spec.sliceColors[i].isValid()) slice->setColor(spec.sliceColors[i]);
        if (spec.showLabels) {
            // With every value at zero there is no total to divide by, and the share stays 0.
            const double pct = total > 0 ? v * 100.0 / total : 0;
            // Both texts go into one arg call, so a "%1" inside a category name is not taken for a
            // placeholder.
            slice->setLabel(QStringLiteral("%1: %2%").arg(label, number(pct, spec.decimals)));
            slice->setLabelVisible(v > 0);
        }
    }
    if (spec.showLabels) pie->setPieSize(0.6);   // room for the labels beside the slices
    chart->addSeries(pie);
}

void buildCartesian(QChart* chart, const ChartSpec& spec) {
    int count = int(spec.categories.size());
    // Starting both at zero keeps the zero line within the axis, even when all values are positive
    // or all negative.
    double maxValue = 0, minValue = 0;
    for (const Series& s : spec.series) {
        // The longest series may have more values than there are categories; the missing names
        // become position numbers, so two names and four values end in "3" and "4".
        count = std::max(count, int(s.values.size()));
        for (double v : s.values) {
            maxValue = std::max(maxValue, v);
            minValue = std::min(minValue, v);
        }
    }
    QStringList categories;
    for (const QString& c : spec.categories) categories << texto(c);
    while (categories.size() < count) categories << QString::number(categories.size() + 1);

    auto* axisX = new QBarCategoryAxis(chart);
    axisX->append(categories);
    auto* axisY = new QValueAxis(chart);
    // A tenth of headroom above the highest value: 200 gives 220 before rounding to nice numbers.
    // The two limits are equal only when both are zero, and the axis then runs from 0 to 1 instead
    // of having no height.
    axisY->setRange(minValue, maxValue > minValue ? maxValue * 1.1 : minValue + 1);
    axisY->applyNiceNumbers();
    axisY->setLabelFormat(QStringLiteral("%.0f"));
    // On a short span whole-number labels would repeat between ticks, so values from 0 to 3 get
    // one decimal.
    if (maxValue - minValue > 0 && maxValue - minValue < 5) axisY->setLabelFormat(QStringLiteral("%.1f"));
    chart->addAxis(axisX, Qt::AlignBottom);
    chart->addAxis(axisY, Qt::AlignLeft);

    // Shared by the plain bar series, so their bars stand side by side in each category; created
    // at the first one and added to the chart after the loop, when it holds all its sets.
    QBarSeries* bars = nullptr;
    for (const Series& s : spec.series) {
        // The series' own kind wins; without one, everything but a line chart draws bars.
        const ChartKind kind = s.kind.value_or(spec.kind == ChartKind::Line ? ChartKind::Line : ChartKind::Bar);
        if (kind == ChartKind::Line) {
            auto* line = new QLineSeries(chart);
            line->setName(texto(s.name));
            // A bar category axis centres its categories on 0, 1, 2 and so on, so the index as x
            // puts each point over its category.
            for (int i = 0; i < s.values.size(); ++i) line->append(i, s.values[i]);
            if (s.color.isValid()) {
                QPen pen(s.color);
                pen.setWidthF(2.5);
                line->setPen(pen);
            }
            line->setPointsVisible(true);
            if (spec.showLabels) {
                line->setPointLabelsVisible(true);
                line->setPointLabelsFormat(QStringLiteral("@yPoint"));
                line->setPointLabelsClipping(false);
            }
            chart->addSeries(line);
            line->attachAxis(axisX);
            line->attachAxis(axisY);
        } else if (!s.pointColors.isEmpty()) {
            // A bar of its own colour per value: one set per value, stacked on
            // empty bars of the others (an empty bar draws nothing, not even
            // its label).
            auto* pilha = new QStackedBarSeries(chart);
            if (spec.showLabels) {
                pilha->setLabelsVisible(true);
                pilha->setLabelsPosition(QAbstractBarSeries::LabelsInsideEnd);
            }
            for (int i = 0; i < s.values.size(); ++i) {
                auto* set = new QBarSet(categories.value(i));
                // Values 3 and 5 give the sets {3, 0} and {0, 5}: each stack has one visible bar,
                // at its full height.
                for (int j = 0; j < s.values.size(); ++j) set->append(j == i ? s.values[i] : 0.0);
                // A list shorter than the values falls back to the series' colour, and an invalid
                // colour leaves the theme's.
                const QColor cor = s.pointColors.value(i, s.color);
                if (cor.isValid()) set->setColor(cor);
                if (spec.showLabels) set->setLabelColor(Qt::black);
                pilha->append(set);
            }
            chart->addSeries(pilha);
            pilha->attachAxis(axisX);
            pilha->attachAxis(axisY);
        } else {
            if (!bars) {
                bars = new QBarSeries(chart);
                if (spec.showLabels) {
                    bars->setLabelsVisible(true);
                    bars->setLabelsPosition(QAbstractBarSeries::LabelsOutsideEnd);
                }
            }
            auto* set = new QBarSet(texto(s.name));
            for (double v : s.values) set->append(v);
            if (s.color.isValid()) set->setColor(s.color);
            if (spec.showLabels) set->setLabelColor(Qt::black);
            bars->append(set);
        }
    }
    if (bars) {
        chart->addSeries(bars);
        bars->attachAxis(axisX);
        bars->attachAxis(axisY);
    }
}

// A caption kept above the legend wherever the layout puts it.
void addLegendTitle(QChart* chart, const QString& title) {
    // Simple text items draw plain text, so the title goes in unescaped. The chart is the parent
    // and deletes the caption.
    auto* caption = new QGraphicsSimpleTextItem(title, chart);
    QFont f = chart->legend()->font();
    f.setBold(true);
    caption->setFont(f);
    caption->setZValue(10);
    QLegend* legend = chart->legend();
    // Markers are stacked in the middle of a side legend, one text line each.
    auto place = [caption, legend] {
        const QRectF g = legend->geometry();
        const QRectF t = caption->boundingRect();
        const int markers = int(legend->markers().size());
        const double itemHeight = QFontMetricsF(legend->font()).height() + 6;
        double top = g.top() + 2;
        // Four markers of 20 pixels in a legend centred at 200, with a caption 16 high, put the
        // caption at 200 - 40 - 16 - 12 = 132.
        if (legend->alignment() & (Qt::AlignLeft | Qt::AlignRight))
            top = g.center().y() - markers * itemHeight / 2 - t.height() - 12;
        else
            top = g.top() - t.height();
        caption->setPos(g.left() + 6, std::max(0.0, top));
        caption->setVisible(legend->isVisible() && g.isValid());
    };
    // The chart as context ends the connection with it; the direct call below covers a legend that
    // is already in place.
    QObject::connect(legend, &QGraphicsWidget::geometryChanged, chart, place);
    place();
}

} // namespace

QChart* createChart(const ChartSpec& spec) {
    auto* chart = new QChart();
    chart->setAnimationOptions(QChart::NoAnimation);
    chart->setLocale(QLocale(QLocale::Portuguese, QLocale::Brazil));
    chart->setLocalizeNumbers(true);
    chart->setBackgroundBrush(Qt::white);
    chart->setBackgroundRoundness(0);
    if (!spec.title.isEmpty()) {
        chart->setTitle(texto(spec.title));
        QFont f = chart->titleFont();
        // A font sized in pixels reports -1 points, so the lower bound also gives it a valid size.
        f.setPointSizeF(std::max(f.pointSizeF(), 12.0));
        f.setBold(true);
        chart->setTitleFont(f);
    }
    if (spec.kind == ChartKind::Pie) buildPie(chart, spec);
    else buildCartesian(chart, spec);

    chart->legend()->setVisible(spec.showLegend);
    if (spec.showLegend) {
        // The alignment must be set before the caption is added, because the caption's first
        // placement reads it.
        chart->legend()->setAlignment(spec.kind == ChartKind::Pie ? Qt::AlignRight : Qt::AlignBottom);
        if (!spec.legendTitle.isEmpty()) addLegendTitle(chart, spec.legendTitle);
    }
    return chart;
}

// Delivers all events posted to the calling thread, not only the chart's, so code of other objects
// may run before this returns. An empty size gives a null image.
QImage renderChart(const ChartSpec& spec, const QSize& size) {
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    if (size.isEmpty()) return image;

    QGraphicsScene scene;
    QChart* chart = createChart(spec);
    scene.addItem(chart);                      // the scene owns the chart
    chart->setGeometry(QRectF(QPointF(0, 0), QSizeF(size)));
    scene.setSceneRect(QRectF(QPointF(0, 0), QSizeF(size)));
    // Layout requests are posted events: let the chart lay itself out first.
    for (int i = 0; i < 3; ++i) QCoreApplication::sendPostedEvents();
    chart->setGeometry(QRectF(QPointF(0, 0), QSizeF(size)));
    QCoreApplication::sendPostedEvents();

    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    scene.render(&painter, QRectF(QPointF(0, 0), QSizeF(size)), scene.sceneRect());
    painter.end();
    return image.convertToFormat(QImage::Format_RGB32);
}

bool saveChart(const ChartSpec& spec, const QSize& size, const QString& path, QString* error) {
    const QImage img = renderChart(spec, size);
    // The format from the suffix, as QImage::save(path) takes it.
    const QByteArray suffix = QFileInfo(path).suffix().toLower().toLatin1();
    data::Gravador file(path);
    if (file.abre()) {
        // A path without a suffix is written as png; "X.JPG" gives "jpg". A failed save skips
        // conclui and reports through the error text.
        if (!img.save(&file.dispositivo(), suffix.isEmpty() ? "png" : suffix.constData()))
            file.falha(QStringLiteral("a imagem não pôde ser gerada"));
        else if (file.conclui())
            return true;
    }
    if (error) *error = file.erro();
    return false;
}

} // namespace talvane::chart
