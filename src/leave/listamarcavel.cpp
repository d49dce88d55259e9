/*
 * Builds in-memory datasets with a Boolean mark per row, toggles the mark of the current row and
 * collects the keys of the marked ones. Values are matched to fields by position, so the field
 * order given at creation fixes the order of each row's values.
 */
#include "leave/listamarcavel.h"

#include "core/data/clientdataset.h"
#include "core/data/field.h"
#include "core/ui/dbgrid.h"
#include "leave/gradeferias.h"

namespace talvane::leave {

using data::ClientDataSet;
using data::FieldType;

ClientDataSet* listaMemoria(QObject* dono, const QString& nome, const QList<std::pair<QString, FieldType>>& campos) {
    auto* ds = new ClientDataSet(dono, nome);
    for (const auto& [campo, tipo] : campos) ds->addField(campo, tipo, tipo == FieldType::String ? 150 : 0);
    ds->createDataSet();
    ds->setFilterCaseInsensitive(true);
    return ds;
}

void adicionaLinha(ClientDataSet* ds, const QVariantList& valores) {
    ds->append();
    // Surplus values are dropped and missing ones leave their fields unset: 5 values for 3 fields
    // store 3.
    for (int i = 0; i < valores.size() && i < ds->fieldCount(); ++i)
        if (ds->field(i)->isData()) ds->field(i)->setValue(valores[i]);
    ds->post();
}

void alternaMarca(ClientDataSet* ds, const QString& campo) {
    if (!ds->active() || ds->isEmpty()) return;
    ds->edit();
    data::Field& f = ds->fieldByName(campo);
    f.setValue(!f.asBoolean());
    ds->post();
}

QList<QVariant> marcados(ClientDataSet* ds, const QString& chave, const QString& campo) {
    QList<QVariant> out;
    if (!ds->active()) return out;
    // Settles a pending edit before the scan moves the cursor.
    ds->checkBrowseMode();
    const QVariant atual = ds->isEmpty() ? QVariant() : ds->fieldByName(chave).value();
    const bool filtrado = ds->filtered();
    ds->disableControls();
    ds->setFiltered(false);
    for (ds->first(); !ds->eof(); ds->next())
        if (ds->fieldByName(campo).asBoolean()) out.append(ds->fieldByName(chave).value());
    // The filter comes back before the search, so the cursor is placed among the rows shown. A
    // null key means there was no row to return to.
    ds->setFiltered(filtrado);
    if (!atual.isNull()) ds->locate(chave, atual);
    ds->enableControls();
    return out;
}

ui::DBGrid* gradeMarcavel(QWidget* pai, const QString& nome, ClientDataSet* ds) {
    ui::DBGrid* g = gradeDe(pai, nome, ds);
    g->setReadOnly(true);
    g->setDeleteKeyEnabled(false);
    g->setSortOnTitleClick(false);
    return g;
}

} // namespace talvane::leave
