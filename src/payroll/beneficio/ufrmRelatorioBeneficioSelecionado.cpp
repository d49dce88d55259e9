#include "payroll/beneficio/ufrmRelatorioBeneficioSelecionado.h"

#include "core/ui/formkit.h"
#include "core/ui/messages.h"
#include "core/ui/preview.h"
#include "payroll/beneficio/udmBeneficio.h"
#include "payroll/planosaude/udmPlanoSaude.h"
#include "session/logotipo.h"

#include <QImage>

namespace talvane {

TfrmRelatorioBeneficioSelecionado::Resultado TfrmRelatorioBeneficioSelecionado::gera(Sessao& sessao, QWidget* AOwner,
                                                                                    int BeneficioID) {
    Resultado r;
    QObject modulos;   // owns a benefit module made for this report alone
    ui::executa([&] {
        const QImage logo = LogotipoOuVazio(sessao);  // told when there is none; the report goes on
        // The run's module with its caches read again, or one of this report's own.
        TdmBeneficio& beneficio = moduloBeneficioAtual(sessao, &modulos);
        {
            ui::WaitCursor espera;
            r.dados = payroll::carregaRelatorioBeneficio(sessao, beneficio, BeneficioID, QDate::currentDate());
            r.documento = payroll::relatorioBeneficio(r.dados, logo);
        }
        r.gerado = true;
        report::showPreview(r.documento, AOwner, QStringLiteral("Relatório de Beneficios"), QStringLiteral("RelatorioBeneficio.pdf"));
    });
    return r;
}

} // namespace talvane
