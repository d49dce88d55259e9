#pragma once
// How the people data modules open their datasets: bound to the session's
// company. Data-layer only (no widgets).

#include <QString>

namespace talvane::data {
class ClientDataSet;
}

namespace talvane::people {

// Closes the dataset, binds :EmpresaID and opens it again.
void abreDaEmpresa(data::ClientDataSet* ds, int EmpresaID);
// The detail rows whose `campo` is the master's current value (none without one).
void filtraDetalhe(const QString& campo, data::ClientDataSet* mestre, data::ClientDataSet* detalhe);

} // namespace talvane::people
