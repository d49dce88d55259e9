/*
 * Reads the details of the positions in Lista, lays them out, sends the document to the output and
 * returns it to the caller.
 */
#include "profiles/planocarreira/ufrmRelatorioPlanoCarreiraSelecionados.h"

#include "core/ui/formkit.h"
#include "core/ui/messages.h"
#include "profiles/saidaRelatorio.h"
#include "session/logotipo.h"

namespace talvane {

TfrmRelatorioPlanoCarreiraSelecionados::Resultado TfrmRelatorioPlanoCarreiraSelecionados::gera(
    Sessao& sessao, QWidget* AOwner, const QList<int>& Lista, bool cbConhecimento, bool cbResp, bool cbHabilidade,
    bool Agrupado) {
    Resultado r;
    // A failing report says why (it is not swallowed).
    ui::executa(
        [&] {
            // All three flags are bool, so swapping them would compile unnoticed; their order must
            // match SecoesDetalhe. The same value goes to the reading and to the layout, so both
            // work on the same sections.
            const profiles::SecoesDetalhe secoes{cbConhecimento, cbResp, cbHabilidade};
            const profiles::DetalhePlanos d = profiles::leDetalhePlanos(sessao, sessao.EmpresaID, Lista, secoes);
            const QImage logo = LogotipoOuVazio(sessao);   // runs without a logo after the notice
            r.documento = profiles::relatorioDetalhePlanos(d, secoes, Agrupado, logo);
            profiles::enviaRelatorio(AOwner, r.documento, QStringLiteral("Relatório Plano de Carreira"),
                                     QStringLiteral("Plano de Carreira.pdf"));
        },
        ui::Ampulheta::Sim);
    return r;
}

} // namespace talvane
