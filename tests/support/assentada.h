#pragma once
// Waiting for a window to settle after it was shown: the event loop delivers
// what the showing queued (layout requests, deferred calls, the platform's
// resize) and the window's own timers due within a moment fire, one that
// repeats (a slide of the window's height) until it stops. Returns as soon as
// nothing of the window is pending, instead of waiting a fixed time.

#include <QCoreApplication>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QWidget>

namespace talvane::test {

inline void esperaJanelaAssentar(QWidget* janela, int horizonteMs = 30) {
    const QPointer<QWidget> w = janela;
    const auto entrega = [] {
        for (int i = 0; i < 3; ++i) {
            QCoreApplication::sendPostedEvents();
            QCoreApplication::processEvents();
        }
    };
    entrega();
    (void)QTest::qWaitFor(
        [w, horizonteMs] {
            if (!w) return true;
            for (const QTimer* t : w->findChildren<QTimer*>())
                if (t->isActive() && t->remainingTime() <= horizonteMs) return false;
            return true;
        },
        5000);
    entrega();
}

} // namespace talvane::test
