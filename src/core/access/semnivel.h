#pragma once
// A window that applies no access levels of its own: who may open it is
// decided by the command that opens it, and AplicaControleAcesso
// (core/access/controle.h) leaves it as designed: no command withheld, no
// dataset made read-only, no child item applied.

class QWidget;

namespace talvane::access {

// Called in the window's constructor.
void semNivelProprio(QWidget* janela);

} // namespace talvane::access
