#pragma once
// Shows a message of the payroll computation in its box: caption "Atenção",
// information or warning icon.

#include "payroll/folha/folha.h"

namespace talvane::payroll {
void mostraAvisoFolha(const AvisoFolha& aviso);
}
