#include "leave/gradeferias.h"

#include "core/data/clientdataset.h"
#include "core/data/datasource.h"
#include "core/ui/dbgrid.h"

#include <QLabel>

namespace talvane::leave {

void pintaCelulas(ui::DBGrid* grade, std::function<QColor(const QModelIndex&)> cor) {
    // The grid's own delegate paints the colour: its cells keep their editors,
    // date masks and checks. Text on a dark cell (the "Sem Validade" green) is
    // written in white.
    grade->setCellStyle([cor = std::move(cor)](const QModelIndex& i) { return ui::CellStyle{cor(i)}; });
}

QColor corCelula(const ui::DBGrid* grade, const QModelIndex& indice) { return grade->cellStyle(indice).background; }

ui::DBGrid* gradeDe(QWidget* pai, const QString& nome, data::ClientDataSet* ds) {
    auto* fonte = new data::DataSource(pai);
    fonte->setDataSet(ds);
    auto* g = new ui::DBGrid(pai);
    g->setObjectName(nome);
    g->setDataSource(fonte);
    g->setReadOnly(true);
    return g;
}

QLabel* legenda(QWidget* pai, const QColor& cor, const QString& texto) {
    auto* l = new QLabel(QStringLiteral("<span style=\"background-color:%1\">&nbsp;&nbsp;&nbsp;&nbsp;</span>&nbsp;%2")
                             .arg(cor.name(), texto.toHtmlEscaped()),
                         pai);
    l->setTextFormat(Qt::RichText);
    return l;
}

} // namespace talvane::leave
