#pragma once
// Domain data module (benefits), created by the main window after sign-in and
// alive for the rest of the run.

#include <QObject>

namespace talvane {

class TdmBeneficio : public QObject {
    Q_OBJECT
public:
    explicit TdmBeneficio(QObject* owner = nullptr);
    // Re-reads the active salaries, employee benefits and variable benefits.
    void Refresh();
};

extern TdmBeneficio* dmBeneficio;

} // namespace talvane
