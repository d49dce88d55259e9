#pragma once
// The statements the leave windows read their lists with: clinics, exam
// types, holidays, states and cities, teams with members, and the vacation
// management's employees, periods, bookings and memberships.

#include <QString>

namespace talvane::data {
class Dialect;
}

namespace talvane::leave::consultas {

QString totalClinicas();
QString clinicas();
QString totalExames();
QString exames();
// Holidays of the company by date; with the observation column when asked.
QString feriados(bool comObservacao);
QString siglasEstados();
QString nomesCidades();
// The company's teams that have at least one member, by name.
QString equipesComMembros();
// Vacation management: active employees of the company (of a team, or all
// with :EquipeID 0), their acquisition periods with the days since each
// ended, their bookings, and every membership of the company's people.
QString colaboradoresAtivosDaEquipe();
QString periodosDoColaborador(const data::Dialect& d);
QString gozosDoColaborador();
QString membrosDasEquipes();

// One stock item of the company (:EstoqueItemID, :EmpresaID).
QString itemEstoque();
// The company's stock categories by title.
QString categoriasEstoque();

// The company's stock items by title.
QString itensEstoque();
// The company's people with an open employment, by name.
QString colaboradoresEmpregados();

// A person's name (:C).
QString nomeColaborador();

// The company's admitted, not terminated people with their branch, by name.
QString colaboradoresAdmitidosComFilial();

} // namespace talvane::leave::consultas
