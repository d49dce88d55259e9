#pragma once
// One field of a dataset over its rows, in row order, read without moving the
// cursor (so no scroll handler runs): the stored values as text, or the texts
// a grid shows. And whole rows as a user walks them with the cursor.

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

// Every row walked with the cursor from the first to the last (the scroll
// handlers running as they do for the user), as its fields' stored texts
// joined by '|'; the cursor is left on the first row.
inline QStringList linhasPercorridas(data::ClientDataSet& ds, const QStringList& campos) {
    QStringList out;
    for (ds.first(); !ds.eof(); ds.next()) {
        QStringList l;
        for (const QString& f : campos) l << ds.fieldByName(f).asString();
        out << l.join(QLatin1Char('|'));
    }
    ds.first();
    return out;
}

} // namespace talvane::test
