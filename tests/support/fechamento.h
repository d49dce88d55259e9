#pragma once
// A window a test opened and the user closed. A window never frees itself when
// it closes (src/core/ui/abrejanela.h): closed means hidden, and the test, as
// the code that opened it, frees it then.

#include <QPointer>
#include <QWidget>

namespace talvane::test {

// True when `janela` is closed (hidden), which it then frees; false when it is
// still shown or already gone (something else freed it: a second owner).
template <class T>
bool fechadaELiberada(QPointer<T>& janela) {
    if (!janela || janela->isVisible()) return false;
    delete janela.data();
    return true;
}

} // namespace talvane::test
