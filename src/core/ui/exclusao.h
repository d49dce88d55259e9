#pragma once
// Deleting the current record of a dataset without losing what was typed
// into it: the checks that can refuse, the question and the checks that need
// its answer all run while the edit in progress stays on screen; only when
// the delete is certain is the edit cancelled and the delete run. A refusal
// or a "Não" leaves the typed values where they were.
//
//     ui::excluiRegistro(*cdsX, {
//         .verifica = [&] { if (emUso()) recusa(...); },          // told, then data::Abort
//         .pergunta = ui::pergunta(ui::textoExclusao(QStringLiteral("o ... selecionado"))),
//         .exclui = [&] { excluiNoBanco(id); cdsX->refresh(); },
//     });
//
// A new record not saved yet is deleted the same way: the question, then on
// Yes it is dropped (the refusals, about a stored record, and `exclui` do not
// run). Every delete command of a record that can be in edit or be new takes
// this path instead of cancelling the edit first or dropping a new record
// unasked.

#include <QString>

#include <functional>

namespace talvane::data {
class ClientDataSet;
}

namespace talvane::ui {

// Each step has an initializer so that a designated initializer may leave
// any of them out without a warning.
struct Exclusao {
    // Refusals before the question (each told to the user, then data::Abort).
    std::function<void()> verifica{};
    // The question; true goes on. None: textoExclusao("este registro").
    std::function<bool()> pergunta{};
    // Refusals that come after the question (a use found only once the user said yes).
    std::function<void()> verificaDepois{};
    // The delete itself, run with the edit already cancelled; none: ds.remove().
    std::function<void()> exclui{};
};

// The delete question of every window and data module, in one place:
// "Tem certeza que deseja excluir <objeto>?" ("este registro", "o feriado
// selecionado"), followed by `nota` when the window says more after it
// ("\n\nObs.: ..."); without an object, "Tem certeza que deseja excluir?".
// Windows ask it with confirmaExclusao; data modules hand it to the question
// their window answers.
QString textoExclusao(const QString& objeto, const QString& nota = {});

// The delete question asked as ui::confirm asks ("Atenção", Sim / Não, Não
// preselected). True means Yes.
bool confirmaExclusao(const QString& objeto, const QString& nota = {});

// The question `texto` in an "Atenção" box (Sim / Não).
std::function<bool()> pergunta(const QString& texto);

// Runs the steps of `e` over the current record of `ds`. False when the user
// answered No; a refusal or a failure of the delete throws what it throws.
// True also when a new record was dropped.
bool excluiRegistro(data::ClientDataSet& ds, const Exclusao& e);

} // namespace talvane::ui
