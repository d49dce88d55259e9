// The commands of this subsystem: the window item of each (ids 1-999, never
// changed: databases hold levels for them), the window it opens and its child
// items (ids of this subsystem's range, see shell/ItensAcesso.h). A command
// without `cria` opens a window not built yet and stays disabled.

#include "leave/janelas_leave.h"

#include "core/ui/janelaaberta.h"
#include "core/ui/principal.h"
#include "core/ui/registro.h"
#include "leave/ferias/udmFerias.h"
#include "leave/ocupacional/udmOcupacional.h"
#include "leave/ocupacional/ufrmCadastroClinica.h"
#include "leave/estoque/ufrmControleEstoque.h"
#include "leave/estoque/ufrmRelComprovanteEntregaEPISeleciona.h"
#include "leave/estoque/ufrmRelComprovanteEntregaUniformeSeleciona.h"
#include "leave/estoque/ufrmRelatorioEntregaEPI.h"
#include "leave/estoque/ufrmRelatorioEntregaEPISeleciona.h"
#include "leave/estoque/ufrmRelatorioVencimentoEPISeleciona.h"
#include "leave/estoque/ufrmRelatorioEstoqueAbaixoMinimo.h"
#include "leave/estoque/ufrmRelatorioEstoqueMinimo.h"
#include "leave/ocupacional/ufrmExames.h"
#include "leave/calendario/ufrmCalendario.h"
#include "leave/feriados/ufrmFeriado.h"
#include "leave/ocupacional/ufrmGestaoOcupacional.h"
#include "leave/cnh/ufrmRelatorioCNHOpcao.h"
#include "leave/cnh/ufrmRelatorioVencimentoCNH.h"
#include "leave/cnh/ufrmRelatorioVencimentoCNHEquipeSeleciona.h"
#include "leave/ponto/ufrmEspelhoPontoColaborador.h"
#include "leave/ferias/ufrmFeriasAtual.h"
#include "leave/ferias/ufrmFeriasColetivas.h"
#include "leave/ferias/ufrmGestaoFeriasFinal.h"
#include "leave/ponto/ufrmImportarHorarios.h"
#include "leave/ferias/ufrmRelatorioFerias.h"
#include "leave/ferias/ufrmRelatorioFerias2.h"
#include "leave/ferias/ufrmRelatorioFeriasFinal.h"
#include "leave/ferias/ufrmRelatorioFeriasProgramacao.h"
#include "leave/ponto/ufrmRelatorioFolhaPontoMensal.h"

namespace talvane::leave {

// Only registers descriptions in `r`; no window is created here. Each `cria` runs later, when the
// caller asks for the window with its owner and session. `item` holds the id, the group, the text
// and the name of the window item. The ids rise but have gaps, and a gap is no proof that a number
// is free. The two loops use `adicionaJanela` instead: they add windows under a name alone, with
// no command, caption or id.
void registerJanelas(ui::RegistroJanelas& r) {
    // Shares the caption "&Equipe" with actFeriasEquipe, so a caption does not identify a command;
    // `nome` and the item id do. Designated initialisers must follow the order in which the
    // description declares its fields, so keep that order when adding one.
    r.adiciona({.nome = "actRelCNHEquipe",
                .caption = "&Equipe",
                .dica = "Relatório de Vencimentos de CNH por Equipe",
                .icone = "user-group-properties",
                .item = {1, "Outros", "Vencimento de CNH por Equipe", "frmRelatorioVencimentoCNHEquipeSeleciona"},
                .janela = "TfrmRelatorioVencimentoCNHEquipeSeleciona",
                .tratamento = ui::Trato::Ampulheta | ui::Trato::VerificaConexao | ui::Trato::ErroNaCaixa,
                .cria = [](QWidget* dono, Sessao& sessao) -> QWidget* {
                    // The lambda receives the owner first and the session second, while the window
                    // constructors take the session first. The same swap is needed in each `cria`
                    // below.
                    return new TfrmRelatorioVencimentoCNHEquipeSeleciona(sessao, dono);
                }});
    // No `tratamento` is given, so the description's default for that field applies. It is the one
    // command here that sets none; the others name their flags.
    r.adiciona({.nome = "actCNHColaborador",
                .caption = "&Colaborador",
                .dica = "Relatório de Vencimentos de CNH por Colaborador",
                .icone = "user-identity",
                .item = {2, "Outros", "Vencimento de CNH por Colaborador", "frmRelatorioVencimentoCNH"},
                .janela = "TfrmRelatorioVencimentoCNH",
                .cria = [](QWidget* dono, Sessao& sessao) -> QWidget* { return new TfrmRelatorioVencimentoCNH(sessao, dono); }});
    // Unlike the two licence commands above, this one gives no `dica`, and its flags leave out
    // VerificaConexao.
    r.adiciona({.nome = "actRelCNH",
                .caption = "Relatório CNH por Equipe ou Colaborador",
                .icone = "view-certificate",
                .item = {3, "Relatórios", "Relatório CNH por Equipe ou Colaborador", "frmRelatorioCNHOpcao"},
                .janela = "TfrmRelatorioCNHOpcao",
                .tratamento = ui::Trato::Ampulheta | ui::Trato::ErroNaCaixa,
                .cria = [](QWidget* dono, Sessao& sessao) -> QWidget* { return new TfrmRelatorioCNHOpcao(sessao, dono); }});
    // Has the same "&Colaborador" caption as actCNHColaborador (id 2) but opens the vacation
    // report; the id and `nome` tell them apart.
    r.adiciona({.nome = "actRelFerias",
                .caption = "&Colaborador",
                .icone = "view-calendar-holiday",
                .item = {26, "Outros", "Relatório de Férias por Colaborador", "frmRelatorioFerias"},
                .janela = "TfrmRelatorioFerias",
                .tratamento = ui::Trato::Ampulheta | ui::Trato::VerificaConexao | ui::Trato::ErroNaCaixa,
                .cria = [](QWidget* dono, Sessao& sessao) -> QWidget* {
                    // This constructor takes two arguments more than most. The command passes an
                    // empty list and 0, so a caller with values of its own to hand over has to
                    // construct the window itself.
                    return new TfrmRelatorioFerias(sessao, dono, QStringList(), 0);
                }});
    // One window class serves three registrations: this command under "frmControleEstoque" and the
    // two presets of the loop below. A change to the constructor of TfrmControleEstoque touches
    // both places.
    r.adiciona({.nome = "actControleEstoque",
                .caption = "Contro&le de Estoque",
                .icone = "package-x-generic",
                .item = {41, "Gestão", "Controle de Estoque", "frmControleEstoque"},
                .janela = "TfrmControleEstoque",
                .tratamento = ui::Trato::Ampulheta | ui::Trato::VerificaConexao | ui::Trato::ErroNaCaixa,
                .cria = [](QWidget* dono, Sessao& sessao) -> QWidget* { return new TfrmControleEstoque(sessao, dono); },
                .depois =
                    [](QWidget*, Sessao&) {
        // The main window may not exist, hence the test before the call. The callback uses neither
        // the window nor the session, so it needs nothing from the stock window itself.
        if (ui::janelaPrincipal()) ui::janelaPrincipal()->AtualizarPainelEstoque();
                }});
    // The dashboard's counters open the stock window preset to "Abaixo
    // Estoque Mínimo" (1) or "EPI" (2).
    for (int exibir : {1, 2})
        r.adicionaJanela(QStringLiteral("frmControleEstoque%1").arg(exibir), [exibir](QWidget* dono, Sessao& sessao) -> QWidget* {
            // `exibir` is captured by value because the loop variable is gone when the window is
            // finally created. The preset is set before the window is returned, so the caller
            // never gets it without one. The names registered are "frmControleEstoque1" and
            // "frmControleEstoque2"; whoever opens them must use the same number as suffix.
            auto* f = new TfrmControleEstoque(sessao, dono);
            f->setExibir(exibir);
            return f;
        });
    // A class of its own, TfrmRelatorioFerias2, and not a variant of the report by employee: the
    // trailing 2 belongs to the class name and is no preset, unlike the numbered names the loops
    // build.
    r.adiciona({.nome = "actFeriasEquipe",
                .caption = "&Equipe",
                .icone = "view-calendar-holiday",
                .item = {47, "Outros", "Relatório de Férias por Equipe", "frmRelatorioFerias2"},
                .janela = "TfrmRelatorioFerias2",
                .tratamento = ui::Trato::Ampulheta | ui::Trato::VerificaConexao | ui::Trato::ErroNaCaixa,
                .cria = [](QWidget* dono, Sessao& sessao) -> QWidget* { return new TfrmRelatorioFerias2(sessao, dono); }});
    // The caption is empty, so the readable text of this command is the one in `item`, "Relatório
    // de Férias".
    r.adiciona({.nome = "actFeriasAtual",
                .caption = "",
                .icone = "view-calendar-day",
                .item = {53, "Outros", "Relatório de Férias", "frmFeriasAtual"},
                .janela = "TfrmFeriasAtual",
                .tratamento = ui::Trato::Ampulheta | ui::Trato::VerificaConexao | ui::Trato::ErroNaCaixa,
                .cria = [](QWidget* dono, Sessao& sessao) -> QWidget* { return new TfrmFeriasAtual(sessao, dono); }});
    // The receipt command opens the selection window, whose class ends in Seleciona, and not the
    // report directly. The same holds for ids 56, 85 and 86.
    r.adiciona({.nome = "actRelEntregaEPI",
                .caption = "&Recibo de Entrega de EPI",
                .icone = "document-edit-sign",
                .item = {54, "Relatórios", "Recibo de Entrega de EPI", "frmRelatorioEntregaEPISeleciona"},
                .janela = "TfrmRelatorioEntregaEPISeleciona",
                .tratamento = ui::Trato::Ampulheta | ui::Trato::VerificaConexao | ui::Trato::ErroNaCaixa,
                .cria = [](QWidget* dono, Sessao& sessao) -> QWidget* {
                    return new TfrmRelatorioEntregaEPISeleciona(sessao, dono);
                }});
    // Leaves out ErroNaCaixa, as ids 78 and 90 do. Check the flags of each command before copying
    // a block, because the sets differ from one to the next.
    r.adiciona({.nome = "actRelVencimentoEPI",
                .caption = "&Status de Vencimento de EPI",
                .icone = "view-calendar-tasks",
                .item = {56, "Relatórios", "Status de Vencimento de EPI", "frmRelatorioVencimentoEPISeleciona"},
                .janela = "TfrmRelatorioVencimentoEPISeleciona",
                .tratamento = ui::Trato::Ampulheta | ui::Trato::VerificaConexao,
                .cria = [](QWidget* dono, Sessao& sessao) -> QWidget* {
                    return new TfrmRelatorioVencimentoEPISeleciona(sessao, dono);
                }});
    // Has no `depois`, so closing the calendar triggers no refresh from here.
    r.adiciona({.nome = "actCalendario",
                .caption = "&Calendário",
                .icone = "view-calendar",
                .item = {58, "Gestão", "Calendário", "frmCalendario"},
                .janela = "TfrmCalendario",
                .tratamento = ui::Trato::Ampulheta | ui::Trato::VerificaConexao | ui::Trato::ErroNaCaixa,
                .cria = [](QWidget* dono, Sessao& sessao) -> QWidget* { return new TfrmCalendario(sessao, dono); }});
    // Keeps the holidays under "Cadastro", while the calendar above is under "Gestão"; the group
    // is part of the item and is independent of the order of registration.
    r.adiciona({.nome = "actFeriado",
                .caption = "&Feriados",
                .icone = "view-calendar-special-occasion",
                .item = {60, "Cadastro", "Feriados", "frmFeriado"},
                .janela = "TfrmFeriado",
                .tratamento = ui::Trato::Ampulheta | ui::Trato::VerificaConexao | ui::Trato::ErroNaCaixa,
                .cria = [](QWidget* dono, Sessao& sessao) -> QWidget* { return new TfrmFeriado(sessao, dono); }});
    // The stock movement command opens TfrmRelatorioEstoqueMinimo, although the class name speaks
    // of the minimum stock. The list of items below the minimum is the next command, with
    // TfrmRelatorioEstoqueAbaixoMinimo; the two names are easily swapped.
    r.adiciona(
        {.nome = "actMovimentacaoEstoque",
         .caption = "&Movimentação de Estoque",
         .icone = "transform-move",
         .item = {61, "Relatórios", "Movimentação de Estoque", "frmRelatorioEstoqueMinimo"},
         .janela = "TfrmRelatorioEstoqueMinimo",
         .tratamento = ui::Trato::Ampulheta | ui::Trato::VerificaConexao | ui::Trato::ErroNaCaixa,
         .cria = [](QWidget* dono, Sessao& sessao) -> QWidget* { return new TfrmRelatorioEstoqueMinimo(sessao, dono); }});
    // The one command here with the flag NuncaMostrada. It also leaves out VerificaConexao.
    r.adiciona({.nome = "actAbaixoEstoqueMinimo",
                .caption = "Itens Abaixo do Estoque Mínimo",
                .icone = "dialog-warning",
                .item = {62, "Relatórios", "Itens Abaixo do Estoque Mínimo", "frmRelatorioEstoqueAbaixoMinimo"},
                .janela = "TfrmRelatorioEstoqueAbaixoMinimo",
                .tratamento = ui::Trato::Ampulheta | ui::Trato::ErroNaCaixa | ui::Trato::NuncaMostrada,
                .cria = [](QWidget* dono, Sessao& sessao) -> QWidget* {
                    return new TfrmRelatorioEstoqueAbaixoMinimo(sessao, dono);
                }});
    // Changes made in the vacation window affect data held outside it, so `depois` brings the
    // module and the dashboard up to date.
    r.adiciona({.nome = "actGestaoFerias",
                .caption = "Férias",
                .icone = "view-calendar-holiday",
                .item = {78, "Gestão", "Férias", "frmGestaoFeriasFinal"},
                .janela = "TfrmGestaoFeriasFinal",
                .tratamento = ui::Trato::Ampulheta | ui::Trato::VerificaConexao,
                .cria = [](QWidget* dono, Sessao& sessao) -> QWidget* { return new TfrmGestaoFeriasFinal(sessao, dono); },
                .depois =
                    [](QWidget*, Sessao& sessao) {
        // The module is refreshed before the panel, so that anything the panel takes from it is
        // already current. Both pointers are tested separately: without the module the panel is
        // still updated, and without a main window the module is still refreshed.
        if (auto* ferias = sessao.modulos.modulo<TdmFerias>()) ferias->refreshFerias();
        if (ui::janelaPrincipal()) ui::janelaPrincipal()->AtualizarPainelFerias();
                }});
    // One of three commands with LiberaNaFalha, together with ids 81 and 98; all three open
    // windows of the time clock.
    r.adiciona(
        {.nome = "actImportPontos",
         .caption = "&Importar Pontos",
         .icone = "document-import",
         .item = {80, "Outros", "Importar Pontos", "frmImportarHorarios"},
         .janela = "TfrmImportarHorarios",
         .tratamento = ui::Trato::Ampulheta | ui::Trato::VerificaConexao | ui::Trato::ErroNaCaixa | ui::Trato::LiberaNaFalha,
         .cria = [](QWidget* dono, Sessao& sessao) -> QWidget* { return new TfrmImportarHorarios(sessao, dono); }});
    // Uses the same flags as the import above. Its window class is named after the time sheet of
    // an employee, but the item text, "Gestão de Pontos", is what the item shows.
    r.adiciona(
        {.nome = "actPontos",
         .caption = "Gestão de Pontos",
         .icone = "chronometer",
         .item = {81, "Outros", "Gestão de Pontos", "frmEspelhoPontoColaborador"},
         .janela = "TfrmEspelhoPontoColaborador",
         .tratamento = ui::Trato::Ampulheta | ui::Trato::VerificaConexao | ui::Trato::ErroNaCaixa | ui::Trato::LiberaNaFalha,
         .cria = [](QWidget* dono, Sessao& sessao) -> QWidget* { return new TfrmEspelhoPontoColaborador(sessao, dono); }});
    // The item id stays tied to the access levels stored in databases, so the text or the group
    // may be reworded but the 85 must remain.
    r.adiciona({.nome = "actRelComprovanteEntregaUniforme",
                .caption = "&Declaração de Uso/Recebimento de Uniforme",
                .icone = "document-sign",
                .item = {85, "Formulários Padronizados", "Declaração de Uso/Recebimento de Uniforme",
                         "frmRelComprovanteEntregaUniformeSeleciona"},
                .janela = "TfrmRelComprovanteEntregaUniformeSeleciona",
                .tratamento = ui::Trato::Ampulheta | ui::Trato::ErroNaCaixa,
                .cria = [](QWidget* dono, Sessao& sessao) -> QWidget* {
                    return new TfrmRelComprovanteEntregaUniformeSeleciona(sessao, dono);
                }});
    // The counterpart of id 85 for protective equipment, with the same group and the same flags; a
    // change to the handling of one probably belongs in the other too.
    r.adiciona(
        {.nome = "actRelComprovanteEntregaEPI",
         .caption = "&Comprovante Entrega de EPI",
         .icone = "document-print",
         .item = {86, "Formulários Padronizados", "Comprovante Entrega de EPI", "frmRelComprovanteEntregaEPISeleciona"},
         .janela = "TfrmRelComprovanteEntregaEPISeleciona",
         .tratamento = ui::Trato::Ampulheta | ui::Trato::ErroNaCaixa,
         .cria = [](QWidget* dono, Sessao& sessao) -> QWidget* {
             return new TfrmRelComprovanteEntregaEPISeleciona(sessao, dono);
         }});
    // The clinics are also used by the occupational health window, which may be open at the same
    // time. That is why this command has a `depois` with two steps.
    r.adiciona({.nome = "actCadastroClinica",
                .caption = " Clinicas",
                .icone = "applications-science",
                .item = {88, "Medicina Ocupacional", "Clinicas", "frmCadastroClinica"},
                .janela = "TfrmCadastroClinica",
                .tratamento = ui::Trato::Ampulheta | ui::Trato::VerificaConexao | ui::Trato::ErroNaCaixa,
                .cria = [](QWidget* dono, Sessao& sessao) -> QWidget* { return new TfrmCadastroClinica(sessao, dono); },
                .depois =
                    [](QWidget*, Sessao& sessao) {
        // The module rereads its clinics first; only then is the open window told to update, so it
        // does not fill itself from the old list.
        if (auto* ocupacional = sessao.modulos.modulo<TdmOcupacional>()) ocupacional->RefreshClinicas();
        // Yields null when no such window is open, and then nothing is left to do; the callback
        // never opens one.
        if (auto* g = ui::janelaAberta<TfrmGestaoOcupacional>()) g->atualizaClinicas();
                }});
    // Follows the pattern of the clinics, with one more case: what is refreshed depends on whether
    // there is a main window.
    r.adiciona({.nome = "actCadastroExame",
                .caption = "Exames",
                .icone = "view-pim-journal",
                .item = {89, "Medicina Ocupacional", "Exames", "frmExames"},
                .janela = "TfrmExames",
                .tratamento = ui::Trato::Ampulheta | ui::Trato::VerificaConexao | ui::Trato::ErroNaCaixa,
                .cria = [](QWidget* dono, Sessao& sessao) -> QWidget* { return new TfrmExames(sessao, dono); },
                .depois =
                    [](QWidget*, Sessao& sessao) {
        // With a main window, GarantirExameAdmissional is called and the module is not refreshed
        // from here. RefreshExames is the fallback for running without a main window, and is
        // skipped if the module is absent too.
        if (ui::janelaPrincipal()) ui::janelaPrincipal()->GarantirExameAdmissional();
        else if (auto* ocupacional = sessao.modulos.modulo<TdmOcupacional>()) ocupacional->RefreshExames();
        // Runs after either branch above, so the open window updates its exams last.
        if (auto* g = ui::janelaAberta<TfrmGestaoOcupacional>()) g->atualizaExames();
                }});
    // This is the window that the `depois` of the clinics and of the exams look up by its class;
    // if another class takes its place, both lookups must change with it.
    r.adiciona({.nome = "actGestaoMedicinaOcupacional",
                .caption = "Gestão da Medicina Ocupacional",
                .icone = "security-high",
                .item = {90, "Medicina Ocupacional", "Gestão da Medicina Ocupacional", "frmGestaoOcupacional"},
                .janela = "TfrmGestaoOcupacional",
                .tratamento = ui::Trato::Ampulheta | ui::Trato::VerificaConexao,
                .cria = [](QWidget* dono, Sessao& sessao) -> QWidget* { return new TfrmGestaoOcupacional(sessao, dono); }});
    // Passes -1 as the third argument, a value outside the 0 to 2 which the dashboard's loop
    // passes to the same class. Keep -1 apart from those indices, or the command would behave like
    // one of the counters.
    r.adiciona(
        {.nome = "actRelatorioFeriasVencimento",
         .caption = "Relatório de Vencimento de Férias",
         .icone = "view-calendar-tasks",
         .item = {91, "Relatórios", "Relatório de Vencimento de Férias", "frmRelatorioFeriasFinal"},
         .janela = "TfrmRelatorioFeriasFinal",
         .tratamento = ui::Trato::Ampulheta | ui::Trato::VerificaConexao | ui::Trato::ErroNaCaixa,
         .cria = [](QWidget* dono, Sessao& sessao) -> QWidget* { return new TfrmRelatorioFeriasFinal(sessao, dono, -1); }});
    // Opens a window of its own and has no `depois`, so the vacation panel is not refreshed from
    // here as it is after id 78.
    r.adiciona({.nome = "actFeriasColetivas",
                .caption = "Férias Coletivas",
                .icone = "view-calendar-holiday",
                .item = {92, "Outros", "Férias Coletivas", "frmFeriasColetivas"},
                .janela = "TfrmFeriasColetivas",
                .tratamento = ui::Trato::Ampulheta | ui::Trato::VerificaConexao | ui::Trato::ErroNaCaixa,
                .cria = [](QWidget* dono, Sessao& sessao) -> QWidget* { return new TfrmFeriasColetivas(sessao, dono); }});
    // Leaves out VerificaConexao, like ids 3, 62, 85 and 86.
    r.adiciona({.nome = "actRelatorioFeriasProgramacao",
                .caption = "Programação de Férias",
                .icone = "view-time-schedule",
                .item = {97, "Relatórios", "Programação de Férias", "frmRelatorioFeriasProgramacao"},
                .janela = "TfrmRelatorioFeriasProgramacao",
                .tratamento = ui::Trato::Ampulheta | ui::Trato::ErroNaCaixa,
                .cria = [](QWidget* dono, Sessao& sessao) -> QWidget* {
                    return new TfrmRelatorioFeriasProgramacao(sessao, dono);
                }});
    // Shares its icon with id 97, but belongs to "Formulários Padronizados" and carries the same
    // four flags as the other two time clock commands.
    r.adiciona(
        {.nome = "actRelatorioFolhaPontoMensal",
         .caption = "Folha de Ponto Mensal",
         .icone = "view-time-schedule",
         .item = {98, "Formulários Padronizados", "Folha de Ponto Mensal", "frmRelatorioFolhaPontoMensal"},
         .janela = "TfrmRelatorioFolhaPontoMensal",
         .tratamento = ui::Trato::Ampulheta | ui::Trato::VerificaConexao | ui::Trato::ErroNaCaixa | ui::Trato::LiberaNaFalha,
         .cria = [](QWidget* dono, Sessao& sessao) -> QWidget* { return new TfrmRelatorioFolhaPontoMensal(sessao, dono); }});

    // The dashboard's three vacation counters: the due report of each, produced
    // while the window is created; the caller releases it without showing it.
    for (int indice = 0; indice <= 2; ++indice)
        r.adicionaJanela(QStringLiteral("frmRelatorioFeriasFinal%1").arg(indice),
                         [indice](QWidget* dono, Sessao& sessao) -> QWidget* {
                             // `indice` is captured by value, so each of the three lambdas keeps
                             // its own number: "frmRelatorioFeriasFinal2" creates the report with
                             // 2. The unnumbered name belongs to command 91, which passes -1.
                             return new TfrmRelatorioFeriasFinal(sessao, dono, indice);
                         });
}

} // namespace talvane::leave
