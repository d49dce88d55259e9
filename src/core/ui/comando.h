#pragma once
// The one path every control a user presses takes: a push or tool button, a
// check box that runs code, a choice of a button group, a click or double
// click on a grid row or cell, an action's menu entry or key. Each press
//
//   1. is refused when access control withholds the command: a window at a
//      level that takes the command's kind away (access::Tag: create, save,
//      cancel, delete/import/export, other operations on the record) answers
//      "Nível de acesso insuficiente." and runs nothing;
//   2. commits the focused editor (a field, a date, an open grid cell) unless
//      it is a cancel (Tag::Cancela) or a close: a text that is not a value stops it;
//   3. runs its work under the error guard (ui::executa): a refusal already
//      explained ends it quietly, any other error is shown and the window
//      goes on. Nothing leaves the event handler;
//   4. whatever the work's end, runs what its window said it runs after
//      each command (ui::aposCadaComando), unless the command closed or
//      destroyed the window.
//
// Window files connect the signals of controls a user presses only through
// these helpers (scripts/verifica-comandos-janelas refuses the rest):
//
//     ui::aoClicar(btnAplicar, access::Tag::Outra, [this] { AplicarReajuste(); });
//     ui::aoAcionar(actExcluir, [this] { Excluir(); });            // the action's own tag
//     ui::aoDuploClique(grdLista, access::Tag::Nenhuma, [this](const QModelIndex& i) { abre(i.row()); });
//     ui::fechaAoClicar(btnFechar, this);
//
// A command that writes carries the tag of what it writes; a command that
// only reads, filters, shows or prints carries Tag::Nenhuma.
//
// What a window does after each of its commands, whatever their end (its
// buttons and actions set again as its data now allow), it says once:
//
//     ui::aposCadaComando(this, [this] { atualizaAcoes(); });

#include "core/access/tag.h"
#include "core/ui/cursorespera.h"

#include <QModelIndex>
#include <QString>

#include <exception>
#include <functional>
#include <type_traits>
#include <utility>

class QAbstractButton;
class QAbstractItemView;
class QAction;
class QButtonGroup;
class QCheckBox;
class QLineEdit;
class QObject;
class QShortcut;
class QTableWidget;
class QWidget;

namespace talvane::ui {

class DBGrid;

// ---- the error guard -----------------------------------------------------------------------

// The text of an error for an "Aviso" box (a database error's own message).
QString errorText(const std::exception& e);

enum class Ampulheta { Nao, Sim };

// Runs a command's work. A refusal (data::Abort: whoever refused already told
// the user) ends it quietly; any other error is shown in an "Aviso" box. True
// when the work ran to its end and, for work that returns a bool, said true.
bool executaProtegido(const std::function<bool()>& trabalho, Ampulheta ampulheta = Ampulheta::Nao);

template <class Trabalho>
bool executa(Trabalho&& trabalho, Ampulheta ampulheta = Ampulheta::Nao) {
    if constexpr (std::is_same_v<std::invoke_result_t<Trabalho&>, bool>) {
        return executaProtegido(std::function<bool()>(std::ref(trabalho)), ampulheta);
    } else {
        return executaProtegido(
            [&trabalho] {
                trabalho();
                return true;
            },
            ampulheta);
    }
}

// As executa, the box's text led by `antes`: the window's own words for what
// failed ("Erro ao lançar férias. ...") before the error's.
bool executaComAvisoProtegido(const QString& antes, const std::function<bool()>& trabalho,
                              Ampulheta ampulheta = Ampulheta::Nao);

template <class Trabalho>
bool executaComAviso(const QString& antes, Trabalho&& trabalho, Ampulheta ampulheta = Ampulheta::Nao) {
    if constexpr (std::is_same_v<std::invoke_result_t<Trabalho&>, bool>) {
        return executaComAvisoProtegido(antes, std::function<bool()>(std::ref(trabalho)), ampulheta);
    } else {
        return executaComAvisoProtegido(
            antes,
            [&trabalho] {
                trabalho();
                return true;
            },
            ampulheta);
    }
}

// Work whose failure the window lets pass without a word (an optional picture,
// a best-effort refresh of what is shown): an error is logged, nothing is
// shown. True when the work ran to its end.
bool executaSemAviso(const std::function<void()>& trabalho);

// ---- the command path ----------------------------------------------------------------------

// How a press is run.
struct OpcoesComando {
    access::Tag tag = access::Tag::Nenhuma; // access class of what the command does
    Ampulheta ampulheta = Ampulheta::Nao;
    bool confirmaDigitado = true;                // false: a close, which leaves typed text to the window's closing
    // false: a change of a control the user made (a choice, a tick, a date
    // finished), which commits the focused editor only; a refusal standing in
    // another field of the window (ui::mantemRecusa) stops a press, not a change.
    bool paraNaRecusa = true;
};

// The path itself, for the rare control without a helper below: `origem` is
// the control pressed (its window decides the level, the editor and what runs
// after, ui::aposCadaComando). True when the work ran to its end.
bool rodaComando(QObject* origem, const OpcoesComando& opcoes, const std::function<void()>& trabalho);

// Whether `origem`'s window lets a command of tag `tag` run; false after
// telling the user "Nível de acesso insuficiente.".
bool permiteComando(QObject* origem, access::Tag tag);

// A button (push, tool, check or radio) pressed by click, access key or space.
// It carries `tag`, so access control withholds it as it withholds an action
// of that tag.
void aoClicar(QAbstractButton* botao, access::Tag tag, std::function<void()> trabalho, Ampulheta ampulheta = Ampulheta::Nao);
void aoClicar(QAbstractButton* botao, const OpcoesComando& opcoes, std::function<void()> trabalho);
// A check box pressed: the work gets the new state.
void aoMarcar(QCheckBox* caixa, access::Tag tag, std::function<void(bool)> trabalho);
// "&Fechar" and the like: closes `janela` (reject for a dialog) under the
// guard, leaving what was typed to the window's own closing.
void fechaAoClicar(QAbstractButton* botao, QWidget* janela);
// An action (menu entry, tool button, key): its own tag decides the level.
void aoAcionar(QAction* acao, std::function<void()> trabalho, Ampulheta ampulheta = Ampulheta::Nao);
// "&Fechar" as an action: closes `janela` under the guard, leaving what was
// typed to the window's own closing.
void fechaAoAcionar(QAction* acao, QWidget* janela);
// A choice of a button group (the id of the button pressed).
void aoEscolher(QButtonGroup* grupo, access::Tag tag, std::function<void(int)> trabalho);
// A click or a double click on a row or cell of a list or grid.
void aoClicarItem(QAbstractItemView* grade, access::Tag tag, std::function<void(const QModelIndex&)> trabalho);
void aoDuploClique(QAbstractItemView* grade, access::Tag tag, std::function<void(const QModelIndex&)> trabalho,
                   Ampulheta ampulheta = Ampulheta::Nao);
void aoClicarCelula(QTableWidget* grade, access::Tag tag, std::function<void(int, int)> trabalho);
void aoDuploCliqueCelula(QTableWidget* grade, access::Tag tag, std::function<void(int, int)> trabalho);
// A double click (or Enter) on a record of a data grid.
void aoDuploCliqueRegistro(DBGrid* grade, access::Tag tag, std::function<void()> trabalho,
                           Ampulheta ampulheta = Ampulheta::Nao);
// A key of the window's own.
void aoAtalho(QShortcut* atalho, access::Tag tag, std::function<void()> trabalho);
// Enter pressed in a line edit runs a command (a search, an addition, a save)
// as a press of its button does.
void aoEnter(QLineEdit* campo, access::Tag tag, std::function<void()> trabalho);

// ---- after each command --------------------------------------------------------------------

// What `janela` (a window, or a frame of one with its own commands) runs after
// each command of its controls whose work was started: after work that ran to
// its end, that was refused (data::Abort) or that failed (its error shown
// first). Not after a press refused before its work (the level, a typed text
// that is not a value: nothing ran), not when the command destroyed the
// window, nor when it closed it (a window showing before and hidden after).
// It runs under the guard itself. A control's command takes the one of the
// nearest widget that has one, from the control up to its window and never
// beyond it: a dialog's controls do not reach the window behind it. A second
// call replaces the first; an empty one takes it away.
void aposCadaComando(QWidget* janela, std::function<void()> depois);

// ---- the backstop --------------------------------------------------------------------------

// What the application does with an error that would leave an event handler:
// logged, then shown (or, in tests, handed to the test, which fails).
void relataErroEscapado(const QString& texto);
// Tests route escaped errors to themselves instead of a box; returns the
// previous route.
std::function<void(const QString&)> defineRelatoErroEscapado(std::function<void(const QString&)> relato);

} // namespace talvane::ui
