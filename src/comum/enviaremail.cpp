#include "enviaremail.h"

#include "core/data/connection.h"

namespace talvane::comum {

QString emailEmpresa(data::SqlConnection& c, int EmpresaID) {
    return c.scalar(QStringLiteral("SELECT Email FROM Empresa WHERE EmpresaID = :EmpresaID"),
                    {{QStringLiteral("EmpresaID"), EmpresaID}})
        .toString();
}

void enfileiraEmail(data::SqlConnection& c, int EmpresaID, const QString& Para, const QString& CC, const QString& CCO) {
    c.execute(QStringLiteral("INSERT INTO EnviarEmail (EmpresaID, Para, CC, CCO, Enviado) "
                             "VALUES (:EmpresaID, :Para, :CC, :CCO, 0)"),
              {{QStringLiteral("EmpresaID"), EmpresaID},
               {QStringLiteral("Para"), Para},
               {QStringLiteral("CC"), CC},
               {QStringLiteral("CCO"), CCO}});
}

} // namespace talvane::comum
