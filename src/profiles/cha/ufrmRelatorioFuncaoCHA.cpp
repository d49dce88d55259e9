#include "ufrmRelatorioFuncaoCHA.h"
#include "core/access/sessaobanco.h"

#include "core/data/connection.h"
#include "core/ui/formkit.h"
#include "core/ui/messages.h"
#include "relatorioCHA.h"
#include "profiles/saidaRelatorio.h"

namespace talvane {

TfrmRelatorioFuncaoCHA::TfrmRelatorioFuncaoCHA(Sessao& sessao, QWidget* AOwner, int AreaAtividadeID, int Tipo, int EmpresaID)
    : ui::TfrmBase(sessao, AOwner) {
    setObjectName(QStringLiteral("frmRelatorioFuncaoCHA"));
    setWindowTitle(QStringLiteral("Relatório de Função"));
    if (Tipo != 1 && Tipo != 2) {
        ui::messages().show(QStringLiteral("Atenção"), QStringLiteral("Tipo de relatório de função inválido."),
                            ui::Icon::Information);
        return;
    }
    ui::executa(
        [&] {
            const profiles::DadosFuncaoCHA dados = profiles::dadosFuncaoCHA(sessao, AreaAtividadeID);
            const QImage logo = EmpresaID > 0 ? profiles::logotipoSheetsCHA(sessao, EmpresaID) : QImage();
            documento_ = Tipo == 1 ? profiles::relatorioFuncaoCHA(dados, logo) : profiles::relatorioFuncaoResp(dados, logo);
            const QString titulo = Tipo == 1 ? QStringLiteral("Relatório de Função")
                                             : QStringLiteral("Relatório de Responsabilidade");
            profiles::enviaRelatorio(AOwner ? AOwner : this, documento_, titulo, titulo + QStringLiteral(".pdf"));
        },
        ui::Ampulheta::Sim);
    fechaConexao(sessao);
}

TfrmRelatorioFuncaoCHA::~TfrmRelatorioFuncaoCHA() = default;

// The sheet is done when the window exists; showing it has nothing to show.
void TfrmRelatorioFuncaoCHA::setVisible(bool visible) {
    if (visible) return;
    ui::TfrmBase::setVisible(false);
}

} // namespace talvane
