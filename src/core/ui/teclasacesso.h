#pragma once
// Access keys (Alt+letter) in the program's windows.
//
// - An Alt+letter that is no command of the window never reaches a text
//   field, a spin box, a list or a grid: Qt would type the letter into what
//   the user was typing ("Confecção" + Alt+S became "Confecçãos").
// - When several commands of a window answer the same access key (the
//   record's "&Salvar" and a detail grid's "&Salvar", both enabled), the one
//   nearest the focused field runs (the fewest steps between them in the
//   window's tree of widgets), instead of Qt's moving the focus among them;
//   a command of the window itself (comandosDaJanela) before any other.
// - The access key of a command that cannot run now says so in a note by
//   its button, where the clerk looks (and in the status bar of a window
//   that has one); nothing else happens.
//
// One filter on the application, installed by the application of the three
// programs, the base window and the form kit's commands; installing it again
// does nothing.

#include <initializer_list>

class QAbstractButton;
class QWidget;

namespace talvane::ui {

void instalaTeclasAcesso();

// The buttons inside `barra` are the commands of the detail `detalhe` (a
// grid of the record and its bar): they answer their access keys only while
// the focus is in the detail or on the bar, so that "&Salvar" typed from a
// field of the record saves the record, not the detail.
void comandosDeDetalhe(QWidget* barra, QWidget* detalhe);
// The buttons are the commands of their window itself (a dialog's "&Salvar"
// and "&Cancelar"): they answer their access keys wherever the focus is in
// the window, and a bar of a group inside it (a list's own "&Salvar") does
// not take those keys from them.
void comandosDaJanela(std::initializer_list<QAbstractButton*> botoes);
// `b` was marked with comandosDaJanela.
bool ehComandoDaJanela(const QAbstractButton* b);
// `w` lies in a bar marked with comandosDeDetalhe.
bool ehComandoDeDetalhe(const QWidget* w);

} // namespace talvane::ui
