#pragma once
// Domain data module (occupational-health), created by the main window after sign-in and
// alive for the rest of the run.

#include <QObject>

namespace talvane {

class TdmOcupacional : public QObject {
    Q_OBJECT
public:
    explicit TdmOcupacional(QObject* owner = nullptr);
    // Re-reads the company's exam types (after the exam-type register closes).
    void RefreshExames();
};

extern TdmOcupacional* dmOcupacional;

} // namespace talvane
