#pragma once
// Cell styles of the team windows' grids: a background, a text colour and a
// bold face chosen from the row's values, painted by the grid's own delegate.

#include <QColor>
#include <QModelIndex>

#include <functional>

namespace talvane::ui {
class DBGrid;
}

namespace talvane::teams {

struct EstiloCelula {
    QColor fundo;     // invalid: the grid's own
    QColor texto;     // invalid: the grid's own
    bool negrito = false;
    bool oculto = false;  // the text is not drawn (a cell shown by its colour only)
};

using EstiloDe = std::function<EstiloCelula(const QModelIndex&)>;

// Paints the grid's cells with the style `estilo` gives.
void pintaCelulasEquipe(ui::DBGrid* grade, EstiloDe estilo);
// The style painted on a cell (all invalid: none), as tests read it.
EstiloCelula estiloCelula(const ui::DBGrid* grade, const QModelIndex& indice);

} // namespace talvane::teams
