/*
 * Paints a grid cell in the colour a callback gives for its row, and leaves the cell to the
 * standard delegate when there is none.
 */
#include "gradePonto.h"

#include <QApplication>
#include <QPainter>
#include <QStyle>

namespace talvane::leave {

void CorDeCelula::paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const {
    const std::optional<QColor> cor = cor_ ? cor_(index.row()) : std::nullopt;
    if (!cor) {
        QStyledItemDelegate::paint(p, option, index);
        return;
    }
    QStyleOptionViewItem o(option);
    // This fills the text, icon and check state from the model, so the changes below must follow
    // it.
    initStyleOption(&o, index);
    // The colour replaces the row's shade (QStyledItemDelegate::paint would put the shade back).
    o.backgroundBrush = QBrush(*cor);
    if (!mostraTexto_) o.text.clear();
    o.icon = QIcon();
    o.features &= ~QStyleOptionViewItem::HasCheckIndicator;
    const QWidget* w = option.widget;
    QStyle* estilo = w ? w->style() : QApplication::style();
    estilo->drawControl(QStyle::CE_ItemViewItem, &o, p, w);
}

} // namespace talvane::leave
