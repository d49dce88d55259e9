#pragma once
// The failure of a statement on a connection: ConnectionLost when the session
// went with it inside a transaction, DatabaseError otherwise.

#include "core/data/connection.h"

namespace talvane::data {

[[noreturn]] void falhaDeComando(const SqlConnection& c, const QString& texto);

} // namespace talvane::data
