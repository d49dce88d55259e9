#pragma once
// Every command first commits what the user typed in the focused editor: a
// bound line edit holding text that is not yet a value of its field (a date
// like 31/02/2024, a CPF missing digits) or an open grid cell. A text that is
// not a value stops the command: the editor's own message is shown and the
// field keeps the value it had before the typing began.
//
// The form kit's command buttons (`actionButton`, `botao(pai, acao, nome)`),
// the shortcuts of its actions (`makeAction`) and the base record windows'
// commands run this step; a command of a window's own (a key handler, a
// plain button) calls it first:
//
//     if (!ui::confirmaEdicao(this)) return;

class QAction;
class QWidget;

namespace talvane::ui {

// Commits the focused editor of `janela`'s window (any window when null).
// True when nothing typed is left uncommitted; false when the text was
// refused (the message is shown, the stored value shown again), also when
// the mouse press that brought the user here already refused it, and when a
// refusal still stands in the window (mantemRecusa): a command stops there,
// whatever started it.
bool confirmaEdicao(QWidget* janela = nullptr);

// A refusal of what was typed still standing in `janela`'s window (the
// focused one when null): a bound field holding the text it refused (until
// the text is corrected or the record or its edit ends), or a date picker
// whose digits were refused while the refusal's box is still open (the date
// went back to what it was; the box is closed by the user or by a date typed
// or chosen again). The refusal is told again (no second box while its box is
// open) and the keys go back to that field. True then: nothing runs past it,
// neither a command nor a move to another record.
bool mantemRecusa(QWidget* janela = nullptr);

// The check the command path ties to every command's and change's writing
// (data::VetoEscrita): while a refusal stands in `janela`'s window (as
// mantemRecusa finds it), nothing the work runs writes, whether or not it
// posts the record: the refusal is told again, the keys go back to the field
// (its page shown again) and data::Abort ends the work.
void vetaEscritaNaRecusa(QWidget* janela);

// As confirmaEdicao for a change of a control that runs code (a list box's
// choice, a tick, a date finished): only the focused editor is committed; a
// refusal standing in another field does not stop it.
bool confirmaEditorEmFoco(QWidget* janela = nullptr);

// A cancel command (tag 3) commits nothing: what was typed in the focused
// grid cell of `janela`'s window (any window when null) is dropped, its
// editor closed on the stored value; a bound editor is reverted by the
// dataset's own cancel.
void descartaEdicao(QWidget* janela = nullptr);

// Runs `acao` after confirmaEdicao (for a cancel command, tag 3, after
// descartaEdicao: what was typed is dropped by the cancel).
void disparaComando(QAction* acao, QWidget* janela = nullptr);

// ---- for the bindings and the grid ------------------------------------------------------

// A refusal shown while a mouse button is down (the focus left an editor for
// a button): the click that follows runs no command.
void marcaRecusaNoClique();
bool consomeRecusaNoClique();

// The step for one bound widget and for a grid's open cell editor.
class FieldBinding;
class DBGrid;
bool confirmaCampo(FieldBinding* campo);
bool confirmaCelula(DBGrid* grade);
void descartaCelula(DBGrid* grade);

} // namespace talvane::ui
