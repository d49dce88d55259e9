#pragma once
// Domain data module (vacations), created by the main window after sign-in and
// alive for the rest of the run.

#include <QObject>

namespace talvane {

class TdmFerias : public QObject {
    Q_OBJECT
public:
    explicit TdmFerias(QObject* owner = nullptr);
};

extern TdmFerias* dmFerias;

} // namespace talvane
