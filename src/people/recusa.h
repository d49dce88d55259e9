#pragma once
// The refusal of the data layer, under the names the people modules use.

#include "core/data/recusa.h"

namespace talvane::people {
using data::AoRecusar;
using data::Recusa;
using data::recusa;
} // namespace talvane::people
