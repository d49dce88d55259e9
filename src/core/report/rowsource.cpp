#include "core/report/rowsource.h"

#include <QDate>
#include <QDateTime>
#include <QLocale>
#include <QTime>
#include <stdexcept>

namespace talvane::report {

QString displayText(const QVariant& v) {
    if (v.isNull() || !v.isValid()) return QString();
    switch (v.typeId()) {
    case QMetaType::QDate:
        return v.toDate().toString(QStringLiteral("dd/MM/yyyy"));
    case QMetaType::QDateTime:
        return v.toDateTime().toString(QStringLiteral("dd/MM/yyyy hh:mm"));
    case QMetaType::QTime:
        return v.toTime().toString(QStringLiteral("hh:mm"));
    case QMetaType::Double:
    case QMetaType::Float: {
        static const QLocale br(QLocale::Portuguese, QLocale::Brazil);
        return br.toString(v.toDouble(), 'f', 2);
    }
    default:
        return v.toString();
    }
}

QString RowSource::text(const QString& field) const { return displayText(value(field)); }

void RowSource::readRow(std::vector<QVariant>& out) const {
    const QStringList names = fieldNames();
    out.resize(size_t(names.size()));
    for (int i = 0; i < names.size(); ++i) out[size_t(i)] = value(names[i]);
}

void MemoryRowSource::setFields(const QStringList& fields) {
    fields_ = fields;
    index_.clear();
    for (int i = 0; i < fields.size(); ++i) index_.insert(fields[i].toLower(), i);
    rows_.clear();
    cur_ = -1;
}

void MemoryRowSource::addRow(const QVariantList& values) {
    QVariantList row = values;
    while (row.size() < fields_.size()) row << QVariant();
    rows_.push_back(std::move(row));
}

bool MemoryRowSource::first() {
    cur_ = 0;
    return !rows_.empty();
}

bool MemoryRowSource::next() {
    if (cur_ < int(rows_.size())) ++cur_;
    return cur_ < int(rows_.size());
}

QVariant MemoryRowSource::value(const QString& field) const {
    if (cur_ < 0 || cur_ >= int(rows_.size())) return QVariant();
    const int i = index_.value(field.toLower(), -1);
    if (i < 0) throw std::invalid_argument("field not found: " + field.toStdString());
    return rows_[size_t(cur_)].at(i);
}

} // namespace talvane::report

namespace talvane::report {

void MemoryRowSource::readRow(std::vector<QVariant>& out) const {
    out.assign(size_t(fields_.size()), QVariant());
    if (cur_ < 0 || cur_ >= int(rows_.size())) return;
    const QVariantList& row = rows_[size_t(cur_)];
    for (int i = 0; i < fields_.size(); ++i) out[size_t(i)] = row.at(i);
}

} // namespace talvane::report
