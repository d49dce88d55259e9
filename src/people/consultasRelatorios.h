#pragma once
// The statements the people report windows read their choices and lists
// with: the company's teams and branches, the employee statement's lists of
// people, and the work-location reports.

#include "people/CategoriaPessoa.h"

#include <QString>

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
