#pragma once
// The button of a command pressed as the user presses it, in the people
// tests: a click on the shown button (a tool button or a push button) that
// stands for the action.

#include "teclado.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QToolButton>
#include <QTest>
#include <gtest/gtest.h>

namespace talvane::test {

// The button shown for `acao` (the form kit's push button or a tool button
// whose action it is), or null.
inline QAbstractButton* botaoDe(const QAction* acao) {
    QAbstractButton* achado = nullptr;
    for (QWidget* janela : QApplication::topLevelWidgets())
        if (QAbstractButton* b = botaoQueAperta(janela, acao)) {
            if (b->isVisible()) return b;
            if (!achado) achado = b;
        }
    return achado;
}

// A click on the button of `acao`.
inline void pressiona(QAction* acao) {
    QAbstractButton* b = botaoDe(acao);
    ASSERT_NE(b, nullptr) << "no button for " << acao->objectName().toStdString();
    QTest::mouseClick(b, Qt::LeftButton);
}

} // namespace talvane::test
