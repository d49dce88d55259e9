#pragma once
// What the banded layer reads rows from: a cursor over rows with fields by
// name. The client dataset is adapted in datasetsource.h; MemoryRowSource
// holds rows built in code.

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <vector>

namespace talvane::report {

class RowSource {
public:
    virtual ~RowSource() = default;
    // Moves to the first row; false when there is none.
    virtual bool first() = 0;
    // Moves to the next row; false when past the last.
    virtual bool next() = 0;
    // Value of a field of the current row (field names are case-insensitive);
    // a field the source does not have is an error (an exception).
    virtual QVariant value(const QString& field) const = 0;
    // Text of a field as a report shows it (see displayText()).
    virtual QString text(const QString& field) const;
    virtual QStringList fieldNames() const = 0;
    // Every field of the current row, in fieldNames() order.
    virtual void readRow(std::vector<QVariant>& out) const;
    // Called around a report's pass over the rows (a dataset suspends its
    // bound controls and returns to its record afterwards).
    virtual void beginRead() {}
    virtual void endRead() {}
};

// Default report text of a value: dates as dd/mm/yyyy, date-times as
// dd/mm/yyyy hh:mm, times as hh:mm, fractional numbers with a decimal comma
// and two decimals, everything else as its plain text; null is empty.
QString displayText(const QVariant& v);

class MemoryRowSource : public RowSource {
public:
    MemoryRowSource() = default;
    explicit MemoryRowSource(const QStringList& fields) { setFields(fields); }

    void setFields(const QStringList& fields);
    void addRow(const QVariantList& values);
    void clearRows() { rows_.clear(); cur_ = -1; }
    int rowCount() const { return int(rows_.size()); }

    bool first() override;
    bool next() override;
    QVariant value(const QString& field) const override;
    QStringList fieldNames() const override { return fields_; }
    void readRow(std::vector<QVariant>& out) const override;

private:
    QStringList fields_;
    QHash<QString, int> index_;
    std::vector<QVariantList> rows_;
    int cur_ = -1;
};

} // namespace talvane::report
