/*
 * Compares the current record with its values as read only when neither posted changes nor an
 * insert has already settled the answer.
 */
#include "core/data/alteracoespendentes.h"

#include "core/data/clientdataset.h"
#include "core/data/field.h"

namespace talvane::data {

bool temAlteracoesNaoGravadas(const ClientDataSet& conjunto) {
    if (!conjunto.active() || conjunto.inMemoryOnly()) return false;
    if (conjunto.changeCount() > 0 || conjunto.state() == DataSetState::Insert) return true;
    if (conjunto.state() != DataSetState::Edit) return false;
    for (int i = 0; i < conjunto.fieldCount(); ++i) {
        const Field* f = conjunto.field(i);
        if (!f->isData()) continue;
        const QVariant agora = f->value();
        const QVariant antes = f->oldValue();
        // Nullness is compared apart from the value, so a null replaced by an empty text counts as
        // a change.
        if (agora.isNull() != antes.isNull() || (!agora.isNull() && agora != antes)) return true;
    }
    return false;
}

} // namespace talvane::data
