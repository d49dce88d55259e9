#pragma once
// One field of a dataset over its rows, in row order, read without moving the
// cursor (so no scroll handler runs): the stored values as text, or the texts
// a grid shows.

#include "core/data/clientdataset.h"

#include <QStringList>

namespace talvane::test {

inline QStringList valoresDaColuna(const data::ClientDataSet* ds, const QString& campo) {
    QStringList out;
    const int f = ds->fieldByName(campo).index();
    for (int r = 0; r < ds->recordCount(); ++r) out << ds->valueAt(r, f).toString();
    return out;
}

inline QStringList textosDaColuna(const data::ClientDataSet* ds, const QString& campo) {
    QStringList out;
    const int f = ds->fieldByName(campo).index();
    for (int r = 0; r < ds->recordCount(); ++r) out << ds->displayTextAt(r, f);
    return out;
}

} // namespace talvane::test
