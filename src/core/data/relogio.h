#pragma once
// The database server's clock. Record dates and the "today" of the rules come
// from it, so workstations whose own clocks disagree still agree on the date.

#include <QDateTime>

namespace talvane::data {

class SqlConnection;

// The server's current date and time on `c` (opened on demand). Throws
// DatabaseError when it cannot be read.
QDateTime dataHoraServidor(SqlConnection& c);

} // namespace talvane::data
