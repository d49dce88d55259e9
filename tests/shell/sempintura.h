#pragma once
// Windows left undrawn while a sweep runs. A sweep that checks what its
// windows hold and do (values, states, messages, sizes) and not what they draw
// spends most of its time painting every window after every key and click; with
// this object alive no window is painted. The error sweep (a paint handler is a
// handler) and the window tests keep painting.

#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QPointer>
#include <QWidget>

namespace talvane::test {

class SemPintura : public QObject {
public:
    SemPintura() { QCoreApplication::instance()->installEventFilter(this); }
    ~SemPintura() override {
        if (QCoreApplication* a = QCoreApplication::instance()) a->removeEventFilter(this);
    }
    SemPintura(const SemPintura&) = delete;
    SemPintura& operator=(const SemPintura&) = delete;

protected:
    // The request to bring a window's drawing up to date, and the drawing of a widget.
    bool eventFilter(QObject*, QEvent* e) override {
        return e->type() == QEvent::UpdateRequest || e->type() == QEvent::Paint;
    }
};

// Windows drawn once per step of a sweep instead of after every key and click:
// between steps nothing is drawn and what changed piles up; pinta() draws it
// in every window shown (the whole of a window it has not drawn before), so
// every paint handler still runs on what each step (a window opened, a
// command pressed) left on the screen. For the sweeps that keep a paint
// handler's error a failure (cells, levels).
class PinturaPorPasso : public SemPintura {
public:
    // Draws what changed since the last step, in every window shown.
    void pinta() {
        pintando_ = true;
        QList<QPointer<QWidget>> janelas;
        for (QWidget* t : QApplication::topLevelWidgets())
            if (t->isVisible()) janelas << t;
        desenhadas_.removeIf([](const QPointer<QWidget>& p) { return p.isNull(); });
        for (const QPointer<QWidget>& t : janelas) {
            if (!t || !t->isVisible()) continue;
            // Shown since the last step: its first drawing was held back too.
            if (!desenhadas_.contains(t)) {
                desenhadas_ << t;
                t->update();
            }
            QEvent e(QEvent::UpdateRequest);
            QCoreApplication::sendEvent(t, &e);
        }
        pintando_ = false;
    }

protected:
    bool eventFilter(QObject* o, QEvent* e) override { return !pintando_ && SemPintura::eventFilter(o, e); }

private:
    bool pintando_ = false;
    QList<QPointer<QWidget>> desenhadas_;
};

} // namespace talvane::test
