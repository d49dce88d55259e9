#pragma once
// "Folha de Pagamento": the monthly payroll work of the signed-in company. The
// months of a year with employees to be paid and paid; the employees of a
// month with their validated records; creating, deleting, copying to the next
// month and printing records; the mirror, the item catalogue and the payslip
// selection.

#include "core/ui/ufrmBase.h"
#include "payroll/folha/udmFechamentoFolhaPagamento.h"

class QAction;
class QComboBox;
class QLabel;
class QPushButton;
class QTabWidget;

namespace talvane::data {
class ClientDataSet;
class DataSource;
}
namespace talvane::ui {
class DBGrid;
}

namespace talvane {

class TfrmFechamentoFolhaPagamento : public ui::TfrmBase {
    Q_OBJECT
public:
    explicit TfrmFechamentoFolhaPagamento(Sessao& sessao, QWidget* AOwner = nullptr);
    ~TfrmFechamentoFolhaPagamento() override;

private:
    TdmFechamentoFolhaPagamento* const dmFechamento;

private:
    data::DataSource* dtsMes;
    data::DataSource* dtsColaborador;
    data::DataSource* dtsFolha;
    QTabWidget* pgcPadrao;
    QComboBox* cbxAno;
    ui::DBGrid* dbgMeses;
    ui::DBGrid* dbgColaboradores;
    ui::DBGrid* dbgFolhas;
    QLabel* lblMes;
    QAction* actAtualizar;
    QAction* actGerarFolhaPagamento;
    QAction* actCopiarPagamento;
    QAction* actHolerite;
    QAction* actExcluirPagamento;
    QAction* actEspelho;
    QAction* actGerenciarLancamentos;
    QAction* actRelatorioHolerite;
    QAction* actFechar;

public:
    // "&Atualizar": the month list of the chosen year.
    void Atualizar();
    // Enters the detail page of the current month (refused without months).
    bool AbreDetalhe();
    void GerarFolhaPagamento();
    void ExcluirPagamento();
    void CopiarPagamento();
    void ImprimirHolerite();
    // The employees selected in the upper grid (the current one when fewer than two).
    QList<int> colaboradoresSelecionados() const;

    // The date "today" is taken from (the local clock; tests fix it).
    QDate hoje;

private:
    void recarregaDetalhe();
};

} // namespace talvane
