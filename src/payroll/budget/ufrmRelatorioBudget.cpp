/*
 * Reads the data of one budget report, lays it out and opens its preview, all in one call.
 * TipoRelatorio picks the branch: the detail report of the listed budgets, the change log of one
 * budget or, for any other value, the deletion log. The logo is fetched before the wait cursor
 * appears, and the preview opens after the block holding that cursor has ended. The caller gets
 * the laid-out document and its name back only once showPreview has returned.
 */
#include "payroll/budget/ufrmRelatorioBudget.h"

#include "core/ui/formkit.h"
#include "core/ui/preview.h"
#include "payroll/budget/relatoriobudget.h"
#include "session/logotipo.h"

namespace talvane {

using namespace talvane::payroll;

TfrmRelatorioBudget::Resultado TfrmRelatorioBudget::gera(Sessao& sessao, QWidget* AOwner, bool Log_Opcao2_ExibeOrcamento,
                                                        bool Log_Opcao2_ExibeOperacao, bool Log_Opcao2_ExibeBudget,
                                                        int BudgetID, int OpcaoRelatorio_Tipo1, int TipoRelatorio,
                                                        const QStringList& ListaBudget) {
    Resultado r;
    const QImage logo = LogotipoOuVazio(sessao);  // the notice was shown; the report goes on without the logo
    QString titulo;
    {
        ui::WaitCursor espera;
        if (TipoRelatorio == Detalhe) {
            QList<int> ids;
            for (const QString& t : ListaBudget) {
                bool ok = false;
                const int id = t.trimmed().toInt(&ok);
                // Texts that do not convert to a positive whole number are dropped without a
                // notice: " 12 ", "abc" and "0" leave only 12.
                if (ok && id > 0) ids << id;
            }
            r.nomeRelatorio = QStringLiteral("rpBudgetDetalhe");
            titulo = QStringLiteral("Relatório de Budget");
            r.documento = relatorioBudgetDetalhe(leBudgetDetalhe(sessao, ids), OpcaoRelatorio_Tipo1, logo);
        } else if (TipoRelatorio == LogAlteracoes) {
            DadosLogBudget d;
            d.exibeBudget = Log_Opcao2_ExibeBudget;
            d.exibeOrcamento = Log_Opcao2_ExibeOrcamento;
            d.exibeOperacao = Log_Opcao2_ExibeOperacao;
            // A section that was not asked for is not queried; its flag goes to the layout along
            // with the data.
            if (d.exibeBudget) d.budget = leLogBudget(sessao, BudgetID, TipoLogRel::Budget);
            if (d.exibeOrcamento) d.orcamento = leLogBudget(sessao, BudgetID, TipoLogRel::Orcamento);
            if (d.exibeOperacao) d.operacao = leLogBudget(sessao, BudgetID, TipoLogRel::Operacao);
            d.TituloBudget = tituloBudget(sessao, BudgetID);
            r.nomeRelatorio = QStringLiteral("rpvLogBudget");
            titulo = QStringLiteral("Log de Alterações do Budget");
            r.documento = relatorioLogBudget(d, logo, &r.parametros);
        } else {
            // BudgetID, ListaBudget and the three flags play no part in this report.
            r.nomeRelatorio = QStringLiteral("rvpLogExclusao");
            titulo = QStringLiteral("Log de Exclusão de Budget");
            r.documento = relatorioLogExclusao(leLogExclusao(sessao), logo, &r.parametros);
        }
    }
    report::showPreview(r.documento, AOwner, titulo, r.nomeRelatorio);
    return r;
}

} // namespace talvane
