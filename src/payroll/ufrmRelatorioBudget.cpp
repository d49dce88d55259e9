#include "payroll/ufrmRelatorioBudget.h"

#include "core/data/connection.h"
#include "core/ui/formkit.h"
#include "core/ui/preview.h"
#include "payroll/relatoriobudget.h"
#include "session/logotipo.h"

namespace talvane {

using namespace talvane::payroll;

TfrmRelatorioBudget::TfrmRelatorioBudget(Sessao& sessao, QWidget* AOwner, bool Log_Opcao2_ExibeOrcamento,
                                         bool Log_Opcao2_ExibeOperacao, bool Log_Opcao2_ExibeBudget, int BudgetID,
                                         int OpcaoRelatorio_Tipo1, int TipoRelatorio, const QStringList& ListaBudget)
    : ui::TfrmBase(sessao, AOwner) {
    setObjectName(QStringLiteral("frmRelatorioBudget"));
    QImage logo;
    try {
        CarregaLogotipoEmpresa(logo, sessao);
    } catch (const data::Abort&) {
        logo = QImage();   // the notice was shown; the report goes on without the logo
    }
    data::SqlConnection& c = *sessao.conexao;
    QString titulo;
    {
        ui::WaitCursor espera;
        if (TipoRelatorio == Detalhe) {
            QList<int> ids;
            for (const QString& t : ListaBudget) {
                bool ok = false;
                const int id = t.trimmed().toInt(&ok);
                if (ok && id > 0) ids << id;
            }
            nomeRelatorio = QStringLiteral("rpBudgetDetalhe");
            titulo = QStringLiteral("Relatório de Budget");
            documento = relatorioBudgetDetalhe(leBudgetDetalhe(c, sessao.EmpresaID, ids), OpcaoRelatorio_Tipo1, logo);
        } else if (TipoRelatorio == LogAlteracoes) {
            DadosLogBudget d;
            d.exibeBudget = Log_Opcao2_ExibeBudget;
            d.exibeOrcamento = Log_Opcao2_ExibeOrcamento;
            d.exibeOperacao = Log_Opcao2_ExibeOperacao;
            if (d.exibeBudget) d.budget = leLogBudget(c, sessao.EmpresaID, BudgetID, TipoLogRel::Budget);
            if (d.exibeOrcamento) d.orcamento = leLogBudget(c, sessao.EmpresaID, BudgetID, TipoLogRel::Orcamento);
            if (d.exibeOperacao) d.operacao = leLogBudget(c, sessao.EmpresaID, BudgetID, TipoLogRel::Operacao);
            d.TituloBudget = tituloBudget(c, sessao.EmpresaID, BudgetID);
            nomeRelatorio = QStringLiteral("rpvLogBudget");
            titulo = QStringLiteral("Log de Alterações do Budget");
            documento = relatorioLogBudget(d, logo, &parametros);
        } else {
            nomeRelatorio = QStringLiteral("rvpLogExclusao");
            titulo = QStringLiteral("Log de Exclusão de Budget");
            documento = relatorioLogExclusao(leLogExclusao(c, sessao.EmpresaID), logo, &parametros);
        }
    }
    report::showPreview(documento, AOwner, titulo, nomeRelatorio);
}

} // namespace talvane
