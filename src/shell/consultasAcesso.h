#pragma once
// The statements of the sign-in, the accounts and the access groups: the
// account a login and password open, the sign-in log, the own-password
// change, the account register's lists and checks, and the access groups'
// lists, levels and deletion. Every value is bound.

#include <QString>

#include <optional>

namespace talvane::data {
class ClientDataSet;
class SqlConnection;
}
namespace talvane { struct Sessao; }

namespace talvane::shell {

// ---- sign-in ----------------------------------------------------------------------------------

// An account a sign-in opens, with its company's name.
struct ContaEntrada {
    int usuarioID = 0;
    int empresaID = 0;
    int grupoAcessoID = 0;
    QString nomeFantasia;
    QString nome;
};
// The first account (by id) whose login equals `email` without regard to case
// and whose stored hash verifies `senha`; nothing when none does. Database
// errors reach the caller.
std::optional<ContaEntrada> procuraContaEntrada(data::SqlConnection& c, const QString& email, const QString& senha);
// Whether the account is active (false when it is missing or the flag unset).
bool usuarioAtivo(data::SqlConnection& c, int usuarioID);
// The account's sign-in log row, in one transaction: written the first time;
// afterwards its versions and last access (the server's clock) are updated.
void gravaLogAcesso(data::SqlConnection& c, int empresaID, int usuarioID, const QString& versaoAplicativo,
                    int versaoUpdate);

// ---- own password -----------------------------------------------------------------------------

// The account's name (empty when missing).
QString nomeUsuario(data::SqlConnection& c, int usuarioID);
// Whether `senha` is the account's current password (false without a stored hash).
bool confereSenhaAtual(data::SqlConnection& c, int usuarioID, const QString& senha);
// Stores the hash of `senha` as the account's password; DatabaseError when the
// account is missing.
void gravaNovaSenha(data::SqlConnection& c, int usuarioID, const QString& senha);

// ---- accounts ---------------------------------------------------------------------------------

// Whether another account (not `excetoUsuarioID`) has the login, compared in
// lower case; `email` comes already trimmed and in lower case.
bool emailEmUso(data::SqlConnection& c, const QString& email, int excetoUsuarioID);
// Whether the person has an open admission.
bool colaboradorAdmitido(data::SqlConnection& c, int colaboradorID);

// What keeps an account from being deleted, checked in this order: it
// validated an ideal profile, it rejected a person, it is the signed-in one,
// another record names it through a reference that keeps it (`tabela`).
struct RecusaExclusaoUsuario {
    enum class Motivo { Nenhum, ValidouPerfilIdeal, RecusouColaborador, Conectado, Vinculo };
    Motivo motivo = Motivo::Nenhum;
    QString tabela;
};
RecusaExclusaoUsuario recusaExclusaoUsuario(data::SqlConnection& c, int usuarioID, int usuarioConectadoID);

// ---- access groups ----------------------------------------------------------------------------

// Gives the group a level-0 row for every catalogue item it lacks (one statement).
void completaItensGrupo(data::SqlConnection& c, int grupoAcessoID);
// Deletes the group with its levels in one transaction; false (nothing
// deleted) when an account belongs to it.
bool excluiGrupoAcesso(data::SqlConnection& c, int grupoAcessoID);

// ---- the same for a window, on the session's central database ---------------------------------

// The session's account's name; empty without a central database.
QString nomeUsuario(const Sessao& s);
// Whether `senha` is the session's account's current password.
bool confereSenhaAtual(const Sessao& s, const QString& senha);
// Sets the session's account's password (see above).
void gravaNovaSenha(const Sessao& s, const QString& senha);
bool emailEmUso(const Sessao& s, const QString& email, int excetoUsuarioID);
bool colaboradorAdmitido(const Sessao& s, int colaboradorID);
// Why the account may not be deleted, the session's account being the one signed in.
RecusaExclusaoUsuario recusaExclusaoUsuario(const Sessao& s, int usuarioID);
void completaItensGrupo(const Sessao& s, int grupoAcessoID);
bool excluiGrupoAcesso(const Sessao& s, int grupoAcessoID);
// Deletes the account current in `usuarios` (the accounts' list) with its
// sign-in log, in one transaction: on a failure nothing is deleted, the list's
// pending change is undone, the connection closed, and the error goes on.
void excluiUsuario(const Sessao& s, data::ClientDataSet& usuarios, int usuarioID);

namespace consultas {
// The company's people (:EmpresaID) by name, for the account's person.
QString colaboradoresDaEmpresa();
// The company's groups (:EmpresaID) by name, for the account's group.
QString gruposParaEscolha();
// The company's accounts (:EmpresaID) by name, the stored hash left out (Senha null).
QString usuariosDaEmpresa();
// Removes the sign-in log of an account (:UsuarioID).
QString excluiLogAcesso();
// The company's groups (:EmpresaID) with their description, by name.
QString gruposAcesso();
// The levels of group :GrupoAcessoID with their catalogue items: the parent
// items by resource and name, and every item by description.
QString itensPaiDoGrupo();
QString itensDoGrupo();
} // namespace consultas

} // namespace talvane::shell
