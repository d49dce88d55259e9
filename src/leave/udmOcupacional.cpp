/*
 * Defines the module pointer, null at start, and names the object dmOcupacional.
 */
#include "udmOcupacional.h"

namespace talvane {

TdmOcupacional* dmOcupacional = nullptr;

TdmOcupacional::TdmOcupacional(QObject* owner) : QObject(owner) { setObjectName(QStringLiteral("dmOcupacional")); }

void TdmOcupacional::RefreshExames() {}

} // namespace talvane
