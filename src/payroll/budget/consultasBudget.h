#pragma once
// The statements of the budget windows: the budgets with their totals, their
// allocations, operations, the operations' employees and the change log; the
// teams, categories and employees they are chosen from; a category's budgeted
// and spent sums; the budget report's list of budgets.

#include <QString>

namespace talvane::payroll::consultas {

// The company's budgets with the budgeted total, allocation count and spent total, by title.
QString budgets();
// The company's teams that have at least one member, by name.
QString equipesComMembros();
// The company's budget categories by title.
QString categoriasBudget();
// A budget's allocations (:BudgetID of the company :EmpresaID).
QString orcamentosDoBudget();
// A budget's operations with category, user and employee count, by date.
QString operacoesDoBudget();
// The employees of a budget's operations, by name.
QString colaboradoresDasOperacoes();
// A budget's change log, newest first.
QString historicoDoBudget();
// The categories a budget (:B) already has.
QString categoriasDoBudget();
// A team's name (:E).
QString nomeEquipe();
// A team's (:Equipe) members of the company, by name.
QString membrosDaEquipe();
// The company's employees with an open employment, by name.
QString colaboradoresAdmitidos();
// A budget's (:B) sum budgeted and sum spent for one category (:C).
QString orcadoDaCategoria();
QString gastoDaCategoria();
// The company's budgets by title: bound as :EmpresaID, or as :E.
QString budgetsPorTitulo();
QString budgetsPorTituloDaEmpresa();

} // namespace talvane::payroll::consultas
