#include "core/ui/teclasacesso.h"
#include "core/ui/teclaenter.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QList>
#include <QPlainTextEdit>
#include <QPointer>
#include <QShortcutEvent>
#include <QStatusBar>
#include <QTextEdit>
#include <QToolButton>
#include <QLabel>
#include <QTimer>
#include <QAction>
#include <QVariant>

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

const char* const kDetalhe = "talvaneDetalheDaBarra";

// False for a command of a detail (comandosDeDetalhe) while the focus is
// outside that detail and its bar.
bool alcancaFoco(const QAbstractButton* b, const QWidget* foco) {
    for (const QWidget* x = b; x && !x->isWindow(); x = x->parentWidget()) {
        const QVariant v = x->property(kDetalhe);
        if (!v.isValid()) continue;
        const auto* detalhe = qobject_cast<const QWidget*>(v.value<QObject*>());
        return foco == x || x->isAncestorOf(foco) || (detalhe && (foco == detalhe || detalhe->isAncestorOf(foco)));
    }
    return true;
}

const char* const kDaJanela = "talvaneComandoDaJanela";

// The visible buttons of `janela` answering `tecla` nearest the focus,
// enabled or not: one, or several as near. A detail's command counts while the
// focus is outside it only when no other command answers the key. A command
// of the window itself (comandosDaJanela) answering the key is taken before
// any other, wherever the focus is.
QList<QAbstractButton*> maisProximos(QWidget* janela, const QKeySequence& tecla, bool soAlcancaveis = true) {
    QWidget* foco = QApplication::focusWidget();
    if (!foco || foco->window() != janela) foco = janela;
    QList<QAbstractButton*> candidatos, proprios;
    for (QAbstractButton* b : janela->findChildren<QAbstractButton*>()) {
        if (b->window() != janela || !b->isVisible() || b->shortcut() != tecla) continue;
        candidatos << b;
        if (ehComandoDaJanela(b)) proprios << b;
    }
    if (!proprios.isEmpty()) candidatos = proprios;
    QList<QAbstractButton*> melhores;
    int menor = INT_MAX;
    for (QAbstractButton* b : candidatos) {
        if (soAlcancaveis && !alcancaFoco(b, foco)) continue;
        const int d = distancia(foco, b);
        if (d < menor) {
            menor = d;
            melhores = {b};
        } else if (d == menor) {
            melhores << b;
        }
    }
    if (melhores.isEmpty() && soAlcancaveis) return maisProximos(janela, tecla, false);
    return melhores;
}

const char* const kNotaIndisponivel = "notaComandoIndisponivel";

// The clerk who pressed the access key of a command that cannot run now is
// told so where he looks: in a short note by the command's button (and in
// the window's status bar, when it has one). Nothing else happens: no other
// command runs, and the letter is not typed into the field.
void avisaIndisponivel(QAbstractButton* b) {
    QString texto = b->text();
    if (auto* tb = qobject_cast<QToolButton*>(b); tb && tb->defaultAction()) texto = tb->defaultAction()->text();
    texto.remove(QLatin1Char('&'));
    const QString aviso = QStringLiteral("\"%1\" não está disponível agora.").arg(texto.trimmed());
    QWidget* janela = b->window();
    for (QStatusBar* barra : janela->findChildren<QStatusBar*>())
        if (barra->window() == janela && barra->isVisible()) barra->showMessage(aviso, 5000);
    // A note by the button, for a few seconds (a tool tip would go with the key's release).
    delete janela->findChild<QLabel*>(QLatin1String(kNotaIndisponivel));
    auto* nota = new QLabel(aviso, janela, Qt::ToolTip);
    nota->setObjectName(QLatin1String(kNotaIndisponivel));
    nota->setTextFormat(Qt::PlainText);
    nota->setForegroundRole(QPalette::ToolTipText);
    nota->setBackgroundRole(QPalette::ToolTipBase);
    nota->setAutoFillBackground(true);
    nota->setMargin(4);
    nota->setAttribute(Qt::WA_ShowWithoutActivating);
    nota->adjustSize();
    nota->move(b->mapToGlobal(QPoint(0, b->height())));
    nota->show();
    QTimer::singleShot(4000, nota, [nota] { nota->deleteLater(); });
}

// The buttons of the focused window answering the access key pressed.
QList<QAbstractButton*> comandosDaTecla(const QKeyEvent* k) {
    QWidget* foco = QApplication::focusWidget();
    QWidget* janela = foco ? foco->window() : QApplication::activeWindow();
    if (!janela) return {};
    const QKeySequence tecla(QKeyCombination(Qt::AltModifier, Qt::Key(k->key())));
    return maisProximos(janela, tecla);
}

class FiltroTeclasAcesso : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        switch (e->type()) {
        case QEvent::KeyPress: {
            // A key that reaches the field was no shortcut of the window: Qt
            // offered it to the window's shortcuts first. When its command is
            // there but disabled, the clerk is told (once, as the key reaches
            // the focused widget; it then goes up to its parents).
            auto* k = static_cast<QKeyEvent*>(e);
            if (!ehTeclaDeAcesso(k)) return false;
            if (o == QApplication::focusWidget())
                for (QAbstractButton* b : comandosDaTecla(k))
                    if (!b->isEnabled()) {
                        avisaIndisponivel(b);
                        return true;
                    }
            return recebeTexto(o);
        }
        case QEvent::Shortcut: {
            auto* s = static_cast<QShortcutEvent*>(e);
            auto* botao = qobject_cast<QAbstractButton*>(o);
            if (!botao || botao->shortcut() != s->key()) return false;
            // Qt hands the key to the enabled buttons only: a disabled command
            // nearer the focus would let it fall through to another command
            // with the same letter ("&Cancelar" disabled, "&Contratar" run).
            const QList<QAbstractButton*> proximos = maisProximos(botao->window(), s->key());
            for (QAbstractButton* b : proximos)
                if (!b->isEnabled()) {
                    // The nearest command has nothing to do: nothing runs, and the clerk is told.
                    avisaIndisponivel(b);
                    return true;
                }
            if (proximos.size() != 1) return false;
            if (!s->isAmbiguous() && proximos.first() == botao) return false;
            proximos.first()->animateClick();
            return true;
        }
        default:
            return false;
        }
    }
};

} // namespace

void comandosDeDetalhe(QWidget* barra, QWidget* detalhe) {
    barra->setProperty(kDetalhe, QVariant::fromValue<QObject*>(detalhe));
}

void comandosDaJanela(std::initializer_list<QAbstractButton*> botoes) {
    for (QAbstractButton* b : botoes) b->setProperty(kDaJanela, true);
}

bool ehComandoDaJanela(const QAbstractButton* b) { return b && b->property(kDaJanela).toBool(); }

bool ehComandoDeDetalhe(const QWidget* w) {
    for (const QWidget* x = w; x && !x->isWindow(); x = x->parentWidget())
        if (x->property(kDetalhe).isValid()) return true;
    return false;
}

void instalaTeclasAcesso() {
    instalaTeclaEnter();
    static QPointer<FiltroTeclasAcesso> filtro;
    if (filtro || !qApp) return;
    filtro = new FiltroTeclasAcesso(qApp);
    qApp->installEventFilter(filtro);
}

} // namespace talvane::ui
