/*
 * Builds the salary survey report of one job family for the session's company, from reading the
 * three lists to handing the finished document to the output step.
 */
#include "profiles/pesquisasalarial/ufrmRelatorioPesquisaSalarial.h"

#include "core/access/sessao.h"
#include "core/ui/formkit.h"
#include "profiles/pesquisasalarial/pesquisaSalarial.h"
#include "profiles/saidaRelatorio.h"
#include "session/logotipo.h"

namespace talvane {

TfrmRelatorioPesquisaSalarial::Resultado TfrmRelatorioPesquisaSalarial::gera(Sessao& sessao, QWidget* AOwner, int FamiliaID) {
    Resultado r;
    // The result lives outside the lambda, so work that stops before the assignment leaves the
    // default, empty document in it.
    ui::executa(
        [&] {
            QImage logo;
            CarregaLogotipoEmpresa(logo, sessao);   // no logo: the notice, and no report
            const auto linhas = profiles::leLinhasPesquisa(sessao, sessao.EmpresaID);
            const auto cargos = profiles::cargosFamiliaPesquisa(sessao, FamiliaID);
            const auto beneficios = profiles::leBeneficiosPesquisa(sessao, sessao.EmpresaID);
            r.documento = profiles::relatorioPesquisaSalarial(cargos, linhas, beneficios, logo);
            // The document is already stored in the result when it is sent.
            profiles::enviaRelatorio(AOwner, r.documento, QStringLiteral("Resultado Pesquisa Salarial"),
                                     QStringLiteral("Resultado Pesquisa Salarial.pdf"));
        },
        ui::Ampulheta::Sim);
    return r;
}

} // namespace talvane
