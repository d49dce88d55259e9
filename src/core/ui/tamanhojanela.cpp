#include "core/ui/tamanhojanela.h"

#include <QCoreApplication>
#include <QEvent>
#include <QLayout>
#include <QPointer>
#include <QWidget>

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
        if (janela && janela->isWindow()) assentaLayout(janela);
        return true;
    }

private:
    bool entregando_ = false;
};

} // namespace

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
