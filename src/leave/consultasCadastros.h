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

// States by name and the cities that have a name, by name (the holiday classes).
QString estadosPorNome();
QString cidadesComNome();

// The company's collective vacations with their length in days and the number
// of bookings each made (%1: the days between start and end).
QString feriasColetivas(const data::Dialect& d);
// The employees booked by a collective vacation (:ColaboradorFeriasColetivaID), by name.
QString colaboradoresDaFeriasColetiva();

// A team's name (:ID).
QString nomeEquipe();
// A team's leader (:E) and its members (:E).
QString liderDaEquipe();
QString membrosDaEquipe();
// The company's (:E) teams that have at least one member, by name and key.
QString equipesComMembrosPorNome();

// The company's stock items that have a category, by title.
QString itensEstoqueComCategoria();
// The company's stock categories that hold one of its items, by title.
QString categoriasEstoqueComItens();

} // namespace talvane::leave::consultas
