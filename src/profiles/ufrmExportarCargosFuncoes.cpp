/*
 * Runs the export of a family's positions and functions while the widget is being constructed, and
 * keeps the result in FamiliaIDInserida.
 */
#include "ufrmExportarCargosFuncoes.h"

#include "core/data/connection.h"

namespace talvane {

using data::DatabaseError;

TfrmExportarCargosFuncoes::TfrmExportarCargosFuncoes(Sessao& sessao, QWidget* owner, int familiaID, int empresaID,
                                                     bool planoCarreira)
    : QWidget(owner), FamiliaID(familiaID), EmpresaID(empresaID), PlanoCarreira(planoCarreira) {
    setObjectName(QStringLiteral("frmExportarCargosFuncoes"));
    // Checked before the dereference below; throwing here means no widget is created.
    if (!sessao.conexao) throw DatabaseError(QStringLiteral("A sessão não tem banco de dados central."));
    FamiliaIDInserida = ExportarCargosFuncoes(*sessao.conexao, FamiliaID, EmpresaID, PlanoCarreira);
}

} // namespace talvane
