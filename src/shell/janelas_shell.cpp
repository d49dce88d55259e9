// The commands of this subsystem: the window item of each (ids 1-999, never
// changed: databases hold levels for them), the window it opens and its child
// items (ids of this subsystem's range, see shell/ItensAcesso.h). A command
// without `cria` opens a window not built yet and stays disabled.

#include "shell/janelas_shell.h"

#include "comum/ufrmCadastroCategoria.h"
#include "core/ui/janelaaberta.h"
#include "core/ui/registro.h"
#include "shell/ufrmAlterarSenha.h"
#include "shell/ufrmAtualizacao.h"
#include "shell/ufrmCadastroUsuario.h"
#include "shell/ufrmConfigurarBancoOffline.h"
#include "shell/ufrmEmpresaNotificacaoConfig.h"
#include "shell/ufrmGrupoAcesso.h"
#include "shell/ufrmPrincipal.h"
#include "shell/ufrmSobre.h"

#include <QTimer>

namespace talvane::shell {

// Fills the registry with one entry per command, pairing its menu texts, icon and access item with
// a `cria` function that runs when the command is used. Registering builds no window: the lambdas
// capture nothing and receive the owner and the session at call time. They follow two patterns:
// some return a new window for the caller to handle, the others do the whole job themselves and
// return null. registerAllJanelas makes this call under its once flag, since nothing here checks
// whether an entry was already added.
void registerJanelas(ui::RegistroJanelas& r) {
    // Of the entries here, only this one combines the connection check with LiberaNaFalha.
    r.adiciona({.nome = "actSobre",
                .caption = "Sobre",
                .icone = "help-about",
                .item = {8, "Ajuda", "Sobre", "frmSobre"},
                .janela = "TfrmSobre",
                .tratamento = ui::Trato::VerificaConexao | ui::Trato::LiberaNaFalha,
                .cria = [](QWidget* dono, Sessao& sessao) -> QWidget* { return new TfrmSobre(sessao, dono); }});
    r.adiciona({.nome = "actTrocarSenha",
                .caption = "Alterar senha",
                .icone = "dialog-password",
                .item = {9, "Usuário", "Alterar senha", "frmAlterarSenha"},
                .janela = "TfrmAlterarSenha",
                .tratamento = ui::Trato::Ampulheta | ui::Trato::VerificaConexao,
                .cria = [](QWidget* dono, Sessao& sessao) -> QWidget* {
                    // The static routine gets the session and owner and deals with the window
                    // itself, so this function never holds a pointer to it.
                    TfrmAlterarSenha::executa(sessao, dono);
                    return nullptr;
                }});
    r.adiciona({.nome = "actGrupoAcesso",
                .caption = "&Grupos de Acessos",
                .icone = "user-group-properties",
                .item = {16, "Usuário", "Grupos de Acessos", "frmGrupoAcesso"},
                .janela = "TfrmGrupoAcesso",
                .tratamento = ui::Trato::Ampulheta | ui::Trato::VerificaConexao,
                // Shown and released by its own routine, which re-applies the
                // commands' access afterwards.
                .cria = [](QWidget* dono, Sessao& sessao) -> QWidget* {
                    // The cast gives null when the owner is not the main window, so the routine
                    // can receive a null second argument.
                    actGrupoAcessoExecute(sessao, qobject_cast<TfrmPrincipal*>(dono));
                    return nullptr;
                }});
    r.adiciona({.nome = "actCadastrarUsuario",
                .caption = "Cadastrar Usuário",
                .icone = "list-add-user",
                .item = {17, "Usuário", "Cadastrar Usuário", "frmCadastroUsuario"},
                .janela = "TfrmCadastroUsuario",
                .tratamento = ui::Trato::Ampulheta | ui::Trato::VerificaConexao,
                .cria = [](QWidget* dono, Sessao& sessao) -> QWidget* {
                    // Same pattern as the password command: the work happens inside this call, and
                    // null is returned because there is no window to hand over.
                    TfrmCadastroUsuario::executa(sessao, dono);
                    return nullptr;
                }});
    // Here the new window goes back to the caller; nothing in this entry shows or frees it.
    r.adiciona(
        {.nome = "actNotificacaoConf",
         .caption = "&Notificações",
         .icone = "preferences-desktop-notification",
         .item = {24, "Configurações", "Notificações", "frmEmpresaNotificacaoConfig"},
         .janela = "TfrmEmpresaNotificacaoConfig",
         .tratamento = ui::Trato::Ampulheta | ui::Trato::VerificaConexao | ui::Trato::ErroNaCaixa,
         .cria = [](QWidget* dono, Sessao& sessao) -> QWidget* { return new TfrmEmpresaNotificacaoConfig(sessao, dono); }});
    r.adiciona(
        {.nome = "actDataBaseConfig",
         .caption = "&Configurar Banco de Dados Offline",
         .icone = "network-server-database",
         .item = {28, "Outros", "Configurar Banco de Dados Offline", "frmConfigurarBancoOffline"},
         .janela = "TfrmConfigurarBancoOffline",
         .tratamento = ui::Trato::Ampulheta | ui::Trato::VerificaConexao | ui::Trato::ErroNaCaixa,
         .cria = [](QWidget* dono, Sessao& sessao) -> QWidget* { return new TfrmConfigurarBancoOffline(sessao, dono); }});
    // The ampersand in the caption marks the keyboard mnemonic, here the "i". The item's name is a
    // separate text without it, so a renaming has to touch both.
    r.adiciona({.nome = "actCategoria",
                .caption = "Categor&ias",
                .dica = "Cadastro de Categorias",
                .icone = "tag-folder",
                .item = {39, "Cadastro", "Categorias", "frmCadastroCategoria"},
                .janela = "TfrmCadastroCategoria",
                .tratamento = ui::Trato::Ampulheta | ui::Trato::VerificaConexao | ui::Trato::ErroNaCaixa,
                .cria = [](QWidget* dono, Sessao& sessao) -> QWidget* { return new TfrmCadastroCategoria(sessao, dono); }});
    // No `tratamento` is given, so the field keeps its default instead of a combination of flags
    // as in the other entries.
    r.adiciona({.nome = "actVerificaAtualizacao",
                .caption = "Verificar Atualização",
                .icone = "system-software-update",
                .item = {74, "Ajuda", "Verificar Atualização", "frmVerificaAtualizacao"},
                .janela = "TfrmVerificaAtualizacao",
                // The update watch works from its creation and is never shown. One at
                // a time: a new use replaces the previous watch, and a watch with
                // nothing to wait for is released at once.
                .cria = [](QWidget* dono, Sessao& sessao) -> QWidget* {
                    while (auto* anterior = ui::janelaAberta<TfrmVerificaAtualizacao>()) delete anterior;
                    // Created only after the loop has deleted the earlier watches; in the reverse
                    // order the loop would find and delete this one too.
                    auto* w = new TfrmVerificaAtualizacao(sessao, dono);
                    if (!w->aguardando()) delete w;
                    // Null in both cases: the watch is either already deleted, and its pointer
                    // dangling, or still waiting and not meant to be shown.
                    return nullptr;
                }});
}

} // namespace talvane::shell
