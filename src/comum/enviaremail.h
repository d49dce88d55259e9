#pragma once
// The e-mail queue read by the mailing job outside the client: the company's
// own address, and one request per row.

#include <QString>

namespace talvane::data {
class SqlConnection;
}

namespace talvane::comum {

// The company's e-mail address (empty when it has none).
QString emailEmpresa(data::SqlConnection& c, int EmpresaID);
// Queues one request, not sent yet, with the fields as typed.
void enfileiraEmail(data::SqlConnection& c, int EmpresaID, const QString& Para, const QString& CC, const QString& CCO);

} // namespace talvane::comum
