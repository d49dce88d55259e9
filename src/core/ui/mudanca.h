#pragma once
// Changes that run code take the command path (core/ui/comando.h) as presses do.

#include "core/ui/comando.h"

#include <functional>
#include <type_traits>
#include <utility>

class QAbstractButton;
class QButtonGroup;
class QComboBox;
class QLineEdit;
class QSpinBox;
class QTabWidget;

namespace talvane::ui {

// A control whose change runs code: a check, radio or tool button toggled, a
// button of a group toggled, a combo's current entry changed (by the user or
// by the window's own code), a combo's entry chosen by the user, a spin box's
// value changed, another page of a tab widget shown. A change made by the user's input takes the
// path of a press: refused when the control is withheld, the focused editor
// committed, the work under the guard, then what the window runs after each
// command. A change carries no tag of its own: what it writes is refused where
// it writes (a window at consultation locks its tables, "Nível de acesso
// insuficiente."). A change the window's own code makes while it runs work
// under the guard (a command setting a control, a list being filled) is part of
// that work: it runs there directly, and an error ends that work as its own
// would. The work takes the signal's argument or none:
//
//     ui::aoAlternar(rbAdmitidos, [this](bool on) { if (on) carregaPessoas(); });
//     ui::aoMudarIndice(cmbEmpresa, [this] { carregaPessoas(); });
//     ui::aoEscolherLista(cmbCargo, [this] { filtraCargo(); });
//     ui::aoAlternarGrupo(rdgTipo, [this](int id, bool marcado) { if (marcado) mostra(id); });
//     ui::aoMudarValor(spnAno, [this] { filtraAno(); });
//     ui::aoTerminarEdicao(edtHora, [this] { formataHora(); });
//     ui::aoMudarAba(pgcPadrao, [this](int aba) { carregaAba(aba); });
//
// A change that only shows, hides, enables or sizes widgets (no read, no write,
// nothing that can fail) stays a plain connection: a Qt setter as its slot, or a
// lambda whose connect line is marked `// view only`
// (scripts/verifica-comandos-janelas refuses any other).
void aoAlternar(QAbstractButton* botao, std::function<void(bool)> trabalho, Ampulheta ampulheta = Ampulheta::Nao);
void aoMudarIndice(QComboBox* caixa, std::function<void(int)> trabalho, Ampulheta ampulheta = Ampulheta::Nao);
void aoEscolherLista(QComboBox* caixa, std::function<void(int)> trabalho, Ampulheta ampulheta = Ampulheta::Nao);
// The work gets the id of the button toggled and whether it is now checked
// (a choice toggles two buttons: the one left, then the one chosen).
void aoAlternarGrupo(QButtonGroup* grupo, std::function<void(int, bool)> trabalho, Ampulheta ampulheta = Ampulheta::Nao);
void aoMudarValor(QSpinBox* caixa, std::function<void(int)> trabalho, Ampulheta ampulheta = Ampulheta::Nao);
// A line edit left or ended with Enter after its text was edited: the work
// (a value laid out, what follows from it computed) takes the path of a change.
void aoTerminarEdicao(QLineEdit* campo, std::function<void()> trabalho, Ampulheta ampulheta = Ampulheta::Nao);
// The work gets the index of the page now shown; an editor of the page left
// is not committed (the page has changed already), the work decides.
void aoMudarAba(QTabWidget* abas, std::function<void(int)> trabalho, Ampulheta ampulheta = Ampulheta::Nao);

// The same for work that does not take the signal's argument.
template <class Trabalho>
    requires(std::is_invocable_v<Trabalho&> && !std::is_invocable_v<Trabalho&, bool>)
void aoAlternar(QAbstractButton* botao, Trabalho trabalho, Ampulheta ampulheta = Ampulheta::Nao) {
    aoAlternar(botao, std::function<void(bool)>([t = std::move(trabalho)](bool) mutable { t(); }), ampulheta);
}
template <class Trabalho>
    requires(std::is_invocable_v<Trabalho&> && !std::is_invocable_v<Trabalho&, int>)
void aoMudarIndice(QComboBox* caixa, Trabalho trabalho, Ampulheta ampulheta = Ampulheta::Nao) {
    aoMudarIndice(caixa, std::function<void(int)>([t = std::move(trabalho)](int) mutable { t(); }), ampulheta);
}
template <class Trabalho>
    requires(std::is_invocable_v<Trabalho&> && !std::is_invocable_v<Trabalho&, int>)
void aoEscolherLista(QComboBox* caixa, Trabalho trabalho, Ampulheta ampulheta = Ampulheta::Nao) {
    aoEscolherLista(caixa, std::function<void(int)>([t = std::move(trabalho)](int) mutable { t(); }), ampulheta);
}
template <class Trabalho>
    requires(std::is_invocable_v<Trabalho&> && !std::is_invocable_v<Trabalho&, int>)
void aoMudarValor(QSpinBox* caixa, Trabalho trabalho, Ampulheta ampulheta = Ampulheta::Nao) {
    aoMudarValor(caixa, std::function<void(int)>([t = std::move(trabalho)](int) mutable { t(); }), ampulheta);
}
template <class Trabalho>
    requires(std::is_invocable_v<Trabalho&> && !std::is_invocable_v<Trabalho&, int>)
void aoMudarAba(QTabWidget* abas, Trabalho trabalho, Ampulheta ampulheta = Ampulheta::Nao) {
    aoMudarAba(abas, std::function<void(int)>([t = std::move(trabalho)](int) mutable { t(); }), ampulheta);
}

} // namespace talvane::ui
