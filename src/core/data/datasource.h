#pragma once
// The link between a client dataset and the widgets that show it: grids and
// bound edit widgets listen to a data source rather than to the dataset, so a
// window can switch a whole group of widgets to another dataset, or detach
// them, in one place. `autoEdit` decides whether typing into a bound widget
// starts editing the dataset on its own.

#include "core/data/clientdataset.h"

#include <QObject>
#include <QPointer>

namespace talvane::data {

class DataSource : public QObject {
    Q_OBJECT
public:
    explicit DataSource(QObject* parent = nullptr);
    explicit DataSource(ClientDataSet* dataSet, QObject* parent = nullptr);

    ClientDataSet* dataSet() const { return dataSet_.data(); }
    void setDataSet(ClientDataSet* ds);

    // Typing into a bound widget puts a browsing dataset in edit (default true).
    // Without it, bound widgets accept input only while the dataset is being
    // edited or inserted by other means.
    bool autoEdit() const { return autoEdit_; }
    void setAutoEdit(bool on);

    // A disabled data source shows nothing and passes no changes on.
    bool enabled() const { return enabled_; }
    void setEnabled(bool on);

    // The dataset's state as the widgets see it: Inactive without a dataset,
    // when disabled or when the dataset is closed.
    DataSetState state() const;
    bool isEditing() const;

    // The dataset the widgets use: nullptr when there is none or the source is disabled.
    ClientDataSet* activeDataSet() const;

    // Puts the dataset in edit when it is browsing, autoEdit is on and it is
    // not read-only; true when the dataset is being edited or inserted
    // afterwards. Errors of the dataset's edit (an aborting handler) propagate.
    bool edit();

Q_SIGNALS:
    // The dataset's own signals, passed on while the source is enabled.
    void stateChanged();
    void scrolled();
    void recordChanged();
    void dataReset();
    // Another dataset was set, the dataset was destroyed, or the source was
    // enabled or disabled: everything bound must be shown afresh.
    void dataSetChanged();

private:
    void connectDataSet();

    QPointer<ClientDataSet> dataSet_;
    QMetaObject::Connection conns_[5];
    bool autoEdit_ = true;
    bool enabled_ = true;
};

} // namespace talvane::data
