#pragma once
// Keys as the user presses them in the leave windows' tests.

#include <QAbstractItemView>
#include <QTest>
#include <QWidget>

namespace talvane::test {

// An access key (Alt + the underlined letter) of a push button: the button
// clicks after its short press animation, so the wait lets the command run.
inline void teclaDeAcesso(QWidget* janela, Qt::Key tecla) {
    QTest::keyClick(janela, tecla, Qt::AltModifier);
    QTest::qWait(250);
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
