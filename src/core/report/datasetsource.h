#pragma once
// Rows of a client dataset for banded reports. While a report reads it the
// dataset's bound controls are suspended, and afterwards it returns to the
// record it was on.

#include "core/report/rowsource.h"

#include <QHash>

namespace talvane::data {
class ClientDataSet;
class Field;
}

namespace talvane::report {

class DataSetSource : public RowSource {
public:
    explicit DataSetSource(talvane::data::ClientDataSet& ds) : ds_(ds) {}

    bool first() override;
    bool next() override;
    QVariant value(const QString& field) const override;
    // The field's display text (with its display format), as grids show it.
    QString text(const QString& field) const override;
    QStringList fieldNames() const override;
    void readRow(std::vector<QVariant>& out) const override;
    void beginRead() override;
    void endRead() override;

    talvane::data::ClientDataSet& dataSet() const { return ds_; }

private:
    talvane::data::Field& field(const QString& name) const;

    talvane::data::ClientDataSet& ds_;
    mutable QHash<QString, talvane::data::Field*> fields_;   // by lower-case name, while reading
    int depth_ = 0;
    bool hadRecord_ = false;
    quint64 bookmark_ = 0;
};

} // namespace talvane::report
