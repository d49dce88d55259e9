#include "core/data/datasource.h"

namespace talvane::data {

DataSource::DataSource(QObject* parent) : QObject(parent) {}

DataSource::DataSource(ClientDataSet* dataSet, QObject* parent) : QObject(parent) { setDataSet(dataSet); }

void DataSource::setDataSet(ClientDataSet* ds) {
    if (dataSet_ == ds) return;
    for (auto& c : conns_) QObject::disconnect(c);
    dataSet_ = ds;
    connectDataSet();
    Q_EMIT dataSetChanged();
}

void DataSource::connectDataSet() {
    ClientDataSet* ds = dataSet_.data();
    if (!ds) return;
    auto pass = [this](void (DataSource::*signal)()) {
        return [this, signal] {
            if (enabled_) (this->*signal)();
        };
    };
    conns_[0] = connect(ds, &ClientDataSet::stateChanged, this, pass(&DataSource::stateChanged));
    conns_[1] = connect(ds, &ClientDataSet::scrolled, this, pass(&DataSource::scrolled));
    conns_[2] = connect(ds, &ClientDataSet::recordChanged, this, pass(&DataSource::recordChanged));
    conns_[3] = connect(ds, &ClientDataSet::dataReset, this, pass(&DataSource::dataReset));
    conns_[4] = connect(ds, &QObject::destroyed, this, [this] {
        for (auto& c : conns_) QObject::disconnect(c);
        dataSet_ = nullptr;
        Q_EMIT dataSetChanged();
    });
}

void DataSource::setAutoEdit(bool on) {
    if (autoEdit_ == on) return;
    autoEdit_ = on;
    // Bound widgets become editable or read-only accordingly.
    if (enabled_) Q_EMIT stateChanged();
}

void DataSource::setEnabled(bool on) {
    if (enabled_ == on) return;
    enabled_ = on;
    Q_EMIT dataSetChanged();
}

ClientDataSet* DataSource::activeDataSet() const { return enabled_ ? dataSet_.data() : nullptr; }

DataSetState DataSource::state() const {
    ClientDataSet* ds = activeDataSet();
    return ds ? ds->state() : DataSetState::Inactive;
}

bool DataSource::isEditing() const {
    const DataSetState s = state();
    return s == DataSetState::Edit || s == DataSetState::Insert;
}

bool DataSource::edit() {
    ClientDataSet* ds = activeDataSet();
    if (!ds || !ds->active()) return false;
    // A read-only dataset (a user who may only consult) just stays as it is.
    if (!ds->isEditing() && autoEdit_ && !ds->readOnly()) ds->edit();
    return ds->isEditing();
}

} // namespace talvane::data
