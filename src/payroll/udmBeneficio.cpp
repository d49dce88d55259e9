#include "udmBeneficio.h"

namespace talvane {

TdmBeneficio* dmBeneficio = nullptr;

TdmBeneficio::TdmBeneficio(QObject* owner) : QObject(owner) { setObjectName(QStringLiteral("dmBeneficio")); }

void TdmBeneficio::Refresh() {}

} // namespace talvane
