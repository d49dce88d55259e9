#include "core/ui/tamanhojanela.h"

#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QLayout>
#include <QMargins>
#include <QGuiApplication>
#include <QPointer>
#include <QResizeEvent>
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

bool ehJanelaDoPrograma(const QWidget* w) {
    const Qt::WindowType tipo = w->windowType();
    return w->isWindow() && (tipo == Qt::Window || tipo == Qt::Dialog || tipo == Qt::Sheet);
}

// Fits each top-level window as the show event reaches it (before the
// window's own handling and before it is mapped), and again whenever it grows
// once shown (a panel it reveals, a layout whose minimum grew): a window that
// grows past the area is moved back into it, then shrunk to it.
class CabeNaTela : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override {
        if (!objeto->isWidgetType()) return false;
        if (evento->type() == QEvent::Show && !evento->spontaneous()) {
            auto* w = static_cast<QWidget*>(objeto);
            if (ehJanelaDoPrograma(w)) cabeNaTela(w);
        } else if (evento->type() == QEvent::Resize) {
            auto* w = static_cast<QWidget*>(objeto);
            const auto* r = static_cast<const QResizeEvent*>(evento);
            // (A resize held back while the window was hidden comes with no
            // former size: the show's fitting follows it.)
            const bool cresceu = r->oldSize().isValid() &&
                                 (r->size().width() > r->oldSize().width() || r->size().height() > r->oldSize().height());
            if (!cresceu || !w->isVisible() || !ehJanelaDoPrograma(w)) return false;
            cabeNaTela(w);
            // Shrunk: the window had its resize to the size it keeps (sent
            // within this one); the size it left is not handed on.
            return w->size() != r->size();
        }
        return false;
    }
};

QSize& areaDefinida() {
    static QSize area;
    return area;
}

} // namespace

QMargins moldura(const QWidget* janela) {
    const QRect g = janela->geometry(), f = janela->frameGeometry();
    const QMargins propria(g.left() - f.left(), g.top() - f.top(), f.right() - g.right(), f.bottom() - g.bottom());
    if (!propria.isNull()) return propria;
    QMargins m = molduraComum();
    for (const QWidget* w : QApplication::topLevelWidgets()) {
        if (w == janela || !w->isVisible() || !w->testAttribute(Qt::WA_Mapped)) continue;
        const QRect wg = w->geometry(), wf = w->frameGeometry();
        m = QMargins(std::max(m.left(), wg.left() - wf.left()), std::max(m.top(), wg.top() - wf.top()),
                     std::max(m.right(), wf.right() - wg.right()), std::max(m.bottom(), wf.bottom() - wg.bottom()));
    }
    return m;
}

namespace {

// Fits the window again once the window manager has put it in its frame (the
// first move or resize that finds its frame known), when it was fitted with a
// frame it could only assume.
class CabeComAMoldura : public QObject {
public:
    explicit CabeComAMoldura(QWidget* janela) : QObject(janela) { setObjectName(QStringLiteral("cabeComAMoldura")); }

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override {
        if (objeto != parent() || (evento->type() != QEvent::Move && evento->type() != QEvent::Resize)) return false;
        auto* janela = static_cast<QWidget*>(objeto);
        if (janela->frameGeometry() == janela->geometry()) return false;
        // Once: what the user does with the window from then on is the user's.
        janela->removeEventFilter(this);
        deleteLater();
        cabeNaTela(janela);
        return false;
    }
};

} // namespace

QSize areaDeAbertura(const QWidget* janela) {
    if (areaDefinida().isValid()) return areaDefinida();
    const QScreen* tela = janela ? janela->screen() : nullptr;
    if (!tela) tela = QGuiApplication::primaryScreen();
    return tela ? tela->availableGeometry().size() : QSize();
}

void defineAreaDeAbertura(const QSize& area) { areaDefinida() = area; }

QMargins molduraComum() { return QMargins(4, 36, 4, 4); }

void cabeNaTela(QWidget* janela) {
    if (!janela || !janela->isWindow()) return;
    if (janela->windowState() & (Qt::WindowFullScreen | Qt::WindowMinimized)) return;
    const QSize area = areaDeAbertura(janela);
    if (!area.isValid()) return;
    const bool naTela = janela->testAttribute(Qt::WA_Mapped);
    // A maximized window takes the screen as it is (a resize would take that
    // state away); before it reaches the screen, its size is the one it gets
    // back when the user restores it, which must fit as well.
    const bool maximizada = janela->windowState() & Qt::WindowMaximized;
    if (maximizada && naTela) return;
    // The frame's own borders and title count against the area too. A frame
    // not known yet is assumed, and the window fitted again once it is known.
    const QMargins m = moldura(janela);
    const QSize bordas(m.left() + m.right(), m.top() + m.bottom());
    if (!naTela && janela->frameGeometry() == janela->geometry() &&
        !janela->findChild<QObject*>(QStringLiteral("cabeComAMoldura"), Qt::FindDirectChildrenOnly))
        janela->installEventFilter(new CabeComAMoldura(janela));
    const QSize cabe = (area - bordas).expandedTo(QSize(0, 0));
    auto encolhe = [&] {
        const QSize atual = janela->size();
        if (atual.width() > cabe.width() || atual.height() > cabe.height())
            janela->resize(cabe.boundedTo(atual).expandedTo(janela->minimumSize()));
    };
    if (maximizada) {
        // Its size as a normal window is kept when it is maximized: fitted
        // in that state, then maximized again.
        const QSize normal = janela->normalGeometry().size();
        if (normal.width() <= cabe.width() && normal.height() <= cabe.height()) return;
        const Qt::WindowStates estado = janela->windowState();
        janela->setWindowState(estado & ~Qt::WindowMaximized);
        encolhe();
        janela->setWindowState(estado);
        return;
    }
    encolhe();
    // Placed (centred on its owner) at the size it asked for: brought back
    // inside the area, title bar first.
    const QScreen* tela = janela->screen() ? janela->screen() : QGuiApplication::primaryScreen();
    const QRect livre(tela ? tela->availableGeometry().topLeft() : QPoint(), area);
    // (A window's position is its frame's, known or not.)
    QRect g(janela->frameGeometry().topLeft(), janela->size() + bordas);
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
