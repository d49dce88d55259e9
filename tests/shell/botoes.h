#pragma once
// A command's button found and pressed as the user presses it: the pages that
// hold it brought forward with a click on each tab, then a click on it.

#include "teclado.h"

#include <QAbstractButton>
#include <QAction>
#include <QCoreApplication>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

namespace talvane::test {

// The button inside `janela` that the user presses for `acao`: its tool-bar
// button or the push button that stands for it, the one shown first; null
// when it has none.
inline QAbstractButton* botaoDoComando(QWidget* janela, const QAction* acao) { return botaoQueAperta(janela, acao); }

// The button pressed as the user presses it: the pages that hold it brought
// forward (trazPagina), then a click in its middle. It must be within reach.
inline void clicaBotaoNaPagina(QAbstractButton* b) {
    ASSERT_NE(b, nullptr);
    trazPagina(b);
    QCoreApplication::processEvents();
    ASSERT_TRUE(alcancavel(b)) << b->objectName().toStdString() << " is out of the user's reach ("
                               << (!b->isVisible()   ? "not shown"
                                   : !b->isEnabled() ? "disabled"
                                                     : "behind a modal window")
                               << ")";
    QTest::mouseClick(b, Qt::LeftButton, {}, b->rect().center());
}

// The same for the button of `acao` inside `janela`.
inline void clicaComando(QWidget* janela, const QAction* acao) {
    QAbstractButton* b = botaoDoComando(janela, acao);
    ASSERT_NE(b, nullptr) << acao->objectName().toStdString() << " has no button in " << janela->objectName().toStdString();
    clicaBotaoNaPagina(b);
}

} // namespace talvane::test
