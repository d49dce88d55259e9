#pragma once
// Domain data module (benefits), created by the main window after sign-in and
// alive for the rest of the run.

#include <QObject>

namespace talvane {

class TdmBeneficio : public QObject {
    Q_OBJECT
public:
    explicit TdmBeneficio(QObject* owner = nullptr);
};

extern TdmBeneficio* dmBeneficio;

} // namespace talvane
