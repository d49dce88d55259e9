#include "evaluation/relatorios/acoesrelatorios.h"

#include "core/ui/formkit.h"
#include "core/ui/messages.h"
#include "evaluation/avaliacoes/ufrmAvaliacaoDesempenho.h"
#include "evaluation/acompanhamento/ufrmAvaliacaoDetalhe.h"
#include "evaluation/relatorios/ufrmImprimirQuestionario.h"
#include "evaluation/relatorios/ufrmRelatorioAvaliacaoGraficoRespostas.h"
#include "evaluation/relatorios/ufrmRelatorioAvaliacaoGraficoRespostasSelecionaGrafico.h"
#include "evaluation/relatorios/ufrmRespostaTexto.h"

#include <QAction>

#include <memory>

namespace talvane::evaluation {

void ligaAcoesRelatorios(TfrmAvaliacaoDesempenho* j) {
    ui::aoAcionar(j->actAcompanhamento, [j] {
        ui::executa([j] {
            if (j->campanhaAtual() <= 0) return;
            auto f = std::make_unique<TfrmAvaliacaoDetalhe>(j->sessao(), j, j->avaliacaoAtual(), j->campanhaAtual());
            ui::execModal(f.get());
        });
    });
    ui::aoAcionar(j->actRelatorioResp, [j] {
        ui::executa([j] {
            if (j->campanhaAtual() <= 0) return;
            auto f = std::make_unique<TfrmRelatorioAvaliacaoGraficoRespostasSelecionaGrafico>(j->sessao(), j, j->avaliacaoAtual(),
                                                                                              j->campanhaAtual());
            ui::execModal(f.get());
        });
    });
    ui::aoAcionar(j->actRespostaTexto, [j] {
        ui::executa([j] {
            auto f = std::make_unique<TfrmRespostaTexto>(j->sessao(), j);
            ui::execModal(f.get());
        });
    });
    ui::aoAcionar(j->actImprimir, [j] {
        ui::executa([j] {
            const int avaliacao = j->avaliacaoAtual();
            if (avaliacao <= 0) {
                ui::showInfo(QString::fromUtf8("Necessário selecionar ao menos uma Avaliação."), QString::fromUtf8("Atenção"));
                return;
            }
            TfrmImprimirQuestionario::gera(j->sessao(), j, avaliacao);
        });
    });
}

} // namespace talvane::evaluation
