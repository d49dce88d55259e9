/*
 * Hands the refusal to the callback first, since the throw ends the call.
 */
#include "core/data/recusa.h"

#include "core/data/connection.h"

namespace talvane::data {

void recusa(const AoRecusar& aoRecusar, const Recusa& r) {
    if (aoRecusar) aoRecusar(r);
    throw Abort();
}

} // namespace talvane::data
