#include "ufrmRelatorioColetaCH.h"
#include "core/access/sessaobanco.h"

#include "core/data/connection.h"
#include "core/ui/formkit.h"
#include "core/ui/messages.h"
#include "relatorioCHA.h"
#include "profiles/saidaRelatorio.h"

namespace talvane {

TfrmRelatorioColetaCH::TfrmRelatorioColetaCH(Sessao& sessao, QWidget* AOwner, int GrupoCHAID)
    : ui::TfrmBase(sessao, AOwner) {
    setObjectName(QStringLiteral("frmRelatorioColetaCH"));
    setWindowTitle(QStringLiteral("Coleta de C.H."));
    ui::executa(
        [&] {
            const QImage logo = profiles::logotipoSheetsCHA(sessao, sessao.EmpresaID);
            documento_ = profiles::relatorioColetaCH(profiles::dadosColetaCH(sessao, GrupoCHAID), logo);
            profiles::enviaRelatorio(AOwner ? AOwner : this, documento_, QStringLiteral("Coleta de C.H."),
                                     QStringLiteral("Coleta de CH.pdf"));
        },
        ui::Ampulheta::Sim);
    fechaConexao(sessao);
}

TfrmRelatorioColetaCH::~TfrmRelatorioColetaCH() = default;

// The sheet is done when the window exists; showing it has nothing to show.
void TfrmRelatorioColetaCH::setVisible(bool visible) {
    if (visible) return;
    ui::TfrmBase::setVisible(false);
}

} // namespace talvane
