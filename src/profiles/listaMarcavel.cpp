/*
 * Builds an in-memory dataset for tickable rows; createDataSet() comes last because the tick and
 * the caller's columns must be defined before it.
 */
#include "profiles/listaMarcavel.h"

#include "core/data/clientdataset.h"

namespace talvane::profiles {

data::ClientDataSet* listaMarcavel(QObject* dono, const QString& nome, const QList<ColunaLista>& colunas) {
    auto* ds = new data::ClientDataSet(dono, nome);
    ds->addField(QStringLiteral("icalcSelecionado"), data::FieldType::Boolean);
    for (const ColunaLista& c : colunas) ds->addField(c.nome, c.tipo, c.tamanho);
    ds->createDataSet();
    return ds;
}

} // namespace talvane::profiles
