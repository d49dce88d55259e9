#pragma once
// "Selecionar Plano de Saúde": gives a health plan to an employee or, with
// Dependente, to one of the employee's dependants: (the dependant,) the
// health-plan benefit, then the price line chosen by a cell of its price
// table. "Finalizar Configuração" writes the employee benefit row.

#include "core/ui/ufrmBase.h"
#include "payroll/planosaude/udmPlanoSaude.h"

#include <optional>
#include <vector>

class QLabel;
class QPushButton;
class QStackedWidget;
class QTableWidget;

namespace talvane::data {
class ClientDataSet;
class DataSource;
}
namespace talvane::ui {
class DBGrid;
}

namespace talvane {

class TfrmPlanoSaudeSeleciona : public ui::TfrmBase {
    Q_OBJECT
public:
    TfrmPlanoSaudeSeleciona(Sessao& sessao, QWidget* AOwner, int ColaboradorID, bool Dependente);

    bool ProximaEtapa();
    void EtapaAnterior();
    bool Finalizar();
    void Cancelar();
    // The selection from the price table's current cell.
    void atualizaSelecao();

    int etapa() const;                         // 0 dependant, 1 plan, 2 price
    const std::optional<payroll::LinhaPlano>& selecao() const { return selecao_; }

private:
    TdmPlanoSaude* dmPlanoSaude = nullptr;

public:
    std::vector<TdmPlanoSaude::Dependente> dependentes;
    std::vector<TdmPlanoSaude::BeneficioPlano> beneficios;
    std::vector<payroll::LinhaPlano> linhas;

private:
    data::ClientDataSet* cdsPSExibe = nullptr;

    QLabel* lblTitulo = nullptr;
    QLabel* lblPessoa = nullptr;
    QLabel* lblEtapa = nullptr;
    QStackedWidget* pgcEtapas = nullptr;
    QTableWidget* grdDependentes = nullptr;
    QTableWidget* grdBeneficios = nullptr;
    QLabel* lblBeneficio = nullptr;
    ui::DBGrid* grdPlanos = nullptr;
    QLabel* lblSelecionado = nullptr;
    QPushButton* btnVoltar = nullptr;
    QPushButton* btnProxima = nullptr;
    QPushButton* btnFinalizar = nullptr;
    QPushButton* btnCancelar = nullptr;

private:
    void mostraEtapa(int e);
    QString legendaEtapa(int e) const;

    int colaboradorID_;
    bool dependente_;
    int dependenteEscolhido_ = 0;
    bool construindo_ = false;
    std::optional<payroll::LinhaPlano> selecao_;
    data::DataSource* dtsPSExibe_ = nullptr;
};

} // namespace talvane
