#pragma once
// The PPE delivery report's selection: employees with deliveries and the PPE
// delivered to each, marked to print.

#include "core/report/document.h"
#include "core/ui/ufrmBase.h"
#include "leave/estoque/relatoriosestoque.h"

#include <QDate>
#include <QDateTime>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace talvane::data {
class ClientDataSet;
}
namespace talvane::ui {
class DBGrid;
}

namespace talvane {

class TdmRelatorioEntregaEPISeleciona;

class TfrmRelatorioEntregaEPISeleciona : public ui::TfrmBase {
    Q_OBJECT
public:
    TfrmRelatorioEntregaEPISeleciona(Sessao& sessao, QWidget* owner);

private:
    // Employees: ColaboradorID, Nome, icalcSelecionado, icalcQtdSelecionado.
    data::ClientDataSet* cdsColaborador;
    // Delivered PPE: ColaboradorID, EstoqueItemID, Titulo, CodigoEPI, Qtd,
    // DataHora, icalcSelecionado; shows the current employee's rows.
    data::ClientDataSet* cdsEPI;
    QLineEdit* edtBuscar;
    QPushButton* btnLimpar;
    QLabel* lblTotalColaborador;
    QLabel* lblTotalEPI;
    ui::DBGrid* dbgColaborador;
    ui::DBGrid* dbgEPI;
    QPushButton* btnGerar;
    QPushButton* btnFechar;

public:
    // The pairs of the marked PPE rows of the marked employees (rebuilt by Gerar).
    leave::ParesEPI ListaEPISelecionado;
    // Double clicks on the grids.
    void AlternaColaborador();
    void AlternaEPI();
    // "&Gerar Relatório": true when the report ran.
    bool Gerar();
    report::Document ultimo;   // the last report made from here

private:
    void filtraEPI();
    void totalColaboradores();
    TdmRelatorioEntregaEPISeleciona* dm_;
};

} // namespace talvane
