/*
 * Keeps Enter from pressing a button that discards. A filter on the whole application takes
 * default status from such buttons as their dialog is shown, then swallows a plain Enter that
 * reaches one directly or through its dialog. The marks are dynamic properties read afresh at each
 * event, so a command may be marked before or after the filter is installed.
 */
#include "core/ui/teclaenter.h"

#include "core/access/controle.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QEvent>
#include <QKeyEvent>
#include <QPointer>
#include <QPushButton>

namespace talvane::ui {

namespace {

constexpr char kDescarta[] = "talvaneDescarta";
constexpr char kPrincipal[] = "talvanePrincipal";

// Both flags go: an autoDefault button left in a dialog would become its default again on taking
// the focus.
void tiraDefault(QAbstractButton* b) {
    if (auto* p = qobject_cast<QPushButton*>(b)) {
        p->setAutoDefault(false);
        p->setDefault(false);
    }
}

// The keypad's Enter carries KeypadModifier, so that one is ignored; Ctrl+Enter or Shift+Enter
// does not count.
bool ehEnter(const QKeyEvent* k) {
    return (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) &&
           (k->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}

class FiltroEnter : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::Show) {
            // Before Qt picks a default for a window that names none.
            if (auto* d = qobject_cast<QDialog*>(o))
                for (QPushButton* b : d->findChildren<QPushButton*>())
                    if (b->window() == d && descarta(b)) tiraDefault(b);
            return false;
        }
        if (e->type() != QEvent::KeyPress || !ehEnter(static_cast<QKeyEvent*>(e))) return false;
        // On a discarding button: nothing.
        if (auto* b = qobject_cast<QPushButton*>(o)) return descarta(b);
        // From a field that left the key to its window: the window's default
        // button, unless it discards.
        if (auto* d = qobject_cast<QDialog*>(o))
            for (QPushButton* b : d->findChildren<QPushButton*>())
                if (b->window() == d && b->isDefault() && b->isVisible() && descarta(b)) return true;
        return false;
    }
};

} // namespace

void comandoPrincipal(QPushButton* botao) {
    botao->setProperty(kPrincipal, true);
    botao->setAutoDefault(true);
    botao->setDefault(true);
}

// An action is only marked here; descarta finds the mark through the button's talvaneAcao
// property.
void descartaSemEnter(QObject* comando) {
    comando->setProperty(kDescarta, true);
    if (auto* b = qobject_cast<QAbstractButton*>(comando)) tiraDefault(b);
}

// The principal mark is tested first and wins: a RejectRole button given to comandoPrincipal still
// answers Enter.
bool descarta(const QAbstractButton* botao) {
    if (botao->property(kPrincipal).toBool()) return false;
    if (botao->property(kDescarta).toBool() || access::tagOf(botao) == access::Tag::Cancela) return true;
    if (const auto* acao = qobject_cast<const QAction*>(botao->property("talvaneAcao").value<QObject*>()))
        if (acao->property(kDescarta).toBool() || access::tagOf(acao) == access::Tag::Cancela) return true;
    // Only a button whose direct parent is the box is judged by its role.
    if (const auto* caixa = qobject_cast<const QDialogButtonBox*>(botao->parentWidget())) {
        const QDialogButtonBox::ButtonRole papel = caixa->buttonRole(const_cast<QAbstractButton*>(botao));
        return papel == QDialogButtonBox::RejectRole || papel == QDialogButtonBox::DestructiveRole;
    }
    return false;
}

// The filter belongs to qApp and the QPointer clears with it, so a later application gets its own.
void instalaTeclaEnter() {
    static QPointer<FiltroEnter> filtro;
    if (filtro || !qApp) return;
    filtro = new FiltroEnter(qApp);
    qApp->installEventFilter(filtro);
}

} // namespace talvane::ui
