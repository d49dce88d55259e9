#pragma once
// A grid column whose cells are painted in a colour the window decides per
// row (the status and meal-break colours of the time-clock windows).

#include <QColor>
#include <QStyledItemDelegate>

#include <functional>
#include <optional>

namespace talvane::leave {

class CorDeCelula : public QStyledItemDelegate {
public:
    using Cor = std::function<std::optional<QColor>(int linha)>;
    CorDeCelula(Cor cor, bool mostraTexto, QObject* parent)
        : QStyledItemDelegate(parent), cor_(std::move(cor)), mostraTexto_(mostraTexto) {}

    void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    Cor cor_;
    bool mostraTexto_;
};

} // namespace talvane::leave
