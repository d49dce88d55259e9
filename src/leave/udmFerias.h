#pragma once
// Domain data module (vacations), created by the main window after sign-in and
// alive for the rest of the run.

#include <QObject>

namespace talvane {

class TdmFerias : public QObject {
    Q_OBJECT
public:
    explicit TdmFerias(QObject* owner = nullptr);

    // Counts of acquisition periods of the company's active employees with
    // under 30 days used; 0 on any failure.
    int retornaQtdFeriasVencidasEmpresa(int EmpresaID);
    int retornaQtdFeriasVenceEm30DiasEmpresa(int EmpresaID);
    int retornaQtdFeriasVenceEm6MesEmpresa(int EmpresaID);
    // Creates the company's missing acquisition periods, then refreshFerias.
    void geraFerias();
    // Reopens the company's periods, enjoyments and per-period counts.
    void refreshFerias();
};

extern TdmFerias* dmFerias;

} // namespace talvane
