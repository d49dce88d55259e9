#pragma once
// Keys and clicks as the user makes them in the windows' tests: text typed
// key by key, a line edit's text typed over, digits into a masked field, the
// access key of a button and the press it animates, a double click on a cell
// and a click on a tab.

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QLineEdit>
#include <QPointer>
#include <QString>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

namespace talvane::test {

// Every character as a key event carrying its text (accented letters
// included), where the widget's cursor stands: nothing is erased first.
inline void digita(QWidget* w, const QString& texto) {
    for (const QChar ch : texto) QTest::sendKeyEvent(QTest::Click, w, Qt::Key_unknown, QString(ch), Qt::NoModifier);
}

// A line edit's text typed over as the user does: the focus, all of it
// selected and erased with Backspace (a masked field then from its start),
// then the new text key by key (a plain letter or figure as its own key, any
// other character as a key event carrying it).
inline void substitui(QLineEdit* e, const QString& texto) {
    e->setFocus();
    e->selectAll();
    QTest::keyClick(e, Qt::Key_Backspace);
    if (!e->inputMask().isEmpty()) e->home(false);
    for (const QChar ch : texto) {
        if (ch.unicode() < 128) QTest::keyClick(e, char(ch.unicode()));
        else QTest::sendKeyEvent(QTest::Click, e, Qt::Key_unknown, QString(ch), Qt::NoModifier);
    }
}

// The same, then Enter, which confirms it.
inline void substituiEConfirma(QLineEdit* e, const QString& texto) {
    substitui(e, texto);
    QTest::keyClick(e, Qt::Key_Return);
}

// Digits typed into a masked line edit (a date) from its first position, over
// what it shows.
inline void digitaData(QLineEdit* e, const QString& digitos) {
    e->setFocus();
    e->setCursorPosition(0);
    QTest::keyClicks(e, digitos);
}

// Until no button of the window is down: the short press animation of a click
// an access key started has ended, and the click been made. A window that
// closes ends the wait.
inline void esperaBotoesSoltos(QWidget* janela) {
    const QPointer<QWidget> w = janela;
    (void)QTest::qWaitFor(
        [w] {
            if (!w) return true;
            for (const QAbstractButton* b : w->findChildren<QAbstractButton*>())
                if (b->isDown()) return false;
            return true;
        },
        10000);
}

// The access key (Alt + the underlined letter) pressed on `alvo`, and the
// animated click of the button it presses, to its end.
inline void teclaDeAcesso(QWidget* alvo, Qt::Key tecla) {
    const QPointer<QWidget> janela = alvo->window();
    QTest::keyClick(alvo, tecla, Qt::AltModifier);
    QTest::qWait(20);
    esperaBotoesSoltos(janela);
    QTest::qWait(20);
}

// A double click on a cell as the mouse makes it: press and release, then
// the second press that is the double click, and its release.
inline void duploClique(QAbstractItemView* grade, const QModelIndex& celula) {
    const QPoint p = grade->visualRect(celula).center();
    QTest::mouseClick(grade->viewport(), Qt::LeftButton, {}, p);
    QTest::mouseDClick(grade->viewport(), Qt::LeftButton, {}, p);
    QTest::mouseRelease(grade->viewport(), Qt::LeftButton, {}, p);
}

// A click on the tab `i` of the page control.
inline void clicaAba(QTabWidget* abas, int i) {
    QTabBar* barra = abas->tabBar();
    QTest::mouseClick(barra, Qt::LeftButton, {}, barra->tabRect(i).center());
}

// A click on the tab of the page `aba`, which must be showing its tab.
inline void clicaAba(QTabWidget* abas, QWidget* aba) {
    const int i = abas->indexOf(aba);
    ASSERT_TRUE(abas->isTabVisible(i));
    clicaAba(abas, i);
}

} // namespace talvane::test
