/*
 * Makes the collection sheet of one group from its data and the logo, sends it to the user's
 * chosen output and returns it.
 */
#include "profiles/cha/ufrmRelatorioColetaCH.h"
#include "core/access/sessaobanco.h"

#include "core/ui/formkit.h"
#include "core/ui/messages.h"
#include "profiles/cha/relatorioCHA.h"
#include "profiles/saidaRelatorio.h"
#include "session/logotipo.h"

namespace talvane {

TfrmRelatorioColetaCH::Resultado TfrmRelatorioColetaCH::gera(Sessao& sessao, QWidget* AOwner, int GrupoCHAID) {
    Resultado r;
    ui::executa(
        [&] {
        const QImage logo = LogotipoOuVazio(sessao);
        // Stored before it is sent, so the caller receives the document whatever the user does
        // with it.
        r.documento = profiles::relatorioColetaCH(profiles::dadosColetaCH(sessao, GrupoCHAID), logo);
        profiles::enviaRelatorio(AOwner, r.documento, QStringLiteral("Coleta de C.H."), QStringLiteral("Coleta de CH.pdf"));
        },
        ui::Ampulheta::Sim);
    // Runs after the output step has ended.
    fechaConexao(sessao);
    return r;
}

} // namespace talvane
