#pragma once
// "Colaboradores sem plano de carreira": prints the company's active employees
// who are in no career-plan level, as one list or for the chosen team
// ("Opções do Relatório:"), each with a suggested level. Choosing
// "Selecionar equipe" slides the window open on the list of teams.

#include "core/report/document.h"
#include "core/ui/ufrmBase.h"
#include "profiles/planocarreira/semPlanoCarreira.h"

#include <vector>

class QButtonGroup;
class QGroupBox;
class QPushButton;
class QRadioButton;
class QTableWidget;
class QTimer;

namespace talvane {

class TfrmRelColaboradorSemPlanoCarreira : public ui::TfrmBase {
    Q_OBJECT
public:
    explicit TfrmRelColaboradorSemPlanoCarreira(Sessao& sessao, QWidget* AOwner = nullptr);
    ~TfrmRelColaboradorSemPlanoCarreira() override;

private:
    QGroupBox* rgOpcoes;            // "Opções do Relatório:"
    QRadioButton* rbLista;          // "Lista de Colaboradores"
    QRadioButton* rbEquipe;         // "Selecionar equipe"
    QGroupBox* gbEquipes;           // " Selecione uma equipe:"
    QTableWidget* grdEquipes;       // column "Nome"
    QPushButton* btnGerar;          // "&Gerar Relatório"
    QPushButton* btnFechar;         // "&Fechar"
    QTimer* tmrExpande;
    QTimer* tmrRecolhe;

public:
    void btnGerarClick();
    // The report as last laid out (empty when none was made).
    const report::Document& documento() const { return documento_; }
    const std::vector<profiles::EquipeSemPlano>& equipes() const { return equipes_; }

private:
    void escolheModo();
    std::vector<profiles::EquipeSemPlano> equipes_;
    std::vector<profiles::NivelSugestao> niveis_;
    report::Document documento_;
};

} // namespace talvane
