#pragma once
// "Relatório de Holerite": chooses an employee (admitted or dismissed) and a
// period, then prints the employee's validated payslips of the period.

#include "core/ui/ufrmBase.h"

#include <QDate>

class QComboBox;
class QDateEdit;
class QLineEdit;
class QPushButton;

namespace talvane::data {
class ClientDataSet;
class DataSource;
}
namespace talvane::ui {
class DBGrid;
}

namespace talvane {

class TfrmRelatorioFolhaPagamentoHoleriteSeleciona : public ui::TfrmBase {
    Q_OBJECT
public:
    explicit TfrmRelatorioFolhaPagamentoHoleriteSeleciona(Sessao& sessao, QWidget* AOwner = nullptr);
    ~TfrmRelatorioFolhaPagamentoHoleriteSeleciona() override;

private:
    QDateEdit* edtDataInicio;
    QDateEdit* edtDataTermino;
    QComboBox* cbxFiltro;       // "Admitido" (0), "Demitido" (1)
    QLineEdit* edtBuscar;
    ui::DBGrid* dbgColaboradores;
    data::ClientDataSet* cdsColaborador;
    data::DataSource* dtsColaborador;
    QPushButton* btnGerarRelatorio;
    QPushButton* btnFechar;

public:
    // Refills the list for the filter and applies the search text again.
    void Carrega();
    // "Gerar Relatório": the selected employee's payslips of the period.
    void GerarRelatorio();
};

} // namespace talvane
