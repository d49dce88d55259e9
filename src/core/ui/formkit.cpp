/*
 * Makes the pieces data-entry windows are built from: commands with their buttons, captions,
 * inputs bound to a dataset field, group boxes and the search row. A command can start in three
 * ways: shortcuts pass one shared event filter, tool buttons check in nextCheckState, and push
 * buttons hand the click to disparaComando. The campo and combo functions create, name and bind an
 * input, and Formulario calls them and appends the result as a row of its form layout. Ownership
 * is Qt's, through the parent passed in or the widget that holds the layout, so plain pointers are
 * returned. textoSimplesPorPadrao stands apart: it is fed events and keeps labels and tool tips
 * from reading text as markup.
 */
#include "core/ui/formkit.h"
#include "core/ui/textosimples.h"
#include "core/ui/caixafalha.h"

#include "core/data/connection.h"
#include "core/ui/confirmaedicao.h"
#include "core/ui/icones.h"
#include "core/ui/messages.h"
#include "core/ui/teclaenter.h"
#include "core/ui/teclasacesso.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QActionEvent>
#include <QEvent>
#include <QPointer>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QIcon>
#include <QBoxLayout>
#include <QButtonGroup>
#include <QRadioButton>
#include <QHBoxLayout>
#include <QAbstractItemView>
#include <QHelpEvent>
#include <QLabel>
#include <QTextDocument>
#include <QToolTip>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>

#include <optional>

namespace talvane::ui {

using data::DataSource;

// ---- commands and buttons ------------------------------------------------------------------

namespace {

// A command's key (its shortcut) commits the focused editor first; a refusal
// eats the key.
class PortaoAtalho : public QObject {
public:
    using QObject::QObject;
    // Qt sends the Shortcut event to the action itself, and the action triggers on receiving it.
    // Returning true here therefore keeps the command from running at all, while false lets it go
    // on as usual.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Shortcut) {
            auto* acao = qobject_cast<QAction*>(watched);
            // A command tagged Cancela goes through without the commit, so a value the editor
            // would refuse cannot stand in the way of giving up the edit.
            if (acao && tagOf(acao) != access::Tag::Cancela && !confirmaEdicao()) return true;
        }
        return false;
    }
};

QObject* portaoAtalho() {
    // One filter serves all actions. It belongs to qApp and dies with it; the QPointer then reads
    // null, so a later application object in the same process gets a new filter instead of a
    // dangling pointer.
    static QPointer<PortaoAtalho> portao;
    if (!portao) portao = new PortaoAtalho(qApp);
    return portao;
}

// The text a button shows for its command: the command's own caption when it
// carries a mnemonic ("&Salvar": underlined S, Alt+S), so the key works on
// the button as the caption promises; otherwise the tool button's usual text.
bool temMnemonico(const QString& texto) {
    // "&&" stands for a literal ampersand, so the search resumes two characters on, past the pair.
    // "P&&D" finds 1, sees the second "&" and ends false; "A && &B" skips the pair at 2, finds 5
    // and is true because "B" follows. An ampersand at the very end marks nothing and ends the
    // loop.
    for (qsizetype i = texto.indexOf(QLatin1Char('&')); i >= 0 && i + 1 < texto.size();
         i = texto.indexOf(QLatin1Char('&'), i + 2))
        if (texto.at(i + 1) != QLatin1Char('&')) return true;
    return false;
}

// A tool button showing a command: the click (and the mnemonic) commits the
// focused editor before the command runs.
class BotaoComando : public QToolButton {
public:
    using QToolButton::QToolButton;

    // setDefaultAction gives the button the action's icon text, which has lost the mnemonic, so
    // the caption has to be put back after it.
    void mostra(QAction* acao) {
        setDefaultAction(acao);
        segueTexto();
    }

protected:
    // QToolButton triggers its default action from nextCheckState, so returning early leaves the
    // command unrun. The button's own clicked signal is still emitted after that: work that
    // depends on the commit belongs on the action's triggered signal.
    void nextCheckState() override {
        QAction* acao = defaultAction();
        if (acao && tagOf(acao) != access::Tag::Cancela && !confirmaEdicao(this)) return;
        QToolButton::nextCheckState();
    }
    // On a change of its default action the base class sets the button up again, text included.
    // segueTexto must come after it, or the mnemonic would be lost the first time the action is
    // enabled or disabled.
    void actionEvent(QActionEvent* event) override {
        QToolButton::actionEvent(event);
        segueTexto();
    }

private:
    void segueTexto() {
        QAction* acao = defaultAction();
        // A caption without a mnemonic is left as QToolButton set it.
        if (acao && temMnemonico(acao->text()) && text() != acao->text()) setText(acao->text());
    }
};

} // namespace

QAction* makeAction(QObject* owner, const QString& name, const QString& text, const QString& hint, access::Tag tag) {
    auto* a = new QAction(text, owner);
    a->setObjectName(name);
    // With no hint the tool tip stays unset, and Qt then derives one from the action's text.
    if (!hint.isEmpty()) {
        a->setToolTip(hint);
        a->setStatusTip(hint);
    }
    // The shortcut filter and BotaoComando read the tag when the command is used, not here, so a
    // tag changed later takes effect at once.
    setTag(a, tag);
    a->installEventFilter(portaoAtalho());
    instalaTeclasAcesso();
    return a;
}

QToolButton* actionButton(QAction* action, const QString& objectName, QWidget* parent) {
    // The standard commands (Novo, Salvar, Cancelar, Excluir, Fechar...) show
    // the theme's picture beside their text; the others stay text only.
    if (action->icon().isNull()) {
        // The picture is looked up by the caption and stored in the action, not in the button, so
        // a menu showing the same action gets it too. An action that already has an icon keeps it.
        const QIcon icone = iconeTema(nomeIconeComando(action->text()));
        if (!icone.isNull()) action->setIcon(icone);
    }
    auto* b = new BotaoComando(parent);
    b->setObjectName(objectName);
    b->mostra(action);
    // Decided once, from the icon the action has now; an icon given to the action later does not
    // change the style.
    b->setToolButtonStyle(action->icon().isNull() ? Qt::ToolButtonTextOnly : Qt::ToolButtonTextBesideIcon);
    b->setAutoRaise(true);
    b->setVisible(action->isVisible());
    // A hidden command takes its button with it.
    QObject::connect(action, &QAction::visibleChanged, b, [b, action] { b->setVisible(action->isVisible()); });
    return b;
}

QPushButton* botao(QWidget* pai, const QString& texto, const QString& nome) {
    auto* b = new QPushButton(texto, pai);
    b->setObjectName(nome);
    return b;
}

QPushButton* botao(QWidget* pai, QAction* acao, const QString& nome) {
    // The button stands for the action and follows it (text, state,
    // visibility), access control included: it takes no tag of its own, so
    // the rule for tagged push buttons does not hide it while the action stays.
    auto* b = botao(pai, acao->text(), nome);
    b->setProperty("talvaneAcao", QVariant::fromValue<QObject*>(acao));
    // Visibility is left out on purpose of this function: it follows visibleChanged alone, so a
    // change of text or state does not show again a button that other code has hidden.
    auto segue = [b, acao] {
        b->setText(acao->text());
        b->setToolTip(acao->toolTip());
        b->setEnabled(acao->isEnabled());
    };
    segue();
    b->setVisible(acao->isVisible());
    QObject::connect(acao, &QAction::changed, b, segue);
    QObject::connect(acao, &QAction::enabledChanged, b, segue);
    QObject::connect(acao, &QAction::visibleChanged, b, [b, acao] { b->setVisible(acao->isVisible()); });
    // The action is the context object, so the connection ends with it and a button that outlives
    // its action does nothing when clicked. The three connections above use the button as context
    // for the same reason.
    QObject::connect(b, &QPushButton::clicked, acao, [acao, b] { disparaComando(acao, b); });
    if (descarta(b)) descartaSemEnter(b);
    return b;
}

QHBoxLayout* linhaBotoes(std::initializer_list<QWidget*> direita) { return linhaBotoes({}, direita); }

// The stretch sits between the two sets, so the second stays at the right edge even when the first
// is empty. The row has no parent yet: the caller must add it to a layout.
QHBoxLayout* linhaBotoes(std::initializer_list<QWidget*> esquerda, std::initializer_list<QWidget*> direita) {
    auto* linha = new QHBoxLayout;
    for (QWidget* w : esquerda) linha->addWidget(w);
    linha->addStretch(1);
    for (QWidget* w : direita) linha->addWidget(w);
    return linha;
}

// ---- labels, fields and groups -------------------------------------------------------------

namespace {

template <class W>
W* nomeado(W* w, const QString& nome) {
    // Hands the widget back with its own type, so that creating and naming fit in one expression.
    w->setObjectName(nome);
    return w;
}

} // namespace

namespace {
const char* const kDicaRica = "talvaneDicaRica";

// A text shown by a tool tip as it is: escaped, line breaks kept.
QString dicaComoTexto(const QString& t) {
    // The paragraph tag is what makes QToolTip read the text as rich. Escaped text alone would be
    // taken as plain and show its entities: "a <b>" would appear as "a &lt;b&gt;".
    return QStringLiteral("<p style=\"white-space:pre-wrap\">") + t.toHtmlEscaped() + QStringLiteral("</p>");
}
} // namespace

// Set on the widget whose tip is meant as markup; for the cells of a list, on the view and not on
// its viewport.
void dicaRica(QWidget* w, bool rica) { w->setProperty(kDicaRica, rica); }

// Returns true only when it has shown the tip itself and the event must go no further; in the
// other cases the receiver handles the event as usual.
bool textoSimplesPorPadrao(QObject* receptor, QEvent* evento) {
    if (evento->type() == QEvent::Polish) {
        // Polish arrives before a widget is first shown. Only labels still on AutoText are
        // changed, so one that asked for RichText keeps it.
        if (auto* l = qobject_cast<QLabel*>(receptor); l && l->textFormat() == Qt::AutoText) l->setTextFormat(Qt::PlainText);
        return false;
    }
    if (evento->type() != QEvent::ToolTip || !receptor->isWidgetType()) return false;
    auto* w = static_cast<QWidget*>(receptor);
    auto* ajuda = static_cast<QHelpEvent*>(evento);
    QString dica;
    QRect area;
    // The widget asked whether rich tips are allowed: the receiver itself, or the view when the
    // receiver is its viewport.
    QWidget* dono = w;
    // The cells of a list: the view shows the model's tool tip over its viewport.
    if (auto* v = qobject_cast<QAbstractItemView*>(w->parentWidget()); v && v->viewport() == w) {
        const QModelIndex i = v->indexAt(ajuda->pos());
        if (!i.isValid()) return false;
        dica = i.data(Qt::ToolTipRole).toString();
        area = v->visualRect(i);
        dono = v;
    } else {
        dica = w->toolTip();
    }
    // Text Qt would not take for markup is left to Qt's own handling, as is an empty tip.
    if (dica.isEmpty() || dono->property(kDicaRica).toBool() || !Qt::mightBeRichText(dica)) return false;
    // For a cell, the area is its rectangle in viewport coordinates, which is why w and not the
    // view goes with it; the tip closes when the mouse leaves that cell. For other widgets the
    // area is empty and sets no such limit.
    QToolTip::showText(ajuda->globalPos(), dicaComoTexto(dica), w, area, w->toolTipDuration());
    return true;
}

QLabel* rotulo(QWidget* pai, const QString& texto, const QString& nome) {
    // Captions often carry a name or other typed text: shown as typed, never
    // read as markup. A caption meant as rich text says so itself.
    auto* l = new QLabel(pai);
    l->setTextFormat(Qt::PlainText);
    l->setText(texto);
    if (!nome.isEmpty()) l->setObjectName(nome);
    return l;
}

QLineEdit* campoTexto(QWidget* pai, const QString& nome, DataSource* fonte, const QString& campo,
                      const QString& mascara) {
    // The other input functions below take the same steps: a child of pai, its object name, then
    // the binding to the field. None of them puts the widget in a layout; that is left to the
    // caller or to Formulario.
    auto* e = nomeado(new QLineEdit(pai), nome);
    bindLineEdit(e, fonte, campo, mascara);
    return e;
}

QLineEdit* campoTelefone(QWidget* pai, const QString& nome, DataSource* fonte, const QString& campo) {
    auto* e = nomeado(new QLineEdit(pai), nome);
    e->setPlaceholderText(QStringLiteral("(__) _____-____"));
    bindPhoneEdit(e, fonte, campo);
    return e;
}

QLineEdit* campoNumero(QWidget* pai, const QString& nome, DataSource* fonte, const QString& campo) {
    auto* e = nomeado(new QLineEdit(pai), nome);
    bindNumberEdit(e, fonte, campo);
    return e;
}

QLineEdit* campoData(QWidget* pai, const QString& nome, DataSource* fonte, const QString& campo) {
    auto* e = nomeado(new QLineEdit(pai), nome);
    bindDateEdit(e, fonte, campo);
    return e;
}

QPlainTextEdit* campoMemo(QWidget* pai, const QString& nome, DataSource* fonte, const QString& campo,
                          int alturaMaxima) {
    auto* e = nomeado(new QPlainTextEdit(pai), nome);
    // Zero or less leaves the height without a limit.
    if (alturaMaxima > 0) e->setMaximumHeight(alturaMaxima);
    bindMemo(e, fonte, campo);
    return e;
}

QCheckBox* campoCheck(QWidget* pai, const QString& texto, const QString& nome, DataSource* fonte, const QString& campo,
                      const QVariant& marcado, const QVariant& desmarcado) {
    auto* c = nomeado(new QCheckBox(texto, pai), nome);
    bindCheckBox(c, fonte, campo, marcado, desmarcado);
    return c;
}

QComboBox* comboLookup(QWidget* pai, const QString& nome, DataSource* fonte, const QString& campo,
                       data::ClientDataSet* lista, const QString& chave, const QString& exibicao) {
    auto* c = nomeado(new QComboBox(pai), nome);
    bindLookupCombo(c, fonte, campo, lista, chave, exibicao);
    return c;
}

QComboBox* comboItens(QWidget* pai, const QString& nome, DataSource* fonte, const QString& campo,
                      const QStringList& itens, ComboStore guarda) {
    auto* c = nomeado(new QComboBox(pai), nome);
    bindItemsCombo(c, fonte, campo, itens, guarda);
    return c;
}

Formulario::Formulario(QFormLayout* layout, DataSource* fonte) : layout_(layout), fonte_(fonte) {}

// The new layout is installed on pai, which must not have a layout yet.
Formulario::Formulario(QWidget* pai, DataSource* fonte) : Formulario(new QFormLayout(pai), fonte) {}

// Asked of the layout at each call, so the layout must already belong to a widget when fields are
// added; otherwise this is null and they are created without a parent.
QWidget* Formulario::pai() const { return layout_->parentWidget(); }

QLineEdit* Formulario::texto(const QString& rotulo, const QString& nome, const QString& campo, const QString& mascara) {
    auto* e = campoTexto(pai(), nome, fonte_, campo, mascara);
    linha(rotulo, e);
    return e;
}

QLineEdit* Formulario::telefone(const QString& rotulo, const QString& nome, const QString& campo) {
    auto* e = campoTelefone(pai(), nome, fonte_, campo);
    linha(rotulo, e);
    return e;
}

QLineEdit* Formulario::numero(const QString& rotulo, const QString& nome, const QString& campo) {
    auto* e = campoNumero(pai(), nome, fonte_, campo);
    linha(rotulo, e);
    return e;
}

QLineEdit* Formulario::data(const QString& rotulo, const QString& nome, const QString& campo) {
    auto* e = campoData(pai(), nome, fonte_, campo);
    linha(rotulo, e);
    return e;
}

QPlainTextEdit* Formulario::memo(const QString& rotulo, const QString& nome, const QString& campo, int alturaMaxima) {
    auto* e = campoMemo(pai(), nome, fonte_, campo, alturaMaxima);
    linha(rotulo, e);
    return e;
}

QCheckBox* Formulario::check(const QString& texto, const QString& nome, const QString& campo, const QVariant& marcado,
                             const QVariant& desmarcado) {
    auto* c = campoCheck(pai(), texto, nome, fonte_, campo, marcado, desmarcado);
    // With an empty caption the form makes no label, and the box, which carries its own text,
    // lines up with the other fields.
    linha(QString(), c);
    return c;
}

QComboBox* Formulario::lookup(const QString& rotulo, const QString& nome, const QString& campo,
                              talvane::data::ClientDataSet* lista, const QString& chave, const QString& exibicao) {
    auto* c = comboLookup(pai(), nome, fonte_, campo, lista, chave, exibicao);
    linha(rotulo, c);
    return c;
}

QComboBox* Formulario::itens(const QString& rotulo, const QString& nome, const QString& campo,
                             const QStringList& itens, ComboStore guarda) {
    auto* c = comboItens(pai(), nome, fonte_, campo, itens, guarda);
    linha(rotulo, c);
    return c;
}

// Qt creates the label and makes the field its buddy, so a mnemonic in the caption moves the focus
// there. The label does not come from rotulo(): it starts as AutoText, and turning it plain is
// left to textoSimplesPorPadrao.
void Formulario::linha(const QString& rotulo, QWidget* campo) { layout_->addRow(rotulo, campo); }

// For a layout Qt sets no buddy, so a mnemonic in this caption leads to no field. The same holds
// for the overload below, which wraps its widgets in a layout.
void Formulario::linha(const QString& rotulo, QLayout* campo) { layout_->addRow(rotulo, campo); }

void Formulario::linha(const QString& rotulo, QWidget* campo, std::initializer_list<QWidget*> depois) {
    auto* h = new QHBoxLayout;
    // The field takes the spare width; the widgets after it keep the width they ask for.
    h->addWidget(campo, 1);
    for (QWidget* w : depois) h->addWidget(w);
    layout_->addRow(rotulo, h);
}

QGroupBox* grupo(QWidget* pai, const QString& titulo, const QString& nome) {
    auto* g = new QGroupBox(titulo, pai);
    if (!nome.isEmpty()) g->setObjectName(nome);
    return g;
}

QRadioButton* opcao(QButtonGroup* opcoes, QBoxLayout* layout, const QString& texto, const QString& nome, int id) {
    // The layout must already be installed on a widget, which becomes the button's parent.
    auto* b = new QRadioButton(texto, layout->parentWidget());
    b->setObjectName(nome);
    // This id is what the group reports for the choice. With -1 the group assigns a negative id of
    // its own, starting at -2.
    opcoes->addButton(b, id);
    layout->addWidget(b);
    return b;
}

std::pair<QGroupBox*, Formulario> grupoFormulario(QWidget* pai, const QString& titulo, const QString& nome,
                                                  DataSource* fonte) {
    QGroupBox* g = grupo(pai, titulo, nome);
    // The form holds only pointers and can be returned by value; its layout belongs to the group
    // box.
    return {g, Formulario(static_cast<QWidget*>(g), fonte)};
}

std::pair<QGroupBox*, QGridLayout*> grupoGrade(QWidget* pai, const QString& titulo, const QString& nome) {
    QGroupBox* g = grupo(pai, titulo, nome);
    return {g, new QGridLayout(g)};
}

// ---- the search row ------------------------------------------------------------------------

LinhaBusca linhaBusca(QWidget* pai, const OpcoesBusca& opcoes) {
    LinhaBusca b;
    b.linha = new QHBoxLayout;
    b.rotulo = rotulo(pai, QStringLiteral("Buscar por:"), opcoes.nomeRotulo);
    b.busca = nomeado(new QLineEdit(pai), opcoes.nomeBusca);
    if (!opcoes.dica.isEmpty()) b.busca->setToolTip(opcoes.dica);
    b.rotulo->setBuddy(b.busca);
    if (opcoes.acaoLimpar) {
        // Here the click only runs the action, so emptying the box is up to the action's handler.
        // The other branch makes a button that clears it directly.
        b.limpar = actionButton(opcoes.acaoLimpar, opcoes.nomeLimpar, pai);
    } else {
        b.limpar = botao(pai, opcoes.textoLimpar, opcoes.nomeLimpar);
        // The lambda takes a copy of the pointer, because b is a local that is gone when the
        // button is clicked.
        QLineEdit* busca = b.busca;
        aoClicar(b.limpar, access::Tag::Nenhuma, [busca] { busca->clear(); });
    }
    b.linha->addWidget(b.rotulo);
    b.linha->addWidget(b.busca, 1);
    b.linha->addWidget(b.limpar);
    return b;
}

} // namespace talvane::ui
