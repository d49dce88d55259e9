/*
 * Defines the global vacation module pointer, null at start, names the object dmFerias, and makes
 * geraFerias finish through refreshFerias.
 */
#include "udmFerias.h"

namespace talvane {

TdmFerias* dmFerias = nullptr;

TdmFerias::TdmFerias(QObject* owner) : QObject(owner) { setObjectName(QStringLiteral("dmFerias")); }

int TdmFerias::retornaQtdFeriasVencidasEmpresa(int) { return 0; }
int TdmFerias::retornaQtdFeriasVenceEm30DiasEmpresa(int) { return 0; }
int TdmFerias::retornaQtdFeriasVenceEm6MesEmpresa(int) { return 0; }
void TdmFerias::geraFerias() { refreshFerias(); }
void TdmFerias::refreshFerias() {}

} // namespace talvane
