#pragma once
// Closing a window whose own closing drops what the user typed (a dialog
// with "Salvar" and "Cancelar"/"Fechar"): the title bar's button, close()
// and Esc first commit the focused editor, then, while anything typed is
// unsaved, ask "Deseja salvar as alterações?". Yes runs the window's save
// (a refusal or failure keeps the window open), No closes as the window
// always did, Cancel keeps it open. An explicit cancel button (reject())
// still drops without asking.
//
//     ui::perguntaAoFechar(this, [this] { return Salvar(); });

#include <QList>

#include <functional>

class QWidget;

namespace talvane::data {
class ClientDataSet;
}

namespace talvane::ui {

// The datasets of `janela`: those it owns (its data modules' with them) and
// those its fields and grids show; not those of another window it holds.
QList<data::ClientDataSet*> conjuntosDaJanela(const QWidget* janela);

// The datasets of `janela` holding what is not in the database yet: a new
// record, changed fields, rows posted and not applied
// (data::temAlteracoesNaoGravadas).
QList<data::ClientDataSet*> conjuntosComAlteracoes(const QWidget* janela);
bool alteracoesNaoGravadas(const QWidget* janela);

// Drops what those datasets hold: each one's edit and its changes not applied.
// Only once the discard is certain.
void descartaAlteracoes(const QWidget* janela);

// A window whose closing saves (the clerk is not asked): every way of closing
// calls this and closes only on true (TfrmFechamentoGuardado::preparaFechamento).
// The focused editor is committed (a refusal keeps the window); while any
// dataset of the window holds changes not yet in the database, `salvar` (the
// window's own save, with its rules and messages) runs; when it is refused or
// fails, or leaves changes unsaved, the clerk is offered to discard them and
// close (CicloRegistro::descartaAoFechar), No keeping the window and the typing.
bool fechaGravando(QWidget* janela, const std::function<bool()>& salvar);

// True when a dataset read from the database that a bound field of `janela`
// shows holds a new record, a record whose fields were changed, or changes
// not yet applied.
bool edicaoPendente(const QWidget* janela);

// `pendente` defaults to edicaoPendente(janela).
void perguntaAoFechar(QWidget* janela, std::function<bool()> salvar, std::function<bool()> pendente = {});

// A window whose closing, by every door (its "&Fechar" or "&Cancelar", Esc,
// the title bar's button), drops what was typed and not saved without asking,
// because that is what the window is for: its "&Salvar" is the one way to keep
// the typing. The window says so where it builds its close, once; what checks
// that a close keeps the typing (the clerk's walk of the tests) reads it and
// holds such a close to writing nothing instead.
//
//     ui::fechaDescartando(this); // "&Cancelar" and the title bar drop the texts
void fechaDescartando(QWidget* janela);
bool fechamentoDescarta(const QWidget* janela);

} // namespace talvane::ui
