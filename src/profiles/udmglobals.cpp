/*
 * Defines the shared module pointers, which both start out null.
 */
#include "udmUtils.h"
#include "udmVorstum.h"

namespace talvane {
TdmVorstum* dmVorstum = nullptr;
TdmUtils* dmUtils = nullptr;
} // namespace talvane
