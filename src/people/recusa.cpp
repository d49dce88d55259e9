/*
 * Hands a refusal to the callback, if one is set, then throws Abort, so control doesn't return to
 * the caller.
 */
#include "recusa.h"

#include "core/data/connection.h"

namespace talvane::people {

void recusa(const AoRecusar& aoRecusar, const Recusa& r) {
    if (aoRecusar) aoRecusar(r);
    throw data::Abort();
}

} // namespace talvane::people
