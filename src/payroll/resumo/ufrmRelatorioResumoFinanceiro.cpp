#include "payroll/resumo/ufrmRelatorioResumoFinanceiro.h"

#include "core/ui/formkit.h"
#include "core/ui/messages.h"
#include "core/ui/preview.h"
#include "payroll/beneficio/udmBeneficio.h"
#include "payroll/planosaude/udmPlanoSaude.h"
#include "session/logotipo.h"

#include <QImage>

namespace talvane {

TfrmRelatorioResumoFinanceiro::Resultado TfrmRelatorioResumoFinanceiro::gera(Sessao& sessao, QWidget* AOwner,
                                                                            int ColaboradorID, bool Ocorrencias, int Ordem) {
    Resultado r;
    QObject modulos;   // owns a benefit module made for this report alone
    ui::executa([&] {
        // The run's module with its caches read again, or one of this report's own.
        TdmBeneficio& beneficio = moduloBeneficioAtual(sessao, &modulos);
        {
            ui::WaitCursor espera;
            r.dados = payroll::carregaResumoFinanceiro(sessao, beneficio, ColaboradorID, Ocorrencias, Ordem,
                                                      QDate::currentDate());
        }
        const QImage logo = LogotipoOuVazio(sessao);  // told; the report goes on without it
        {
            ui::WaitCursor espera;
            r.documento = payroll::relatorioResumoFinanceiro(r.dados, logo);
        }
        r.gerado = true;
        report::showPreview(r.documento, AOwner, QStringLiteral("Resumo Financeiro do Colaborador"),
                            QStringLiteral("ResumoFinanceiroColaborador.pdf"));
    });
    return r;
}

} // namespace talvane
