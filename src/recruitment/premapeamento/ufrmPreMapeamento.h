#pragma once
// "Oportunidade de Trabalho": the four-step picture questionnaire that gives a
// candidate a rough behavioural profile (the pre-mapping). Each step shows a
// left and a right side of two pictures; the side picked sets the step's
// factor (A, C, E, R) to +5 (left) or -5 (right). "&Finalizar" on the last
// step replaces this user's earlier answer for the person. Shown modally by
// the candidates list, freed by its caller.

#include "core/ui/ufrmBase.h"

#include <array>

class QLabel;
class QPushButton;
class QRadioButton;
class QStackedWidget;

namespace talvane {

class TfrmPreMapeamento : public ui::TfrmBase {
    Q_OBJECT
public:
    TfrmPreMapeamento(Sessao& sessao, QWidget* owner, int ColaboradorID);
    ~TfrmPreMapeamento() override;

    int vColaboradorID = 0;

private:
    QLabel* lblEtapa;                         // "Etapa: n/4"
    QLabel* lblCandidato;                     // the person's name
    QStackedWidget* pgcEtapas;                // one page per step, no tabs shown
    std::array<QRadioButton*, 4> rbEsquerdo;  // per step: the left side
    std::array<QRadioButton*, 4> rbDireito;   // per step: the right side
    QPushButton* btnProximaEtapa;             // "&Próxima Etapa", on the last step "&Finalizar"
public:
    // The step shown, 1 to 4.
    int etapa() const;

    // "&Próxima Etapa": refuses a step with no side picked, moves forward, and
    // on the last step stores the answers and closes.
    void btnProximaEtapaClick();

private:
    QWidget* criaEtapa(int etapa);
    bool GravaPreMapeamento();
};

} // namespace talvane
