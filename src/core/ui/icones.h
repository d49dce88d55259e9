#pragma once
// Pictures from the freedesktop icon theme, for the command bar, the record
// windows' tool bars and the dashboard. Without a desktop (the offscreen
// platform, a bare X server) Qt searches only its resources, so the theme's
// folders and the theme the client installs (breeze) are set here once.

class QIcon;
class QString;

namespace talvane::ui {

// Points the icon lookup at the system's icon folders and the installed theme
// when the platform names none; runs once, later calls do nothing.
void preparaTemaIcones();

// The theme's icon of that name (null when the theme lacks it), after preparaTemaIcones.
QIcon iconeTema(const QString& nome);

// The standard icon of a record window's command by its caption (mnemonics
// aside): "&Novo" document-new, "&Salvar" document-save, "&Cancelar"
// dialog-cancel, "&Excluir" edit-delete, "&Fechar" window-close...; empty
// for captions without one.
QString nomeIconeComando(const QString& caption);

} // namespace talvane::ui
