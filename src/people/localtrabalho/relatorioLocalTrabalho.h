#pragma once
// The two work-location reports: the location history of one employee
// ("Local por Colaborador") and the active employees of one location
// ("Colaborador por Local"), read and laid out.

#include "core/report/document.h"

#include <QImage>

namespace talvane {
struct Sessao;
}

namespace talvane::data {
class SqlConnection;
}

namespace talvane::people {

// The report of one employee's locations, newest start first.
report::Document relatorioLocalPorColaborador(data::SqlConnection& c, int empresaID, int colaboradorID,
                                              const QImage& logo);
// The report of one location's active employees, newest start first;
// `total` receives the number of rows listed.
report::Document relatorioColaboradorPorLocal(data::SqlConnection& c, int empresaID, int localTrabalhoID,
                                              const QImage& logo, int* total = nullptr);
// The same for the signed-in company, on the session's central database.
report::Document relatorioLocalPorColaborador(const Sessao& s, int colaboradorID, const QImage& logo);
report::Document relatorioColaboradorPorLocal(const Sessao& s, int localTrabalhoID, const QImage& logo,
                                              int* total = nullptr);

} // namespace talvane::people
