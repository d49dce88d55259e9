#include "teams/equipes/gradeequipes.h"

#include "core/ui/dbgrid.h"

namespace talvane::teams {

void pintaCelulasEquipe(ui::DBGrid* grade, EstiloDe estilo) {
    // Painted by the grid's own delegate, through its cell style.
    grade->setCellStyle([estilo = std::move(estilo)](const QModelIndex& i) {
        const EstiloCelula e = estilo(i);
        ui::CellStyle c;
        c.background = e.fundo;
        c.text = e.texto;
        c.bold = e.negrito;
        // A cell shown by its colour only, selected or not.
        c.hideText = e.oculto;
        c.hideSelection = e.oculto;
        return c;
    });
}

EstiloCelula estiloCelula(const ui::DBGrid* grade, const QModelIndex& indice) {
    const ui::CellStyle c = grade->cellStyle(indice);
    EstiloCelula e;
    e.fundo = c.background;
    e.texto = c.text;
    e.negrito = c.bold;
    e.oculto = c.hideText;
    return e;
}

} // namespace talvane::teams
