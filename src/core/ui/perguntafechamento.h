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

#include <functional>

class QWidget;

namespace talvane::ui {

// True when a dataset read from the database that a bound field of `janela`
// shows holds a new record, a record whose fields were changed, or changes
// not yet applied.
bool edicaoPendente(const QWidget* janela);

// `pendente` defaults to edicaoPendente(janela).
void perguntaAoFechar(QWidget* janela, std::function<bool()> salvar, std::function<bool()> pendente = {});

} // namespace talvane::ui
