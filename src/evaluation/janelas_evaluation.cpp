// The commands of this subsystem: the window item of each (ids 1-999, never
// changed: databases hold levels for them), the window it opens and its child
// items (ids of this subsystem's range, see shell/ItensAcesso.h). A command
// without `cria` opens a window not built yet and stays disabled.

#include "evaluation/janelas_evaluation.h"

#include "core/ui/registro.h"
#include "evaluation/avaliacoes/janelas_avaliacao.h"
#include "evaluation/relatorios/ufrmDesempenhoColaborador.h"
#include "evaluation/treinamentos/ufrmGestaoTreinamento.h"
#include "evaluation/vencimentos/ufrmRelVencimentoTreinamento.h"
#include "evaluation/vencimentos/ufrmRenovarTreinamento.h"

namespace talvane::evaluation {

void registerJanelas(ui::RegistroJanelas& r) {
    r.adiciona({.nome = "actFormatoRespostas",
                .caption = "&Formato de Respostas",
                .dica = "Cadastro de Formato de Respostas",
                .icone = "format-list-unordered",
                .item = {34, "Avaliação", "Formato de Respostas", "frmFormatoRespostas"},
                .janela = "TfrmFormatoRespostas",
                .tratamento = ui::Trato::Ampulheta | ui::Trato::VerificaConexao | ui::Trato::ErroNaCaixa,
                .cria = criaFormatoRespostas});
    r.adiciona({.nome = "actTreinamento",
                .caption = "&Treinamento",
                .icone = "applications-education",
                .item = {57, "Outros", "Treinamento", "frmGestaoTreinamento"},
                .janela = "TfrmGestaoTreinamento",
                .tratamento = ui::Trato::Ampulheta | ui::Trato::VerificaConexao | ui::Trato::ErroNaCaixa,
                .cria = [](QWidget* dono, Sessao& sessao) -> QWidget* { return new TfrmGestaoTreinamento(sessao, dono); }});
    r.adiciona(
        {.nome = "actDesempenhoColaborador",
         .caption = "Avaliação de Desempenho do Colaborador",
         .icone = "view-statistics",
         .item = {71, "Formulários Padronizados", "Avaliação de Desempenho do Colaborador", "frmDesempenhoColaborador"},
         .janela = "TfrmDesempenhoColaborador",
         .tratamento = ui::Trato::NuncaMostrada,
         // The form prints at once; no window stays open.
         .cria = [](QWidget* dono, Sessao& sessao) -> QWidget* {
             TfrmDesempenhoColaborador::gera(sessao, dono);
             return nullptr;
         }});
    r.adiciona({.nome = "actRenovarTreinamentos",
                .caption = "&Renovar Treinamentos",
                .icone = "view-refresh",
                .item = {72, "Outros", "Renovar Treinamentos", "frmRenovarTreinamento"},
                .janela = "TfrmRenovarTreinamento",
                .tratamento = ui::Trato::Ampulheta | ui::Trato::VerificaConexao,
                .cria = [](QWidget* dono, Sessao& sessao) -> QWidget* { return new TfrmRenovarTreinamento(sessao, dono); }});
    r.adiciona(
        {.nome = "actRelVencimentoTreinamento",
         .caption = "Relatório de Vencimento dos Treinamentos",
         .icone = "view-calendar-tasks",
         .item = {73, "Relatórios", "Relatório de Vencimento dos Treinamentos", "frmRelVencimentoTreinamento"},
         .janela = "TfrmRelVencimentoTreinamento",
         .tratamento = ui::Trato::Ampulheta | ui::Trato::VerificaConexao,
         .cria = [](QWidget* dono, Sessao& sessao) -> QWidget* { return new TfrmRelVencimentoTreinamento(sessao, dono); }});
    // The evaluation window reads its item by the fixed id 145.
    r.adiciona({.nome = "actAvaliacaoDesempenho",
                .caption = "Avaliaçã&o",
                .dica = "Cadastrar Avaliação",
                .icone = "view-task",
                .item = {145, "Avaliação", "Avaliação", "frmAvaliacaoDesempenho"},
                .janela = "TfrmAvaliacaoDesempenho",
                .tratamento = ui::Trato::Ampulheta | ui::Trato::VerificaConexao,
                .cria = criaAvaliacaoDesempenho});
    // Items 149 and 150 keep the ids the evaluation window reads them by.
    for (const ItemAcesso& i : itensAvaliacaoDesempenho()) r.adicionaItem(i);
}

} // namespace talvane::evaluation
