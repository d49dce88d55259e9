#pragma once
// The pieces windows are built from: commands and their buttons, labelled
// fields bound to a data source, group boxes, look-up combos, the right-aligned
// row of buttons and the search row, and the guard every command runs under.
// Every component gets the object name the window gives it: access control
// finds components by name (core/access/controle.h).
//
// A form in a group box:
//
//     auto [gbContato, f] = ui::grupoFormulario(pai, QStringLiteral(" Contato "), QStringLiteral("gbContato"), fonte);
//     f.telefone(QStringLiteral("Telefone:"), QStringLiteral("edtTelefone"), QStringLiteral("Telefone"));
//     f.lookup(QStringLiteral("Estado:"), QStringLiteral("cbxEstado"), QStringLiteral("EstadoID"),
//              cdsEstado, QStringLiteral("EstadoID"), QStringLiteral("Estado"));
//
// A command (core/ui/comando.h):
//
//     ui::aoClicar(btnSalvar, access::Tag::Salva, [this] {
//         cdsX->post();
//         cdsX->applyUpdatesOrAbort();
//         accept();
//     }, ui::Ampulheta::Sim);

#include "core/access/controle.h"
#include "core/ui/comando.h"
#include "core/ui/dbcontrols.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <exception>
#include <functional>
#include <initializer_list>
#include <type_traits>
#include <utility>

class QAbstractButton;
class QAction;
class QCheckBox;
class QComboBox;
class QFormLayout;
class QGridLayout;
class QGroupBox;
class QRadioButton;
class QButtonGroup;
class QBoxLayout;
class QHBoxLayout;
class QLabel;
class QLayout;
class QLineEdit;
class QObject;
class QPlainTextEdit;
class QPushButton;
class QToolButton;
class QWidget;

namespace talvane::ui {

// The error guard (ui::executa) and the command path every pressed control
// takes (ui::aoClicar, ui::aoAcionar, ...) are in core/ui/comando.h.

// ---- commands and buttons ------------------------------------------------------------------

// The access-control tag of actions and buttons (see core/access/controle.h).
using access::setTag;
using access::tagOf;

// An action named `name` with its text, hint (tool tip and status tip) and tag.
QAction* makeAction(QObject* owner, const QString& name, const QString& text, const QString& hint, access::Tag tag);

// A tool button that shows an action and follows its visibility as well as its
// text, hint and enabled state.
QToolButton* actionButton(QAction* action, const QString& objectName, QWidget* parent);

// A push button with its caption and name.
QPushButton* botao(QWidget* pai, const QString& texto, const QString& nome);
// A push button that runs an action: it shows the action's text, hint and
// enabled state and hides with it; access control reaches it through the
// action (it carries no tag of its own).
QPushButton* botao(QWidget* pai, QAction* acao, const QString& nome);

// A row of buttons (or any widgets) aligned to the right; the second form puts
// `esquerda` at the left edge of the same row.
QHBoxLayout* linhaBotoes(std::initializer_list<QWidget*> direita);
QHBoxLayout* linhaBotoes(std::initializer_list<QWidget*> esquerda, std::initializer_list<QWidget*> direita);

// ---- labels, fields and groups -------------------------------------------------------------

QLabel* rotulo(QWidget* pai, const QString& texto, const QString& nome = QString());

// Editors bound to `campo` of `fonte` (see core/ui/dbcontrols.h), named `nome`.
// `alturaMaxima` 0 leaves a memo's height free.
QLineEdit* campoTexto(QWidget* pai, const QString& nome, data::DataSource* fonte, const QString& campo,
                      const QString& mascara = QString());
// A telephone, landline or mobile (see bindPhoneEdit).
QLineEdit* campoTelefone(QWidget* pai, const QString& nome, data::DataSource* fonte, const QString& campo);
QLineEdit* campoNumero(QWidget* pai, const QString& nome, data::DataSource* fonte, const QString& campo);
QLineEdit* campoData(QWidget* pai, const QString& nome, data::DataSource* fonte, const QString& campo);
QPlainTextEdit* campoMemo(QWidget* pai, const QString& nome, data::DataSource* fonte, const QString& campo,
                          int alturaMaxima = 0);
QCheckBox* campoCheck(QWidget* pai, const QString& texto, const QString& nome, data::DataSource* fonte,
                      const QString& campo, const QVariant& marcado = QVariant(),
                      const QVariant& desmarcado = QVariant());
// The field stores the `chave` of the row of `lista` chosen by its `exibicao`.
QComboBox* comboLookup(QWidget* pai, const QString& nome, data::DataSource* fonte, const QString& campo,
                       data::ClientDataSet* lista, const QString& chave, const QString& exibicao);
QComboBox* comboItens(QWidget* pai, const QString& nome, data::DataSource* fonte, const QString& campo,
                      const QStringList& itens, ComboStore guarda = ComboStore::Text);

// Rows of a form layout whose editors are bound to one data source and are
// children of the layout's widget. Each call adds the row "rotulo  editor" and
// returns the editor; an empty `rotulo` leaves the label column blank.
class Formulario {
public:
    Formulario(QFormLayout* layout, talvane::data::DataSource* fonte);
    // A new form layout on `pai`.
    Formulario(QWidget* pai, talvane::data::DataSource* fonte);

    QFormLayout* layout() const { return layout_; }
    QWidget* pai() const;
    talvane::data::DataSource* fonte() const { return fonte_; }

    QLineEdit* texto(const QString& rotulo, const QString& nome, const QString& campo, const QString& mascara = QString());
    QLineEdit* telefone(const QString& rotulo, const QString& nome, const QString& campo);
    QLineEdit* numero(const QString& rotulo, const QString& nome, const QString& campo);
    QLineEdit* data(const QString& rotulo, const QString& nome, const QString& campo);
    QPlainTextEdit* memo(const QString& rotulo, const QString& nome, const QString& campo, int alturaMaxima = 0);
    // The check box spans no label: its own text says what it is.
    QCheckBox* check(const QString& texto, const QString& nome, const QString& campo,
                     const QVariant& marcado = QVariant(), const QVariant& desmarcado = QVariant());
    QComboBox* lookup(const QString& rotulo, const QString& nome, const QString& campo, talvane::data::ClientDataSet* lista,
                      const QString& chave, const QString& exibicao);
    QComboBox* itens(const QString& rotulo, const QString& nome, const QString& campo, const QStringList& itens,
                     ComboStore guarda = ComboStore::Text);
    // Any editor or layout of the caller's own.
    void linha(const QString& rotulo, QWidget* campo);
    void linha(const QString& rotulo, QLayout* campo);
    // The editor followed by further widgets (buttons, a unit) on one row.
    void linha(const QString& rotulo, QWidget* campo, std::initializer_list<QWidget*> depois);

private:
    QFormLayout* layout_;
    talvane::data::DataSource* fonte_;
};

// A group box with its title and name (no name when `nome` is empty).
QGroupBox* grupo(QWidget* pai, const QString& titulo, const QString& nome);

// A radio button named `nome`, placed in `layout` (whose widget becomes its
// parent) and in `opcoes` under `id`.
QRadioButton* opcao(QButtonGroup* opcoes, QBoxLayout* layout, const QString& texto, const QString& nome, int id);
// A group box holding a form on `fonte`.
std::pair<QGroupBox*, Formulario> grupoFormulario(QWidget* pai, const QString& titulo, const QString& nome,
                                                  data::DataSource* fonte);
// A group box holding a grid.
std::pair<QGroupBox*, QGridLayout*> grupoGrade(QWidget* pai, const QString& titulo, const QString& nome);

// ---- the search row ------------------------------------------------------------------------

// "Buscar por:", the search box and the button that empties it.
struct OpcoesBusca {
    QString nomeBusca = QStringLiteral("edtBuscar");
    QString dica;                                       // hint of the search box
    QString nomeRotulo;                                 // the label's name; none when empty
    QString textoLimpar = QStringLiteral("Limpar Filtro");
    QString nomeLimpar = QStringLiteral("btnLimparFiltro");
    // With an action the button is a tool button showing it and the action's
    // owner decides what clearing does; without one a push button empties the box.
    QAction* acaoLimpar = nullptr;
};
struct LinhaBusca {
    QHBoxLayout* linha = nullptr;
    QLabel* rotulo = nullptr;
    QLineEdit* busca = nullptr;
    QAbstractButton* limpar = nullptr;
};
LinhaBusca linhaBusca(QWidget* pai, const OpcoesBusca& opcoes = OpcoesBusca());

} // namespace talvane::ui
