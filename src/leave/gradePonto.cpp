#include "gradePonto.h"

#include <QPainter>

namespace talvane::leave {

void CorDeCelula::paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const {
    const std::optional<QColor> cor = cor_ ? cor_(index.row()) : std::nullopt;
    if (!cor) {
        QStyledItemDelegate::paint(p, option, index);
        return;
    }
    p->fillRect(option.rect, *cor);
    if (!mostraTexto_) return;
    QStyleOptionViewItem o(option);
    initStyleOption(&o, index);
    o.backgroundBrush = QBrush(*cor);
    o.palette.setColor(QPalette::Highlight, cor->darker(130));
    QStyledItemDelegate::paint(p, o, index);
}

} // namespace talvane::leave
