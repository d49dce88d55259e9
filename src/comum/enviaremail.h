#pragma once
// The e-mail queue read by the mailing job outside the client: the company's
// own address, and one request per row.

#include <QString>

#include <optional>

namespace talvane::data {
class SqlConnection;
}
namespace talvane { struct Sessao; }

namespace talvane::comum {

// The company's e-mail address (empty when it has none).
QString emailEmpresa(data::SqlConnection& c, int EmpresaID);
// Queues one request, not sent yet, with the fields as typed.
void enfileiraEmail(data::SqlConnection& c, int EmpresaID, const QString& Para, const QString& CC, const QString& CCO);

// The same on the session's central database; the address is nothing when the
// session has no central database, the queueing throws then.
std::optional<QString> emailEmpresa(const Sessao& s);
void enfileiraEmail(const Sessao& s, const QString& Para, const QString& CC, const QString& CCO);

} // namespace talvane::comum
