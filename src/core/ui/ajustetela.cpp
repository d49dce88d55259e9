#include "core/ui/ajustetela.h"

#include <QScrollArea>
#include <QStyle>
#include <QVBoxLayout>
#include <QWidget>

#include <algorithm>

namespace talvane::ui {

LinhaFluxo::LinhaFluxo(QWidget* pai, int espacoH, int espacoV) : QLayout(pai), espacoH_(espacoH), espacoV_(espacoV) {}

LinhaFluxo::~LinhaFluxo() {
    while (QLayoutItem* i = takeAt(0)) delete i;
}

void LinhaFluxo::addItem(QLayoutItem* item) { itens_.append(item); }
int LinhaFluxo::count() const { return int(itens_.size()); }
QLayoutItem* LinhaFluxo::itemAt(int i) const { return itens_.value(i); }
QLayoutItem* LinhaFluxo::takeAt(int i) { return i >= 0 && i < itens_.size() ? itens_.takeAt(i) : nullptr; }
Qt::Orientations LinhaFluxo::expandingDirections() const { return {}; }
bool LinhaFluxo::hasHeightForWidth() const { return true; }
int LinhaFluxo::heightForWidth(int largura) const { return dispoe(QRect(0, 0, largura, 0), false); }

QSize LinhaFluxo::minimumSize() const {
    // As narrow as the widest control; as tall as the lines that width needs.
    QSize s;
    for (const QLayoutItem* i : itens_)
        if (!i->isEmpty()) s = s.expandedTo(i->minimumSize());
    const QMargins m = contentsMargins();
    s += QSize(m.left() + m.right(), m.top() + m.bottom());
    return s;
}

QSize LinhaFluxo::sizeHint() const {
    // Everything on one line.
    int largura = 0, altura = 0, n = 0;
    for (const QLayoutItem* i : itens_) {
        if (i->isEmpty()) continue;
        const QSize h = i->sizeHint();
        largura += h.width() + (n++ ? espaco(Qt::Horizontal) : 0);
        altura = std::max(altura, h.height());
    }
    const QMargins m = contentsMargins();
    return {largura + m.left() + m.right(), altura + m.top() + m.bottom()};
}

void LinhaFluxo::setGeometry(const QRect& r) {
    QLayout::setGeometry(r);
    dispoe(r, true);
}

int LinhaFluxo::dispoe(const QRect& r, bool aplica) const {
    const QMargins m = contentsMargins();
    const QRect area = r.marginsRemoved(m);
    int x = area.x(), y = area.y(), alturaLinha = 0;
    for (QLayoutItem* i : itens_) {
        if (i->isEmpty()) continue;
        const QSize h = i->sizeHint().boundedTo(i->maximumSize()).expandedTo(i->minimumSize());
        int proximo = x + h.width() + espaco(Qt::Horizontal);
        if (x > area.x() && x + h.width() > area.right() + 1) {
            x = area.x();
            y += alturaLinha + espaco(Qt::Vertical);
            proximo = x + h.width() + espaco(Qt::Horizontal);
            alturaLinha = 0;
        }
        if (aplica) i->setGeometry(QRect(QPoint(x, y), h));
        x = proximo;
        alturaLinha = std::max(alturaLinha, h.height());
    }
    return y + alturaLinha - r.y() + m.bottom();
}

int LinhaFluxo::espaco(Qt::Orientation o) const {
    const int proprio = o == Qt::Horizontal ? espacoH_ : espacoV_;
    if (proprio >= 0) return proprio;
    if (const QWidget* w = parentWidget()) {
        const int s = w->style()->pixelMetric(
            o == Qt::Horizontal ? QStyle::PM_LayoutHorizontalSpacing : QStyle::PM_LayoutVerticalSpacing, nullptr, w);
        if (s >= 0) return s;
    }
    return 6;
}

QScrollArea* rolagemNaPagina(QWidget* pagina) {
    auto* conteudo = new QWidget;
    conteudo->setObjectName(pagina->objectName() + QStringLiteral("Conteudo"));
    // Widgets placed without the layout move too, in their order.
    const QList<QWidget*> filhos = pagina->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
    if (QLayout* l = pagina->layout()) conteudo->setLayout(l); // takes the layout and its widgets
    for (QWidget* w : filhos)
        if (!w->isWindow() && w->parentWidget() == pagina) {
            const bool visivel = !w->isHidden();
            w->setParent(conteudo);
            w->setVisible(visivel);
        }
    auto* area = new QScrollArea(pagina);
    area->setObjectName(pagina->objectName() + QStringLiteral("Rolagem"));
    area->setWidgetResizable(true);
    area->setFrameShape(QFrame::NoFrame);
    // A click on the page leaves the focus in the field being typed.
    area->setFocusPolicy(Qt::NoFocus);
    area->setWidget(conteudo);
    auto* v = new QVBoxLayout(pagina);
    v->setContentsMargins(0, 0, 0, 0);
    v->addWidget(area);
    return area;
}

} // namespace talvane::ui
