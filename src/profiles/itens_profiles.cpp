// Access items of this subsystem's windows (see shell/ItensAcesso.h for the id range).

#include "shell/ItensAcesso.h"

namespace talvane {

std::vector<ItemAcesso> itensAcessoProfiles() {
    return {
    };
}

} // namespace talvane
