/*
 * Reopens a dataset for one company and narrows a detail dataset to the master's current key.
 */
#include "abertura.h"

#include "core/data/clientdataset.h"

namespace talvane::people {

void abreDaEmpresa(data::ClientDataSet* ds, int EmpresaID) {
    ds->close();
    ds->setParam(QStringLiteral("EmpresaID"), EmpresaID);
    ds->open();
}

void filtraDetalhe(const QString& campo, data::ClientDataSet* mestre, data::ClientDataSet* detalhe) {
    if (!mestre->active() || !detalhe->active()) return;
    const data::Field& chave = mestre->fieldByName(campo);
    // Null counts as 0, and a key below 1 filters on -1: key 7 gives "=7" after the field name.
    const qint64 valor = chave.isNull() ? 0 : chave.asLargeInt();
    detalhe->setFiltered(false);
    detalhe->setFilter(campo + (valor < 1 ? QStringLiteral("=-1") : QLatin1Char('=') + QString::number(valor)));
    detalhe->setFiltered(true);
}

} // namespace talvane::people
