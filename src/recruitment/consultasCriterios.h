#pragma once
// The statements the criteria windows read and write with: the criterion
// register and its function picker, the application wizard and the criteria
// cards.

#include <QString>

namespace talvane::recruitment::consultas {

// ---- the criterion register ---------------------------------------------------------

// The company's functions (:EmpresaID), every column.
QString funcoesDoCriterio();
// The company's criteria (:EmpresaID) with the titles of their position and
// career-plan level, by title.
QString criteriosComCargo();
// The knowledge ('C') or skill ('H') items of criterion :CriterioAvaliacao
// with their weights, by description.
QString itensCHDoCriterio(char tipo);
// The experience items of criterion :CriterioAvaliacao with their weights, by name.
QString experienciasDoCriterio();
// Writes the weight :P of one stored item (:ID), an experience item or a
// knowledge or skill item.
QString gravaPeso(bool experiencia);
// The knowledge or skill items (:T) linked to function :A, by description.
QString itensDaFuncao();
// Deletes one experience item of a criterion (:ID).
QString excluiExperienciaDoCriterio();
// The company's families (:E) with a function that has knowledge or skill items.
QString familiasComItens();
// The functions of family :FamiliaID that have knowledge or skill items.
QString funcoesComItens();

// ---- criteria of the company --------------------------------------------------------

// The company's criteria (:E), key and title, by title.
QString criteriosDaEmpresa();

// ---- the application wizard and the cards -------------------------------------------

// One application (:A) with its ranking, date, function and the user responsible.
QString detalheAplicacao();
// The applications of criteria to a person (:P), highest ranking first, an
// application not confirmed yet last.
QString aplicacoesPorRanking();
// The people the wizard offers (:E): never admitted (Col 0) and active
// employees (Col 1), rejected people left out, with their CPF, by name.
QString pessoasParaAplicacao();
// The company's criteria (:E) applied to person :P, by title.
QString criteriosDaPessoa();
// One application (:ID) with its confirmation and criterion title.
QString aplicacaoPorChave();
// The applications of criterion :C to person :P, in their order.
QString aplicacoesDaPessoa();
// The applications of criterion :C to person :P with the user responsible,
// in the order they were made.
QString listaAplicacoes();

} // namespace talvane::recruitment::consultas
