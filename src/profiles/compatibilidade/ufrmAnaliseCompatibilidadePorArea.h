#pragma once
// "Análise de Melhor Colaborador por Função": for one function of the
// company, the index of every active employee who belongs to a team, one
// column per option of the function's ideal profile, filtered by a threshold
// and by team, sorted by a title click; the person-function report of the
// chosen employee.

#include "core/ui/ufrmBase.h"

#include <functional>

class QComboBox;
class QLabel;
class QPushButton;
class QTabWidget;
class QToolButton;

namespace talvane {

namespace data {
class DataSource;
class ClientDataSet;
}
namespace ui {
class DBGrid;
}
class TdmMelhorColaborador;

class TfrmAnaliseCompatibilidadePorArea : public ui::TfrmBase {
    Q_OBJECT
public: // interface
    TfrmAnaliseCompatibilidadePorArea(Sessao& sessao, QWidget* AOwner);
    ~TfrmAnaliseCompatibilidadePorArea() override;
    // The company drop-down is left disabled (the main window's opening).
    void fixaEmpresa();

private:
    TdmMelhorColaborador* dm;
    QTabWidget* pgcPrincipal;
    QComboBox* cmbEmpresa;         // fixaEmpresa disables it
    QComboBox* cmbFamilia;
    QComboBox* cmbAreaAtividade;
    ui::DBGrid* grdOpcoes;
    QLabel* lblSemEquipe;
    QLabel* lblQtd;
    QComboBox* cmbLimiar;
    QComboBox* cmbEquipe;
    QToolButton* btnLimparEquipe;
    ui::DBGrid* grdResultado;
    QPushButton* btnCalcular;
    QPushButton* btnDetalhar;
    QPushButton* btnRelatorio;
    QPushButton* btnFechar;

public:
    void Calcular();
    void DetalharPerfilIdeal();
    void GerarRelatorio();
    // Applies the threshold and team choice and shows the count.
    void Filtra();
    // A title click: sorts by the column's field and sets its title bold.
    void OrdenaGridPorColuna(int coluna);

    // How the person-function report and the read-only review are opened
    // (default: the real windows); tests replace them.
    std::function<void(int ColaboradorID, int EmpresaID, int AreaAtividadeID)> abreRelatorio;
    std::function<void(int AreaAtividadePerfilIdealID)> abrePerfilIdeal;

private:
    int empresaEscolhida() const;
    int familiaEscolhida() const;
    int funcaoEscolhida() const;
    void empresaMudou();
    void familiaMudou();
    void funcaoMudou();
    void limpaResultado();
    void preencheCombo(QComboBox* cmb, data::ClientDataSet* ds, const QString& chave, const QString& texto);

    data::DataSource* dtsOpcoes_;
    data::DataSource* dtsResultado_;
    bool preenchendo_ = false;
};

} // namespace talvane
