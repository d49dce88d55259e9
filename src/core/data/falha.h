#pragma once
// The failure of a statement on a connection: ConnectionLost when the session
// went with it inside a transaction, DatabaseError otherwise.

#include "core/data/connection.h"

class QSqlQuery;

namespace talvane::data {

[[noreturn]] void falhaDeComando(const SqlConnection& c, const QString& texto);

// A statement that failed inside a transaction is kept until that transaction
// or savepoint has been rolled back: the server refuses to free it while the
// transaction stands failed (the driver's "Unable to free statement").
void guardaComandoFalho(const SqlConnection& c, QSqlQuery&& q);
void liberaComandosFalhos(const SqlConnection& c);

} // namespace talvane::data
