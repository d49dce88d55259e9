#include "udmOff.h"

namespace talvane {
TdmOff* dmOff = nullptr;
}
