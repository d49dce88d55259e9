#pragma once
// "Reajuste Salarial" of many employees: the active employees of the company
// with their salary, teams, time with the company and last adjustment; the
// filters and selection; a percentage simulated with a reason (an agreement,
// "Dissídio", has three options), its totals and cell colours; the report of
// the simulation, the Excel export of the grid, and applying the simulation
// in one transaction (an agreement also raises every career range).

#include "core/report/document.h"
#include "core/ui/ufrmBase.h"
#include "payroll/reajuste/reajustecoletivo.h"

#include <vector>

class QAbstractTableModel;
class QImage;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class QTableView;
class QWidget;

namespace talvane::report {
class MemoryRowSource;
}

namespace talvane {

class TdmReajusteSalarial;

class TfrmReajusteSalarial : public ui::TfrmBase {
    Q_OBJECT
public:
    TfrmReajusteSalarial(Sessao& sessao, QWidget* AOwner);
    ~TfrmReajusteSalarial() override;

    // Commands.
    bool Simular();
    bool AplicarReajuste();
    bool GerarRelatorio();    // lays out doc and shows the preview
    void ExportarExcel();
    void SelecionarTodos();
    void RemoverSelecao();
    void FiltrarEquipe();
    // A double click on a shown row (index among the shown rows).
    void alternaSelecao(int linhaVisivel);

    // What the grid shows: indexes into the module's rows.
    const std::vector<int>& visiveis() const { return visiveis_; }
    payroll::Motivo motivo() const;
    payroll::OpcaoDissidio opcao() const;
    bool simulacaoAtual() const { return simulado_ && !desatualizado_; }
    const payroll::TotaisSimulacao& totais() const { return totais_; }
    double folhaAbertura() const { return folhaAbertura_; }

private:
    TdmReajusteSalarial* dmReajuste = nullptr;

public:
    report::Document doc;

private:
    QComboBox* cbTipoFiltro = nullptr;
    QStackedWidget* pnlFiltros = nullptr;
    QLineEdit* edtNome = nullptr;
    QPushButton* btnLimparNome = nullptr;
    QComboBox* cbEquipe = nullptr;
    QPushButton* btnFiltrarEquipe = nullptr;
    QComboBox* cbTipoReajuste = nullptr;
    QPushButton* btnFiltrarTipo = nullptr;
    QCheckBox* ckMaisDeUmAno = nullptr;
    QCheckBox* ckSemReajuste = nullptr;
    QButtonGroup* rdgMotivo = nullptr;
    QRadioButton* rbDissidio = nullptr;
    QRadioButton* rbMeritismo = nullptr;
    QRadioButton* rbOutros = nullptr;
    QLineEdit* edtPorcentagem = nullptr;
    QWidget* pnlDissidio = nullptr;
    QButtonGroup* rdgOpcaoDissidio = nullptr;
    QLabel* lblUltimoDissidio = nullptr;
    QLabel* lblResponsavel = nullptr;
    QLabel* lblPorcentagemDissidio = nullptr;
    QTableView* grdColaboradores = nullptr;
    QLabel* lblTotalColaboradores = nullptr;
    QLabel* lblTotalReajuste = nullptr;
    QLabel* lblFolhaAnterior = nullptr;
    QLabel* lblFolhaNova = nullptr;
    QWidget* pnlLegenda = nullptr;
    QPushButton* btnSelecionarTodos = nullptr;
    QPushButton* btnRemoverSelecao = nullptr;
    QPushButton* btnSimular = nullptr;
    QPushButton* btnAplicar = nullptr;
    QPushButton* btnRelatorio = nullptr;
    QCheckBox* ckExibirCargo = nullptr;
    QPushButton* btnExcel = nullptr;
    QPushButton* btnFechar = nullptr;

private:
    void abreLista(int EquipeID);
    void mostraLista();   // the rows read, unsimulated, through the filters
    void filtra();
    void tipoFiltroAlterado();
    void motivoAlterado();
    void opcaoAlterada();
    void atualizaBanner();
    void atualizaModoDissidio();
    void mostraTotais(bool mostrar);
    void marcaDesatualizado();
    bool exigeSimulacao();
    bool porcentagemDigitada(double* v) const;

    QAbstractTableModel* modelo_ = nullptr;
    std::vector<int> visiveis_;
    payroll::TotaisSimulacao totais_;
    double folhaAbertura_ = 0;
    bool simulado_ = false;
    bool desatualizado_ = false;
    bool carregando_ = false;
};

// The simulation's printout (landscape): one row per simulated employee with
// the fields Sel, Nome, Salario, Ultimo, Cargo, Plano, Pct, Novo, Proximo,
// Valor and Motivo (the position and plan columns only with `cargos`), and
// the payroll before and after the adjustment.
report::Document relatorioSimulacaoReajuste(report::MemoryRowSource& linhas, bool cargos, double folhaAbertura,
                                            double totalReajuste, const QImage& logo);

} // namespace talvane
