#include "varredor.h"

// What the sweep "datas" cannot reach, with why (see inalcancaveis.cpp).

namespace talvane::test {

std::vector<Inalcancavel> inalcancaveisDatas() {
    return {
        {"datas", "frmDesenvolvimentoEquipes", "dtpFim", "desabilitado na janela como abre"},
        {"datas", "frmDesenvolvimentoEquipes", "dtpInicio", "desabilitado na janela como abre"},
        {"datas", "frmRelatorioVencimentoEPISeleciona", "dtpInicio",
         "oculto na janela como abre, mesmo com sua página à frente"},
        {"datas", "frmRelatorioVencimentoEPISeleciona", "dtpTermino",
         "oculto na janela como abre, mesmo com sua página à frente"},
    };
}

} // namespace talvane::test
