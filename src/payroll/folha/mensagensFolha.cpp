/*
 * Turns the kind of a payroll message into an icon: Alerta warns, any other kind informs.
 */
#include "payroll/folha/mensagensFolha.h"

#include "core/ui/messages.h"

namespace talvane::payroll {

void mostraAvisoFolha(const AvisoFolha& aviso) {
    ui::messages().show(QStringLiteral("Atenção"), aviso.texto,
                        aviso.tipo == AvisoFolha::Tipo::Alerta ? ui::Icon::Warning : ui::Icon::Information);
}

} // namespace talvane::payroll
