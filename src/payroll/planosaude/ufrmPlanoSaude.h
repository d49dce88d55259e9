#pragma once
// "Configurar Plano de Saúde": the price lines of one health-plan benefit as
// the price table (a row per age bracket, a column per plan and
// accommodation), a new line through "Inserir novo Plano", the deletion of
// the line a cell designates, and the benefit's name and range of lives.

#include "core/ui/ufrmBase.h"
#include "payroll/planosaude/udmPlanoSaude.h"

#include <vector>

class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;

namespace talvane::data {
class ClientDataSet;
class DataSource;
}
namespace talvane::ui {
class DBGrid;
}

namespace talvane {

// Widens the price table's columns to their titles (100 pixels at least).
void ajustaColunasPlano(ui::DBGrid* grade);

// The price line a price-table cell designates: the current cell's column
// title (the plan label) and row bracket; nullptr for the "Idade" column or
// an empty cell.
const payroll::LinhaPlano* linhaDaCelula(ui::DBGrid* grade, data::ClientDataSet* tabela,
                                         const std::vector<payroll::LinhaPlano>& linhas);

class TfrmPlanoSaude : public ui::TfrmBase {
    Q_OBJECT
public:
    TfrmPlanoSaude(Sessao& sessao, QWidget* AOwner, int BeneficioID);
    ~TfrmPlanoSaude() override;

    void Inserir();              // a new line through the line dialog
    bool Excluir();              // the designated line
    bool SalvarESair();
    void Cancelar();
    void recarrega();            // the header, the lines and the price table
    // The same after a line was added or deleted, with the loading panel over
    // the table while it reads.
    void recarregaComAviso();

    int vBeneficioID = 0;

private:
    TdmPlanoSaude* dmPlanoSaude = nullptr;

public:
    std::vector<payroll::LinhaPlano> linhas;

private:
    data::ClientDataSet* cdsPSExibe = nullptr;

    QLineEdit* edtNome = nullptr;
    QSpinBox* edtVidasInicio = nullptr;
    QSpinBox* edtVidasFim = nullptr;
    QLabel* lblVidas = nullptr;
    ui::DBGrid* grdPlanos = nullptr;
    QLabel* pnlCarregando = nullptr; // "C A R R E G A N D O    P L A N O S . . ."
    QPushButton* btnInserir = nullptr;
    QPushButton* btnExcluir = nullptr;
    QPushButton* btnSalvar = nullptr;
    QPushButton* btnCancelar = nullptr;

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    void constroiTabela();
    data::DataSource* dtsPSExibe_ = nullptr;
    bool fechado_ = false;
    QString cabecalhoMostrado_;  // the header as last read, to tell what the user typed
    void aoFechar();
};

} // namespace talvane
