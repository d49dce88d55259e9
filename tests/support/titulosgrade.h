#pragma once
// The headings of a grid as the user sees them: those of its shown columns
// narrower than their heading needs, cut at both ends (a centred heading cut
// so reads as a list scrolled sideways).

#include <QAbstractItemModel>
#include <QHeaderView>
#include <QStringList>
#include <QTableView>

namespace talvane::test {

inline QStringList titulosCortados(const QTableView* grade) {
    QStringList out;
    const QHeaderView* h = grade->horizontalHeader();
    for (int v = 0; v < h->count(); ++v) {
        const int l = h->logicalIndex(v);
        if (h->isSectionHidden(l)) continue;
        if (h->sectionSize(l) < h->sectionSizeHint(l))
            out << QStringLiteral("%1 (%2 < %3)")
                       .arg(grade->model()->headerData(l, Qt::Horizontal).toString())
                       .arg(h->sectionSize(l))
                       .arg(h->sectionSizeHint(l));
    }
    return out;
}

} // namespace talvane::test
