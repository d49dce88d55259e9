// The commands of this subsystem: the window item of each (ids 1-999, never
// changed: databases hold levels for them), the window it opens and its child
// items (ids of this subsystem's range, see shell/ItensAcesso.h). A command
// without `cria` opens a window not built yet and stays disabled.

#include "recruitment/janelas_recruitment.h"

#include "core/ui/registro.h"
#include "recruitment/criterios/abaCriteriosColaborador.h"
#include "people/colaborador/ufrmColaboradores.h"
#include "recruitment/solicitacaocurriculo/ufrmColaboradoresAtualizaoPreenchimentoCV.h"
#include "recruitment/bancocandidatos/ufrmColaboradoresProcessoSelecao.h"
#include "recruitment/processos/ufrmColaboradoresProcessoSelecaoFinal.h"
#include "recruitment/criterios/ufrmCriterioAvaliacao.h"
#include "recruitment/curriculoscadastrados/ufrmCurriculoCadastrado.h"
#include "recruitment/processos/ufrmProcessoSelecao.h"
#include "recruitment/criterios/ufrmSelectCandidato.h"
#include "recruitment/botaocurriculo/ufrmGerarBotaoCadastroCurriculumVitae.h"

namespace talvane::recruitment {

// Fills the registry with this subsystem's windows. Nothing is opened here: each entry carries a
// lambda without captures that builds its window when called, with the owner and session passed at
// that moment. The criteria hook is a static member of `TfrmColaboradores`, so one assignment
// serves all employee windows, and those created before it runs would not see it.
void registerJanelas(ui::RegistroJanelas& r) {
    // The employee record's criteria tab is this folder's.
    TfrmColaboradores::instalaCriterios = instalaCriteriosColaborador;
    // Designated initializers must follow the order in which the struct declares its members, so a
    // new field goes in its declared place, not at the end. Note that `cria` takes the owner
    // first, while the window constructors take the session first.
    r.adiciona({.nome = "actCriterioAvaliacao",
                .caption = "Critérios de Avaliação",
                .dica = "Cadastro de Critérios de Avaliação",
                .icone = "checkmark",
                .item = {36, "Cadastro", "Critérios de Avaliação", "frmCriterioAvaliacao"},
                .janela = "TfrmCriterioAvaliacao",
                .tratamento = ui::Trato::Ampulheta | ui::Trato::VerificaConexao | ui::Trato::ErroNaCaixa,
                .cria = [](QWidget* dono, Sessao& sessao) -> QWidget* { return new TfrmCriterioAvaliacao(sessao, dono); }});
    // The item's form name ends in "Final"; without that ending it is the key of another window,
    // registered further down, so the two must not be mixed up.
    r.adiciona({.nome = "actProcessoSelecaoCandidato",
                .caption = "Candidatos",
                .dica = "Cadastrar e Gerir Candidatos no Banco de Dururodi.",
                .icone = "contact-new",
                .item = {37, "Gestão", "Candidatos", "frmColaboradoresProcessoSelecaoFinal"},
                .janela = "TfrmColaboradoresProcessoSelecaoFinal",
                .tratamento = ui::Trato::Ampulheta | ui::Trato::VerificaConexao | ui::Trato::ErroNaCaixa,
                .cria = [](QWidget* dono, Sessao& sessao) -> QWidget* {
                    return new TfrmColaboradoresProcessoSelecaoFinal(sessao, dono);
                }});
    // The "&" in a caption marks the keyboard mnemonic, here the "l" of "Seleção"; the item's own
    // text carries none. With no `dica` given, that member keeps its default.
    r.adiciona({.nome = "actProcessoSelecao",
                .caption = "Processo de Se&leção",
                .icone = "edit-find-user",
                .item = {38, "Outros", "Processo de Seleção", "frmProcessoSelecao"},
                .janela = "TfrmProcessoSelecao",
                .tratamento = ui::Trato::Ampulheta | ui::Trato::VerificaConexao | ui::Trato::ErroNaCaixa,
                .cria = [](QWidget* dono, Sessao& sessao) -> QWidget* { return new TfrmProcessoSelecao(sessao, dono); }});
    // The treatment flags are combined per command: this one and the two after it leave out
    // `ErroNaCaixa`, which the three before it set. The item ids need not be consecutive, as 38 is
    // followed by 40 here.
    r.adiciona({.nome = "actGerarBotaoCurriculumVitae",
                .caption = "Link C&adastro de Curriculum Vitae",
                .icone = "link",
                .item = {40, "Outros", "Link Cadastro de Curriculum Vitae", "frmGerarBotaoCadastroCurriculumVitae"},
                .janela = "TfrmGerarBotaoCadastroCurriculumVitae",
                .tratamento = ui::Trato::Ampulheta | ui::Trato::VerificaConexao,
                .cria = [](QWidget* dono, Sessao& sessao) -> QWidget* {
                    return new TfrmGerarBotaoCadastroCurriculumVitae(sessao, dono);
                }});
    // `cria` returns a plain pointer made with `new`. This window is shown modally and freed by
    // its caller, so whoever runs the lambda takes on that duty.
    r.adiciona(
        {.nome = "actCurriculoCadastrado",
         .caption = "C&urriculum Vitae Cadastrados",
         .icone = "folder-documents",
         .item = {45, "Outros", "Curriculum Vitae Cadastrados", "frmCurriculoCadastrado"},
         .janela = "TfrmCurriculoCadastrado",
         .tratamento = ui::Trato::Ampulheta | ui::Trato::VerificaConexao,
         .cria = [](QWidget* dono, Sessao& sessao) -> QWidget* { return new TfrmCurriculoCadastrado(sessao, dono); }});
    // Id 66 belongs to this command alone among the entries here; a new command needs an id of its
    // own rather than one already listed.
    r.adiciona({.nome = "actAplicarCriterio",
                .caption = "&Aplicar Critério de Avaliação",
                .icone = "view-task",
                .item = {66, "Outros", "Aplicar Critério de Avaliação", "frmSelectCandidato"},
                .janela = "TfrmSelectCandidato",
                .tratamento = ui::Trato::Ampulheta | ui::Trato::VerificaConexao,
                .cria = [](QWidget* dono, Sessao& sessao) -> QWidget* { return new TfrmSelectCandidato(sessao, dono); }});

    // Windows of no command of their own that the employee record opens: the
    // talent bank and the CV requests (its child items decide who sees them).
    r.adicionaJanela(QStringLiteral("frmColaboradoresProcessoSelecao"), [](QWidget* dono, Sessao& sessao) -> QWidget* {
        // Registered by form name only, with no caption, icon, item or treatment flags, so nothing
        // here ties an access level to it. The key has to match the name the opener asks for,
        // letter for letter.
        return new TfrmColaboradoresProcessoSelecao(sessao, dono);
    });
    // The key spells "Atualizao" just as the class name does; correcting it in this place alone
    // would break the match with any code that asks for the window by this name.
    r.adicionaJanela(QStringLiteral("frmColaboradoresAtualizaoPreenchimentoCV"), [](QWidget* dono, Sessao& sessao) -> QWidget* {
        return new TfrmColaboradoresAtualizaoPreenchimentoCV(sessao, dono);
    });
}

} // namespace talvane::recruitment
