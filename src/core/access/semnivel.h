#pragma once
// A window that applies no access levels of its own: who may open it is
// decided by the command that opens it, and AplicaControleAcesso
// (core/access/controle.h) leaves it as designed at levels 2 to 4: no command
// withheld, no dataset made read-only, no child item applied. Opened at
// consultation level (1) it writes nothing, as every window: its datasets and
// those it shows are read-only, the commands it marks as writing are
// withheld, and any other write of a command is refused with "Nível de acesso
// insuficiente." (the command path's data::EscritaPermitida).

#include <initializer_list>

class QObject;
class QWidget;

namespace talvane::access {

// Called in the window's constructor.
void semNivelProprio(QWidget* janela);

// A command of such a window that writes (an action, or a control of the
// command path): withheld at consultation level.
void escreve(QObject* comando);
void escreve(std::initializer_list<QObject*> comandos);

} // namespace talvane::access
