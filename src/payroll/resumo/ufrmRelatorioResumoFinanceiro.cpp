#include "payroll/resumo/ufrmRelatorioResumoFinanceiro.h"

#include "core/data/connection.h"
#include "core/ui/formkit.h"
#include "core/ui/messages.h"
#include "core/ui/preview.h"
#include "payroll/beneficio/udmBeneficio.h"
#include "payroll/planosaude/udmPlanoSaude.h"
#include "session/logotipo.h"

#include <QImage>

namespace talvane {

TfrmRelatorioResumoFinanceiro::TfrmRelatorioResumoFinanceiro(Sessao& sessao, QWidget* AOwner, int ColaboradorID,
                                                             bool Ocorrencias, int Ordem)
    : QObject(AOwner) {
    setObjectName(QStringLiteral("frmRelatorioResumoFinanceiro"));
    ui::executa([&] {
        // The run\'s module, or one of this window\'s own.
        TdmBeneficio& beneficio = moduloBeneficio(sessao, this);
        {
            ui::WaitCursor espera;
            dados_ = payroll::carregaResumoFinanceiro(sessao, beneficio, ColaboradorID, Ocorrencias, Ordem,
                                                      QDate::currentDate());
        }
        const QImage logo = LogotipoOuVazio(sessao);  // told; the report goes on without it
        {
            ui::WaitCursor espera;
            doc_ = payroll::relatorioResumoFinanceiro(dados_, logo);
        }
        gerado_ = true;
        report::showPreview(doc_, AOwner, QStringLiteral("Resumo Financeiro do Colaborador"),
                            QStringLiteral("ResumoFinanceiroColaborador.pdf"));
    });
}

} // namespace talvane
