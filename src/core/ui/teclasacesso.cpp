#include "core/ui/teclasacesso.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QShortcutEvent>
#include <QTextEdit>

#include <climits>

namespace talvane::ui {

namespace {

// Alt with a key that types something, without Ctrl (AltGr reaches Windows
// programs as Ctrl+Alt and types the layout's characters), Meta, or the
// numeric keypad (Alt+0231 composes "ç" on Windows).
bool ehTeclaDeAcesso(const QKeyEvent* k) {
    const Qt::KeyboardModifiers m = k->modifiers();
    if (!(m & Qt::AltModifier) || (m & (Qt::ControlModifier | Qt::MetaModifier | Qt::KeypadModifier))) return false;
    const QString t = k->text();
    return !t.isEmpty() && t.at(0).isPrint() && !t.at(0).isSpace();
}

// Where a typed letter would become text (or start a cell's editor).
bool recebeTexto(const QObject* o) {
    return qobject_cast<const QLineEdit*>(o) || qobject_cast<const QAbstractSpinBox*>(o) ||
           qobject_cast<const QPlainTextEdit*>(o) || qobject_cast<const QTextEdit*>(o) ||
           qobject_cast<const QComboBox*>(o) || qobject_cast<const QAbstractItemView*>(o);
}

// Steps from `a` up to the nearest widget it shares with `b`, and down to `b`.
int distancia(const QWidget* a, const QWidget* b) {
    int subida = 0;
    for (const QWidget* x = a; x; x = x->parentWidget(), ++subida) {
        int descida = 0;
        for (const QWidget* y = b; y; y = y->parentWidget(), ++descida)
            if (y == x) return subida + descida;
        if (x->isWindow()) break;
    }
    return INT_MAX;
}

// The enabled, visible button of `janela` answering `tecla` nearest the focus;
// null when two are as near.
QAbstractButton* maisProximo(QWidget* janela, const QKeySequence& tecla) {
    QWidget* foco = QApplication::focusWidget();
    if (!foco || foco->window() != janela) foco = janela;
    QAbstractButton* melhor = nullptr;
    int menor = INT_MAX;
    bool empate = false;
    for (QAbstractButton* b : janela->findChildren<QAbstractButton*>()) {
        if (b->window() != janela || !b->isVisible() || !b->isEnabled() || b->shortcut() != tecla) continue;
        const int d = distancia(foco, b);
        if (d < menor) {
            menor = d;
            melhor = b;
            empate = false;
        } else if (d == menor) {
            empate = true;
        }
    }
    return empate ? nullptr : melhor;
}

class FiltroTeclasAcesso : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        switch (e->type()) {
        case QEvent::KeyPress:
            // A key that reaches the field was no shortcut of the window: Qt
            // offered it to the window's shortcuts first.
            return recebeTexto(o) && ehTeclaDeAcesso(static_cast<QKeyEvent*>(e));
        case QEvent::Shortcut: {
            auto* s = static_cast<QShortcutEvent*>(e);
            auto* botao = qobject_cast<QAbstractButton*>(o);
            if (!s->isAmbiguous() || !botao || botao->shortcut() != s->key()) return false;
            QAbstractButton* escolhido = maisProximo(botao->window(), s->key());
            if (!escolhido) return false;
            escolhido->animateClick();
            return true;
        }
        default:
            return false;
        }
    }
};

} // namespace

void instalaTeclasAcesso() {
    static QPointer<FiltroTeclasAcesso> filtro;
    if (filtro || !qApp) return;
    filtro = new FiltroTeclasAcesso(qApp);
    qApp->installEventFilter(filtro);
}

} // namespace talvane::ui
