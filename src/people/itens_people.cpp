// Access items of this subsystem's windows (see shell/ItensAcesso.h for the id range).

#include "shell/ItensAcesso.h"

namespace talvane {

std::vector<ItemAcesso> itensAcessoPeople() {
    return {
        // Company record, branches, work locations, org chart (1500-1999).
        itemFilho(1500, QStringLiteral("actEnviarEmail"), QStringLiteral("Enviar E-mail com Dados de Contato"),
                  QStringLiteral("frmEmpresa"), QStringLiteral("Action")),
        itemFilho(1501, QStringLiteral("actRelatorio"), QStringLiteral("Gerar Relatório sobre a Empresa"),
                  QStringLiteral("frmEmpresa"), QStringLiteral("Action")),
        itemFilho(1502, QStringLiteral("gbBanco"), QStringLiteral("Banco(s) da Empresa"), QStringLiteral("frmEmpresa"),
                  QStringLiteral("GroupBox")),
    };
}

} // namespace talvane
