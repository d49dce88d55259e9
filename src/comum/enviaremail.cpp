/*
 * Reads a company's address and adds rows to the EnviarEmail table; nothing is sent from here. The
 * Sessao versions supply the connection and company id to the ones that hold the SQL.
 */
#include "comum/enviaremail.h"

#include "core/access/sessao.h"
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

// nullopt means there was no database to ask; an empty string means the database gave no address.
std::optional<QString> emailEmpresa(const Sessao& s) {
    if (!s.conexao) return std::nullopt;
    return emailEmpresa(*s.conexao, s.EmpresaID);
}

void enfileiraEmail(const Sessao& s, const QString& Para, const QString& CC, const QString& CCO) {
    // Throws where the address read gives nothing, since a request dropped silently would look
    // queued.
    if (!s.conexao) throw data::DatabaseError(QStringLiteral("Módulo de dados não disponível."));
    enfileiraEmail(*s.conexao, s.EmpresaID, Para, CC, CCO);
}

} // namespace talvane::comum
