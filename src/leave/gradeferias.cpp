#include "leave/gradeferias.h"

#include "core/data/clientdataset.h"
#include "core/data/datasource.h"
#include "core/ui/dbgrid.h"

#include <QLabel>
#include <QStyledItemDelegate>

namespace talvane::leave {

namespace {

class DelegateCor : public QStyledItemDelegate {
public:
    DelegateCor(std::function<QColor(const QModelIndex&)> cor, QObject* pai) : QStyledItemDelegate(pai), cor_(std::move(cor)) {}

protected:
    void initStyleOption(QStyleOptionViewItem* opcao, const QModelIndex& indice) const override {
        QStyledItemDelegate::initStyleOption(opcao, indice);
        const QColor c = cor_(indice);
        if (!c.isValid()) return;
        opcao->backgroundBrush = c;
        // Text on a dark cell (the "Sem Validade" green) is written in white.
        if (c.lightness() < 128) opcao->palette.setColor(QPalette::Text, Qt::white);
    }

public:
    std::function<QColor(const QModelIndex&)> cor_;
};

} // namespace

void pintaCelulas(ui::DBGrid* grade, std::function<QColor(const QModelIndex&)> cor) {
    grade->setItemDelegate(new DelegateCor(std::move(cor), grade));
}

QColor corCelula(const ui::DBGrid* grade, const QModelIndex& indice) {
    const auto* d = dynamic_cast<const DelegateCor*>(grade->itemDelegate());
    return d ? d->cor_(indice) : QColor();
}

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
