// The commands of this subsystem: the window item of each (ids 1-999, never
// changed: databases hold levels for them), the window it opens and its child
// items (ids of this subsystem's range, see shell/ItensAcesso.h). A command
// without `cria` opens a window not built yet and stays disabled.

#include "people/janelas_people.h"

#include "core/ui/registro.h"
#include "leave/ponto/ufrmImportarColaboradores.h"
#include "payroll/beneficio/udmBeneficio.h"
#include "people/relatorios/ufrmRelAniversarioEquipe.h"
#include "people/relatorios/ufrmRelatorioAniversariantes.h"
#include "people/colaborador/ufrmColaboradores.h"
#include "people/relatorios/ufrmExtratoColaborador.h"
#include "people/empresa/ufrmEmpresa.h"
#include "people/empresa/ufrmEmpresaFilial.h"
#include "people/ocorrencias/ufrmGestaoOcorrencias.h"
#include "people/localtrabalho/ufrmLocalTrabalho.h"
#include "people/localtrabalho/ufrmLocalTrabalhoRelatorioSeleciona.h"
#include "people/empresa/ufrmMVV.h"
#include "people/ocorrencias/ufrmOcorrencia.h"
#include "people/ocorrencias/ufrmOcorrenciaResumo.h"
#include "people/empresa/ufrmOrganograma.h"
#include "people/admissao/ufrmRelDesligamento.h"
#include "people/relatorios/ufrmRelatorioColaboradoresAdmitidos.h"
#include "people/admissao/ufrmRelatorioExperienciaAnalise.h"
#include "people/admissao/ufrmRelatorioVencimentoExperiencia.h"
#include "people/ocorrencias/ufrmRelatorioOcorrencias.h"
#include "people/rotatividade/ufrmGraficoRotatividade.h"
#include "people/rotatividade/ufrmRelatorioRotatividadeColaboradorSeleciona.h"

namespace talvane::people {

namespace {

// The employee record (1000-1499).
std::vector<ItemAcesso> filhosColaboradores() {
    // The four strings passed with each id are the component's name, its label, the owning window
    // and the component's kind. The window name here is the same text that closes the item of
    // actColaborador (id 5) in registerJanelas, so the children and their window carry one name.
    const QString col = QStringLiteral("frmColaboradores");
    const QString tab = QStringLiteral("Tab");
    const QString act = QStringLiteral("Action");
    // Tabs take 1000 to 1012 and actions 1020 to 1027, which leaves 1013 to 1019 unused in this
    // list, so a tab can be added next to the others without renumbering an action. TabCriterios
    // is spelled with a capital T, unlike the other twelve tab names; keep each spelling as it
    // stands, since QString comparison is case sensitive by default.
    return {
        itemFilho(1000, QStringLiteral("tabDados"), QStringLiteral("Colaboradores - Dados pessoais"), col, tab),
        itemFilho(1001, QStringLiteral("tabDadosSec"), QStringLiteral("Colaboradores - Dados Secundários"), col, tab),
        itemFilho(1002, QStringLiteral("tabDependentes"), QStringLiteral("Colaboradores - Dependentes"), col, tab),
        itemFilho(1003, QStringLiteral("tabEmpregos"), QStringLiteral("Colaboradores - Empregos"), col, tab),
        itemFilho(1004, QStringLiteral("tabCurso"), QStringLiteral("Colaboradores - Curso e Formação"), col, tab),
        itemFilho(1005, QStringLiteral("tabHistoricoAPR"), QStringLiteral("Colaboradores - Histórico Análise do Perfil Real"), col, tab),
        itemFilho(1006, QStringLiteral("tabOcupacao"), QStringLiteral("Colaboradores - Ocupações"), col, tab),
        itemFilho(1007, QStringLiteral("tabCHA"), QStringLiteral("Colaboradores - C.H.A"), col, tab),
        itemFilho(1008, QStringLiteral("tabGestaoCusto"), QStringLiteral("Colaboradores - Gestão Financeira"), col, tab),
        itemFilho(1009, QStringLiteral("tabLocalTrabalho"), QStringLiteral("Colaboradores - Local de Trabalho"), col, tab),
        itemFilho(1010, QStringLiteral("tabOcorrencia"), QStringLiteral("Colaboradores - Ocorrências"), col, tab),
        itemFilho(1011, QStringLiteral("TabCriterios"), QStringLiteral("Colaboradores - Critérios de Avaliação"), col, tab),
        itemFilho(1012, QStringLiteral("tabHorarios"), QStringLiteral("Colaboradores - Horários"), col, tab),
        itemFilho(1020, QStringLiteral("actRejeitarColaborador"), QStringLiteral("Colaboradores - Rejeitar Candidato"), col, act),
        itemFilho(1021, QStringLiteral("actAtualizaCarteiras"), QStringLiteral("Colaboradores - Atualizar Carteiras"), col, act),
        itemFilho(1022, QStringLiteral("actEditarEquipe"), QStringLiteral("Colaboradores - Editar Equipes"), col, act),
        itemFilho(1023, QStringLiteral("actSelectFilial"), QStringLiteral("Colaboradores - Selecionar Filial"), col, act),
        itemFilho(1024, QStringLiteral("actOutrosDados"), QStringLiteral("Colaboradores - Outros dados"), col, act),
        itemFilho(1025, QStringLiteral("actProcessoSelecaoCandidato"), QStringLiteral("Colaboradores - Cadastrar/Contratar Candidato"), col, act),
        itemFilho(1026, QStringLiteral("actSolicitarAtualizarCV"), QStringLiteral("Colaboradores - Preenchimento/Atualização de C.V."), col, act),
        itemFilho(1027, QStringLiteral("actCriterio"), QStringLiteral("Colaboradores - Aplicar Critério"), col, act),
    };
}

// The company record (1500-1999 with branches, work locations, org chart).
std::vector<ItemAcesso> filhosEmpresa() {
    // As with the employee record, this is the window name that closes the item of the company
    // command (id 4). Repeating it in each child ties the child to that window.
    const QString emp = QStringLiteral("frmEmpresa");
    // The children need not be tabs or actions: 1502 covers a whole group box, and the last
    // argument says which kind of component the id stands for.
    return {
        itemFilho(1500, QStringLiteral("actEnviarEmail"), QStringLiteral("Enviar E-mail com Dados de Contato"), emp,
                  QStringLiteral("Action")),
        itemFilho(1501, QStringLiteral("actRelatorio"), QStringLiteral("Gerar Relatório sobre a Empresa"), emp,
                  QStringLiteral("Action")),
        itemFilho(1502, QStringLiteral("gbBanco"), QStringLiteral("Banco(s) da Empresa"), emp, QStringLiteral("GroupBox")),
    };
}

} // namespace

// Each call to adiciona hands over one command as an aggregate with named members. The names must
// stay in the order the struct declares them, as C++ requires, and a member left out takes its
// default. The cria lambdas capture nothing and get the owner and the session as arguments, so no
// window is constructed in this function's own body and no session has to exist here. The pointer
// a lambda returns is not kept here. Where cria returns nullptr, tratamento includes
// NuncaMostrada; keep the two together.
void registerJanelas(ui::RegistroJanelas& r) {
    // filhosEmpresa() runs right here, during registration, so the three child items go in
    // together with the command and not when the window is first opened.
    r.adiciona({.nome = "actDadosEmpresa",
                .caption = "Dados da empresa",
                .icone = "go-home",
                .item = {4, "Configurações", "Dados da empresa", "frmEmpresa"},
                .janela = "TfrmEmpresa",
                .tratamento = ui::Trato::Ampulheta | ui::Trato::VerificaConexao | ui::Trato::LiberaNaFalha,
                .cria = [](QWidget* dono, Sessao& sessao) -> QWidget* { return new TfrmEmpresa(sessao, dono); },
                .filhos = filhosEmpresa()});
    // This command has the longest chain: cria builds the record, depois carries the follow-up
    // work, and filhos adds the 21 tabs and actions from filhosColaboradores(). It also sets
    // ErroNaCaixa, which the company command does not.
    r.adiciona(
        {.nome = "actColaborador",
         .caption = "Colaboradores",
         .icone = "system-users",
         .item = {5, "Cadastro", "Colaboradores", "frmColaboradores"},
         .janela = "TfrmColaboradores",
         .tratamento = ui::Trato::Ampulheta | ui::Trato::VerificaConexao | ui::Trato::ErroNaCaixa | ui::Trato::LiberaNaFalha,
         .cria = [](QWidget* dono, Sessao& sessao) -> QWidget* { return new TfrmColaboradores(sessao, dono); },
         // The benefits module shows figures of the employees just edited.
         .depois =
             [](QWidget*, Sessao& sessao) {
        // The module is looked up by type at the moment the step runs, and a null result skips the
        // refresh, so the employee record also works in a session that has no benefits module. The
        // widget argument is left unnamed because the step needs only the session.
        if (auto* beneficio = sessao.modulos.modulo<TdmBeneficio>()) beneficio->Refresh();
         },
         .filhos = filhosColaboradores()});
    // The treatment flags are the same three as for the company command, but there are no child
    // items, so this window has a single id to hold a level, 6.
    r.adiciona({.nome = "actMVV",
                .caption = "Missão, Visão e Valores",
                .icone = "flag",
                .item = {6, "Configurações", "Missão, Visão e Valores", "frmMVV"},
                .janela = "TfrmMVV",
                .tratamento = ui::Trato::Ampulheta | ui::Trato::VerificaConexao | ui::Trato::LiberaNaFalha,
                .cria = [](QWidget* dono, Sessao& sessao) -> QWidget* { return new TfrmMVV(sessao, dono); }});
    // Neither janela nor cria is set, so this is the case of a command that stays disabled. Its
    // item is still registered, which keeps id 7 taken; do not give that number to another
    // command.
    r.adiciona({.nome = "actRelatorioColaboradoresTratativaComportamental",
                .caption = "actRelatorioColaboradoresTratativaComportamental",
                .icone = "office-report",
                .item = {7, "Outros", "Colaboradores por Tratativa Comportamental", "frmRelatorioColaboradoresTratativaComportamental"}});
    // The same window class is registered three times: here with id 14, in actAniversarios with id
    // 46, and by window name for the dashboard. The two commands have their own ids, so they can
    // hold different levels although they open the same window. The caption also appears on
    // actContatoComFoto, so nome and the id tell the commands apart, not the caption.
    r.adiciona(
        {.nome = "actRelAniver",
         .caption = "&Com Foto",
         .icone = "view-calendar-birthday",
         .item = {14, "Outros", "Aniversariantes com Foto", "frmRelatorioAniversariantes"},
         .janela = "TfrmRelatorioAniversariantes",
         .tratamento = ui::Trato::Ampulheta | ui::Trato::VerificaConexao | ui::Trato::ErroNaCaixa | ui::Trato::LiberaNaFalha,
         .cria = [](QWidget* dono, Sessao& sessao) -> QWidget* { return new TfrmRelatorioAniversariantes(sessao, dono); }});
    // The ampersand marks the letter that follows it as the keyboard mnemonic, here L. The report
    // command below has nearly the same caption but marks T, so the two do not compete for one key
    // if they share a menu.
    r.adiciona({.nome = "actCadastroLocalTrabalho",
                .caption = "&Local de Trabalho",
                .dica = "Cadastro de Local de Trabalho",
                .icone = "map-flat",
                .item = {32, "Cadastro", "Local de Trabalho", "frmLocalTrabalho"},
                .janela = "TfrmLocalTrabalho",
                .tratamento = ui::Trato::Ampulheta | ui::Trato::VerificaConexao | ui::Trato::ErroNaCaixa,
                .cria = [](QWidget* dono, Sessao& sessao) -> QWidget* { return new TfrmLocalTrabalho(sessao, dono); }});
    // Register and report of the work locations are separate commands with separate ids (32 and
    // 33), so access to one does not have to imply access to the other.
    r.adiciona({.nome = "actRelLocalTrabalho",
                .caption = "Local de &Trabalho",
                .dica = "&Relatórios de Locais de Trabalho",
                .icone = "map-flat",
                .item = {33, "Relatórios", "Local de Trabalho", "frmLocalTrabalhoRelatorioSeleciona"},
                .janela = "TfrmLocalTrabalhoRelatorioSeleciona",
                .tratamento = ui::Trato::Ampulheta | ui::Trato::VerificaConexao | ui::Trato::ErroNaCaixa,
                .cria = [](QWidget* dono, Sessao& sessao) -> QWidget* {
                    // The factory builds the selection window and not the report itself, so this
                    // command returns a real widget, unlike the commands that call gera directly.
                    return new TfrmLocalTrabalhoRelatorioSeleciona(sessao, dono);
                }});
    // janela names the class although no instance is returned. This command and actContatoComFoto
    // run the same static function and differ in their ids (35 and 49), their flags and the last
    // argument of gera.
    r.adiciona(
        {.nome = "actRelColaboradorSemFoto",
         .caption = "&Sem Foto",
         .icone = "view-pim-contacts",
         .item = {35, "Relatórios", "Contato Colaboradores Sem Foto", "frmRelatorioColaboradoresAdmitidos"},
         .janela = "TfrmRelatorioColaboradoresAdmitidos",
         .tratamento = ui::Trato::Ampulheta | ui::Trato::VerificaConexao | ui::Trato::ErroNaCaixa | ui::Trato::NuncaMostrada,
         // The list prints at once; no window stays open.
         .cria = [](QWidget* dono, Sessao& sessao) -> QWidget* {
             // The last argument picks the variant of the list: 1 for this command, without
             // photos, and 0 for actContatoComFoto, with photos. Swapping the two values would
             // print the wrong list under each caption.
             TfrmRelatorioColaboradoresAdmitidos::gera(sessao, dono, 1);
             // The null result is the normal outcome here, not a failure, so code that calls cria
             // must not treat every null as an error.
             return nullptr;
         }});
    // The ampersand stands before the last letter, which makes S the mnemonic. Only two flags are
    // set, without ErroNaCaixa or LiberaNaFalha.
    r.adiciona({.nome = "actRelRotatividadeColaborador",
                .caption = "Rotatividade de Colaboradore&s",
                .icone = "office-chart-line",
                .item = {42, "Relatórios", "Rotatividade de Colaboradores", "frmRelatorioRotatividadeColaboradorSeleciona"},
                .janela = "TfrmRelatorioRotatividadeColaboradorSeleciona",
                .tratamento = ui::Trato::Ampulheta | ui::Trato::VerificaConexao,
                .cria = [](QWidget* dono, Sessao& sessao) -> QWidget* {
                    return new TfrmRelatorioRotatividadeColaboradorSeleciona(sessao, dono);
                }});
    // tratamento is left out, so this command runs with the member's default, while actRelAniver
    // sets four flags for the same window class. A change in how that window is opened has to be
    // considered for both commands.
    r.adiciona({.nome = "actAniversarios",
                .caption = "Aniversários",
                .icone = "view-calendar-birthday",
                .item = {46, "Relatórios", "Aniversários", "frmRelatorioAniversariantes"},
                .janela = "TfrmRelatorioAniversariantes",
                .cria = [](QWidget* dono, Sessao& sessao) -> QWidget* { return new TfrmRelatorioAniversariantes(sessao, dono); }});
    // NuncaMostrada is the only flag, whereas actRelColaboradorSemFoto combines it with three
    // others for the same printing function.
    r.adiciona({.nome = "actContatoComFoto",
                .caption = "&Com Foto",
                .icone = "camera-photo",
                .item = {49, "Relatórios", "Contato Colaboradores Com Foto", "frmRelatorioColaboradoresAdmitidos"},
                .janela = "TfrmRelatorioColaboradoresAdmitidos",
                .tratamento = ui::Trato::NuncaMostrada,
                .cria = [](QWidget* dono, Sessao& sessao) -> QWidget* {
                    // The 0 selects the list with photos; see the matching call with 1 in
                    // actRelColaboradorSemFoto.
                    TfrmRelatorioColaboradoresAdmitidos::gera(sessao, dono, 0);
                    return nullptr;
                }});
    // Despite its short nome, this command opens the report window. TfrmOcorrencia is registered
    // further down by window name for the dashboard, and the management window and the summary
    // have commands of their own with ids 82 and 99.
    r.adiciona(
        {.nome = "actOcorrencia",
         .caption = "&Ocorrências",
         .icone = "view-pim-journal",
         .item = {59, "Relatórios", "Relatório de Ocorrências", "frmRelatorioOcorrencias"},
         .janela = "TfrmRelatorioOcorrencias",
         .tratamento = ui::Trato::Ampulheta | ui::Trato::VerificaConexao | ui::Trato::ErroNaCaixa,
         .cria = [](QWidget* dono, Sessao& sessao) -> QWidget* { return new TfrmRelatorioOcorrencias(sessao, dono); }});
    // VerificaConexao is not among the flags, although Ampulheta and ErroNaCaixa are;
    // actRelatorioExperienciaAnalise uses the same pair.
    r.adiciona({.nome = "actExtrato",
                .caption = "&Extrato do Colaborador",
                .icone = "office-report",
                .item = {67, "Relatórios", "Extrato do Colaborador", "frmExtratoColaborador"},
                .janela = "TfrmExtratoColaborador",
                .tratamento = ui::Trato::Ampulheta | ui::Trato::ErroNaCaixa,
                .cria = [](QWidget* dono, Sessao& sessao) -> QWidget* { return new TfrmExtratoColaborador(sessao, dono); }});
    // This is one of two commands about the trial period: 68 opens the report on its expiry, and
    // 84 opens the analysis form. Their ids and groups differ, so they are granted separately.
    r.adiciona({.nome = "actVencimentoExperiencia",
                .caption = "&Vencimento de Experiência",
                .icone = "view-calendar-tasks",
                .item = {68, "Relatórios", "Vencimento de Experiência", "frmRelatorioVencimentoExperiencia"},
                .janela = "TfrmRelatorioVencimentoExperiencia",
                .tratamento = ui::Trato::Ampulheta | ui::Trato::VerificaConexao | ui::Trato::ErroNaCaixa,
                .cria = [](QWidget* dono, Sessao& sessao) -> QWidget* {
                    return new TfrmRelatorioVencimentoExperiencia(sessao, dono);
                }});
    // The flags match those of the company and mission windows: LiberaNaFalha is set and
    // ErroNaCaixa is not.
    r.adiciona({.nome = "actOrganograma",
                .caption = "Organograma",
                .icone = "view-list-tree",
                .item = {69, "Outros", "Organograma", "frmOrganograma"},
                .janela = "TfrmOrganograma",
                .tratamento = ui::Trato::Ampulheta | ui::Trato::VerificaConexao | ui::Trato::LiberaNaFalha,
                .cria = [](QWidget* dono, Sessao& sessao) -> QWidget* { return new TfrmOrganograma(sessao, dono); }});
    // NuncaMostrada stands alone, as in actContatoComFoto, because cria ends in nullptr.
    r.adiciona({.nome = "actRelDesligamento",
                .caption = "Desligamento do Colaborador",
                .icone = "user-group-delete",
                .item = {70, "Formulários Padronizados", "Desligamento do Colaborador", "frmRelDesligamento"},
                .janela = "TfrmRelDesligamento",
                .tratamento = ui::Trato::NuncaMostrada,
                // The questionnaire prints at once; no window stays open.
                .cria = [](QWidget* dono, Sessao& sessao) -> QWidget* {
                    // gera is static and takes no variant argument here; all its work is done
                    // before the factory returns, since the lambda keeps nothing to finish it
                    // later.
                    TfrmRelDesligamento::gera(sessao, dono);
                    return nullptr;
                }});
    // This is the birthday list by team, a different class from the one behind ids 14 and 46. With
    // no tratamento given, the default applies.
    r.adiciona({.nome = "actRelAniversarioEquipe",
                .caption = "Equipe",
                .icone = "view-calendar-birthday",
                .item = {75, "Outros", "Aniversariantes por Equipe", "frmRelAniversarioEquipe"},
                .janela = "TfrmRelAniversarioEquipe",
                .cria = [](QWidget* dono, Sessao& sessao) -> QWidget* { return new TfrmRelAniversarioEquipe(sessao, dono); }});
    // The charts have their own window and id (77), apart from the turnover report with id 42, and
    // use the default treatment.
    r.adiciona({.nome = "actRelatorioGraficoRotatividade",
                .caption = "Gráficos de Rotatividade",
                .icone = "office-chart-pie",
                .item = {77, "Relatórios", "Gráficos de Rotatividade", "frmGraficoRotatividade"},
                .janela = "TfrmGraficoRotatividade",
                .cria = [](QWidget* dono, Sessao& sessao) -> QWidget* { return new TfrmGraficoRotatividade(sessao, dono); }});
    // The window class comes from leave/ponto, as its include shows, but the command is registered
    // here with the other employee commands. A change to that constructor therefore also affects
    // this file.
    r.adiciona(
        {.nome = "actImportCol",
         .caption = "&Importar Colaborador",
         .icone = "document-import",
         .item = {79, "Outros", "Importar Colaborador", "frmImportarColaboradores"},
         .janela = "TfrmImportarColaboradores",
         .tratamento = ui::Trato::Ampulheta | ui::Trato::VerificaConexao | ui::Trato::ErroNaCaixa | ui::Trato::LiberaNaFalha,
         .cria = [](QWidget* dono, Sessao& sessao) -> QWidget* { return new TfrmImportarColaboradores(sessao, dono); }});
    // The nome contains an accented letter, unlike the other command names in this function, so a
    // lookup has to use exactly this spelling and the source file has to keep its encoding.
    r.adiciona(
        {.nome = "actGestaoOcorrências",
         .caption = "Ocorrências",
         .icone = "knotes",
         .item = {82, "Gestão", "Gestão de Ocorrências", "frmGestaoOcorrencias"},
         .janela = "TfrmGestaoOcorrencias",
         .tratamento = ui::Trato::Ampulheta | ui::Trato::VerificaConexao | ui::Trato::ErroNaCaixa | ui::Trato::LiberaNaFalha,
         .cria = [](QWidget* dono, Sessao& sessao) -> QWidget* { return new TfrmGestaoOcorrencias(sessao, dono); }});
    // As with the employee statement, the flags are Ampulheta and ErroNaCaixa without
    // VerificaConexao.
    r.adiciona(
        {.nome = "actRelatorioExperienciaAnalise",
         .caption = "Análise de Contrato de Experiência",
         .icone = "document-preview",
         .item = {84, "Formulários Padronizados", "Análise de Contrato de Experiência", "frmRelatorioExperienciaAnalise"},
         .janela = "TfrmRelatorioExperienciaAnalise",
         .tratamento = ui::Trato::Ampulheta | ui::Trato::ErroNaCaixa,
         .cria = [](QWidget* dono, Sessao& sessao) -> QWidget* {
             return new TfrmRelatorioExperienciaAnalise(sessao, dono);
         }});
    // Same four flags as the management window. The summary has its own id, so a user can be given
    // the totals window without the management window.
    r.adiciona(
        {.nome = "actOcorrenciasResumo",
         .caption = "Ocorrências Resumo",
         .icone = "office-report",
         .item = {99, "Relatórios", "Ocorrências Resumo", "frmOcorrenciaResumo"},
         .janela = "TfrmOcorrenciaResumo",
         .tratamento = ui::Trato::Ampulheta | ui::Trato::VerificaConexao | ui::Trato::ErroNaCaixa | ui::Trato::LiberaNaFalha,
         .cria = [](QWidget* dono, Sessao& sessao) -> QWidget* { return new TfrmOcorrenciaResumo(sessao, dono); }});
    // Windows read the branch register's item by the fixed id 165.
    r.adiciona({.nome = "actEmpresaFilial",
                .caption = "&Filial",
                .dica = "Cadastro de Filial",
                .icone = "applications-office",
                .item = {165, "Cadastro", "Filial", "frmEmpresaFilial"},
                .janela = "TfrmEmpresaFilial",
                .tratamento = ui::Trato::Ampulheta | ui::Trato::VerificaConexao | ui::Trato::ErroNaCaixa,
                .cria = [](QWidget* dono, Sessao& sessao) -> QWidget* { return new TfrmEmpresaFilial(sessao, dono); }});

    // Whether the occurrence windows show every user's occurrences (level 1)
    // or only those the signed-in user registered (level 0 or no row); a
    // fixed id the windows read.
    ItemAcesso todas;
    // This item belongs to no command: it has no caption, icon or factory, and its members are
    // filled in by name instead of through an aggregate. The number has to match the one the
    // windows read, so changing it here alone would cut them off from the stored level.
    todas.ItemID = 243;
    todas.Nome = QStringLiteral("VisualizarTodasOcorrencias");
    // The same group name is used by the occurrence management command (id 82).
    todas.Recurso = QStringLiteral("Gestão");
    todas.Descricao = QStringLiteral("Visualizar as ocorrências de todos os usuários");
    // Marks the item as a yes/no choice, which fits the two levels 0 and 1 described above.
    todas.CampoLogico = true;
    // adicionaItem registers only the access item, so nothing to click is created for it.
    r.adicionaItem(todas);

    // The dashboard's occurrences of the signed-in user, reminders in the next 30 days.
    r.adicionaJanela(QStringLiteral("frmOcorrencia"), [](QWidget* dono, Sessao& sessao) -> QWidget* {
        // The 30 is the number of days ahead for the reminders, fixed when the window is built. To
        // change the dashboard's range, change it here.
        return new TfrmOcorrencia(sessao, dono, 30);
    });

    // The dashboard's birthday panel opens the monthly birthday window.
    r.adicionaJanela(QStringLiteral("frmRelatorioAniversariantes"), [](QWidget* dono, Sessao& sessao) -> QWidget* {
        // Registration by window name carries no id, caption or flags; it only tells how to build
        // the window. The class is the one that ids 14 and 46 open.
        return new TfrmRelatorioAniversariantes(sessao, dono);
    });

    // The dashboard's list of dismissed employees.
    r.adicionaJanela(QStringLiteral("frmColaboradoresDemitidos"), [](QWidget* dono, Sessao& sessao) -> QWidget* {
        // The third argument puts the employee window in its dismissed mode; actColaborador leaves
        // it out. The separate name frmColaboradoresDemitidos keeps this entry distinct from
        // frmColaboradores, although both build the same class.
        return new TfrmColaboradores(sessao, dono, TfrmColaboradores::Demitidos);
    });
}

} // namespace talvane::people
