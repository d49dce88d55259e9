#pragma once
// Keys and clicks as the user makes them in the windows' tests: a click into
// a field, text typed key by key, a line edit's text typed over, digits into a masked field, a
// grid cell's editor opened and typed into, the access key of a button and the
// press it animates, a click or a double click on a cell, a click on a tab and
// on the box of a check box or radio button, an entry chosen in a list box.

#include <QAbstractButton>
#include <QAbstractEventDispatcher>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QList>
#include <QPair>
#include <QPointer>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>
#include <QString>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <QTimerEvent>
#include <QWidget>
#include <gtest/gtest.h>

#include <algorithm>

namespace talvane::test {

// The tool-bar button of `acao` inside `janela` (what the user clicks), or null.
inline QToolButton* botaoDaAcao(QWidget* janela, const QAction* acao) {
    for (QToolButton* b : janela->findChildren<QToolButton*>())
        if (b->defaultAction() == acao) return b;
    return nullptr;
}

// Every character as a key event carrying its text (accented letters
// included), where the widget's cursor stands: nothing is erased first.
inline void digita(QWidget* w, const QString& texto) {
    for (const QChar ch : texto) QTest::sendKeyEvent(QTest::Click, w, Qt::Key_unknown, QString(ch), Qt::NoModifier);
}

// The widget inside `w` that has the focus (the editor a grid opened on a
// key), else `w`.
inline QWidget* focoEm(QWidget* w) {
    QWidget* f = QApplication::focusWidget();
    return f && (f == w || w->isAncestorOf(f)) ? f : w;
}

// As digita, each character to where the focus stands inside `w` at that
// moment: the first key typed on a grid opens the cell's editor, the next
// ones go into it.
inline void digitaNoFoco(QWidget* w, const QString& texto) {
    for (const QChar ch : texto) QTest::sendKeyEvent(QTest::Click, focoEm(w), Qt::Key_unknown, QString(ch), Qt::NoModifier);
}

// The text as a keyboard types it where the widget's cursor stands: a plain
// letter or figure as its own key, any other character as a key event
// carrying it. A blank goes as the space bar only with `barraDeEspaco`
// (on a list the space bar opens it).
inline void teclas(QWidget* w, const QString& texto, bool barraDeEspaco = false) {
    for (const QChar ch : texto) {
        if (ch.unicode() < 128 && (barraDeEspaco || ch != QLatin1Char(' '))) QTest::keyClick(w, char(ch.unicode()));
        else QTest::sendKeyEvent(QTest::Click, w, Qt::Key_unknown, QString(ch), Qt::NoModifier);
    }
}

// A line edit's text typed over as the user does: the focus, all of it
// selected and erased with `apaga` (Backspace or Delete; a masked field then
// from its start), then the new text as teclas types it, blanks with the
// space bar.
inline void substitui(QLineEdit* e, const QString& texto, Qt::Key apaga = Qt::Key_Backspace) {
    e->setFocus();
    e->selectAll();
    QTest::keyClick(e, apaga);
    if (!e->inputMask().isEmpty()) e->home(false);
    teclas(e, texto, true);
}

// Whatever kind of field it is, its value typed over as teclas types it
// (blanks as text): a line edit's text selected and erased with Delete, or
// from its start when masked; a date picker's date from its day on (Home); an
// editable list's text selected and erased. The focus on the field first.
inline void substituiNoCampo(QWidget* w, const QString& texto) {
    w->setFocus();
    if (auto* l = qobject_cast<QLineEdit*>(w)) {
        if (l->inputMask().isEmpty()) {
            l->selectAll();
            QTest::keyClick(l, Qt::Key_Delete);
        } else {
            l->setCursorPosition(0);
        }
    } else if (qobject_cast<QDateEdit*>(w)) {
        QTest::keyClick(w, Qt::Key_Home);
    } else if (auto* c = qobject_cast<QComboBox*>(w); c && c->lineEdit()) {
        c->lineEdit()->selectAll();
        QTest::keyClick(c->lineEdit(), Qt::Key_Delete);
    }
    teclas(w, texto);
}

// A line edit's whole text selected and typed over as a run of keys
// (QTest::keyClicks), nothing erased first and the focus left where it is.
inline void digitaSobre(QLineEdit* e, const QString& texto) {
    e->selectAll();
    QTest::keyClicks(e, texto);
}

// The same, then the edit ended as the field's binding hears it when the
// focus leaves the field (editingFinished).
inline void digitaSobreETermina(QLineEdit* e, const QString& texto) {
    digitaSobre(e, texto);
    Q_EMIT e->editingFinished();
}

// The same, then Enter, which confirms it.
inline void substituiEConfirma(QLineEdit* e, const QString& texto) {
    substitui(e, texto);
    QTest::keyClick(e, Qt::Key_Return);
}

// Digits typed into a masked line edit from its first position, over what it
// shows, the focus left where it is.
inline void digitaDoInicio(QLineEdit* e, const QString& digitos) {
    e->setCursorPosition(0);
    QTest::keyClicks(e, digitos);
}

// The same into a date, with the focus on it first.
inline void digitaData(QLineEdit* e, const QString& digitos) {
    e->setFocus();
    digitaDoInicio(e, digitos);
}

// The same into a date picker as a user does: its window made active, a
// click into its text at the left edge, then the digits.
inline void digitaData(QDateEdit* data, const QString& digitos) {
    QWidget* janela = data->window();
    janela->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(janela));
    QLineEdit* texto = data->findChild<QLineEdit*>();
    ASSERT_NE(texto, nullptr);
    QTest::mouseClick(texto, Qt::LeftButton, {}, QPoint(2, texto->height() / 2));
    ASSERT_TRUE(data->hasFocus());
    QTest::keyClicks(data, digitos);
}

// A date typed into the picker as its digits, then Tab on to the next field:
// the date is done, as when the user moves on.
inline void digitaDataESai(QDateEdit* data, const QDate& valor) {
    digitaData(data, valor.toString(QStringLiteral("ddMMyyyy")));
    QTest::keyClick(data, Qt::Key_Tab);
}

// Whether the user can press `w` now: shown (on the page in front), enabled,
// and in the modal window open, if any (or a window it opened). A test presses
// only what is; the test main fails a press on anything else.
inline bool alcancavel(const QWidget* w) {
    if (!w || !w->isVisible() || !w->isEnabled()) return false;
    const QWidget* modal = QApplication::activeModalWidget();
    if (!modal) return true;
    for (const QWidget* p = w; p; p = p->parentWidget())
        if (p == modal) return true;
    if (w->window()->property("talvaneOutraMesa").toBool()) {
        for (const QWidget* p = modal->parentWidget(); p; p = p->parentWidget())
            if (p->window() == w->window()) return false;
        return true;
    }
    return w->window()->windowType() == Qt::Popup;
}

// The window of a second clerk, simulated in the same process as the first:
// a modal window the other clerk's window opened does not keep the user out
// of it, as that one is open on another desk.
inline void outraMesa(QWidget* janela) { janela->setProperty("talvaneOutraMesa", true); }

// A click into a field as the user makes it: its window made the active one
// (a click on a window brings it to the front), then a press and release of
// the left button at `onde` (by default near its left edge, at the start of
// its text), which gives the field the focus with the focus events of a click
// when it takes focus by a click. The field must be shown and enabled.
inline void clicaNoCampo(QWidget* campo, QPoint onde = QPoint()) {
    ASSERT_TRUE(campo->isVisible()) << campo->objectName().toStdString() << " is not shown";
    ASSERT_TRUE(campo->isEnabled()) << campo->objectName().toStdString() << " is disabled";
    QWidget* janela = campo->window();
    if (QApplication::activeWindow() != janela) {
        janela->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(janela)) << janela->objectName().toStdString();
    }
    if (onde.isNull()) onde = QPoint(std::min(4, campo->width() / 2), campo->height() / 2);
    QTest::mouseClick(campo, Qt::LeftButton, {}, onde);
}

// How a text goes into a cell's editor: as digita types it (key events
// carrying the characters) or as teclas does (a letter or figure as its key).
enum class Teclas { PorTexto, PorTecla };

// A click in the middle of the cell `i` of a list or grid, as the mouse makes
// it (the view scrolled to it first, as the user scrolls): its row becomes
// the current one, and the view's and the window's handlers of a click run.
inline void clicaCelula(QAbstractItemView* g, const QModelIndex& i) {
    ASSERT_TRUE(i.isValid());
    g->scrollTo(i);
    const QRect r = g->visualRect(i);
    ASSERT_TRUE(g->viewport()->rect().intersects(r)) << "the cell is not shown";
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, r.center());
}

// The visible editor of kind T the grid shows over its cell `i`, or null (an
// earlier editor may not be gone yet: it is not over this cell).
template <class T>
T* editorSobreACelula(QAbstractItemView* g, const QModelIndex& i) {
    const QRect celula = g->visualRect(i);
    T* ed = nullptr;
    for (T* e : g->viewport()->findChildren<T*>())
        if (e->isVisible() && e->geometry().intersects(celula)) ed = e;
    return ed;
}

// The editor of the grid's cell `i` opened as the user does: a click on the
// cell (clicaCelula: the grid's and the window's handlers of a click run, and
// the focus goes to the grid), then F2. The visible line edit over the cell,
// or null.
inline QLineEdit* abreEditorDaCelula(QAbstractItemView* g, const QModelIndex& i) {
    clicaCelula(g, i);
    if (!i.isValid() || !g->viewport()->rect().intersects(g->visualRect(i))) return nullptr;
    QTest::keyClick(g, Qt::Key_F2);
    return editorSobreACelula<QLineEdit>(g, i);
}

// Types into the grid's cell `i` and confirms: the editor opened
// (abreEditorDaCelula), its text selected and typed over (an empty text:
// erased with Backspace), Enter, and the events after it, in which the view
// commits and closes the editor. False when no editor opened.
[[nodiscard]] inline bool digitaNaCelula(QAbstractItemView* g, const QModelIndex& i, const QString& texto,
                                         Teclas como = Teclas::PorTexto) {
    QLineEdit* ed = abreEditorDaCelula(g, i);
    if (!ed) return false;
    ed->selectAll();
    if (texto.isEmpty()) QTest::keyClick(ed, Qt::Key_Backspace);
    else if (como == Teclas::PorTexto) digita(ed, texto);
    else teclas(ed, texto);
    QTest::keyClick(ed, Qt::Key_Return);
    QCoreApplication::processEvents();
    return true;
}

// The animated click an access key started, made now: a button the key
// pressed clicks when its press animation's timer (100 ms) sends it a timer
// event; that event is sent to it at once, so its own timer event makes the
// click as the timer would, without the wait.
inline void soltaBotoesAgora(QWidget* janela) {
    const QPointer<QWidget> w = janela;
    if (!w) return;
    QList<QPointer<QAbstractButton>> abaixados;
    for (QAbstractButton* b : w->findChildren<QAbstractButton*>())
        if (b->isDown()) abaixados << b;
    for (const QPointer<QAbstractButton>& b : abaixados) {
        if (!b || !b->isDown()) continue;
        for (const QAbstractEventDispatcher::TimerInfo& t : QAbstractEventDispatcher::instance()->registeredTimers(b))
            if (t.interval == 100) {
                QTimerEvent e(t.timerId);
                QCoreApplication::sendEvent(b, &e);
                break;
            }
    }
}

// Until no button of the window is down: the short press animation of a click
// an access key started has ended, and the click been made. A window that
// closes ends the wait.
inline void esperaBotoesSoltos(QWidget* janela) {
    soltaBotoesAgora(janela);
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
// animated click of the button it presses, to its end: the events the key
// posted, the button's release, and the events its click posted.
inline void teclaDeAcesso(QWidget* alvo, Qt::Key tecla) {
    const QPointer<QWidget> janela = alvo->window();
    QTest::keyClick(alvo, tecla, Qt::AltModifier);
    QCoreApplication::processEvents();
    esperaBotoesSoltos(janela);
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
}

// A double click on a cell as the mouse makes it: press and release, then
// the second press that is the double click, and its release.
inline void duploClique(QAbstractItemView* grade, const QModelIndex& celula) {
    const QPoint p = grade->visualRect(celula).center();
    QTest::mouseClick(grade->viewport(), Qt::LeftButton, {}, p);
    QTest::mouseDClick(grade->viewport(), Qt::LeftButton, {}, p);
    QTest::mouseRelease(grade->viewport(), Qt::LeftButton, {}, p);
}

// A click on the box (the indicator) of a check box or radio button, as the
// mouse makes it.
inline void clicaCaixa(QAbstractButton* b) {
    QStyleOptionButton o;
    o.initFrom(b);
    const bool radio = qobject_cast<QRadioButton*>(b) != nullptr;
    QRect r = b->style()->subElementRect(radio ? QStyle::SE_RadioButtonIndicator : QStyle::SE_CheckBoxIndicator, &o, b);
    if (!r.isValid() || r.isEmpty()) r = b->rect();
    QTest::mouseClick(b, Qt::LeftButton, {}, r.center());
}

// The box ticked (or cleared) as the user does it: a click on its box when it
// is not so already. The box must be shown in its window and enabled, as only
// then can the user reach it (the events waiting run first: a box just put in
// a layout shows when they have).
inline void marca(QAbstractButton* b, bool marcado = true) {
    QCoreApplication::processEvents();
    ASSERT_TRUE(b->isVisibleTo(b->window())) << b->objectName().toStdString();
    ASSERT_TRUE(b->isEnabled()) << b->objectName().toStdString();
    if (b->isChecked() != marcado) clicaCaixa(b);
}

// The page control that holds `pagina` as one of its pages, or null.
inline QTabWidget* abasDaPagina(const QWidget* pagina) {
    QWidget* pilha = pagina->parentWidget();
    auto* abas = pilha ? qobject_cast<QTabWidget*>(pilha->parentWidget()) : nullptr;
    return abas && abas->indexOf(const_cast<QWidget*>(pagina)) >= 0 ? abas : nullptr;
}

// The pages that hold `w` brought forward as the user does: a click on the
// tab of each page not in front, the outermost first.
inline void trazPagina(QWidget* w) {
    QList<QPair<QTabWidget*, QWidget*>> acima;
    for (QWidget* x = w; x && !x->isWindow(); x = x->parentWidget())
        if (QTabWidget* fora = abasDaPagina(x)) acima.prepend({fora, x});
    for (const auto& [fora, pagina] : acima)
        if (fora->currentWidget() != pagina) {
            QTabBar* b = fora->tabBar();
            QTest::mouseClick(b, Qt::LeftButton, {}, b->tabRect(fora->indexOf(pagina)).center());
        }
}

// A click on the tab `i` of the page control. A page control on a page not in
// front is first brought forward (trazPagina).
inline void clicaAba(QTabWidget* abas, int i) {
    trazPagina(abas);
    QTabBar* barra = abas->tabBar();
    QTest::mouseClick(barra, Qt::LeftButton, {}, barra->tabRect(i).center());
}

// A click on the tab of the page `aba`, which must be showing its tab (the
// pages above it brought forward first, as above).
inline void clicaAba(QTabWidget* abas, QWidget* aba) {
    const int i = abas->indexOf(aba);
    ASSERT_TRUE(abas->isTabVisible(i));
    clicaAba(abas, i);
}

// The row of a data grid whose record holds `valor` in its field `campo`, in
// its first column shown (invalid, with a failure, when no row holds it).
template <class Grade>
QModelIndex celulaDoRegistro(Grade* g, const QString& campo, const QVariant& valor) {
    auto* ds = g->dataSet();
    const int f = ds ? ds->fieldByName(campo).index() : -1;
    int coluna = 0;
    while (coluna < g->model()->columnCount() && g->isColumnHidden(coluna)) ++coluna;
    for (int r = 0; f >= 0 && r < ds->recordCount(); ++r)
        if (ds->valueAt(r, f) == valor) return g->model()->index(r, coluna);
    ADD_FAILURE() << g->objectName().toStdString() << " shows no row with " << campo.toStdString() << " = "
                  << valor.toString().toStdString();
    return {};
}

// A click (with `teclas` held: Ctrl or Shift adds to a selection of several
// rows) on the row of a data grid whose record holds `valor` in its field
// `campo` (celulaDoRegistro); the pages that hold the grid brought forward
// first. False when no row holds it.
template <class Grade>
bool clicaRegistro(Grade* g, const QString& campo, const QVariant& valor, Qt::KeyboardModifiers teclas = {}) {
    const QModelIndex i = celulaDoRegistro(g, campo, valor);
    if (!i.isValid()) return false;
    trazPagina(g);
    g->scrollTo(i);
    QTest::mouseClick(g->viewport(), Qt::LeftButton, teclas, g->visualRect(i).center());
    return true;
}

// The same with a double click (duploClique) on that row.
template <class Grade>
bool duploCliqueNoRegistro(Grade* g, const QString& campo, const QVariant& valor) {
    const QModelIndex i = celulaDoRegistro(g, campo, valor);
    if (!i.isValid()) return false;
    trazPagina(g);
    g->scrollTo(i);
    duploClique(g, i);
    return true;
}

// The record of `ds` whose field `campo` shows `valor` (compared as text: a
// key, a name) chosen as the user chooses it: a click, or a double click, on
// its row in the visible grid of type Grade that shows `ds`, in `janela` (in
// any window when it is null), in the column of the field `coluna` (the first
// column when empty or not shown). The test fails, and nothing is clicked,
// when no grid shows `ds` or no row holds the value.
template <class Grade, class Conjunto>
void escolheRegistro(QWidget* janela, Conjunto* ds, const QString& campo, const QVariant& valor,
                     const QString& coluna = QString(), bool duplo = false) {
    Grade* g = nullptr;
    const QList<QWidget*> janelas = janela ? QList<QWidget*>{janela} : QApplication::topLevelWidgets();
    for (QWidget* j : janelas)
        for (Grade* x : j->template findChildren<Grade*>())
            if (x->dataSet() == ds && x->isVisible()) g = x;
    ASSERT_NE(g, nullptr) << "no grid shows " << ds->objectName().toStdString();
    const int f = ds->fieldByName(campo).index();
    int linha = 0;
    while (linha < ds->recordCount() && ds->valueAt(linha, f).toString() != valor.toString()) ++linha;
    ASSERT_LT(linha, ds->recordCount()) << campo.toStdString() << " " << valor.toString().toStdString();
    const QModelIndex i = g->model()->index(linha, coluna.isEmpty() ? 0 : std::max(g->columnOfField(coluna), 0));
    if (duplo) duploClique(g, i);
    else clicaCelula(g, i);
    ASSERT_EQ(ds->fieldByName(campo).asString(), valor.toString());
}

// A number typed over in a spin box as the user does: a click into it, all
// of its text selected (Ctrl+A), then the digits.
inline void digitaNoNumero(QAbstractSpinBox* numero, const QString& digitos) {
    clicaNoCampo(numero);
    QTest::keyClick(numero, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(numero, digitos);
}

// The page `i` of a page control brought forward for the sweeps that go
// through every page of every window: a click on its tab where the tab bar
// shows it and takes clicks. A tab bar the window hides or holds still, or a
// tab scrolled out of the bar's view, takes no click: there the page is turned
// as the window's own code turns it. The events waiting run after it.
inline void viraAba(QTabWidget* abas, int i) {
    QTabBar* barra = abas->tabBar();
    const QRect r = barra->tabRect(i);
    if (barra->isVisible() && barra->isEnabled() && barra->rect().contains(r.center()))
        QTest::mouseClick(barra, Qt::LeftButton, {}, r.center());
    else
        abas->setCurrentIndex(i);   // no tab to click (see above)
    QCoreApplication::processEvents();
}

// How the entry of a list box is chosen: with the mouse (a click on the box's
// arrow opens the list, a click on the entry chooses it) or with the keys (the
// focus brought to the box as the Tab key brings it, Alt+Down opens the list,
// the arrow keys go to the entry, Enter chooses it).
enum class Escolha { Clique, Teclas };

// The entry of the list box whose text is `texto` chosen as the user does,
// when it is not the one shown already. The box must be shown in its window
// and enabled, and offer that entry.
inline void escolheNaLista(QComboBox* c, const QString& texto, Escolha como = Escolha::Clique) {
    QCoreApplication::processEvents();
    const int alvo = c->findText(texto);
    ASSERT_GE(alvo, 0) << c->objectName().toStdString() << " offers no " << texto.toStdString();
    if (c->currentIndex() == alvo && c->currentText() == texto) return;
    ASSERT_TRUE(c->isVisibleTo(c->window())) << c->objectName().toStdString();
    ASSERT_TRUE(c->isEnabled()) << c->objectName().toStdString();
    QAbstractItemView* lista = c->view();
    if (como == Escolha::Clique) {
        QStyleOptionComboBox o;
        o.initFrom(c);
        o.editable = c->isEditable();
        o.subControls = QStyle::SC_All;
        QRect seta = c->style()->subControlRect(QStyle::CC_ComboBox, &o, QStyle::SC_ComboBoxArrow, c);
        if (!seta.isValid() || seta.isEmpty()) seta = c->rect();
        QTest::mouseClick(c, Qt::LeftButton, {}, seta.center());
    } else {
        c->setFocus(Qt::TabFocusReason);
        QTest::keyClick(c, Qt::Key_Down, Qt::AltModifier);
    }
    ASSERT_TRUE(QTest::qWaitFor([lista] { return lista->isVisible(); }, 5000))
        << c->objectName().toStdString() << ": the list did not open";
    const QModelIndex entrada = lista->model()->index(alvo, c->modelColumn(), lista->rootIndex());
    if (como == Escolha::Clique) {
        lista->scrollTo(entrada, QAbstractItemView::PositionAtCenter);
        // The pointer moved over the entry (a move the list sees, whatever the
        // pointer's last place), then the click.
        const QRect r = lista->visualRect(entrada).intersected(lista->viewport()->rect());
        const QPoint p = r.center();
        QTest::mouseMove(lista->viewport(), r.topLeft() + QPoint(1, 1));
        QTest::mouseMove(lista->viewport(), p);
        QTest::mouseClick(lista->viewport(), Qt::LeftButton, {}, p);
    } else {
        // The keys go to the open list; a list the box closed takes no more.
        for (int n = lista->model()->rowCount(lista->rootIndex());
             n > 0 && lista->isVisible() && lista->currentIndex().row() != alvo; --n)
            QTest::keyClick(lista, lista->currentIndex().row() < alvo ? Qt::Key_Down : Qt::Key_Up);
        if (lista->isVisible()) QTest::keyClick(lista, Qt::Key_Return);
    }
    (void)QTest::qWaitFor([lista] { return !lista->isVisible(); }, 5000);
    EXPECT_EQ(c->currentText(), texto) << c->objectName().toStdString();
}

// The entry `texto` chosen in the list box a grid opens as the editor of its
// cell `i`: a click on the cell, F2, the entry chosen (escolheNaLista), Enter,
// and the events after it, in which the view commits and closes the editor.
// False when no list box opened over the cell.
[[nodiscard]] inline bool escolheNaCelula(QAbstractItemView* g, const QModelIndex& i, const QString& texto,
                                          Escolha como = Escolha::Clique) {
    clicaCelula(g, i);
    if (!i.isValid() || !g->viewport()->rect().intersects(g->visualRect(i))) return false;
    QTest::keyClick(g, Qt::Key_F2);
    const QPointer<QComboBox> ed = editorSobreACelula<QComboBox>(g, i);
    if (!ed) return false;
    escolheNaLista(ed, texto, como);
    if (ed) QTest::keyClick(ed, Qt::Key_Return);
    QCoreApplication::processEvents();
    return true;
}

// ---- A command's button found and pressed where it stands ----

// The buttons inside `onde` that press `acao` (a tool button showing it, or
// the form kit's push button made for it); an action may have one on each of
// several pages.
inline QList<QAbstractButton*> botoesQueApertam(QWidget* onde, const QAction* acao) {
    QList<QAbstractButton*> r;
    for (QAbstractButton* b : onde->findChildren<QAbstractButton*>()) {
        auto* t = qobject_cast<QToolButton*>(b);
        if ((t && t->defaultAction() == acao) || b->property("talvaneAcao").value<QObject*>() == acao) r << b;
    }
    return r;
}

// The one of them the user sees (the first found when none shows), or null.
inline QAbstractButton* botaoQueAperta(QWidget* onde, const QAction* acao) {
    const QList<QAbstractButton*> r = botoesQueApertam(onde, acao);
    for (QAbstractButton* b : r)
        if (b->isVisible()) return b;
    return r.value(0);
}

// A click on a button as the mouse makes it, once the button shows: a card
// or row a window has just built shows when the events waiting have run. It
// must then be shown and enabled. A push or tool button is clicked in its
// middle, a check box or radio button on its box (clicaCaixa).
inline void clicaBotao(QAbstractButton* b) {
    ASSERT_NE(b, nullptr);
    const QPointer<QAbstractButton> vivo = b;
    (void)QTest::qWaitFor([vivo] { return !vivo || vivo->isVisible(); }, 5000);
    ASSERT_TRUE(vivo);
    ASSERT_TRUE(b->isVisible()) << b->objectName().toStdString() << " is not shown";
    ASSERT_TRUE(b->isEnabled()) << b->objectName().toStdString() << " is disabled";
    if (qobject_cast<QRadioButton*>(b) || b->inherits("QCheckBox")) clicaCaixa(b);
    else QTest::mouseClick(b, Qt::LeftButton, {}, b->rect().center());
}

// The command `acao` pressed as the user does: a click on its button inside
// `onde` that shows (clicaBotao; a button just built is waited for).
inline void aperta(QWidget* onde, const QAction* acao) {
    const QPointer<QWidget> janela = onde;
    ASSERT_FALSE(botoesQueApertam(onde, acao).isEmpty())
        << acao->objectName().toStdString() << " has no button in " << onde->objectName().toStdString();
    (void)QTest::qWaitFor(
        [janela, acao] {
        QAbstractButton* b = janela ? botaoQueAperta(janela, acao) : nullptr;
        return !b || b->isVisible();
        },
        5000);
    ASSERT_TRUE(janela);
    clicaBotao(botaoQueAperta(onde, acao));
}

// A click (clicaCelula) on the cell of the grid or list that shows `texto`,
// the first one found row by row; false when no cell shows it.
[[nodiscard]] inline bool clicaCelulaQueMostra(QAbstractItemView* g, const QString& texto) {
    const QAbstractItemModel* m = g->model();
    for (int r = 0; r < m->rowCount(g->rootIndex()); ++r)
        for (int c = 0; c < m->columnCount(g->rootIndex()); ++c) {
            const QModelIndex i = m->index(r, c, g->rootIndex());
            if (i.data().toString() != texto) continue;
            clicaCelula(g, i);
            return true;
        }
    return false;
}

// The check box of the item `i` of a list or grid ticked (or cleared) as the
// user does it: a click on the item, then the space bar when its box is not
// so already.
inline void marcaItem(QAbstractItemView* v, const QModelIndex& i, bool marcado = true) {
    clicaCelula(v, i);
    if ((i.data(Qt::CheckStateRole).toInt() == Qt::Checked) != marcado) QTest::keyClick(v, Qt::Key_Space);
    EXPECT_EQ(i.data(Qt::CheckStateRole).toInt() == Qt::Checked, marcado) << v->objectName().toStdString();
}

} // namespace talvane::test
