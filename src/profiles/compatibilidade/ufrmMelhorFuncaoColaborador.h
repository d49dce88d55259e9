#pragma once
// "Análise de Melhor Função para o Colaborador": one person with a
// behavioural analysis (an employee or a candidate) scored against every
// approved ideal profile of the company, options 1 to 3, filtered by a
// threshold; the person-function report of the chosen function.

#include "core/ui/ufrmBase.h"

#include <functional>

class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace talvane {

namespace data {
class DataSource;
}
namespace ui {
class DBGrid;
}
class TdmMelhorFuncao;

class TfrmMelhorFuncaoColaborador : public ui::TfrmBase {
    Q_OBJECT
public:
    TfrmMelhorFuncaoColaborador(Sessao& sessao, QWidget* AOwner);
    ~TfrmMelhorFuncaoColaborador() override;

private:
    TdmMelhorFuncao* dm;
    QComboBox* cmbEmpresa;
    QRadioButton* rbAdmitidos;
    QRadioButton* rbProcessoSelecao;
    QLineEdit* edtBuscar;
    ui::DBGrid* grdColaborador;
    QComboBox* cmbLimiar;
    ui::DBGrid* grdFuncoes;
    QPushButton* btnCalcular;
    QPushButton* btnRelatorio;
    QPushButton* btnFechar;

public:
    void Calcular();
    void Filtra();
    void GerarRelatorio();
    // A title click on the function grid (Grid_Ordena_e_PintaTitulox).
    void Grid_Ordena_e_PintaTitulox(int coluna);

    std::function<void(int ColaboradorID, int EmpresaID, int AreaAtividadeID)> abreRelatorio;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void carregaPessoas();
    void filtraNome();
    void pessoaMudou();
    int empresaEscolhida() const;
    data::DataSource* dtsColaborador_;
    data::DataSource* dtsFuncoes_;
    bool mostrado_ = false;
    bool preenchendo_ = false;
};

} // namespace talvane
