/*
 * Fits column widths, filters a dataset by typed text and passes title sorting on to the grid.
 * Both fitting functions run one routine that differs only in the position it starts from: it
 * takes the width of the field name first, then looks through the dataset's rows for wider texts.
 * Filtering works on the dataset alone.
 */
#include "core/ui/utils_grade.h"

#include "core/data/clientdataset.h"
#include "core/data/controlessuspensos.h"
#include "core/data/field.h"
#include "core/ui/dbgrid.h"

#include <QFontMetrics>
#include <QHeaderView>
#include <QLineEdit>
#include <array>

using talvane::data::ClientDataSet;
using talvane::data::ControlesSuspensos;
using talvane::data::Field;

namespace {

void ajustaColunas(talvane::ui::DBGrid* grid, int primeira) {
    if (!grid) return;
    const QHeaderView* h = grid->horizontalHeader();
    const int colunas = h->count();
    if (colunas <= primeira) return;
    ClientDataSet* ds = grid->dataSet();
    const bool comLinhas = ds && ds->active();
    const int linhas = comLinhas ? ds->recordCount() : 0;
    const QFontMetrics fm(grid->font());

    // An upper bound of a text's width from the advances of its characters
    // spares measuring the texts that cannot be the widest of their column.
    std::array<int, 256> avanco;
    // -1 marks an advance not measured yet; each is measured at its first use and kept for the
    // remaining rows and columns.
    avanco.fill(-1);
    const int maisLargo = qMax(1, fm.maxWidth());
    auto limite = [&](const QString& texto) {
        int b = 1;
        for (const QChar c : texto) {
            const ushort u = c.unicode();
            if (u >= 256) {
                b += maisLargo;
            } else {
                if (avanco[u] < 0) avanco[u] = fm.horizontalAdvance(c);
                b += avanco[u];
            }
        }
        return b;
    };

    const auto& definicoes = grid->dataModel()->columns();
    for (int visual = primeira; visual < colunas; ++visual) {
        // The walk goes by position on screen, so once columns have been dragged, primeira = 1
        // spares the one now in first place, not model column 0.
        const int col = h->logicalIndex(visual);
        if (col < 0 || grid->isColumnHidden(col)) continue;
        const QString nome = col < definicoes.size() ? definicoes[col].fieldName : QString();
        int largura = fm.horizontalAdvance(nome) + 10;
        if (const Field* f = grid->fieldAt(col)) {
            for (int r = 0; r < linhas; ++r) {
                const QString texto = ds->displayTextAt(r, f->index()).trimmed();
                // With largura at 80, a text bounded at 70 is passed over (70 + 10 <= 80), while
                // one bounded at 75 is measured exactly.
                if (limite(texto) + 10 <= largura) continue;
                largura = qMax(largura, fm.horizontalAdvance(texto) + 10);
            }
        }
        if (largura > 0) grid->setColumnWidth(col, largura);
    }
    // The dataset ends on its first row.
    if (comLinhas && !ds->isEmpty() && ds->recNo() != 1) ds->first();
}

} // namespace

void FiltraPorTexto(ClientDataSet* DataSet, const QLineEdit* Texto, const QString& Campo) {
    if (!DataSet) return;
    ControlesSuspensos suspensos(*DataSet);
    // Switching off comes first, so an empty box or a null Texto returns with no filter in force.
    DataSet->setFiltered(false);
    const QString texto = Texto ? Texto->text() : QString();
    if (!texto.trimmed().isEmpty()) {
        // The text goes into the pattern as one quoted literal (a quote doubled),
        // so whatever is typed cannot close it.
        QString literal = texto;
        // With Campo "Nome", typing D'Avila gives: Nome like '%D''Avila%'.
        literal.replace(QLatin1Char('\''), QStringLiteral("''"));
        DataSet->setFilter(Campo + QStringLiteral(" like '%") + literal + QStringLiteral("%'"));
        DataSet->setFiltered(true);
    }
}

void OrdenaGridPeloTitulo(talvane::ui::DBGrid* Grid, int Coluna) {
    if (Grid) Grid->sortByTitle(Coluna);
}

void AjustaColunasGrid(talvane::ui::DBGrid* Grid) { ajustaColunas(Grid, 0); }

void AjustaColunasGridSemPrimeira(talvane::ui::DBGrid* Grid) {
    if (!Grid || Grid->horizontalHeader()->count() < 2) return;
    ajustaColunas(Grid, 1);
}
