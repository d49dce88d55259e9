#include "ufrmRelatorioPreenchimentoCHR.h"
#include "core/access/sessaobanco.h"

#include "core/data/connection.h"
#include "core/ui/formkit.h"
#include "core/ui/messages.h"
#include "relatorioCHA.h"
#include "profiles/saidaRelatorio.h"

namespace talvane {

TfrmRelatorioPreenchimentoCHR::TfrmRelatorioPreenchimentoCHR(Sessao& sessao, QWidget* AOwner)
    : ui::TfrmBase(sessao, AOwner) {
    setObjectName(QStringLiteral("frmRelatorioPreenchimentoCHR"));
    setWindowTitle(QStringLiteral("Preenchimento de C.H.R"));
    ui::executa(
        [&] {
            const QImage logo = profiles::logotipoSheetsCHA(sessao, sessao.EmpresaID);
            documento_ = profiles::relatorioPreenchimentoCHR(logo);
            profiles::enviaRelatorio(AOwner ? AOwner : this, documento_, QStringLiteral("Preenchimento de C.H.R"),
                                     QStringLiteral("Preenchimento de CHR.pdf"));
        },
        ui::Ampulheta::Sim);
    fechaConexao(sessao);
}

TfrmRelatorioPreenchimentoCHR::~TfrmRelatorioPreenchimentoCHR() = default;

// The sheet is done when the window exists; showing it has nothing to show.
void TfrmRelatorioPreenchimentoCHR::setVisible(bool visible) {
    if (visible) return;
    ui::TfrmBase::setVisible(false);
}

} // namespace talvane
