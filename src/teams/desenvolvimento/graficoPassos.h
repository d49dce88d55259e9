#pragma once
// The line chart "Gráfico Encontros x Passos": meetings on the horizontal
// axis ("Encontros", also the point labels), running steps on the vertical
// axis ("Passos", fixed from 0 to 100), each point marked with its value.

#include <QList>

QT_BEGIN_NAMESPACE
class QChart;
QT_END_NAMESPACE

namespace talvane::teams {

QChart* graficoEncontrosPassos(const QList<int>& encontros, const QList<int>& passosAcumulados);

} // namespace talvane::teams
