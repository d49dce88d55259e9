/*
 * Makes the fill-in form, whose only input is the logo, sends it to the user's chosen output and
 * returns it.
 */
#include "profiles/cha/ufrmRelatorioPreenchimentoCHR.h"
#include "core/access/sessaobanco.h"

#include "core/ui/formkit.h"
#include "core/ui/messages.h"
#include "profiles/cha/relatorioCHA.h"
#include "profiles/saidaRelatorio.h"
#include "session/logotipo.h"

namespace talvane {

TfrmRelatorioPreenchimentoCHR::Resultado TfrmRelatorioPreenchimentoCHR::gera(Sessao& sessao, QWidget* AOwner) {
    Resultado r;
    ui::executa(
        [&] {
        const QImage logo = LogotipoOuVazio(sessao);
        // No query for sheet data comes before this, unlike the other sheets; the document is kept
        // in r before being sent.
        r.documento = profiles::relatorioPreenchimentoCHR(logo);
        profiles::enviaRelatorio(AOwner, r.documento, QStringLiteral("Preenchimento de C.H.R"),
                                 QStringLiteral("Preenchimento de CHR.pdf"));
        },
        ui::Ampulheta::Sim);
    fechaConexao(sessao);
    return r;
}

} // namespace talvane
