#pragma once
// The statements of the time-clock windows: the clock reasons and a day's
// punches, the company's tolerance limit, and the monthly time sheet's
// branches, employees and company name.

#include <QString>

namespace talvane::leave::consultas {

// The company's clock reasons by title.
QString motivosPonto();
// An employee's punches of one day (:ColaboradorID, :Data) in the clock's order.
QString pontosDoDia();
// The company's tolerance for overtime and absence (:E).
QString limiteHorasEmpresa();
// Writes the company's tolerance (:L, a time of day; :E).
QString gravaLimiteHorasEmpresa();
// The company (:E) first, then its branches by trade name.
QString empresaEFiliais();
// Employees of the company (:E) with an open employment: branch, the first
// document's work-card parts, the latest open admission and the position.
QString colaboradoresFolhaPonto();
// The company's legal name (:E).
QString razaoSocialEmpresa();

} // namespace talvane::leave::consultas
