#pragma once
// The statements of the loan management, the free payroll line and the
// financial-summary selectors: loans with their totals and instalments, the
// employees and users they are chosen from, a payroll record's month, and the
// teams and employees the summaries are asked for.

#include <QString>

namespace talvane::payroll::consultas {

// The company's loans with their instalment count and total, by title.
QString emprestimos();
// The company's employees with an open employment, by name (the loan's owner).
QString colaboradoresDoEmprestimo();
// The company's users by name.
QString usuariosDaEmpresa();
// A loan's (:EmprestimoID of the company :EmpresaID) instalments by due date.
QString parcelasDoEmprestimo();
// A payroll record's month (:ID).
QString referenciaFolha();
// The company's (:E) teams with members and their member count, by name.
QString equipesComQuantidade();
// The company's employees with an open employment, by name (a summary's choice).
QString colaboradoresDoResumo();

} // namespace talvane::payroll::consultas
