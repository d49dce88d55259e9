#pragma once
// The statements of a company's first steps and settings: the first run of a
// new database (the first company and its administrator), the first-access
// configuration, the notification settings and the main window's reads.

#include "core/data/connection.h"

#include <QList>
#include <QString>

#include <optional>

namespace talvane {

struct Sessao;

// True when the database holds at least one user account.
bool existeUsuario(data::SqlConnection& c);

struct DadosPrimeiroUso {
    QString nomeFantasia;
    QString razaoSocial;
    QString nome;       // the administrator's name
    QString email;
    QString senha;
};

// Another client created the first company and administrator first.
class PrimeiroUsoJaFeito : public data::DatabaseError {
public:
    PrimeiroUsoJaFeito();
};

// Writes the company, the administrators' group with every item at its highest
// level, the person and the account in one transaction. Returns the user id.
// The users are counted again inside that transaction, holding the table's
// write lock, so of two clients creating at once on an empty database the
// second waits for the first and is refused with PrimeiroUsoJaFeito.
int criaPrimeiroUso(data::SqlConnection& c, const DadosPrimeiroUso& d);
// The same for the first-run dialog: the refusal's text when another client
// was first (nothing created), nothing when the company was created.
std::optional<QString> criaPrimeiroUsoSeVazio(data::SqlConnection& c, const DadosPrimeiroUso& d);
// The same on the session's central database; throws without one.
std::optional<QString> criaPrimeiroUsoSeVazio(const Sessao& s, const DadosPrimeiroUso& d);

// The template families for a company's market, in copy order.
QList<int> FamiliasModeloDoMercado(const QString& mercado, const QString& mercadoTipo, bool afiliado);

// Copies the families of the company's market (with career plans) and clears
// PrimeiroAcesso, in one transaction. Returns the families copied; none when
// the company's PrimeiroAcesso is not true (another workstation did it).
QList<int> ConfiguraCargosFuncoes(data::SqlConnection& c, int empresaId);
// The same for the session's company; throws without a central database.
QList<int> ConfiguraCargosFuncoes(const Sessao& s);

} // namespace talvane

namespace talvane::shell {

// Whether the company still waits for its first-access configuration.
bool primeiroAcessoPendente(data::SqlConnection& c, int empresaID);
// Removes the company's notification settings other than row `manterID`, in one transaction.
void removeOutrasNotificacoes(data::SqlConnection& c, int empresaID, const QVariant& manterID);
void removeOutrasNotificacoes(const Sessao& s, const QVariant& manterID);

namespace consultas {
// The company's (:EmpresaID) notification settings, newest row first.
QString notificacoesDaEmpresa();
// The company's (:EmpresaID) accounts with the person's nickname, by name.
QString usuariosComApelido();
} // namespace consultas

} // namespace talvane::shell
