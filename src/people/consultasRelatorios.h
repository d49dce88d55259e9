#pragma once
// The statements the people report windows read their choices and lists
// with: the company's teams and branches, the employee statement's lists of
// people, and the work-location reports; and the readers the windows call,
// which run them on the session's central database.

#include "people/CategoriaPessoa.h"

#include <QString>
#include <QVariant>

#include <vector>

namespace talvane {
struct Sessao;
}

namespace talvane::people {

// One choice of a drop-down: its key and the text shown.
struct Opcao {
    QVariant id;
    QString nome;
    bool operator==(const Opcao&) const = default;
};

// The signed-in company's teams, by name.
std::vector<Opcao> equipesDaEmpresa(const Sessao& s);
// The signed-in company's teams that have at least one member, by name.
std::vector<Opcao> equipesComMembros(const Sessao& s);
// The signed-in company's branches, the company itself left out, by name.
std::vector<Opcao> filiaisDaEmpresa(const Sessao& s);
// The signed-in company and its branches, by id.
std::vector<Opcao> empresaEFiliais(const Sessao& s);
// The signed-in company first, then its branches by id.
std::vector<Opcao> empresaMaisFiliais(const Sessao& s);

// A person of a list to tick: the leader of a team is marked.
struct PessoaLista {
    int ColaboradorID = 0;
    QString Nome;
    bool lider = false;
};
// The signed-in company's people of one category, by name.
std::vector<PessoaLista> pessoasDaCategoria(const Sessao& s, CategoriaPessoa categoria);
// The members and the leader of a team still employed or never employed, by name.
std::vector<PessoaLista> membrosEmpregadosDaEquipe(const Sessao& s, int EquipeID);

} // namespace talvane::people

namespace talvane::people::consultas {

// The company's teams (:E), by name.
QString equipesDaEmpresa();
// The company's teams (:EmpresaID) that have at least one member, by name.
QString equipesComMembros();
// The company (:EmpresaID) and its branches, by id.
QString empresaEFiliais();
// The company's (:E) own row and its branches' rows, by id.
QString empresaMaisFiliais();
// The branches of the company (:EmpresaID), the company itself left out, by name.
QString filiaisDaEmpresa();

// The company's (:E) people of one category (ColaboradorID, Nome), by name.
QString colaboradoresDaCategoria(CategoriaPessoa categoria);
// The members (EquipeID) and the leader (EquipeID -1) of team :Q still
// employed or never employed, by name.
QString membrosEmpregadosDaEquipe();

// Work-location reports. One employee of the company (:ColaboradorID,
// :EmpresaID) with photo and branch name.
QString colaboradorComFilial();
// The employee's (:ColaboradorID) location history, newest start first.
QString locaisDoColaborador();
// One location of the company (:LocalTrabalhoID, :EmpresaID): title and note.
QString localTrabalho();
// The employed people of the company (:EmpresaID) with a history row of the
// location (:LocalTrabalhoID), newest start first.
QString colaboradoresAtivosDoLocal();

} // namespace talvane::people::consultas
