/*
 * Gathers one employee's financial summary, turns it into a document and opens the preview, all
 * within the constructor. The data are loaded before the logo is read, and the finished document
 * stays in doc_. A std::exception from any of these steps becomes an error message and does not
 * leave the constructor.
 */
#include "payroll/ufrmRelatorioResumoFinanceiro.h"

#include "core/data/connection.h"
#include "core/ui/formkit.h"
#include "core/ui/messages.h"
#include "core/ui/preview.h"
#include "payroll/udmBeneficio.h"
#include "payroll/udmPlanoSaude.h"
#include "session/logotipo.h"

#include <QImage>

namespace talvane {

TfrmRelatorioResumoFinanceiro::TfrmRelatorioResumoFinanceiro(Sessao& sessao, QWidget* AOwner, int ColaboradorID,
                                                             bool Ocorrencias, int Ordem)
    : QObject(AOwner) {
    setObjectName(QStringLiteral("frmRelatorioResumoFinanceiro"));
    try {
        // The run\'s module, or one of this window\'s own.
        TdmBeneficio& beneficio = moduloBeneficio(sessao, this);
        {
            ui::WaitCursor espera;
            dados_ = payroll::carregaResumoFinanceiro(*sessao.conexao, sessao.EmpresaID, beneficio, ColaboradorID,
                                                      Ocorrencias, Ordem, QDate::currentDate());
        }
        QImage logo;
        try {
            CarregaLogotipoEmpresa(logo, sessao);
        } catch (const data::Abort&) {
            logo = QImage();  // told; the report goes on without it
        }
        {
            ui::WaitCursor espera;
            doc_ = payroll::relatorioResumoFinanceiro(dados_, logo);
        }
        // Set once the document exists and before the preview opens, so a preview that throws
        // still leaves gerado_ true, while a failed load or layout does not reach this line.
        gerado_ = true;
        report::showPreview(doc_, AOwner, QStringLiteral("Resumo Financeiro do Colaborador"),
                            QStringLiteral("ResumoFinanceiroColaborador.pdf"));
    } catch (const std::exception& e) {
        ui::showError(ui::errorText(e));
    }
}

} // namespace talvane
