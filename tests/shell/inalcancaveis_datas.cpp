#include "varredor.h"

// What the sweep "datas" cannot reach, with why (see inalcancaveis.cpp).

namespace talvane::test {

std::vector<Inalcancavel> inalcancaveisDatas() {
    // The sweep reaches every date of every window (a picker a box turns on is
    // ticked on first).
    return {};
}

} // namespace talvane::test
