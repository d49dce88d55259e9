/*
 * Ticks rows of a dataset and collects the keys of the ticked ones. The functions share no state
 * but the boolean column itself, and each needs a non-null dataset.
 */
#include "core/utils/marcas.h"

#include "core/data/clientdataset.h"
#include "core/data/field.h"

namespace talvane::utils {

using data::ClientDataSet;

void alternaMarca(ClientDataSet* ds, const QString& campo) {
    if (!ds->active() || ds->isEmpty()) return;
    data::Field& f = ds->fieldByName(campo);
    ds->edit();
    f.setValue(!f.asBoolean());
    ds->post();
    // Merged straight after the post, so the tick does not linger as a pending change.
    ds->mergeChangeLog();
}

void marcaTodas(ClientDataSet* ds, bool marcar, const QString& campo) {
    if (!ds->active() || ds->isEmpty()) return;
    const quint64 atual = ds->bookmark();
    ds->disableControls();
    for (ds->first(); !ds->eof(); ds->next()) {
        ds->edit();
        ds->fieldByName(campo).setValue(marcar);
        ds->post();
    }
    ds->mergeChangeLog();
    // The row is restored before the controls come back, so attached views do not follow the walk.
    ds->gotoBookmark(atual);
    ds->enableControls();
}

QList<int> chavesMarcadas(ClientDataSet* ds, const QString& chave, const QString& campo) {
    QList<int> chaves;
    if (!ds->active() || ds->isEmpty()) return chaves;
    const quint64 atual = ds->bookmark();
    ds->disableControls();
    // Keys are not made unique: two ticked rows with the same key give it twice.
    for (ds->first(); !ds->eof(); ds->next())
        if (ds->fieldByName(campo).asBoolean()) chaves << ds->fieldByName(chave).asInteger();
    ds->gotoBookmark(atual);
    ds->enableControls();
    return chaves;
}

} // namespace talvane::utils
