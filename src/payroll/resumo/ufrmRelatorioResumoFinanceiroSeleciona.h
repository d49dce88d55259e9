#pragma once
// "Relatório de Resumo Financeiro de um Colaborador": picks an active employee
// and whether (and in which order) the occurrence history goes with the
// summary, then prints the summary.

#include "core/ui/ufrmBase.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QAbstractButton;

namespace talvane::data {
class ClientDataSet;
class DataSource;
}
namespace talvane::ui {
class DBGrid;
}

namespace talvane {

class TfrmRelatorioResumoFinanceiroSeleciona : public ui::TfrmBase {
    Q_OBJECT
public:
    explicit TfrmRelatorioResumoFinanceiroSeleciona(Sessao& sessao, QWidget* AOwner = nullptr);
    ~TfrmRelatorioResumoFinanceiroSeleciona() override;

private:
    QLineEdit* edtBuscar;
    QAbstractButton* btnLimparFiltro;
    QLabel* lblTotal;
    ui::DBGrid* dbgColaboradores;
    QCheckBox* chkOcorrencias;
    QGroupBox* gbxOrdem;
    QComboBox* cbxOrdem;  // "Crescente" (0), "Decrescente" (1)
    data::ClientDataSet* cdsColaborador;
    data::DataSource* dtsColaborador;
    QPushButton* btnGerarRelatorio;
    QPushButton* btnFechar;

public:
    // The company's employees with an open employment record.
    void Carrega();
    // "&Gerar Relatório": the summary of the selected employee.
    void GerarRelatorio();

protected:
    void showEvent(QShowEvent* e) override;

private:
    void filtra();
    bool carregado_ = false;
};

} // namespace talvane
