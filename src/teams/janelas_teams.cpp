// The commands of this subsystem: the window item of each (ids 1-999, never
// changed: databases hold levels for them), the window it opens and its child
// items (ids of this subsystem's range, see shell/ItensAcesso.h). A command
// without `cria` opens a window not built yet and stays disabled.

#include "teams/janelas_teams.h"

#include "core/ui/principal.h"
#include "core/ui/registro.h"
#include "teams/equipes/ufrmConstituirEquipe.h"
#include "teams/desenvolvimento/ufrmDesenvolvimentoEquipes.h"
#include "teams/desenvolvimento/ufrmDesenvolvimentoEquipesAdmin.h"
#include "teams/equipes/ufrmEquipe.h"
#include "teams/equipes/ufrmRelatorioEquipe.h"
#include "teams/equipes/ufrmRelatorioEstatisticaEquipe.h"

namespace talvane::teams {

namespace {

// The dashboard counts the teams and the people without one.
void atualizaPainelEquipes(QWidget*, Sessao&) {
    // There may be no main window, and then there is no panel to refresh. Both parameters are
    // unnamed because the refresh needs neither the window nor the session; they are there to fit
    // the signature of `depois`.
    if (ui::janelaPrincipal()) ui::janelaPrincipal()->AtualizarPainelEquipes();
}

} // namespace

// Adds one entry per command to the registry and opens nothing: each `cria` is a lambda without
// captures that builds its window when it is called. The designated initializers must follow the
// order in which the entry type declares its fields; a field left out keeps its default.
void registerJanelas(ui::RegistroJanelas& r) {
    // The one entry with LiberaNaFalha. It shares the dashboard refresh with actConstituirEquipe.
    r.adiciona({.nome = "actEquipe",
                .caption = "Equipes",
                .icone = "user-group-new",
                .item = {11, "Cadastro", "Equipes", "frmEquipe"},
                .janela = "TfrmEquipe",
                .tratamento = ui::Trato::Ampulheta | ui::Trato::VerificaConexao | ui::Trato::LiberaNaFalha,
                .cria = [](QWidget* dono, Sessao& sessao) -> QWidget* { return new TfrmEquipe(sessao, dono); },
                .depois = atualizaPainelEquipes});
    // The ampersand in the caption marks the mnemonic letter, here M. The window item repeats the
    // name without it, so the two texts have to be changed together.
    r.adiciona(
        {.nome = "actDesenvolvimentoEquipes",
         .caption = "&Metas e Indicadores de Performance",
         .icone = "office-chart-line",
         .item = {18, "Gestão", "Metas e Indicadores de Performance", "frmDesenvolvimentoEquipes"},
         .janela = "TfrmDesenvolvimentoEquipes",
         .tratamento = ui::Trato::Ampulheta | ui::Trato::VerificaConexao | ui::Trato::ErroNaCaixa,
         .cria = [](QWidget* dono, Sessao& sessao) -> QWidget* { return new TfrmDesenvolvimentoEquipes(sessao, dono); }});
    // Carries no `depois`: the marks made in this window stay in memory, so they cannot alter what
    // the dashboard counts.
    r.adiciona({.nome = "actRelEstatisticaEquipe",
                .caption = "Estatística de Equipes",
                .icone = "office-chart-bar",
                .item = {20, "Relatórios", "Estatística de Equipes", "frmRelatorioEstatisticaEquipe"},
                .janela = "TfrmRelatorioEstatisticaEquipe",
                .tratamento = ui::Trato::Ampulheta | ui::Trato::VerificaConexao | ui::Trato::ErroNaCaixa,
                .cria = [](QWidget* dono, Sessao& sessao) -> QWidget* {
                    // The argument order flips here: `cria` receives the owner first, while the
                    // constructor takes the session first and the owner second.
                    return new TfrmRelatorioEstatisticaEquipe(sessao, dono);
                }});
    // The one entry that sets pausaFechamentoConexao. The caption has its ampersand inside the
    // word, making O the mnemonic, and `dica` gives the same text without it.
    r.adiciona({.nome = "actConstituirEquipe",
                .caption = "C&onstituir Equipe",
                .dica = "Constituir Equipe",
                .icone = "list-add-user",
                .item = {21, "Outros", "Constituir Equipe", "frmConstituirEquipe"},
                .janela = "TfrmConstituirEquipe",
                .tratamento = ui::Trato::Ampulheta | ui::Trato::VerificaConexao | ui::Trato::ErroNaCaixa,
                .cria = [](QWidget* dono, Sessao& sessao) -> QWidget* { return new TfrmConstituirEquipe(sessao, dono); },
                .depois = atualizaPainelEquipes,
                .pausaFechamentoConexao = true});
    // The one entry that asks for neither ErroNaCaixa nor LiberaNaFalha.
    r.adiciona({.nome = "actRelatorioEquipe",
                .caption = "Equipe e &Membros",
                .icone = "system-users",
                .item = {43, "Relatórios", "Equipe e Membros", "frmRelatorioEquipe"},
                .janela = "TfrmRelatorioEquipe",
                .tratamento = ui::Trato::Ampulheta | ui::Trato::VerificaConexao,
                .cria = [](QWidget* dono, Sessao& sessao) -> QWidget* { return new TfrmRelatorioEquipe(sessao, dono); }});
    // The one entry without VerificaConexao. Its id 96 is a window item apart from 18, the item of
    // actDesenvolvimentoEquipes, so the two commands hold separate levels.
    r.adiciona({.nome = "actCriarAcompanhamento",
                .caption = "Criar Metas e Indicadores",
                .icone = "bookmark-new",
                .item = {96, "Gestão", "Criar Metas e Indicadores", "frmDesenvolvimentoEquipesAdmin"},
                .janela = "TfrmDesenvolvimentoEquipesAdmin",
                .tratamento = ui::Trato::Ampulheta | ui::Trato::ErroNaCaixa,
                .cria = [](QWidget* dono, Sessao& sessao) -> QWidget* {
                    return new TfrmDesenvolvimentoEquipesAdmin(sessao, dono);
                }});
}

} // namespace talvane::teams
