#pragma once
// The member, leader and ideal-team statements of the team register, each a
// function of a connection with every value bound. The lists are the ones the
// register shows; the writes reach the database at once.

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
// The team's members of the company, by name (no activity test).
QList<PessoaLista> integrantesEquipe(data::SqlConnection& c, int EmpresaID, int EquipeID);
// Who may lead the team: active employees as above that are not its members; by name.
QList<PessoaLista> candidatosLider(data::SqlConnection& c, int EmpresaID, int EquipeID);

// Number of memberships of a person in any team.
int equipesDoColaborador(data::SqlConnection& c, int ColaboradorID);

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
// Adds every listed person not yet a member, in one transaction; the number added.
int adicionaMembros(data::SqlConnection& c, int EquipeID, const QList<int>& pessoas);
// Removes members (nothing for one that is not); one transaction.
void removeMembros(data::SqlConnection& c, int EquipeID, const QList<int>& pessoas);
// Clears the team's leader (NULL).
void removeLider(data::SqlConnection& c, int EquipeID);

// The ideal team linked to a team (the first link row), when there is one.
struct VinculoEquipeIdeal {
    int EquipeIdealID = 0;
    QString Titulo;
};
std::optional<VinculoEquipeIdeal> vinculoEquipeIdeal(data::SqlConnection& c, int EmpresaID, int EquipeID);
// The company's ideal teams, by title.
QList<VinculoEquipeIdeal> equipesIdeais(data::SqlConnection& c, int EmpresaID);

// Links the team to one ideal team: its links are replaced in one transaction.
void vinculaEquipeIdeal(data::SqlConnection& c, int EquipeID, int EquipeIdealID);
// Removes every ideal-team link of the team.
void desvinculaEquipeIdeal(data::SqlConnection& c, int EquipeID);

} // namespace talvane::teams
