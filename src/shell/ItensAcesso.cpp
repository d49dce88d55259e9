/*
 * Registers all windows before reading the registry, so the catalogue comes back complete.
 */
#include "shell/ItensAcesso.h"

#include "core/ui/registro.h"
#include "shell/janelas_all.h"

namespace talvane {

std::vector<ItemAcesso> catalogoItensAcesso() {
    registerAllJanelas();
    return ui::RegistroJanelas::instance().itens();
}

} // namespace talvane
