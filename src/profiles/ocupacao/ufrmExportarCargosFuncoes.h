#pragma once
// The window form of the template copy (see exportarcargos.h).

#include "core/access/sessao.h"
#include "profiles/ocupacao/exportarcargos.h"

#include <QWidget>

namespace talvane {

// The window form of the copy, never shown: creating it performs the whole
// copy on the session's central connection; the caller releases it at once. Errors of
// the copy reach the caller.
class TfrmExportarCargosFuncoes : public QWidget {
    Q_OBJECT
public:
    TfrmExportarCargosFuncoes(Sessao& sessao, QWidget* owner, int FamiliaID, int EmpresaID, bool PlanoCarreira);

    int FamiliaID;
    int EmpresaID;
    bool PlanoCarreira;
    int FamiliaIDInserida = 0;
};

} // namespace talvane
