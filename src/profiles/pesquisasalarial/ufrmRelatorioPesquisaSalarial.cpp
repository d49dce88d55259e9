#include "ufrmRelatorioPesquisaSalarial.h"

#include "core/access/sessao.h"
#include "core/ui/formkit.h"
#include "pesquisaSalarial.h"
#include "profiles/saidaRelatorio.h"
#include "session/logotipo.h"

namespace talvane {

TfrmRelatorioPesquisaSalarial::TfrmRelatorioPesquisaSalarial(Sessao& sessao, QWidget* AOwner, int FamiliaID)
    : ui::TfrmBase(sessao, AOwner) {
    setObjectName(QStringLiteral("frmRelatorioPesquisaSalarial"));
    setWindowTitle(QStringLiteral("Resultado Pesquisa Salarial"));
    ui::executa(
        [&] {
            QImage logo;
            CarregaLogotipoEmpresa(logo, sessao);   // no logo: the notice, and no report
            const auto linhas = profiles::leLinhasPesquisa(sessao, sessao.EmpresaID);
            const auto cargos = profiles::cargosFamiliaPesquisa(sessao, FamiliaID);
            const auto beneficios = profiles::leBeneficiosPesquisa(sessao, sessao.EmpresaID);
            documento_ = profiles::relatorioPesquisaSalarial(cargos, linhas, beneficios, logo);
            profiles::enviaRelatorio(AOwner ? AOwner : this, documento_, QStringLiteral("Resultado Pesquisa Salarial"),
                                     QStringLiteral("Resultado Pesquisa Salarial.pdf"));
        },
        ui::Ampulheta::Sim);
}

TfrmRelatorioPesquisaSalarial::~TfrmRelatorioPesquisaSalarial() = default;

// The report is done when the window exists; showing it has nothing to show.
void TfrmRelatorioPesquisaSalarial::setVisible(bool visible) {
    if (visible) return;
    ui::TfrmBase::setVisible(false);
}

} // namespace talvane
