#pragma once
// "Gestão de Budget": the company's budgets with their allocations per budget
// category, the spending operations booked against them, the burn-down and
// spending pie charts and the change log. Every write goes through
// payroll/budget.h, which logs it in the same transaction.
//
// The register of teams shows one budget:
//
//     QPointer<TfrmBudget> f = new TfrmBudget(sessao, this);
//     if (f->mostraSomente(id)) ui::execModal(&f);

#include "core/ui/ufrmBase.h"

#include <QDate>

class QAction;
class QButtonGroup;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QStackedWidget;
class QTabWidget;
class QTimer;
class QWidget;
class QChartView;

namespace talvane::data {
class ClientDataSet;
class DataSource;
struct UpdateError;
enum class ReconcileAction;
} // namespace talvane::data

namespace talvane::ui {
class DBGrid;
}

namespace talvane {

class TdmBudget;

class TfrmBudget : public ui::TfrmBase {
    Q_OBJECT
    // The operation dialog is this window's own: it reads the budget, the
    // team and the allocations the window stands on.
    friend class TfrmBudgetOperacao;

public: // interface
    explicit TfrmBudget(Sessao& sessao, QWidget* owner = nullptr);
    ~TfrmBudget() override;
    // Shows the budget `BudgetID` alone: its "Detalhes" once shown, "Lista"
    // hidden, no new or delete of budgets. False when it is not listed.
    bool mostraSomente(int BudgetID);

public:
    enum Aba { AbaLista = 0, AbaDetalhes = 1 };
    enum SubAba { SubLista = 0, SubDetalhes = 1, SubGraficos = 2, SubLog = 3 };
    enum Grafico { GraficoBurndown = 0, GraficoPizza = 1 };

private:
    // Lists (the module's, udmBudget). cdsB: the company's budgets by title with their totals
    // (TotalOrcamento, Qtd, TotalGasto; calcTotalOrcado, calcTotalGasto,
    // calcRestante). The detail lists hold the selected budget's rows.
    data::ClientDataSet* cdsB;
    data::ClientDataSet* cdsEquipe;        // teams with members, by name
    data::ClientDataSet* cdsCategoria;     // budget categories ('B'), by title
    data::ClientDataSet* cdsBC;            // allocations
    data::ClientDataSet* cdsOP;            // operations, by date
    data::ClientDataSet* cdsOPC;           // employees of the operations, by name
    data::ClientDataSet* cdsLog;           // log rows, newest first
    data::DataSource* dtsB;
    data::DataSource* dtsBC;
    data::DataSource* dtsOP;
    data::DataSource* dtsOPC;
    data::DataSource* dtsLog;

    QAction* actNovoBudget;
    QAction* actSalvarBudget;
    QAction* actCancelarBudget;
    QAction* actExcluirBudget;
    QAction* actRemoverEquipe;
    QAction* actNovoBudgetOrcamento;
    QAction* actSalvarBudgetOrcamento;
    QAction* actCancelarBudgetOrcamento;
    QAction* actExcluirBudgetOrcamento;
    QAction* actCategoria;
    QAction* actNovaOperacao;
    QAction* actExcluirOPeracao;
    QAction* actProcessar;
    QAction* actFechar;

    QTimer* tmrDetalheBudget;              // 100 ms: shows "Detalhes" of the current budget alone

    QTabWidget* pgcBudget;                 // "Lista", "Detalhes"
    QTabWidget* pgcDetalhe;                // "Lista", "Detalhes", "Situação em Gráficos", "Log"
    ui::DBGrid* dbgB;
    QLabel* lblObsBudget;
    QPlainTextEdit* mmoObsLista;
    QLabel* lblTituloDetalhe;
    QLabel* lblTotalGasto;
    QLabel* lblTotalOrcamento;
    QLabel* lblTotalRestante;
    QLineEdit* edtTitulo;
    QDateEdit* dtpInicio;
    QDateEdit* dtpTermino;
    QComboBox* cbxEquipe;
    QLabel* lblTravaInicio;
    QLabel* lblTravaEquipe;
    QPlainTextEdit* mmoObs;
    ui::DBGrid* dbgBC;
    QLabel* lblTotalOrcado;
    ui::DBGrid* dbgOP;
    QGroupBox* pnlColaboradores;
    ui::DBGrid* dbgOPC;
    QButtonGroup* rdgTipoGrafico;
    QStackedWidget* stkGrafico;            // burn-down, pie, loading picture, nothing
    QChartView* chtBurndown;
    QChartView* chtPizza;
    QLabel* imgCarregando;
    QButtonGroup* rdgFiltroTipo;           // "Todas", "Budget", "Orçamentos", "Operações"
    QButtonGroup* rdgFiltroAcao;           // "Todas", "Inserção", "Alteração", "Exclusão"
    ui::DBGrid* dbgLog;
    QPlainTextEdit* mmoDescricaoLog;

public:
    // Commands (each tells the user and returns whether it did its work).
    bool NovoBudget();
    bool SalvarBudget();
    bool CancelarBudget();
    bool ExcluirBudget();
    bool RemoverEquipe();
    bool NovoOrcamento();
    bool SalvarOrcamento();
    bool CancelarOrcamento();
    bool ExcluirOrcamento();
    bool EditarCategorias();
    bool NovaOperacao();
    bool ExcluirOperacao();
    bool Processar();

    // The selected budget (0 when none) and its start date.
    int budgetAtual() const;
    // The creation moment of the budget being inserted.
    QDateTime dataHoraCriacao() const;
    // Reapplies the log tab's two filters.
    void aplicaFiltroLog();
    // Reads the lists of the selected budget again.
    void abreDetalhes();
    // Refreshes the locks that operations put on the budget.
    void atualizaTravas();

protected:
    void closeEvent(QCloseEvent* event) override;
    void done(int result) override;

private:
    void criaDataSets();
    void criaAcoes();
    void criaLayout();
    QWidget* criaAbaLista();
    QWidget* criaAbaDetalhes();
    void abre();
    void mudouAba(int indice);
    void mudouSubAba(int indice);
    void mostraBudget();
    void atualizaTotais();
    void recarregaTotais();
    void atualizaAcoes();
    void mudouData(bool inicio);
    void editaBudget();
    bool gravaPendentes();
    static bool pendente(const data::ClientDataSet* ds);
    bool gravaBudget();
    bool gravaOrcamento();
    void limpaGraficos();
    void desenhaBurndown();
    void desenhaPizza();
    void atencao(const QString& texto);
    void focaCampoOrcamento(const QString& campo);

    TdmBudget* dm_;
    int abaAtual_ = AbaLista;
    bool mudandoAba_ = false;
    bool carregandoBudget_ = false;
    bool recarregando_ = false;
    bool fechando_ = false;
};

} // namespace talvane
