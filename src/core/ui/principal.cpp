#include "core/ui/principal.h"

namespace talvane::ui {

namespace {
JanelaPrincipal* registrada = nullptr;
}

JanelaPrincipal* janelaPrincipal() { return registrada; }

void defineJanelaPrincipal(JanelaPrincipal* janela) { registrada = janela; }

} // namespace talvane::ui
