#pragma once
// The member, leader and ideal-team statements of the team register, each a
// function of a connection with every value bound. The lists are the ones the
// register shows; the writes reach the database at once.

#include "core/access/sessao.h"
#include "core/data/recusa.h"
#include <QList>
#include <QString>

#include <optional>
#include <stdexcept>

namespace talvane::data {
class SqlConnection;
}

namespace talvane::teams {

struct PessoaLista {
    int ColaboradorID = 0;
    QString Nome;
};

// Employees of the company that may join the team: admitted, not dismissed,
// not rejected, not members of it and not its leader (LiderID > 0); by name.
QList<PessoaLista> colaboradoresDisponiveis(data::SqlConnection& c, int EmpresaID, int EquipeID, int LiderID);
inline QList<PessoaLista> colaboradoresDisponiveis(const Sessao& sessao, int EmpresaID, int EquipeID, int LiderID) {
    return colaboradoresDisponiveis(*sessao.conexao, EmpresaID, EquipeID, LiderID);
}
// The team's members of the company, by name (no activity test).
QList<PessoaLista> integrantesEquipe(data::SqlConnection& c, int EmpresaID, int EquipeID);
inline QList<PessoaLista> integrantesEquipe(const Sessao& sessao, int EmpresaID, int EquipeID) {
    return integrantesEquipe(*sessao.conexao, EmpresaID, EquipeID);
}
// Who may lead the team: active employees as above that are not its members; by name.
QList<PessoaLista> candidatosLider(data::SqlConnection& c, int EmpresaID, int EquipeID);
inline QList<PessoaLista> candidatosLider(const Sessao& sessao, int EmpresaID, int EquipeID) {
    return candidatosLider(*sessao.conexao, EmpresaID, EquipeID);
}

// Number of memberships of a person in any team.
int equipesDoColaborador(data::SqlConnection& c, int ColaboradorID);
inline int equipesDoColaborador(const Sessao& sessao, int ColaboradorID) {
    return equipesDoColaborador(*sessao.conexao, ColaboradorID);
}

// A person already in this team (another user added the person meanwhile).
class MembroDuplicado : public std::runtime_error {
public:
    explicit MembroDuplicado(const QString& nome);
    const QString& texto() const { return texto_; }
private:
    QString texto_;
};

// Adds one member; MembroDuplicado when the pair is already there.
void adicionaMembro(data::SqlConnection& c, int EquipeID, int ColaboradorID, const QString& Nome = QString());
// The same on the session's database, where a person already in the team is
// told through `aoRecusar` (the lists are read again after it): false then.
bool adicionaMembro(const Sessao& sessao, int EquipeID, int ColaboradorID, const QString& Nome,
                    const data::AoRecusar& aoRecusar);
// Adds every listed person not yet a member, in one transaction; the number added.
int adicionaMembros(data::SqlConnection& c, int EquipeID, const QList<int>& pessoas);
inline int adicionaMembros(const Sessao& sessao, int EquipeID, const QList<int>& pessoas) {
    return adicionaMembros(*sessao.conexao, EquipeID, pessoas);
}
// Removes members (nothing for one that is not); one transaction.
void removeMembros(data::SqlConnection& c, int EquipeID, const QList<int>& pessoas);
inline void removeMembros(const Sessao& sessao, int EquipeID, const QList<int>& pessoas) {
    removeMembros(*sessao.conexao, EquipeID, pessoas);
}
// Clears the team's leader (NULL).
void removeLider(data::SqlConnection& c, int EquipeID);
inline void removeLider(const Sessao& sessao, int EquipeID) { removeLider(*sessao.conexao, EquipeID); }

// The ideal team linked to a team (the first link row), when there is one.
struct VinculoEquipeIdeal {
    int EquipeIdealID = 0;
    QString Titulo;
};
std::optional<VinculoEquipeIdeal> vinculoEquipeIdeal(data::SqlConnection& c, int EmpresaID, int EquipeID);
inline std::optional<VinculoEquipeIdeal> vinculoEquipeIdeal(const Sessao& sessao, int EmpresaID, int EquipeID) {
    return vinculoEquipeIdeal(*sessao.conexao, EmpresaID, EquipeID);
}
// The company's ideal teams, by title.
QList<VinculoEquipeIdeal> equipesIdeais(data::SqlConnection& c, int EmpresaID);
inline QList<VinculoEquipeIdeal> equipesIdeais(const Sessao& sessao, int EmpresaID) {
    return equipesIdeais(*sessao.conexao, EmpresaID);
}

// Links the team to one ideal team: its links are replaced in one transaction.
void vinculaEquipeIdeal(data::SqlConnection& c, int EquipeID, int EquipeIdealID);
inline void vinculaEquipeIdeal(const Sessao& sessao, int EquipeID, int EquipeIdealID) {
    vinculaEquipeIdeal(*sessao.conexao, EquipeID, EquipeIdealID);
}
// Removes every ideal-team link of the team.
void desvinculaEquipeIdeal(data::SqlConnection& c, int EquipeID);
inline void desvinculaEquipeIdeal(const Sessao& sessao, int EquipeID) {
    desvinculaEquipeIdeal(*sessao.conexao, EquipeID);
}

} // namespace talvane::teams
