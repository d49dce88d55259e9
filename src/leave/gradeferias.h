#pragma once
// Small pieces the vacation windows share: cell colours painted from the
// row's values, the colours the windows use, a grid over a data source, and
// the selection mark column.

#include <QColor>
#include <QModelIndex>
#include <functional>

class QLabel;
class QWidget;

namespace talvane::data {
class ClientDataSet;
class DataSource;
}
namespace talvane::ui {
class DBGrid;
}

namespace talvane::leave {

// Colours of the vacation windows (red, green, blue).
inline QColor corVencida() { return QColor(255, 121, 121); }          // due and not used up
inline QColor corIdade() { return QColor(255, 128, 128); }            // age outside 18..50
inline QColor corMenosDeUmAno() { return QColor(128, 0, 64); }        // under one year in the company

// Paints a cell's background with the colour `cor` gives (invalid: the
// grid's own), through the grid's cell style.
void pintaCelulas(ui::DBGrid* grade, std::function<QColor(const QModelIndex&)> cor);
// The colour pintaCelulas gives a cell (invalid: none).
QColor corCelula(const ui::DBGrid* grade, const QModelIndex& indice);
// A colour legend: a small swatch of `cor` and the text beside it.
QLabel* legenda(QWidget* pai, const QColor& cor, const QString& texto);
// A read-only grid on `ds` through a new data source owned by `pai`.
ui::DBGrid* gradeDe(QWidget* pai, const QString& nome, data::ClientDataSet* ds);

} // namespace talvane::leave
