#include "core/utils/utils_text.h"

#include "core/data/clientdataset.h"
#include "core/data/edicaodescartada.h"
#include "core/ui/aplicacao.h"
#include "core/ui/avisosnatela.h"
#include "core/ui/comando.h"
#include "core/ui/origemcomando.h"
#include "core/ui/tamanhojanela.h"
#include "janelasdoteste.h"
#include "mesax11.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QScopeGuard>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>

namespace {
QtMessageHandler g_tratadorAnterior = nullptr;

std::string nomeDe(const QObject* o) {
    const QString n = o->objectName();
    return (n.isEmpty() ? QStringLiteral("(no name)") : n).toStdString() + " (" + o->metaObject()->className() + ")";
}

// Whether the modal window `modal` keeps the user out of `janela`: a window it
// opened and the popups (lists, menus) stay reachable; a window-modal one
// blocks only the windows it belongs to.
bool bloqueadaPor(const QWidget* janela, const QWidget* modal) {
    if (janela == modal) return false;
    if (janela->windowType() == Qt::Popup || janela->windowType() == Qt::ToolTip) return false;
    for (const QWidget* p = janela->parentWidget(); p; p = p->parentWidget())
        if (p == modal) return false;
    // A second clerk's window in the same process sits on another desk: a
    // modal window it did not open leaves it free (teclado.h, outraMesa).
    if (janela->property("talvaneOutraMesa").toBool()) {
        for (const QWidget* p = modal->parentWidget(); p; p = p->parentWidget())
            if (p->window() == janela) return true;
        return false;
    }
    if (modal->windowModality() != Qt::WindowModal) return true;
    for (const QWidget* p = modal->parentWidget(); p; p = p->parentWidget())
        if (p->window() == janela) return true;
    return false;
}

// Why the user could not press a key or a mouse button on `w` now, or empty.
std::string foraDoAlcance(const QWidget* w) {
    if (!w->isVisible()) return "it is not shown (hidden, on a page not in front, or in a window not shown)";
    if (!w->isEnabled()) return "it is disabled";
    if (const QWidget* modal = QApplication::activeModalWidget(); modal && bloqueadaPor(w->window(), modal))
        return "the modal window " + nomeDe(modal) + " is open over it";
    return {};
}

// The tests press keys and mouse buttons only where a user can. QTest hands a
// widget its key or mouse press straight to the application's notify, marked
// as coming from the system (spontaneous); the system's own presses reach a
// widget the same way, but only one that is shown, enabled and not behind a
// modal window, so the check holds for both. It is made as the press arrives,
// before the focus moves to the widget clicked (which may turn the page).
// Only the presses are checked: a press may close its window before its
// release arrives, as it does for the user. What Qt forwards on its own (a
// view's key to the cell editor it opens, a list's keys to its popup) goes
// through sendEvent, which marks the event as not spontaneous; a press a
// child ignored goes up to its parents inside the same notify; the shortcut
// override before a key is of another type: none of them is checked.
class AplicacaoDeTeste : public talvane::ui::Aplicacao {
public:
    using Aplicacao::Aplicacao;
    // Whether a key or mouse button of the test (QTest's, as the system's) is
    // being delivered: what a press sets off then is the user's doing.
    bool entregandoEntrada() const { return entradas_ > 0; }

    bool notify(QObject* o, QEvent* e) override {
        const QEvent::Type t = e->type();
        const bool entrada = e->spontaneous() &&
                             (t == QEvent::KeyPress || t == QEvent::KeyRelease || t == QEvent::MouseButtonPress ||
                              t == QEvent::MouseButtonRelease || t == QEvent::MouseButtonDblClick || t == QEvent::Wheel);
        entradas_ += entrada ? 1 : 0;
        const auto fim = qScopeGuard([this, entrada] { entradas_ -= entrada ? 1 : 0; });
        if (t == QEvent::ShortcutOverride) {
            // QTest offers a key as a shortcut first; an open list (a box's
            // popup) may take it and close (Enter chooses its entry). The key
            // then still goes to the list QTest aimed at, hidden by Qt itself
            // meanwhile, where the system would give it to the new focus.
            const QPointer<QWidget> lista = QApplication::activePopupWidget();
            const bool r = Aplicacao::notify(o, e);
            if (lista && !lista->isVisible()) listaFechada_ = lista;
            return r;
        }
        if ((t == QEvent::KeyPress || t == QEvent::MouseButtonPress || t == QEvent::MouseButtonDblClick) &&
            e->spontaneous() && o->isWidgetType()) {
            const auto* w = static_cast<const QWidget*>(o);
            const bool naListaFechada = t == QEvent::KeyPress && listaFechada_ &&
                                        (w == listaFechada_ || listaFechada_->isAncestorOf(w));
            listaFechada_ = nullptr;
            const std::string porque = naListaFechada ? std::string() : foraDoAlcance(w);
            if (!porque.empty())
                ADD_FAILURE() << (t == QEvent::KeyPress ? "A key was pressed on " : "A mouse button was pressed on ")
                              << nomeDe(w) << " in the window " << nomeDe(w->window())
                              << ", where the user cannot press it: " << porque;
        }
        return Aplicacao::notify(o, e);
    }

private:
    QPointer<QWidget> listaFechada_; // the popup the last key's shortcut override closed
    int entradas_ = 0;
};

// Why the user could not press `acao` now (empty: a button, menu entry or
// key of it is within reach). An entry of a menu is as reachable as the menu
// bar, button or menu that opens it; an action added to a widget (its context
// menu) as that widget; an action's key as the window it belongs to.
std::string acaoForaDoAlcance(const QAction* acao, int profundidade = 0) {
    std::string porque = "no button, menu entry or key of it is shown";
    if (profundidade > 8) return porque;
    for (const QObject* o : acao->associatedObjects()) {
        if (const auto* menu = qobject_cast<const QMenu*>(o)) {
            if (menu->isVisible()) return {};
            if (acaoForaDoAlcance(menu->menuAction(), profundidade + 1).empty()) return {};
            continue;
        }
        if (const auto* w = qobject_cast<const QWidget*>(o)) {
            // A widget shows the action as a button of its own, or in its
            // context menu; an action merely added to a widget (for its key)
            // is reached by the key alone.
            const bool mostra = qobject_cast<const QAbstractButton*>(w) ||
                                w->contextMenuPolicy() == Qt::ActionsContextMenu || qobject_cast<const QMenuBar*>(w) ||
                                w->inherits("QToolBar");
            if (!mostra) continue;
            const std::string p = foraDoAlcance(w);
            if (p.empty()) return {};
            porque = "its control " + nomeDe(w) + ": " + p;
        }
    }
    const QWidget* dono = acao->parent() && acao->parent()->isWidgetType() ? static_cast<const QWidget*>(acao->parent())
                                                                           : nullptr;
    // A push button that stands for the action (the form kit's botao).
    const QList<QAbstractButton*> botoes = dono ? dono->window()->findChildren<QAbstractButton*>()
                                                : QList<QAbstractButton*>();
    for (const QWidget* w : botoes.isEmpty() ? QApplication::allWidgets() : QWidgetList(botoes.begin(), botoes.end()))
        if (const auto* b = qobject_cast<const QAbstractButton*>(w);
            b && b->property("talvaneAcao").value<QObject*>() == acao) {
            const std::string p = foraDoAlcance(b);
            if (p.empty()) return {};
            porque = "its button " + nomeDe(b) + ": " + p;
        }
    if (!acao->shortcut().isEmpty() && dono) {
        const QWidget* janela = dono->window();
        const std::string p = foraDoAlcance(janela);
        if (p.empty()) return {};
        porque = "its key's window " + nomeDe(janela) + ": " + p;
    }
    return porque;
}

// A command the test started itself, outside any key or mouse press of its
// own (a trigger() or click() in the test's code), is one a user could have
// pressed there: its button, menu entry or key is shown, enabled and not
// behind a modal window. Only presses are looked at: a tab, a list box or a
// grid whose choice runs a command is also set by its window's own code.
void olhaOrigem(QObject* origem) {
    const auto* app = static_cast<const AplicacaoDeTeste*>(QCoreApplication::instance());
    if (!origem || app->entregandoEntrada()) return;
    std::string porque;
    if (const auto* acao = qobject_cast<const QAction*>(origem)) porque = acaoForaDoAlcance(acao);
    else if (const auto* botao = qobject_cast<const QAbstractButton*>(origem)) porque = foraDoAlcance(botao);
    if (!porque.empty())
        ADD_FAILURE() << "The test ran the command of " << nomeDe(origem)
                      << " by itself, where the user cannot press it: " << porque;
}
}

namespace talvane::test {
// A binary that tests no window registers none.
__attribute__((weak)) void registraJanelasDoTeste() {}
}

int main(int argc, char** argv) {
    // A binary that looks at the stacking of its windows runs on a desk with a
    // window manager of its own (mesax11.h); listing its tests needs none.
    const bool soLista = std::any_of(argv + 1, argv + argc,
                                     [](const char* a) { return std::strncmp(a, "--gtest_list_tests", 18) == 0; });
    if (!soLista && (talvane::test::pedeMesaX11() || qEnvironmentVariableIntValue("TALVANE_MESA_X11") != 0)) {
        std::string erro;
        if (!talvane::test::mesa::inicia(&erro)) {
            fprintf(stderr, "No desk with a window manager for these tests: %s\n", erro.c_str());
            return 1;
        }
        // The refusals' boxes are put on the screen there, to be seen where they stand.
        talvane::ui::defineAvisosNaTela(true);
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // Tests create many users: their passwords are hashed at the lowest cost
    // (one test checks the programs' own).
    DefineCustoSenha(CustoSenha::MinimoDeTeste);
    AplicacaoDeTeste app(argc, argv);
    // Windows open as on the common HR laptop: 1366×768 less a task bar of 40 px
    // (the offscreen screen itself is 800×600).
    talvane::ui::defineAreaDeAbertura(QSize(1366, 728));
    // An error that leaves an event handler fails the test it happened in:
    // the programs would have shown it as an unexpected failure.
    talvane::ui::defineRelatoErroEscapado([](const QString& texto) {
        ADD_FAILURE() << "An error left an event handler: " << texto.toStdString();
    });
    g_tratadorAnterior = qInstallMessageHandler([](QtMsgType tipo, const QMessageLogContext& contexto, const QString& texto) {
        if (texto.contains(QLatin1String("exception thrown from an event handler")))
            ADD_FAILURE() << "Qt reported an exception from an event handler: " << texto.toStdString();
        if (g_tratadorAnterior) g_tratadorAnterior(tipo, contexto, texto);
        else fprintf(stderr, "%s\n", qUtf8Printable(texto));
    });
    // A dataset closed with a change typed and neither posted nor cancelled
    // loses it without a word: the test that made the close fails.
    talvane::data::defineAvisoEdicaoDescartada([](const talvane::data::ClientDataSet& ds, const QStringList& campos) {
        const QObject* dono = ds.parent();
        ADD_FAILURE() << "The dataset " << nomeDe(&ds) << (dono ? " of " + nomeDe(dono) : std::string())
                      << " was closed holding a change that was neither posted nor cancelled (fields "
                      << campos.join(QStringLiteral(", ")).toStdString() << "): what was typed is lost";
    });
    talvane::ui::defineOlharOrigem(olhaOrigem);
    talvane::test::registraJanelasDoTeste();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
