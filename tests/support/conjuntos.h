#pragma once
// Small datasets the core tests build in memory.

#include "core/data/clientdataset.h"

#include <QString>
#include <QVariantList>
#include <memory>
#include <utility>

namespace talvane::test {

// A row appended and posted with the values in field order.
inline void addRow(data::ClientDataSet& ds, const QVariantList& values) {
    ds.append();
    for (int i = 0; i < values.size(); ++i) ds.field(i)->setValue(values[i]);
    ds.post();
}

// The states of a lookup (cdsEstado: EstadoID, Estado): Rio de Janeiro (33),
// São Paulo (35), Minas Gerais (31), their changes merged.
inline std::unique_ptr<data::ClientDataSet> makeEstados() {
    auto ds = std::make_unique<data::ClientDataSet>(nullptr, QStringLiteral("cdsEstado"));
    ds->addField(QStringLiteral("EstadoID"), data::FieldType::Integer);
    ds->addField(QStringLiteral("Estado"), data::FieldType::String, 80);
    ds->createDataSet();
    for (auto [id, nome] : {std::pair{33, "Rio de Janeiro"}, {35, "São Paulo"}, {31, "Minas Gerais"}}) {
        ds->append();
        ds->fieldByName(QStringLiteral("EstadoID")).setValue(id);
        ds->fieldByName(QStringLiteral("Estado")).setValue(QString::fromUtf8(nome));
        ds->post();
    }
    ds->mergeChangeLog();
    return ds;
}

} // namespace talvane::test
