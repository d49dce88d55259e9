#pragma once
// The budget reports: TfrmRelatorioBudget::gera reads the data of one report
// ("rpBudgetDetalhe", "rpvLogBudget" or "rvpLogExclusao"), lays it out and
// opens the preview.

#include "core/report/document.h"
#include "core/ui/ufrmBase.h"

#include <QMap>
#include <QStringList>
#include <QVariant>

namespace talvane {

namespace TfrmRelatorioBudget {

enum Tipo { Detalhe = 1, LogAlteracoes = 2, LogExclusao = 3 };

struct Resultado {
    report::Document documento;            // the report laid out
    QMap<QString, QVariant> parametros;    // the report parameters set
    QString nomeRelatorio;                 // "rpBudgetDetalhe", "rpvLogBudget", "rvpLogExclusao"
};

// ListaBudget: the BudgetID texts of the chosen budgets (detail report);
// BudgetID: the budget of the change-log report.
Resultado gera(Sessao& sessao, QWidget* AOwner, bool Log_Opcao2_ExibeOrcamento, bool Log_Opcao2_ExibeOperacao,
               bool Log_Opcao2_ExibeBudget, int BudgetID, int OpcaoRelatorio_Tipo1, int TipoRelatorio,
               const QStringList& ListaBudget);

} // namespace TfrmRelatorioBudget

} // namespace talvane
