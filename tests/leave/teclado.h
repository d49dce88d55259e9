#pragma once
// Keys as the user presses them in the leave windows' tests.

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QTest>
#include <QWidget>

namespace talvane::test {

// An access key (Alt + the underlined letter) of a push button: the button
// stays down through its short press animation and clicks at its end, so
// the wait lasts until no button of the window is down.
inline void teclaDeAcesso(QWidget* janela, Qt::Key tecla) {
    QTest::keyClick(janela, tecla, Qt::AltModifier);
    (void)QTest::qWaitFor(
        [janela] {
            for (const QAbstractButton* b : janela->findChildren<QAbstractButton*>())
                if (b->isDown()) return false;
            return true;
        },
        10000);
}

// A double click on a cell as the mouse makes it: press and release, then
// the second press that is the double click, and its release.
inline void duploClique(QAbstractItemView* grade, const QModelIndex& celula) {
    const QPoint p = grade->visualRect(celula).center();
    QTest::mouseClick(grade->viewport(), Qt::LeftButton, {}, p);
    QTest::mouseDClick(grade->viewport(), Qt::LeftButton, {}, p);
    QTest::mouseRelease(grade->viewport(), Qt::LeftButton, {}, p);
}

} // namespace talvane::test
