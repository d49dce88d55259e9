/*
 * Drives the application's windows as a clerk would and records what each press does: errors,
 * database writes and windows left open. A window is shown and prepared, its controls are listed
 * under text keys, and each key is looked up again and pressed, because a press may rebuild or
 * destroy what was listed. Modal windows come back through the message service to the running
 * sweep, which presses their controls in turn, while other windows found open after a press are
 * swept where they stand and closed. The stack of paths names where an error happened, and a
 * moving database digest ties each write to a path. A timer closes menus and modal windows that
 * nobody would answer.
 */
#include "varredor.h"
#include "core/access/controle.h"
#include "core/data/clientdataset.h"
#include "core/ui/dbgrid.h"

#include "sementevarredura.h"
#include "sempintura.h"
#include "shell/janelas_all.h"
#include "teclado.h"
#include "texto.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QRadioButton>
#include <QStackedWidget>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QThreadPool>
#include <QTimer>
#include <QToolButton>
#include <QTreeView>

#include <algorithm>
#include <iostream>

namespace talvane::test {

// The order matters: the company and user that the seeding returns are the ones logged in, and the
// login comes after the module is built on the same database settings. The seeding connection is
// closed before that module is created.
void FixtureVarredura::SetUp() {
    // The raster engine hands the fills of tall areas to Qt's global thread
    // pool and waits for them: one thread does the same work with less handing
    // over. Nothing else of the process uses that pool.
    threadsAntes = QThreadPool::globalInstance()->maxThreadCount();
    QThreadPool::globalInstance()->setMaxThreadCount(1);
    db = std::make_unique<TestDatabase>(GetParam());
    empresa = db->createCompany(QStringLiteral("Matriz Varredura"));
    usuario = semeiaVarredura(db->conn(), empresa);
    semeiaEmUso(db->conn(), empresa);
    db->conn().forceClose();
    module = std::make_unique<InstalledModule>(db->settings());
    entraComTodosOsDireitos(empresa, usuario);
    registerAllJanelas();
}

// Widgets handed to deleteLater are destroyed while the module still exists; once it is reset,
// their destructors would run without it.
void FixtureVarredura::TearDown() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    module.reset();
    QThreadPool::globalInstance()->setMaxThreadCount(threadsAntes);
}

namespace {

// Questions answered yes for one press. The 40th still gets a yes and the 41st a no, so a command
// that repeats its question until refused comes to an end.
constexpr int kQuestoesPorComando = 40;

// The window an action belongs to: its first widget ancestor's window.
QWidget* janelaDaAcao(QAction* a) {
    // The nearest widget ancestor decides. An action whose nearest widget is a menu gives null,
    // which controles() takes as "no other window's" and so keeps the action in its list.
    for (QObject* o = a->parent(); o; o = o->parent())
        if (auto* w = qobject_cast<QWidget*>(o)) return qobject_cast<QMenu*>(w) ? nullptr : w->window();
    return nullptr;
}

// First row, first column that is not hidden: with columns 0 and 1 hidden the cell is (0, 2). An
// empty model, or one with all its columns hidden, gives an invalid index that callers must test
// before clicking.
QModelIndex primeiraCelula(QAbstractItemView* v) {
    QAbstractItemModel* m = v->model();
    if (!m || m->rowCount() == 0) return {};
    int coluna = 0;
    if (auto* t = qobject_cast<QTableView*>(v))
        while (coluna < m->columnCount() && t->isColumnHidden(coluna)) ++coluna;
    if (auto* t = qobject_cast<QTreeView*>(v))
        while (coluna < m->columnCount() && t->isColumnHidden(coluna)) ++coluna;
    if (coluna >= m->columnCount()) return {};
    return m->index(0, coluna);
}


// The sweep running, for the report of an error that left an event handler
// (the application logs it before the test fails on it).
Varredor* g_varredor = nullptr;
// The handler in place before the sweep; messages are passed on to it, and the sweep's destructor
// puts it back.
QtMessageHandler g_anterior = nullptr;

// An exception that leaves an event handler never reaches the try block of pressiona(), so it is
// recognised here by the start of its log message. That prefix must stay equal to the text the
// application logs.
void vigiaEscapes(QtMsgType tipo, const QMessageLogContext& ctx, const QString& msg) {
    if (g_varredor && msg.startsWith(QString::fromUtf8("Erro não tratado num evento")))
        g_varredor->notaEscape(msg);
    if (g_anterior) g_anterior(tipo, ctx, msg);
}

// The second call delivers what the handlers posted while the first was running.
void processa() {
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents();
}

// The whole caption is compared, without its mnemonic and in lower case: "&Gravar" matches,
// "Gravar tudo" does not. A match only moves the control towards the end of the order in modal().
bool fechaJanela(const QString& texto) {
    static const QStringList v = {u("fechar"), u("sair"), u("cancelar"), u("voltar"), u("ok"), u("confirmar"),
                                  u("gravar"), u("salvar"), u("concluir"), u("finalizar")};
    return v.contains(semAtalho(texto).toLower());
}

} // namespace

// Climbs the meta-object chain, so a class derived from one of these dialogs counts too. Such
// dialogs are rejected or closed without pressing their controls.
bool dialogoDoQt(const QWidget* w) {
    for (const QMetaObject* m = w->metaObject(); m; m = m->superClass()) {
        const QLatin1String n(m->className());
        if (n == QLatin1String("QPrintPreviewDialog") || n == QLatin1String("QPrintDialog") ||
            n == QLatin1String("QPageSetupDialog") || n == QLatin1String("QFileDialog") ||
            n == QLatin1String("QColorDialog") || n == QLatin1String("QFontDialog") || n == QLatin1String("QMessageBox"))
            return true;
    }
    return false;
}

// Looks at the ancestors strictly between the widget and the window, so a combo box is not part of
// itself, while the line edit inside it is. This keeps the inner buttons and lists of a compound
// control from being pressed as commands.
bool parteDeComposto(QWidget* janela, QWidget* w) {
    for (QWidget* p = w->parentWidget(); p && p != janela; p = p->parentWidget())
        if (qobject_cast<QLineEdit*>(p) || qobject_cast<QAbstractSpinBox*>(p) || qobject_cast<QComboBox*>(p) ||
            qobject_cast<QTabBar*>(p) || qobject_cast<QCalendarWidget*>(p) || qobject_cast<QHeaderView*>(p) ||
            qobject_cast<QAbstractItemView*>(p))
            return true;
    return false;
}

// Works from a timer because a nested modal loop blocks the sweep's own code but still delivers
// timeouts. Each tick is compared with the one before: a modal window opened at second 1 is noted
// at second 4 and closed at second 8, if the progress count did not move in between. With
// `menuSoParado` false, a menu is closed at the first tick that finds it.
VigiaEsperas::VigiaEsperas(std::function<int()> progresso, std::function<bool(QWidget*)> tratada,
                           std::function<void(const QString&)> nota, bool menuSoParado) {
    timer_.setInterval(4000);
    QObject::connect(&timer_, &QTimer::timeout, [this, progresso, tratada, nota, menuSoParado] {
        const int agora = progresso();
        // Stuck: a menu (the same one, with no progress, when `menuSoParado`), or the
        // same modal window for a whole interval with no progress.
        QWidget* p = QApplication::activePopupWidget();
        if (p && (!menuSoParado || (p == ultimoMenu_ && agora == ultimoProgresso_))) {
            nota(u("um menu esperava o usuário"));
            p->close();
            // A closed menu is forgotten, so the next tick does not compare a new menu with it.
            p = nullptr;
        }
        ultimoMenu_ = p;
        QWidget* m = QApplication::activeModalWidget();
        // Both values must equal those of the previous tick; they are stored right after, before
        // the early return, so that the next tick always has something to compare with.
        const bool parado = m && m == ultimoModal_ && agora == ultimoProgresso_;
        ultimoModal_ = m;
        ultimoProgresso_ = agora;
        // A window the sweep is itself working on may stay open long without new presses, so
        // `tratada` exempts it.
        if (!parado || tratada(m)) return;
        nota(QStringLiteral("%1 aberta fora do serviço de mensagens esperava o usuário")
                 .arg(QString::fromLatin1(m->metaObject()->className())));
        // Rejecting a dialog ends its exec() with Rejected, and the blocked command goes on as if
        // the user had cancelled.
        if (auto* d = qobject_cast<QDialog*>(m)) d->reject();
        else m->close();
    });
    timer_.start();
}

// ---- the clerk's answers ----------------------------------------------------------------------

bool MensagensSim::ask(const QString& caption, const QString& text, ui::Icon icon, bool defaultYes) {
    // The base class is called for its own handling of the question and its answer is dropped; the
    // reply comes from the count alone, whatever the default button is.
    ScriptedMessages::ask(caption, text, icon, defaultYes);
    return ++perguntas <= kQuestoesPorComando;
}

// Same limit as ask(): 1 for the first forty questions of a press, -1 from then on.
int MensagensSim::askYesNoCancel(const QString& caption, const QString& text, ui::Icon icon) {
    ScriptedMessages::askYesNoCancel(caption, text, icon);
    return ++perguntas <= kQuestoesPorComando ? 1 : -1;
}

// Within the limit the reply is "1", which overwrites whatever the base call left in `value`; a
// null `value` is accepted. Past the limit the input counts as cancelled.
bool MensagensSim::inputText(const QString& caption, const QString& prompt, QString* value, bool password) {
    ScriptedMessages::inputText(caption, prompt, value, password);
    if (++perguntas > kQuestoesPorComando) return false;
    if (value) *value = u("1");
    return true;
}

// The window is recorded before it opens, with its title as caption and its object name as text.
// With no `modal` function set, no answer is passed on and the window ends rejected.
int MensagensSim::execDialog(QDialog* dialog) {
    recorded.append({u("dialog"), dialog->windowTitle(), dialog->objectName(), ui::Icon::None});
    std::function<int(QDialog*)> resposta;
    if (modal) {
        resposta = [this](QDialog* aberta) {
            const QPointer<QDialog> d = aberta;
            // Events handled here may destroy the dialog before it is answered, hence the guarded
            // pointer; a dialog already gone counts as rejected.
            QCoreApplication::processEvents();
            return d ? modal(d) : int(QDialog::Rejected);
        };
    }
    // Ended as QDialog::exec ends it: a window without an answer is rejected,
    // one that frees itself when closed is gone once the call returns, and the
    // window the user was in is active again.
    return executaComoExec(dialog, resposta);
}

// ---- finding controls -------------------------------------------------------------------------

QPoint pontoDeClique(QAbstractButton* b) {
    // A check box or radio button stretched by its layout is wider than its label, and Qt ignores
    // clicks past the label, so the centre may miss. The indicator is aimed at instead, with the
    // centre as fallback when the style gives no valid rectangle.
    const bool caixa = qobject_cast<QCheckBox*>(b), radio = qobject_cast<QRadioButton*>(b);
    if (!caixa && !radio) return b->rect().center();
    QStyleOptionButton opt;
    opt.initFrom(b);
    opt.text = b->text();
    const QRect r = b->style()->subElementRect(caixa ? QStyle::SE_CheckBoxIndicator : QStyle::SE_RadioButtonIndicator, &opt, b);
    return r.isValid() ? r.center() : b->rect().center();
}

// Tells whether mostra() has a chance to bring the widget forward. An explicitly hidden ancestor
// rules it out, unless it is a page of a stack, which is hidden merely because another page is
// current. A widget in another top-level window is not reachable.
bool alcancavel(QWidget* janela, QWidget* w) {
    for (QWidget* x = w; x && x != janela; x = x->parentWidget()) {
        if (x->isWindow()) return false;
        if (x->isHidden() && !qobject_cast<QStackedWidget*>(x->parentWidget())) return false;
    }
    return true;
}

// Pages are turned from the outermost inwards, since an inner page cannot show while the one
// around it is hidden. A button on an inner tab of the second outer tab has the outer tab turned
// first, then the inner one.
bool mostra(QWidget* janela, QWidget* w) {
    QList<QWidget*> cadeia;
    for (QWidget* x = w; x && x != janela; x = x->parentWidget()) cadeia.prepend(x);
    for (QWidget* x : cadeia) {
        QWidget* pai = x->parentWidget();
        if (auto* pilha = qobject_cast<QStackedWidget*>(pai)) {
            // A tab widget keeps its pages in an inner stack, so the page's parent is that stack
            // and the tab widget is its grandparent.
            if (auto* abas = qobject_cast<QTabWidget*>(pilha->parentWidget())) {
                const int i = abas->indexOf(x);
                if (i >= 0 && abas->currentIndex() != i) {
                    if (!abas->isTabEnabled(i) || !abas->isTabVisible(i)) return false;
                    // The user clicks the tab.
                    viraAba(abas, i);
                    processa();
                    if (abas->currentIndex() != i) return false;   // the window refused the page
                }
            } else if (pilha->currentWidget() != x) {
                // A stack has no tabs: its page is turned as the window's own code turns it.
                pilha->setCurrentWidget(x);
                processa();
            }
        }
    }
    // Turning pages proves nothing by itself: the handlers may have disabled or hidden the widget,
    // so the answer is its state now.
    return w->isVisible() && w->isEnabled();
}

// Tries the ways a user has, in order: a button, a context menu, a shortcut. False means the user
// has no way to it now. True means that the input was sent, not that the action did anything.
bool pressionaAcao(QWidget* janela, QAction* acao) {
    if (!acao || !acao->isEnabled() || !acao->isVisible()) return false;
    // Its button, its page brought forward as the user turns it.
    if (QAbstractButton* b = botaoQueAperta(janela, acao)) {
        // When a button exists but cannot be shown, the shortcut is not tried in its place.
        if (!mostra(janela, b)) return false;
        QTest::mouseClick(b, Qt::LeftButton, {}, pontoDeClique(b));
        return true;
    }
    // An entry of a widget's context menu, or a key of the window: the user
    // reaches the widget or presses the key. An action only added to a widget
    // (for its key) is shown by none.
    for (QObject* o : acao->associatedObjects())
        if (auto* w = qobject_cast<QWidget*>(o); w && w->contextMenuPolicy() == Qt::ActionsContextMenu &&
                                                 !qobject_cast<QMenu*>(w) && w->isVisible() && w->isEnabled()) {
            acao->trigger();
            return true;
        }
    if (!acao->shortcut().isEmpty() && janela->isVisible()) {
        QTest::keySequence(janela, acao->shortcut());
        return true;
    }
    return false;
}

// Lists what a user can press, each with a key that identifies it across openings of the window,
// since objects do not survive from one opening to the next. Buttons come first, because the
// captions and actions collected from them decide which actions are left out as already covered.
// Each press holds guarded pointers and does nothing once its target is gone.
QList<Controle> controles(QWidget* janela) {
    QList<Controle> v;
    QMap<QString, int> vistos;
    // Numbers repeated names in the order found: two unnamed buttons "&Novo" become "botão «Novo»"
    // and "botão «Novo»#2". Each call advances the count, so it must be made once per control, and
    // a change in the order of creation changes the keys.
    auto chave = [&](const QString& tipo, const QObject* o, const QString& texto) {
        const QString base = o->objectName().isEmpty() ? QStringLiteral("%1 «%2»").arg(tipo, semAtalho(texto)) : o->objectName();
        const int n = ++vistos[base];
        return n > 1 ? QStringLiteral("%1#%2").arg(base).arg(n) : base;
    };
    QSet<QString> textosBotoes;
    QSet<QAction*> porBotao;
    for (QAbstractButton* b : janela->findChildren<QAbstractButton*>()) {
        if (b->objectName().startsWith(u("qt_")) || parteDeComposto(janela, b) || !alcancavel(janela, b)) continue;
        auto* tb = qobject_cast<QToolButton*>(b);
        if (tb && tb->defaultAction()) porBotao.insert(tb->defaultAction());
        // An entry that an earlier button also has as its default action is taken out of
        // `porBotao`, so the loop over actions can list it.
        if (tb && tb->menu()) {
            // A button that opens a menu: its entries are the commands.
            for (QAction* a : tb->menu()->actions()) porBotao.remove(a);
            continue;
        }
        const QString texto = tb && tb->defaultAction() ? tb->defaultAction()->text() : b->text();
        // Kept in lower case and without mnemonic, so that an action with the caption of a listed
        // button is left out below even if nothing links the two.
        textosBotoes.insert(semAtalho(texto).toLower());
        QPointer<QAbstractButton> p = b;
        // The click does not turn pages; pressiona() calls mostra() before running it.
        v.push_back({chave(u("botão"), b, texto), b, [p] {
                         if (p && p->isEnabled()) QTest::mouseClick(p, Qt::LeftButton, {}, pontoDeClique(p));
                     }});
        v.back().texto = texto;
    }
    for (QAction* a : janela->findChildren<QAction*>()) {
        if (a->objectName().startsWith(u("_q_")) || a->isSeparator() || a->text().isEmpty() || porBotao.contains(a)) continue;
        if (janelaDaAcao(a) && janelaDaAcao(a) != janela) continue;
        if (textosBotoes.contains(semAtalho(a->text()).toLower())) continue;   // its button presses it
        QPointer<QAction> p = a;
        QPointer<QWidget> j = janela;
        v.push_back({chave(u("ação"), a, a->text()), a, [p, j] {
                         if (p && j) pressionaAcao(j, p);
                     }});
        v.back().texto = a->text();
    }
    // A double click on the first row of a list.
    for (QAbstractItemView* g : janela->findChildren<QAbstractItemView*>()) {
        if (parteDeComposto(janela, g) || !alcancavel(janela, g) || !g->model() || g->model()->rowCount() == 0) continue;
        QPointer<QAbstractItemView> p = g;
        v.push_back({chave(u("lista"), g, QString()) + u(" (duplo clique)"), g, [p] {
                         if (!p || !p->isEnabled()) return;
                         // The cell is looked up at the press and not when listing, as the rows
                         // may have changed since.
                         const QModelIndex i = primeiraCelula(p);
                         if (!i.isValid()) return;
                         p->scrollTo(i);
                         const QPoint ponto = p->visualRect(i).center();
                         QTest::mouseClick(p->viewport(), Qt::LeftButton, {}, ponto);
                         // A first click that turned the page leaves no list for the second.
                         if (p && p->viewport()->isVisible()) QTest::mouseDClick(p->viewport(), Qt::LeftButton, {}, ponto);
                     }});
    }
    return v;
}

// Tells whether access control holds back the control of this key, looking at the object itself,
// its default action and the action linked to it by property. A key that is no longer listed gives
// false.
bool retidoNoNivel(QWidget* janela, const QString& chave) {
    for (const Controle& c : controles(janela)) {
        if (c.chave != chave || !c.objeto) continue;
        QObject* o = c.objeto;
        if (access::retido(o)) return true;
        if (auto* tb = qobject_cast<QToolButton*>(o); tb && tb->defaultAction() && access::retido(tb->defaultAction()))
            return true;
        if (auto* a = o->property("talvaneAcao").value<QObject*>(); a && access::retido(a)) return true;
    }
    return false;
}

// The nearest marked widget decides, going up through parents and so from a window to its owner.
// An unmarked dialog opened by a window takes that window's mark; with no mark on the way the
// answer is false.
bool semNivelProprio(const QWidget* w) {
    // The marks access control leaves on a window (core/access/controle.cpp).
    for (const QWidget* p = w; p; p = p->parentWidget()) {
        if (p->property("talvaneSemNivel").toBool()) return true;
        if (p->property("talvaneNivel").isValid()) return false;
    }
    return false;
}

// ---- the sweep --------------------------------------------------------------------------------

Varredor::Varredor(data::SqlConnection& c, MensagensSim& msgs) : ass_(c), msgs_(msgs) {
    // What is already in the database at this moment is the starting point and is never reported
    // as a write.
    base_ = ass_.tira();
    // The dialog stays in `emTratamento_` while its controls are pressed, so the timer does not
    // close it under the sweep. The function captures this object, and the destructor has to clear
    // it.
    msgs_.modal = [this](QDialog* d) {
        emTratamento_.insert(d);
        const int r = modal(d);
        emTratamento_.remove(d);
        return r;
    };
    // A window run modally outside the message service (or a menu) waits for a
    // user who never comes: it is closed and reported.
    vigia_ = std::make_unique<VigiaEsperas>([this] { return pressionados; },
                                            [this](QWidget* m) { return emTratamento_.contains(m); },
                                            [this](const QString& texto) {
        erros << QStringLiteral("%1: %2").arg(pilha_.isEmpty() ? QString() : pilha_.last(), texto);
    });
    // Set before the handler is installed, as the handler reads it. There is one global pointer,
    // so two sweeps must not be alive at the same time.
    g_varredor = this;
    g_anterior = qInstallMessageHandler(vigiaEscapes);
}

// The old message handler returns first, so no message can reach the sweep while it is being torn
// down. `msgs_` must outlive this object.
Varredor::~Varredor() {
    qInstallMessageHandler(g_anterior);
    g_varredor = nullptr;
    msgs_.modal = nullptr;
}

// Called from inside the message handler; the top of the path stack names the press that was
// running, or "?" when there was none.
void Varredor::notaEscape(const QString& texto) {
    erros << QStringLiteral("%1: %2").arg(pilha_.isEmpty() ? QStringLiteral("?") : pilha_.last(), texto);
}

// Takes what was written so far into the starting point, so that a caller's own preparation is not
// reported as the work of the next press.
void Varredor::rebase() { base_ = ass_.tira(); }

// Without `sempre`, a cheap check may skip the full digest. The base moves to the new digest, so
// each change is reported once, under the path of the first call that sees it; callers therefore
// check before a new path begins as well as after it.
void Varredor::confere(const QString& caminho, bool semNivel, bool sempre) {
    if (!sempre && !ass_.talvezMudou()) return;
    const AssinaturaBanco::Digestos agora = ass_.tira();
    const QStringList t = ass_.diferencas(base_, agora);
    if (!t.isEmpty()) escritas.push_back({caminho, t, semNivel});
    base_ = agora;
}

// Shown before it is prepared, because mostra() refuses widgets that are not visible.
void Varredor::mostraPreparada(QWidget* janela) {
    janela->show();
    QApplication::setActiveWindow(janela);
    QCoreApplication::processEvents();
    preparaPadrao(janela);
}

// Gives each list a current row by clicking its first cell, as many commands do nothing without
// one. The lists are gathered first as guarded pointers, since a click may destroy other lists or
// the window. One that already has a current row is left as it is.
void Varredor::preparaPadrao(QWidget* janela) {
    QPointer<QWidget> w = janela;
    QList<QPointer<QAbstractItemView>> listas;
    for (QAbstractItemView* g : janela->findChildren<QAbstractItemView*>())
        if (!parteDeComposto(janela, g) && alcancavel(janela, g)) listas << g;
    for (const QPointer<QAbstractItemView>& g : listas) {
        if (!w || !g || !g->model() || g->model()->rowCount() == 0 || g->currentIndex().isValid()) continue;
        if (!mostra(w, g)) continue;
        const QModelIndex i = primeiraCelula(g);
        if (!i.isValid()) continue;
        g->scrollTo(i);
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualRect(i).center());
        processa();
    }
    // The step a clerk takes first in a window whose other pages open only
    // on it (the first of these buttons the window shows).
    static const QMap<QString, QStringList> passos = {
        // The second step of forming a team opens on the people chosen in the first.
        {u("frmConstituirEquipe"), {u("btnAdicionarTodosColaboradorTitulo"), u("btnAdicionarTodosColaboradorSemTitulo")}},
    };
    // The names are tried in order and the loop stops at the first button that can be shown and is
    // enabled, so one step is taken at most.
    if (w)
        for (const QString& nome : passos.value(w->objectName()))
            if (auto* b = w->findChild<QAbstractButton*>(nome); b && mostra(w, b)) {
                QTest::mouseClick(b, Qt::LeftButton, {}, pontoDeClique(b));
                processa();
                break;
            }
    // Back to the first page of every tab, where the window opens.
    if (w)
        for (QTabWidget* t : w->findChildren<QTabWidget*>())
            if (t->count() > 0 && t->currentIndex() != 0 && t->isTabEnabled(0)) viraAba(t, 0);
    processa();
}

// Names the path for errors raised outside a press, such as while a window is being created. Each
// call needs its sai(), which must not run on an empty stack.
void Varredor::entra(const QString& caminho) { pilha_.push_back(caminho); }
void Varredor::sai() { pilha_.pop_back(); }

// Presses one control and gathers what follows from it. False means that nothing was pressed: the
// key is gone, the filter excludes it, or the control is hidden or disabled. True is returned even
// when the press threw, as that is recorded among the errors.
bool Varredor::pressiona(QWidget* janela, const QString& chave, const QString& caminho) {
    Controle c;
    for (const Controle& x : controles(janela))
        if (x.chave == chave) c = x;
    if (!c.objeto) return false;
    if (filtro && !filtro(caminho)) return false;
    if (auto* w = qobject_cast<QWidget*>(c.objeto.data())) {
        if (!mostra(janela, w)) return false;
    } else if (auto* a = qobject_cast<QAction*>(c.objeto.data())) {
        if (!a->isEnabled() || !a->isVisible()) return false;
    }
    // Read before the press, which may destroy the window.
    const bool semNivel = semNivelProprio(janela);
    const QWidgetList abertas = QApplication::topLevelWidgets();
    // The visible windows before the press; varreNovas() takes those outside this set as opened by
    // it.
    QSet<QWidget*> antes;
    for (QWidget* t : abertas)
        if (t->isVisible()) antes.insert(t);
    // Each press starts with its full allowance of questions.
    msgs_.perguntas = 0;
    pilha_.push_back(caminho);
    ++pressionados;
    // An exception is recorded and the sweep goes on with the next control. The events the press
    // posted are handled inside the block too, so their direct exceptions are also caught.
    try {
        c.pressiona();
        processa();
        if (pintura) pintura->pinta();
    } catch (const std::exception& e) {
        erros << QStringLiteral("%1: %2").arg(caminho, QString::fromUtf8(e.what()));
    } catch (...) {
        erros << QStringLiteral("%1: exceção").arg(caminho);
    }
    // Runs while the path is still on the stack, so that errors in windows the press left open
    // have a name.
    varreNovas(antes, caminho);
    pilha_.pop_back();
    confere(caminho, semNivel);
    return true;
}

// Answers a modal window by pressing its controls, which may open further ones: modal() and
// pressiona() call each other. The depth limit of 3, shared with varreNoLugar(), ends chains of
// windows that open one another; a fourth level is rejected untouched, as is a window opened with
// no path on the stack.
int Varredor::modal(QDialog* d) {
    if (profundidade_ >= 3 || pilha_.isEmpty() || dialogoDoQt(d)) return QDialog::Rejected;
    const QString nome = d->objectName().isEmpty() ? QString::fromLatin1(d->metaObject()->className()) : d->objectName();
    // What was written before the window opened belongs to the press that opened it.
    confere(pilha_.last(), d->parentWidget() && semNivelProprio(d->parentWidget()));
    const QString caminho = pilha_.last() + u(" → ") + nome;
    ++profundidade_;
    QPointer<QDialog> p = d;
    preparaPadrao(d);
    if (pintura) pintura->pinta();
    // Selecting rows and turning pages should be told apart from pressing commands, so writes made
    // by them get a label of their own.
    confere(caminho + u(" (ao preparar)"), semNivelProprio(d));
    QSet<QString>& feitos = feitosModal_[nome];   // tried in some opening
    QList<Controle> cs = controles(d);
    // Those never pressed first, those that close the window last.
    std::stable_sort(cs.begin(), cs.end(), [&](const Controle& a, const Controle& b) {
        // Gives four ranks: 0 for new, 1 for new and closing, 2 for tried, 3 for tried and
        // closing. An untried "Cancelar" (1) thus comes before a "Buscar" already tried (2), and a
        // second opening starts with what the first left over. Equal ranks keep the order of
        // controles().
        const int pa = (feitos.contains(a.chave) ? 2 : 0) + (fechaJanela(a.texto) ? 1 : 0);
        const int pb = (feitos.contains(b.chave) ? 2 : 0) + (fechaJanela(b.texto) ? 1 : 0);
        return pa < pb;
    });
    for (const Controle& c : cs) vistosModal_[nome].insert(c.chave);
    for (int i = 0; i < cs.size(); ++i) {
        // A press may close or destroy the window. Any control still untried sets `restamNoModal`,
        // which asks for another opening; the flag is raised here and not lowered.
        if (!p || !p->isVisible()) {
            // Closed before these were tried: the press that opened it runs again.
            for (int j = i; j < cs.size(); ++j) restamNoModal |= !feitos.contains(cs[j].chave);
            break;
        }
        // Marked before the press, so a control that closes the window, or cannot be pressed, does
        // not come first again at the next opening.
        feitos.insert(cs[i].chave);
        // Read first, because the press may destroy the window. A control held back by access
        // control counts as reached, as its being disabled has a known cause.
        const bool retido = p && retidoNoNivel(p, cs[i].chave);
        if (pressiona(p, cs[i].chave, caminho + u(" / ") + cs[i].chave) || retido)
            alcancadosModal_[nome].insert(cs[i].chave);
    }
    --profundidade_;
    if (!p) return QDialog::Rejected;
    // A window closed by one of its controls passes on its own result, so the command that opened
    // it goes on as after a real answer. One still open, or already destroyed, counts as rejected.
    return p->isVisible() ? int(QDialog::Rejected) : p->result();
}

// Subtracts the controls reached from those seen, over all openings of each window, so one success
// in any opening is enough. Sorting the keys gives a report whose order does not depend on the
// set's hashing.
QList<NaoAlcancado> Varredor::naoAlcancadosNosModais() const {
    QList<NaoAlcancado> v;
    for (auto it = vistosModal_.cbegin(); it != vistosModal_.cend(); ++it) {
        const QSet<QString> alcancados = alcancadosModal_.value(it.key());
        QStringList chaves(it.value().cbegin(), it.value().cend());
        chaves.sort();
        for (const QString& k : chaves)
            if (!alcancados.contains(k))
                v.push_back({it.key(), k, QString::fromUtf8("não se mostrou habilitado em nenhuma abertura")});
    }
    return v;
}

// Sweeps a window that is simply open, with no command waiting for its result. The keys are taken
// once, after the preparation, and the loop ends when a press closes the window; unlike modal(),
// it does not ask for a second opening.
void Varredor::varreNoLugar(QWidget* janela, const QString& caminho) {
    QPointer<QWidget> w = janela;
    ++profundidade_;
    preparaPadrao(w);
    if (pintura) pintura->pinta();
    if (w) confere(caminho + u(" (ao preparar)"), semNivelProprio(w));
    QStringList chaves;
    if (w)
        for (const Controle& c : controles(w)) chaves << c.chave;
    for (const QString& k : chaves) {
        if (!w || !w->isVisible()) break;
        pressiona(w, k, caminho + u(" / ") + k);
    }
    --profundidade_;
}

// Sweeps and closes the windows a press left open, so the next press starts from the same set of
// windows. Guarded pointers are needed because sweeping one new window may close another.
void Varredor::varreNovas(const QSet<QWidget*>& antes, const QString& caminho) {
    QList<QPointer<QWidget>> novas;
    for (QWidget* t : QApplication::topLevelWidgets())
        if (t->isVisible() && !antes.contains(t) && !parteDeUmControle(t)) novas << t;
    for (const QPointer<QWidget>& t : novas) {
        if (!t) continue;
        const QString nome = t->objectName().isEmpty() ? QString::fromLatin1(t->metaObject()->className()) : t->objectName();
        const QString aqui = caminho + u(" → ") + nome;
        const bool semNivel = semNivelProprio(t);
        if (qEnvironmentVariableIsSet("TALVANE_VARREDURA_LISTA"))
            std::cerr << "Deixada aberta: " << aqui.toStdString() << "\n";
        // Past the depth limit, and for Qt's own dialogs, the window is closed without being
        // swept.
        if (profundidade_ < 3 && !dialogoDoQt(t)) varreNoLugar(t, aqui);
        if (t) {
            // Closing can itself write, so it is checked under its own path. A window may refuse
            // to close or merely hide, hence the deletion afterwards, unless closing has already
            // destroyed it.
            t->close();
            processa();
            confere(aqui + u(" / fechar"), semNivel);
            if (t) t->deleteLater();
        }
    }
}

// Popups and tooltips, such as the list a combo box drops down, belong to the control that shows
// them and are not windows to sweep.
bool parteDeUmControle(const QWidget* t) { return t->windowType() == Qt::Popup || t->windowType() == Qt::ToolTip; }

// Popups are closed but not deleted, as they belong to their control. Deletions are carried out
// before returning, so that no closed window lingers into the next step.
void fechaJanelasAbertas() {
    for (QWidget* t : QApplication::topLevelWidgets())
        if (t->isVisible()) {
            t->close();
            if (!parteDeUmControle(t)) t->deleteLater();
        }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Describes the window as lines of text, so that two moments can be compared as lists and the
// lines that differ shown to the reader. Lines follow the order in which Qt finds the children; a
// control merely created or reordered therefore counts as a change.
QStringList estadoDaJanela(QWidget* janela) {
    QStringList e;
    for (QWidget* t : QApplication::topLevelWidgets())
        if (t != janela && t->isVisible()) e << u("janela ") + t->metaObject()->className() + t->objectName();
    e << u("título ") + janela->windowTitle();
    QList<data::ClientDataSet*> dss = janela->findChildren<data::ClientDataSet*>();
    for (ui::DBGrid* g : janela->findChildren<ui::DBGrid*>()) {
        // A grid may show a data set that is not a child of the window; it is added once, so that
        // its records are watched too.
        if (g->dataSet() && !dss.contains(g->dataSet())) dss << g->dataSet();
        e << QStringLiteral("grade %1 %2 %3 %4")
                 .arg(g->objectName())
                 .arg(g->isEditingCell())
                 .arg(g->horizontalHeader()->sortIndicatorSection())
                 .arg(int(g->horizontalHeader()->sortIndicatorOrder()));
    }
    // A closed data set gives -1 for its counts and position, which tells it apart from an open
    // one with no records (0).
    for (data::ClientDataSet* ds : dss)
        e << QStringLiteral("dados %1 %2 %3 %4 %5 %6")
                 .arg(ds->objectName())
                 .arg(int(ds->state()))
                 .arg(ds->active() ? ds->recordCount() : -1)
                 .arg(ds->active() ? ds->recNo() : -1)
                 .arg(ds->filtered())
                 .arg(ds->active() ? ds->changeCount() : -1);
    for (const test::Controle& c : test::controles(janela)) {
        bool visivel = false, habilitado = false, marcado = false;
        if (auto* w = qobject_cast<QWidget*>(c.objeto.data())) {
            visivel = w->isVisible();
            habilitado = w->isEnabled();
            if (auto* b = qobject_cast<QAbstractButton*>(w)) marcado = b->isChecked();
        } else if (auto* a = qobject_cast<QAction*>(c.objeto.data())) {
            visivel = a->isVisible();
            habilitado = a->isEnabled();
            marcado = a->isChecked();
        }
        e << QStringLiteral("controle %1 %2%3%4 %5").arg(c.chave).arg(visivel).arg(habilitado).arg(marcado).arg(c.texto);
    }
    for (QTabWidget* t : janela->findChildren<QTabWidget*>()) e << QStringLiteral("abas %1 %2").arg(t->objectName()).arg(t->currentIndex());
    // The stack inside each tab widget is found here as well, so turning a tab changes two lines.
    for (QStackedWidget* t : janela->findChildren<QStackedWidget*>())
        e << QStringLiteral("pilha %1 %2").arg(t->objectName()).arg(t->currentIndex());
    // The search is recursive, so the editors inside combo boxes and spin boxes are included.
    for (QLineEdit* l : janela->findChildren<QLineEdit*>())
        e << QStringLiteral("texto %1 %2 %3").arg(l->objectName()).arg(l->isEnabled()).arg(l->text());
    for (QComboBox* c : janela->findChildren<QComboBox*>())
        e << QStringLiteral("escolha %1 %2 %3 %4").arg(c->objectName()).arg(c->isEnabled()).arg(c->count()).arg(c->currentText());
    return e;
}

// The first entry that fits wins. "*" as the sweep fits any of them, while window and control must
// match exactly, including a "#2" in the key. An empty result means that no reason is on record.
QString porqueInalcancavel(const QString& varredura, const QString& janela, const QString& controle) {
    for (const Inalcancavel& i : inalcancaveis())
        if ((QLatin1String(i.varredura) == QLatin1String("*") || varredura == QLatin1String(i.varredura)) &&
            janela == QString::fromUtf8(i.janela) && controle == QString::fromUtf8(i.controle))
            return QString::fromUtf8(i.porque);
    return {};
}

// Prints the whole list grouped by window, and returns just the lines without a recorded reason,
// for the caller to judge. A control listed twice for one window is counted once, with the motive
// that came first.
QStringList relataNaoAlcancados(const QString& varredura, const QList<NaoAlcancado>& lista) {
    QMap<QString, QStringList> porJanela;
    QStringList semExplicacao;
    QSet<QString> vistos;
    for (const NaoAlcancado& n : lista) {
        const QString linha = n.janela + u(" / ") + n.controle;
        if (vistos.contains(linha)) continue;
        vistos.insert(linha);
        const QString porque = porqueInalcancavel(varredura, n.janela, n.controle);
        porJanela[n.janela] << QStringLiteral("%1: %2%3")
                                   .arg(n.controle, n.motivo,
                                        porque.isEmpty() ? QString::fromUtf8(" (sem explicação)") : u(" — ") + porque);
        if (porque.isEmpty()) semExplicacao << QStringLiteral("%1: %2").arg(linha, n.motivo);
    }
    std::cerr << "Não alcançados (" << varredura.toStdString() << "): " << vistos.size() << "\n";
    for (auto it = porJanela.cbegin(); it != porJanela.cend(); ++it) {
        std::cerr << "  " << it.key().toStdString() << "\n";
        for (const QString& l : it.value()) std::cerr << "    " << l.toStdString() << "\n";
    }
    return semExplicacao;
}

// Names left out of a sweep, each with its reason. VarreduraRecusa::varre looks its targets up
// here by name and does not even open those found.
const QMap<QString, QString>& naoPressionados() {
    static const QMap<QString, QString> m = {
        {u("actVerificaAtualizacao"), u("starts the update program, which ends the client")},
    };
    return m;
}

} // namespace talvane::test
