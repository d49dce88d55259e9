#include "udmFerias.h"

namespace talvane {

TdmFerias* dmFerias = nullptr;

TdmFerias::TdmFerias(QObject* owner) : QObject(owner) { setObjectName(QStringLiteral("dmFerias")); }

} // namespace talvane
