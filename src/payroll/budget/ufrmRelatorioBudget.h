#pragma once
// The budget reports' container: never shown. Its constructor reads the data
// of one report ("rpBudgetDetalhe", "rpvLogBudget" or "rvpLogExclusao"), lays
// it out and opens the preview; the caller releases it at once.

#include "core/report/document.h"
#include "core/ui/ufrmBase.h"

#include <QMap>
#include <QStringList>
#include <QVariant>

namespace talvane {

class TfrmRelatorioBudget : public ui::TfrmBase {
    Q_OBJECT
public:
    enum Tipo { Detalhe = 1, LogAlteracoes = 2, LogExclusao = 3 };

    // ListaBudget: the BudgetID texts of the chosen budgets (detail report);
    // BudgetID: the budget of the change-log report.
    TfrmRelatorioBudget(Sessao& sessao, QWidget* AOwner, bool Log_Opcao2_ExibeOrcamento, bool Log_Opcao2_ExibeOperacao,
                        bool Log_Opcao2_ExibeBudget, int BudgetID, int OpcaoRelatorio_Tipo1, int TipoRelatorio,
                        const QStringList& ListaBudget);

    report::Document documento;            // the report laid out
    QMap<QString, QVariant> parametros;    // the report parameters set
    QString nomeRelatorio;                 // "rpBudgetDetalhe", "rpvLogBudget", "rvpLogExclusao"
};

} // namespace talvane
