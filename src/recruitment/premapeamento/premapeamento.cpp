/*
 * Turns the four left/right picks into the factors A, C, E and R and stores them as one
 * PreMapeamento row. The three keys of that row also select what is deleted first, so another
 * user's answer for the same person stays in place. The Sessao overload runs the same steps on the
 * connection that central() returns.
 */
#include "recruitment/premapeamento/premapeamento.h"
#include "core/access/sessao.h"

#include "core/data/connection.h"
#include "core/data/relogio.h"
#include "recruitment/bancoCentral.h"

namespace talvane::recruitment {

FatoresPreMapeamento fatoresPreMapeamento(const std::array<bool, 4>& d) {
    // Position decides the factor: picks {false, true, true, false} give A = 5, C = -5, E = -5, R
    // = 5.
    const auto v = [](bool direito) { return direito ? -5 : 5; };
    return {v(d[0]), v(d[1]), v(d[2]), v(d[3])};
}

void gravaPreMapeamento(data::SqlConnection& c, int EmpresaID, int ColaboradorID, int UsuarioID,
                        const FatoresPreMapeamento& f) {
    const QVariantMap chave = {{QStringLiteral("EmpresaID"), EmpresaID},
                               {QStringLiteral("ColaboradorID"), ColaboradorID},
                               {QStringLiteral("UsuarioID"), UsuarioID}};
    // Read before the transaction opens, so if the clock cannot be read nothing has been deleted
    // yet.
    const QDateTime agora = data::dataHoraServidor(c);
    data::Transaction t(c);
    c.execute(QStringLiteral("DELETE FROM PreMapeamento WHERE EmpresaID = :EmpresaID AND ColaboradorID = :ColaboradorID "
                             "AND UsuarioID = :UsuarioID"),
              chave);
    QVariantMap valores = chave;
    valores.insert(QStringLiteral("A"), f.A);
    valores.insert(QStringLiteral("C"), f.C);
    valores.insert(QStringLiteral("E"), f.E);
    valores.insert(QStringLiteral("R"), f.R);
    valores.insert(QStringLiteral("DataHora"), agora);
    c.execute(QStringLiteral("INSERT INTO PreMapeamento (EmpresaID, ColaboradorID, UsuarioID, A, C, E, R, DataHora) "
                             "VALUES (:EmpresaID, :ColaboradorID, :UsuarioID, :A, :C, :E, :R, :DataHora)"),
              valores);
    t.commit();
}

// ---- the same on the session's central database --------------------------------------------


void gravaPreMapeamento(const Sessao& s, int EmpresaID, int ColaboradorID, int UsuarioID, const FatoresPreMapeamento& f) { return gravaPreMapeamento(central(s), EmpresaID, ColaboradorID, UsuarioID, f); }

} // namespace talvane::recruitment
