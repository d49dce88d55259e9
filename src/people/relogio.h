#pragma once
// Dates and times written into records come from the database server's clock,
// never from the workstation's.

#include <QDateTime>

namespace talvane::data {
class SqlConnection;
}

namespace talvane::people {

// The server's date and time; throws DatabaseError when it cannot be read.
QDateTime dataHoraServidor(data::SqlConnection& c);

} // namespace talvane::people
