#pragma once
// The evaluation window's commands that open the campaign follow-up, the
// answers report, the text answers report and the blank questionnaire.

#include <functional>

class QAction;
class QWidget;

namespace talvane {
struct Sessao;
}

namespace talvane::evaluation {

// What the commands need of the evaluation window: its commands, the window
// that owns the dialogs and the evaluation and campaign on the page (0 without one).
struct AcoesRelatorios {
    QWidget* janela;
    Sessao& sessao;
    QAction* acompanhamento;
    QAction* relatorioResp;
    QAction* respostaTexto;
    QAction* imprimir;
    std::function<int()> avaliacao;
    std::function<int()> campanha;
};

// Connects the four commands.
void ligaAcoesRelatorios(const AcoesRelatorios& a);

} // namespace talvane::evaluation
