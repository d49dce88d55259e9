// The commands of this subsystem: the window item of each (ids 1-999, never
// changed: databases hold levels for them), the window it opens and its child
// items (ids of this subsystem's range, see shell/ItensAcesso.h). A command
// without `cria` opens a window not built yet and stays disabled.

#include "profiles/janelas_profiles.h"

#include "core/ui/principal.h"
#include "core/ui/registro.h"
#include "profiles/compatibilidade/ufrmAnaliseCompatibilidadePorArea.h"
#include "profiles/cha/ufrmCHA.h"
#include "profiles/compatibilidade/ufrmMelhorFuncaoColaborador.h"
#include "profiles/ocupacao/ufrmOcupacao.h"
#include "profiles/perfilideal/ufrmPerfilIdealFuncao.h"
#include "profiles/planocarreira/ufrmRelColaboradorSemPlanoCarreira.h"
#include "profiles/colaboradores/ufrmRelatorioAPRVencendo.h"
#include "profiles/planocarreira/ufrmRelatorioPlanoCarreira.h"
#include "profiles/planocarreira/ufrmRelatorioVencimentoPlanoCarreira.h"
#include "profiles/planocarreira/ufrmRelatorioPlanoCarreiraAvancoSeleciona.h"
#include "profiles/colaboradores/ufrmRelatorioColaboradoresMapeados.h"
#include "profiles/compatibilidade/ufrmRelatorioCompatibilidadeCHR.h"
#include "profiles/colaboradores/ufrmRelatorioResponsabilidadesColaborador.h"

#include <QComboBox>

namespace talvane::profiles {

// Fills the registry with one adiciona call for each command. The cria lambdas capture nothing:
// owner and session reach them as arguments, so this function needs neither of them. The entries
// use C++20 designated initialisers, which must follow the order of the struct's members: dica
// goes between caption and icone, and depois after cria. In Qt's convention an '&' in a caption
// marks the next letter as the keyboard mnemonic; the text inside item is written without it.
void registerJanelas(ui::RegistroJanelas& r) {
    // In each entry three names agree: janela is the class that cria builds, and the last value of
    // item is that class name without its leading T, as in TfrmOcupacao and frmOcupacao. Keep them
    // in step when adding an entry.
    r.adiciona({.nome = "actOcupacoes",
                .caption = "Ocupações",
                .icone = "view-process-all",
                .item = {10, "Cadastro", "Ocupações", "frmOcupacao"},
                .janela = "TfrmOcupacao",
                .tratamento = ui::Trato::Ampulheta | ui::Trato::VerificaConexao | ui::Trato::LiberaNaFalha,
                .cria = [](QWidget* dono, Sessao& sessao) -> QWidget* { return new TfrmOcupacao(sessao, dono); },
                .depois =
                    [](QWidget*, Sessao&) {
        // janelaPrincipal() is tested because it can be null when there is no main window. The
        // lambda uses neither the widget nor the session it receives; this is the only entry with
        // a depois step.
        if (ui::janelaPrincipal()) ui::janelaPrincipal()->AtualizarCargos();
                }});
    // cria receives the owner first and the session second, while the window constructors take the
    // session first. The second value of item is a heading shared between entries (Cadastro,
    // Gestão, Outros, Relatórios), so a new entry under an existing heading has to repeat its
    // spelling, accents included.
    r.adiciona({.nome = "actPerfilIdealFuncao",
                .caption = "&Perfil Ideal Função",
                .icone = "im-user",
                .item = {12, "Gestão", "Perfil Ideal Função", "frmPerfilIdealFuncao"},
                .janela = "TfrmPerfilIdealFuncao",
                .tratamento = ui::Trato::Ampulheta | ui::Trato::VerificaConexao | ui::Trato::LiberaNaFalha,
                .cria = [](QWidget* dono, Sessao& sessao) -> QWidget* { return new TfrmPerfilIdealFuncao(sessao, dono); }});
    // The action and the class are named after the compatibility analysis, but the user sees
    // "Melhor Colaborador por Função". Do not confuse it with actMelhorFuncaoColaborador (item
    // 19), whose caption asks the opposite question: the best function for an employee.
    r.adiciona({.nome = "actAnaliseCompatibilidade",
                .caption = "&Melhor Colaborador por Função",
                .icone = "edit-find-user",
                .item = {13, "Outros", "Melhor Colaborador por Função", "frmAnaliseCompatibilidadePorArea"},
                .janela = "TfrmAnaliseCompatibilidadePorArea",
                .tratamento = ui::Trato::Ampulheta | ui::Trato::VerificaConexao | ui::Trato::LiberaNaFalha,
                .cria = [](QWidget* dono, Sessao& sessao) -> QWidget* {
                    // The list offers the signed-in company only; the main window keeps it fixed.
                    auto* w = new TfrmAnaliseCompatibilidadePorArea(sessao, dono);
                    // Called before the window is handed back, so the caller receives it with the
                    // company already fixed. This extra call is why the lambda needs a local
                    // variable and not a plain return of the new window.
                    w->fixaEmpresa();
                    return w;
                }});
    // The only entry that joins all four flags: ErroNaCaixa is added to the three used by the
    // entries above.
    r.adiciona(
        {.nome = "actRelResponsabilidadeColaborador",
         .caption = "&Responsabilidades do Colaborador",
         .icone = "checkmark",
         .item = {15, "Relatórios", "Responsabilidades do Colaborador", "frmRelatorioResponsabilidadesColaborador"},
         .janela = "TfrmRelatorioResponsabilidadesColaborador",
         .tratamento = ui::Trato::Ampulheta | ui::Trato::VerificaConexao | ui::Trato::ErroNaCaixa | ui::Trato::LiberaNaFalha,
         .cria = [](QWidget* dono, Sessao& sessao) -> QWidget* {
             return new TfrmRelatorioResponsabilidadesColaborador(sessao, dono);
         }});
    // From this entry on LiberaNaFalha is no longer set, so copying one of these as a model gives
    // a different treatment from items 10 to 15.
    r.adiciona(
        {.nome = "actMelhorFuncaoColaborador",
         .caption = "&Melhor Função para o Colaborador",
         .icone = "games-highscores",
         .item = {19, "Outros", "Melhor Função para o Colaborador", "frmMelhorFuncaoColaborador"},
         .janela = "TfrmMelhorFuncaoColaborador",
         .tratamento = ui::Trato::Ampulheta | ui::Trato::VerificaConexao | ui::Trato::ErroNaCaixa,
         .cria = [](QWidget* dono, Sessao& sessao) -> QWidget* { return new TfrmMelhorFuncaoColaborador(sessao, dono); }});
    // The caption is written "A&PR" to make P the mnemonic, which is why it differs from the plain
    // "APR" in the item text.
    r.adiciona(
        {.nome = "actRelAprVencendo",
         .caption = "Vencimento de A&PR dos Colaboradores",
         .icone = "view-calendar-tasks",
         .item = {22, "Relatórios", "Vencimento de APR dos Colaboradores", "frmRelatorioAPRVencendo"},
         .janela = "TfrmRelatorioAPRVencendo",
         .tratamento = ui::Trato::Ampulheta | ui::Trato::VerificaConexao | ui::Trato::ErroNaCaixa,
         .cria = [](QWidget* dono, Sessao& sessao) -> QWidget* { return new TfrmRelatorioAPRVencendo(sessao, dono); }});
    // The constructor takes a third argument, fixed to false for a window opened by this command.
    // The window of item 27 has one as well; the others are built from session and owner alone.
    r.adiciona({.nome = "actCHA",
                .caption = "Co&nhecimentos e Habilidades",
                .icone = "games-achievements",
                .item = {23, "Cadastro", "Conhecimentos e Habilidades", "frmCHA"},
                .janela = "TfrmCHA",
                .tratamento = ui::Trato::Ampulheta | ui::Trato::VerificaConexao | ui::Trato::ErroNaCaixa,
                .cria = [](QWidget* dono, Sessao& sessao) -> QWidget* { return new TfrmCHA(sessao, dono, false); }});
    // dica carries a fuller text than the caption. Only this entry and item 55 set it; the others
    // leave the member at its default.
    r.adiciona({.nome = "actRelColaboradorMapeado",
                .caption = "&Colaboradores Mapeados",
                .dica = "Relatório de Colaboradores Mapeados",
                .icone = "user-properties",
                .item = {27, "Relatórios", "Colaboradores Mapeados", "frmRelatorioColaboradoresMapeados"},
                .janela = "TfrmRelatorioColaboradoresMapeados",
                .tratamento = ui::Trato::Ampulheta | ui::Trato::VerificaConexao | ui::Trato::ErroNaCaixa,
                .cria = [](QWidget* dono, Sessao& sessao) -> QWidget* {
                    return new TfrmRelatorioColaboradoresMapeados(sessao, dono, false);
                }});
    r.adiciona({.nome = "actCompatibilidadeCHR",
                .caption = "&Compatibilidade C.H.R",
                .icone = "view-statistics",
                .item = {29, "Relatórios", "Compatibilidade C.H.R", "frmRelatorioCompatibilidadeCHR"},
                .janela = "TfrmRelatorioCompatibilidadeCHR",
                .tratamento = ui::Trato::Ampulheta | ui::Trato::VerificaConexao | ui::Trato::ErroNaCaixa,
                .cria = [](QWidget* dono, Sessao& sessao) -> QWidget* {
                    return new TfrmRelatorioCompatibilidadeCHR(sessao, dono);
                }});
    // Entries stand in rising order of item id, with gaps such as this one from 29 to 50. The list
    // alone does not tell whether a number inside a gap is free to use.
    r.adiciona({.nome = "actRelPlanoCarreiraAvanco",
                .caption = "&Avanço de Plano de Carreira",
                .icone = "go-up",
                .item = {50, "Relatórios", "Avanço de Plano de Carreira", "frmRelatorioPlanoCarreiraAvancoSeleciona"},
                .janela = "TfrmRelatorioPlanoCarreiraAvancoSeleciona",
                .tratamento = ui::Trato::Ampulheta | ui::Trato::VerificaConexao | ui::Trato::ErroNaCaixa,
                .cria = [](QWidget* dono, Sessao& sessao) -> QWidget* {
                    return new TfrmRelatorioPlanoCarreiraAvancoSeleciona(sessao, dono);
                }});
    // This is the command that opens TfrmRelatorioPlanoCarreira. The similarly named
    // actRelPlanoCarreira (item 83) opens another window, so look entries up by janela and not by
    // nome. It sets neither ErroNaCaixa nor LiberaNaFalha.
    r.adiciona(
        {.nome = "actDetalhePlano",
         .caption = "&Detalhes dos Cargos",
         .dica = "Detalhes dos Planos de Carreira",
         .icone = "document-preview",
         .item = {55, "Relatórios", "Detalhes dos Cargos", "frmRelatorioPlanoCarreira"},
         .janela = "TfrmRelatorioPlanoCarreira",
         .tratamento = ui::Trato::Ampulheta | ui::Trato::VerificaConexao,
         .cria = [](QWidget* dono, Sessao& sessao) -> QWidget* { return new TfrmRelatorioPlanoCarreira(sessao, dono); }});
    r.adiciona({.nome = "actColSemPlano",
                .caption = "&Sem Plano de Carreira",
                .icone = "dialog-information",
                .item = {76, "Relatórios", "Sem Plano de Carreira", "frmRelColaboradorSemPlanoCarreira"},
                .janela = "TfrmRelColaboradorSemPlanoCarreira",
                .tratamento = ui::Trato::Ampulheta | ui::Trato::VerificaConexao | ui::Trato::ErroNaCaixa,
                .cria = [](QWidget* dono, Sessao& sessao) -> QWidget* {
                    return new TfrmRelColaboradorSemPlanoCarreira(sessao, dono);
                }});
    // No tratamento is given, so the member keeps the struct's default and not the flags used by
    // the other entries. Despite its name, the action opens the expiry report of the plans.
    r.adiciona({.nome = "actRelPlanoCarreira",
                .caption = "Vencimento Plano de Carreira",
                .icone = "view-calendar-tasks",
                .item = {83, "Relatórios", "Vencimento Plano de Carreira", "frmRelatorioVencimentoPlanoCarreira"},
                .janela = "TfrmRelatorioVencimentoPlanoCarreira",
                .cria = [](QWidget* dono, Sessao& sessao) -> QWidget* {
                    return new TfrmRelatorioVencimentoPlanoCarreira(sessao, dono);
                }});
}

} // namespace talvane::profiles
