/*
 * Connects four commands to the windows and the printout they open. The evaluation and campaign
 * are asked for through functions when a command is triggered, so it acts on what is current at
 * that moment.
 */
#include "evaluation/relatorios/acoesrelatorios.h"

#include "core/ui/formkit.h"
#include "core/ui/messages.h"
#include "evaluation/acompanhamento/ufrmAvaliacaoDetalhe.h"
#include "evaluation/relatorios/ufrmImprimirQuestionario.h"
#include "evaluation/relatorios/ufrmRelatorioAvaliacaoGraficoRespostas.h"
#include "evaluation/relatorios/ufrmRelatorioAvaliacaoGraficoRespostasSelecionaGrafico.h"
#include "evaluation/relatorios/ufrmRespostaTexto.h"

#include <QAction>

#include <memory>

namespace talvane::evaluation {

// The outer lambdas copy a because they run after this function has returned; the session it
// refers to and the window it points to must still exist whenever a command is triggered.
void ligaAcoesRelatorios(const AcoesRelatorios& a) {
    ui::aoAcionar(a.acompanhamento, [a] {
        ui::executa([&a] {
            // Without a campaign the command ends silently, unlike printing, which shows a message
            // when there is no evaluation.
            if (a.campanha() <= 0) return;
            auto f = std::make_unique<TfrmAvaliacaoDetalhe>(a.sessao, a.janela, a.avaliacao(), a.campanha());
            ui::execModal(f.get());
        });
    });
    ui::aoAcionar(a.relatorioResp, [a] {
        ui::executa([&a] {
            if (a.campanha() <= 0) return;
            auto f = std::make_unique<TfrmRelatorioAvaliacaoGraficoRespostasSelecionaGrafico>(a.sessao, a.janela, a.avaliacao(),
                                                                                              a.campanha());
            ui::execModal(f.get());
        });
    });
    ui::aoAcionar(a.respostaTexto, [a] {
        ui::executa([&a] {
            // The dialog is given no evaluation or campaign, so neither is checked before it
            // opens.
            auto f = std::make_unique<TfrmRespostaTexto>(a.sessao, a.janela);
            ui::execModal(f.get());
        });
    });
    ui::aoAcionar(a.imprimir, [a] {
        ui::executa([&a] {
            const int avaliacao = a.avaliacao();
            if (avaliacao <= 0) {
                ui::showInfo(QString::fromUtf8("Necessário selecionar ao menos uma Avaliação."), QString::fromUtf8("Atenção"));
                return;
            }
            TfrmImprimirQuestionario::gera(a.sessao, a.janela, avaliacao);
        });
    });
}

} // namespace talvane::evaluation
