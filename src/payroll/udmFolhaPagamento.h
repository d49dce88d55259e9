#pragma once
// Domain data module (payroll), created by the main window after sign-in and
// alive for the rest of the run.

#include <QObject>

namespace talvane {

class TdmFolhaPagamento : public QObject {
    Q_OBJECT
public:
    explicit TdmFolhaPagamento(QObject* owner = nullptr);
};

extern TdmFolhaPagamento* dmFolhaPagamento;

} // namespace talvane
