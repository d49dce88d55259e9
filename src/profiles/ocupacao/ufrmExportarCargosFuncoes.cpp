/*
 * Performs the copy of a family while being constructed and keeps the key returned by
 * ExportarCargosFuncoes in FamiliaIDInserida, where the creator reads it afterwards.
 */
#include "profiles/ocupacao/ufrmExportarCargosFuncoes.h"

#include "core/access/sessao.h"

namespace talvane {

TfrmExportarCargosFuncoes::TfrmExportarCargosFuncoes(Sessao& sessao, QWidget* owner, int familiaID, int empresaID,
                                                     bool planoCarreira)
    : QWidget(owner), FamiliaID(familiaID), EmpresaID(empresaID), PlanoCarreira(planoCarreira) {
    setObjectName(QStringLiteral("frmExportarCargosFuncoes"));
    FamiliaIDInserida = ExportarCargosFuncoes(sessao, FamiliaID, EmpresaID, PlanoCarreira);
}

} // namespace talvane
