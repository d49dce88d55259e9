#pragma once
// Windows left undrawn while a sweep runs. A sweep that checks what its
// windows hold and do (values, states, messages, sizes) and not what they draw
// spends most of its time painting every window after every key and click; with
// this object alive no window is painted. The error sweep (a paint handler is a
// handler) and the window tests keep painting.

#include <QCoreApplication>
#include <QEvent>
#include <QObject>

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

} // namespace talvane::test
