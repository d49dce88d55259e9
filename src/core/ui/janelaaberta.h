#pragma once
// The open window of a class, found among the application's windows: what a
// window asks when it needs another that may be open (to refresh it, to bring
// it forward), instead of a global pointer each window would keep.

#include <QApplication>
#include <QWidget>

namespace talvane::ui {

// The first window of class T the application holds (a top-level window, or
// one inside a top-level window), nullptr when none is open. A window on the
// screen comes before one that is hidden (closed and not yet freed, or never
// shown, as the update watch).
template <class T>
T* janelaAberta() {
    const auto janelas = QApplication::topLevelWidgets();
    for (const bool soVisiveis : {true, false}) {
        for (QWidget* w : janelas) {
            if (soVisiveis && !w->isVisible()) continue;
            if (auto* t = qobject_cast<T*>(w)) return t;
        }
        for (QWidget* w : janelas) {
            if (soVisiveis && !w->isVisible()) continue;
            if (auto* t = w->findChild<T*>()) return t;
        }
    }
    return nullptr;
}

} // namespace talvane::ui
