#pragma once
// "Relatórios de Budget": chooses the budgets and options of the detail report
// or of the change-log and deletion-log reports, and runs them through
// TfrmRelatorioBudget.

#include "core/report/document.h"
#include "core/ui/ufrmBase.h"

#include <QMap>
#include <QVariant>

class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QPushButton;
class QStackedWidget;

namespace talvane::data {
class ClientDataSet;
class DataSource;
} // namespace talvane::data

namespace talvane::ui {
class DBGrid;
}

namespace talvane {

class TdmRelatorioBudgetSeleciona;

class TfrmRelatorioBudgetSeleciona : public ui::TfrmBase {
    Q_OBJECT
public:
    explicit TfrmRelatorioBudgetSeleciona(Sessao& sessao, QWidget* owner = nullptr);
    ~TfrmRelatorioBudgetSeleciona() override;

    enum TipoRelatorio { Detalhes = 0, Log = 1 };

private:
    QButtonGroup* rdgTipoRelatorio;     // "Detalhes", "Log"
    QStackedWidget* pgcRelatorio;       // the two pages, without tab headers
    // The module's (udmRelatorioBudgetSeleciona), which the window binds onto.
    data::ClientDataSet* cdsBudgetDetalhe;  // BudgetID, Titulo, icalcSelecionado
    data::ClientDataSet* cdsBudgetLog;      // BudgetID, Titulo
    ui::DBGrid* dbgDetalhe;
    ui::DBGrid* dbgLog;
    QPushButton* btnSelecionaTodos;
    QPushButton* btnRemoveSelecao;
    QButtonGroup* rdgOpcaoDetalhes;     // 0, 1, 2
    QButtonGroup* rdgTipoLog;           // 0 "Log de Alterações", 1 "Log de Exclusão"
    QGroupBox* gbOpcoes;
    QCheckBox* chkExibeBudget;
    QCheckBox* chkExibeOperacao;
    QCheckBox* chkExibeOrcamento;
    QPushButton* btnGerar;
    QPushButton* btnFechar;

public:
    // The last report run and its parameters.
    report::Document documento;
    QMap<QString, QVariant> parametros;
    QString nomeRelatorio;

    // Toggles the choice of the current row of the detail grid.
    void alternaSelecao();
    void marcaTodos(bool marcado);
    // "Gerar Relatório"; false when refused.
    bool GerarRelatorio();

private:
    TdmRelatorioBudgetSeleciona* dm_;
    void abre();
    void mostraPagina();
    void ajustaLog();
    void executa(bool exibeOrcamento, bool exibeOperacao, bool exibeBudget, int BudgetID, int opcao, int tipo,
                 const QStringList& lista);
};

} // namespace talvane
