#include "gradeequipes.h"

#include "core/ui/dbgrid.h"

#include <QStyledItemDelegate>

namespace talvane::teams {

namespace {

class DelegateEstilo : public QStyledItemDelegate {
public:
    DelegateEstilo(EstiloDe estilo, QObject* pai) : QStyledItemDelegate(pai), estilo_(std::move(estilo)) {}
    EstiloDe estilo_;

protected:
    void initStyleOption(QStyleOptionViewItem* opcao, const QModelIndex& indice) const override {
        QStyledItemDelegate::initStyleOption(opcao, indice);
        const EstiloCelula e = estilo_(indice);
        if (e.fundo.isValid()) opcao->backgroundBrush = e.fundo;
        if (e.texto.isValid()) {
            opcao->palette.setColor(QPalette::Text, e.texto);
            opcao->palette.setColor(QPalette::HighlightedText, e.texto);
        }
        if (e.negrito) opcao->font.setBold(true);
        if (e.oculto) {
            opcao->text.clear();
            opcao->state &= ~QStyle::State_Selected;
        }
    }
};

} // namespace

void pintaCelulasEquipe(ui::DBGrid* grade, EstiloDe estilo) {
    grade->setItemDelegate(new DelegateEstilo(std::move(estilo), grade));
}

EstiloCelula estiloCelula(const ui::DBGrid* grade, const QModelIndex& indice) {
    const auto* d = dynamic_cast<const DelegateEstilo*>(grade->itemDelegate());
    return d ? d->estilo_(indice) : EstiloCelula();
}

} // namespace talvane::teams
