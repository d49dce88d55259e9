#include "ufrmRelatorioPlanoCarreiraSelecionados.h"

#include "core/data/connection.h"
#include "core/ui/formkit.h"
#include "core/ui/messages.h"
#include "profiles/saidaRelatorio.h"
#include "session/logotipo.h"

namespace talvane {

TfrmRelatorioPlanoCarreiraSelecionados::TfrmRelatorioPlanoCarreiraSelecionados(Sessao& sessao, QWidget* AOwner,
                                                                               const QList<int>& Lista, bool cbConhecimento,
                                                                               bool cbResp, bool cbHabilidade, bool Agrupado)
    : ui::TfrmBase(sessao, AOwner) {
    setObjectName(QStringLiteral("frmRelatorioPlanoCarreiraSelecionados"));
    // A failing report says why (it is not swallowed).
    ui::executa(
        [&] {
            const profiles::SecoesDetalhe secoes{cbConhecimento, cbResp, cbHabilidade};
            const profiles::DetalhePlanos d = profiles::leDetalhePlanos(sessao, sessao.EmpresaID, Lista, secoes);
            const QImage logo = LogotipoOuVazio(sessao);   // runs without a logo after the notice
            documento_ = profiles::relatorioDetalhePlanos(d, secoes, Agrupado, logo);
            profiles::enviaRelatorio(AOwner ? AOwner : this, documento_, QStringLiteral("Relatório Plano de Carreira"),
                                     QStringLiteral("Plano de Carreira.pdf"));
        },
        ui::Ampulheta::Sim);
}

TfrmRelatorioPlanoCarreiraSelecionados::~TfrmRelatorioPlanoCarreiraSelecionados() = default;

void TfrmRelatorioPlanoCarreiraSelecionados::setVisible(bool visible) {
    if (visible) return;   // works while being created; nothing to show
    ui::TfrmBase::setVisible(false);
}

} // namespace talvane
