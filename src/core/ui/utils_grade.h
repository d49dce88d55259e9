#pragma once
// Helpers for data grids and the search box of a list: filtering a dataset by
// what is typed, sorting by a column title, fitting columns to their texts.

#include <QString>

class QLineEdit;

namespace talvane::data {
class ClientDataSet;
}

namespace talvane::ui {
class DBGrid;
}

// Incremental search: with the dataset's controls suspended, switches its
// filter off and, when the box's text trimmed is not empty, filters the rows
// whose field contains the text as typed ("<Campo> like '%text%'", blanks
// inside kept), with the dataset's own case option. A quote in the text is
// matched as a quote: it cannot end the pattern or add conditions. The
// pattern characters % _ * ? typed in the box keep their wildcard meaning.
void FiltraPorTexto(talvane::data::ClientDataSet* DataSet, const QLineEdit* Texto, const QString& Campo);

// ---- grids ---------------------------------------------------------------------

// A click on the title of grid column `Coluna` (the model's column): sorts the
// grid's dataset by the column's field, ascending on the first click, then
// descending and ascending in turn (an index named after the field). A
// calculated or lookup column does nothing. The rows are sorted in memory:
// pending changes, the filter and the current record stay. Hourglass cursor
// meanwhile; errors are swallowed; pending events are processed at the end.
// The grid does it itself on a title click (DBGrid::sortByTitle).
void OrdenaGridPeloTitulo(talvane::ui::DBGrid* Grid, int Coluna);

// Fits every shown column's width to the larger of its field name's width and
// the widest trimmed display text of its field over the dataset's visible
// rows, each plus 10 pixels, measured in the grid's font. The dataset is left
// on its first row.
void AjustaColunasGrid(talvane::ui::DBGrid* Grid);
// The same for the second and later columns (in the order shown); the first
// column is never changed, and a grid with fewer than two columns is left alone.
void AjustaColunasGridSemPrimeira(talvane::ui::DBGrid* Grid);
