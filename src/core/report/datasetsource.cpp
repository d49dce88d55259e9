#include "core/report/datasetsource.h"

#include "core/data/clientdataset.h"

namespace talvane::report {

bool DataSetSource::first() {
    ds_.first();
    return !ds_.eof() && !ds_.isEmpty();
}

bool DataSetSource::next() {
    ds_.next();
    return !ds_.eof();
}

talvane::data::Field& DataSetSource::field(const QString& name) const {
    // Fields are looked up once per pass; outside a pass the dataset may have
    // been reopened with new field objects, so nothing is kept.
    if (depth_ == 0) return ds_.fieldByName(name);   // throws when the dataset has no such field
    const QString key = name.toLower();
    auto it = fields_.constFind(key);
    if (it != fields_.constEnd()) return **it;
    talvane::data::Field& f = ds_.fieldByName(name);
    fields_.insert(key, &f);
    return f;
}

QVariant DataSetSource::value(const QString& name) const { return field(name).value(); }

QString DataSetSource::text(const QString& name) const {
    return field(name).displayText();
}

QStringList DataSetSource::fieldNames() const {
    QStringList names;
    for (int i = 0; i < ds_.fieldCount(); ++i) names << ds_.field(i)->fieldName();
    return names;
}

void DataSetSource::readRow(std::vector<QVariant>& out) const {
    out.resize(size_t(ds_.fieldCount()));
    for (int i = 0; i < ds_.fieldCount(); ++i) out[size_t(i)] = ds_.field(i)->value();
}

void DataSetSource::beginRead() {
    if (depth_++ > 0) return;
    fields_.clear();
    ds_.disableControls();
    hadRecord_ = ds_.active() && !ds_.isEmpty();
    if (hadRecord_) bookmark_ = ds_.bookmark();
}

void DataSetSource::endRead() {
    if (--depth_ > 0) return;
    if (hadRecord_) ds_.gotoBookmark(bookmark_);
    ds_.enableControls();
    fields_.clear();
}

} // namespace talvane::report
