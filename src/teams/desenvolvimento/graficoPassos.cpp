#include "teams/desenvolvimento/graficoPassos.h"

#include "core/chart/chart.h"

#include <QAbstractAxis>
#include <QChart>
#include <QValueAxis>

namespace talvane::teams {

QChart* graficoEncontrosPassos(const QList<int>& encontros, const QList<int>& passosAcumulados) {
    chart::ChartSpec s;
    s.kind = chart::ChartKind::Line;
    s.title = QStringLiteral("Gráfico Encontros x Passos");
    s.showLegend = false;
    s.showLabels = true;
    s.decimals = 0;
    chart::Series serie;
    serie.name = QStringLiteral("Passos");
    serie.color = QColor(30, 90, 200);
    for (int i = 0; i < encontros.size(); ++i) {
        s.categories << QString::number(encontros[i]);
        serie.values << (i < passosAcumulados.size() ? passosAcumulados[i] : 0);
    }
    s.series << serie;
    QChart* c = chart::createChart(s);
    for (QAbstractAxis* a : c->axes(Qt::Vertical)) {
        a->setTitleText(QStringLiteral("Passos"));
        if (auto* v = qobject_cast<QValueAxis*>(a)) {
            v->setRange(0, 100);
            v->setTickCount(6);
            v->setLabelFormat(QStringLiteral("%.0f"));
        }
    }
    for (QAbstractAxis* a : c->axes(Qt::Horizontal)) a->setTitleText(QStringLiteral("Encontros"));
    return c;
}

} // namespace talvane::teams
