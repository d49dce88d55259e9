#pragma once
// Enter in a window (every window of the program is a dialog) presses its main
// command or nothing, never a command that drops what was typed.
//
// - A command that discards is never the default button nor an auto-default
//   one: a cancel (`Tag::Cancela`), a close (`ui::fechaAoClicar`,
//   `ui::fechaAoAcionar`) and a button box's reject button. Qt would make the
//   first push button after the focus the default of a window that names
//   none, "&Cancelar" included ("Tem certeza que deseja cancelar?" on Enter
//   in "Configuração de Férias"). The kit's commands mark such buttons as
//   they are made, and every window's discarding buttons are made so again
//   when it is shown; Enter with the focus on one presses nothing (the space
//   bar and its access key still do).
// - A window whose main command Enter should press says so once:
//
//       ui::comandoPrincipal(btnConfirmar);
//
//   Any other push button Qt made default stays as Qt has it, never a
//   discarding one.
//
// One filter on the application, installed with the access keys' filter.

class QAbstractButton;
class QObject;
class QPushButton;

namespace talvane::ui {

// The window's main command: Enter from any of its fields presses it.
void comandoPrincipal(QPushButton* botao);
// Marks a button, or an action and the push buttons that stand for it, as a
// command that discards: never pressed by Enter.
void descartaSemEnter(QObject* comando);
// Whether `botao` discards (a cancel, a close, a button box's reject button,
// or a push button standing for such an action).
bool descarta(const QAbstractButton* botao);

void instalaTeclaEnter();

} // namespace talvane::ui
