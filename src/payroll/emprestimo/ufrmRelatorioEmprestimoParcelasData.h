#pragma once
// "Relatório de Parcelas a receber por Data": the period (or all due dates),
// all loans or the chosen ones, open, received or both instalments, then the
// report "rvpEmprestimoParcelas".

#include "core/report/document.h"
#include "core/ui/ufrmBase.h"

class QButtonGroup;
class QCheckBox;
class QDateEdit;
class QGroupBox;
class QPushButton;

namespace talvane::data {
class ClientDataSet;
}

namespace talvane::ui {
class DBGrid;
}

namespace talvane {

class TdmRelatorioEmprestimoParcelasData;

class TfrmRelatorioEmprestimoParcelasData : public ui::TfrmBase {
    Q_OBJECT
public:
    explicit TfrmRelatorioEmprestimoParcelasData(Sessao& sessao, QWidget* owner = nullptr);
    ~TfrmRelatorioEmprestimoParcelasData() override;

private:
    QDateEdit* dtpInicio;
    QDateEdit* dtpTermino;
    QCheckBox* chkIgnorarPeriodo;
    QButtonGroup* rdgColaboradores;   // 0 "Todos", 1 "Selecionar Especificos"
    QButtonGroup* rdgParcelas;        // 0 "Ambas", 1 "A receber", 2 "Já recebido"
    QGroupBox* pnlEmprestimos;
    data::ClientDataSet* cdsEmprestimo; // the module's (udmRelatorioEmprestimoParcelasData): icalcSelecionado, EmprestimoID,
                                        // Titulo, Nome, TotalParcelas, TotalPagas
    ui::DBGrid* dbgEmprestimo;
    QPushButton* btnSelecionarTodos;
    QPushButton* btnRemoverSelecao;
    QPushButton* btnGerar;
    QPushButton* btnFechar;

public:
    report::Document documento;       // the last report laid out

    void alternaSelecao();
    void marcaTodos(bool marcado);
    bool GerarRelatorio();

private:
    TdmRelatorioEmprestimoParcelasData* dm_;
    void ajustaPainel();
    void mudouData(bool inicio);
    bool ajustando_ = false;
};

} // namespace talvane
