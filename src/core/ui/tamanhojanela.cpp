#include "core/ui/tamanhojanela.h"

#include <QCoreApplication>
#include <QEvent>
#include <QLayout>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QWidget>

#include <algorithm>

namespace talvane::ui {

namespace {

// Hands the show event to the window itself, then lays the window out: the
// window's own showEvent (and its base's) has run by then.
class AssentaAoMostrar : public QObject {
public:
    explicit AssentaAoMostrar(QWidget* janela) : QObject(janela) { setObjectName(QStringLiteral("assentaAoMostrar")); }

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override {
        if (evento->type() != QEvent::Show || evento->spontaneous() || objeto != parent() || entregando_)
            return false;
        QPointer<QWidget> janela = static_cast<QWidget*>(objeto);
        entregando_ = true;
        // QObject::event is public: the window's own handling, once.
        objeto->event(evento);
        entregando_ = false;
        if (janela && janela->isWindow()) {
            assentaLayout(janela);
            // What the show handling added may have made it larger again.
            cabeNaTela(janela);
        }
        return true;
    }

private:
    bool entregando_ = false;
};

// Fits each top-level window as the show event reaches it (before the
// window's own handling and before it is mapped).
class CabeNaTela : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override {
        if (evento->type() == QEvent::Show && !evento->spontaneous() && objeto->isWidgetType()) {
            auto* w = static_cast<QWidget*>(objeto);
            const Qt::WindowType tipo = w->windowType();
            if (w->isWindow() && (tipo == Qt::Window || tipo == Qt::Dialog || tipo == Qt::Sheet)) cabeNaTela(w);
        }
        return false;
    }
};

QSize& areaDefinida() {
    static QSize area;
    return area;
}

} // namespace

QSize areaDeAbertura(const QWidget* janela) {
    if (areaDefinida().isValid()) return areaDefinida();
    const QScreen* tela = janela ? janela->screen() : nullptr;
    if (!tela) tela = QGuiApplication::primaryScreen();
    return tela ? tela->availableGeometry().size() : QSize();
}

void defineAreaDeAbertura(const QSize& area) { areaDefinida() = area; }

void cabeNaTela(QWidget* janela) {
    if (!janela || !janela->isWindow()) return;
    // A maximized or full-screen window takes the screen as it is (a resize
    // would take that state away).
    if (janela->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen | Qt::WindowMinimized)) return;
    const QSize area = areaDeAbertura(janela);
    if (!area.isValid()) return;
    const QSize atual = janela->size();
    if (atual.width() <= area.width() && atual.height() <= area.height()) return;
    // The frame's own borders and title count against the area too.
    const QSize moldura = janela->frameGeometry().size() - janela->geometry().size();
    const QSize cabe = (area - moldura.expandedTo(QSize(0, 0))).boundedTo(atual);
    janela->resize(cabe.expandedTo(janela->minimumSize()));
    // Placed (centred on its owner) at the size it asked for: brought back
    // inside the area, title bar first.
    const QScreen* tela = janela->screen() ? janela->screen() : QGuiApplication::primaryScreen();
    const QRect livre(tela ? tela->availableGeometry().topLeft() : QPoint(), area);
    QRect g = janela->frameGeometry();
    if (!livre.contains(g)) {
        g.moveRight(std::min(g.right(), livre.right()));
        g.moveBottom(std::min(g.bottom(), livre.bottom()));
        g.moveLeft(std::max(g.left(), livre.left()));
        g.moveTop(std::max(g.top(), livre.top()));
        janela->move(g.topLeft());
    }
}

void instalaCabeNaTela() {
    static QPointer<CabeNaTela> filtro;
    if (filtro || !qApp) return;
    filtro = new CabeNaTela(qApp);
    qApp->installEventFilter(filtro);
}

void assentaLayout(QWidget* janela) {
    // A widget's layout request may post its parent's; a few rounds settle them all.
    for (int i = 0; i < 4; ++i) QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    if (janela && janela->layout()) janela->layout()->activate();
}

void assentaAoMostrar(QWidget* janela) {
    if (!janela || janela->findChild<QObject*>(QStringLiteral("assentaAoMostrar"), Qt::FindDirectChildrenOnly)) return;
    janela->installEventFilter(new AssentaAoMostrar(janela));
}

} // namespace talvane::ui
