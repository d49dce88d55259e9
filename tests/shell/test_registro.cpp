// The registry of commands and windows: every command the command bar and the
// application menu name is registered, every registered window has its access
// items, each subsystem keeps its child items in its id range, and the
// catalogue seeded into the databases keeps every item it ever delivered.

#include "core/ui/registro.h"
#include "evaluation/janelas_evaluation.h"
#include "leave/janelas_leave.h"
#include "payroll/janelas_payroll.h"
#include "people/janelas_people.h"
#include "profiles/janelas_profiles.h"
#include "profiles/ocupacao/ufrmSelecionarDepSetor.h"
#include "recruitment/janelas_recruitment.h"
#include "shell/ComandosPrincipal.h"
#include "shell/ItensAcesso.h"
#include "shell/janelas_all.h"
#include "shell/janelas_shell.h"
#include "teams/janelas_teams.h"

#include <QMap>
#include <QSet>
#include <functional>
#include <gtest/gtest.h>
#include <stdexcept>

using namespace talvane;

namespace {

// The catalogue as databases received it before the registry: ids, names and
// texts must never change under them (levels are stored by id).
struct ItemEntregue {
    // Lookup key of the whole check. Ids are unique in this table while names are not:
    // actProcessoSelecaoCandidato appears both as window item 37 and as child item 1025, so
    // matching rows by name would mix the two up.
    int id;
    // Held as UTF-8 bytes and decoded with fromUtf8 before comparing. This matters even for names,
    // since item 82 carries an accented letter in its name.
    const char* nome;
    const char* recurso;
    const char* descricao;
    // Filled for an item that stands for a window, and then nomeFormPai is empty. Child items do
    // the reverse, and item 243 leaves both empty because it is a permission tied to no window.
    const char* formularioPai;
    const char* nomeFormPai;
    // False on every row that names a window, true on the child items and on the stand-alone item
    // 243.
    bool campoLogico;
    // Kind of child item: Tab, Action or GroupBox. It is empty for window items and for 243.
    const char* tipo;
};
// Append a row when a new item has been delivered, and leave the existing ones alone. The texts
// are compared character for character, so even a spelling change in the catalogue makes the first
// test fail. Gaps in the ids are normal, for instance between 99 and 145 or between 1012 and 1020.
const ItemEntregue kEntregues[] = {
    {1, "actRelCNHEquipe", "Outros", "Vencimento de CNH por Equipe", "frmRelatorioVencimentoCNHEquipeSeleciona", "", false, ""},
    {2, "actCNHColaborador", "Outros", "Vencimento de CNH por Colaborador", "frmRelatorioVencimentoCNH", "", false, ""},
    {3, "actRelCNH", "Relatórios", "Relatório CNH por Equipe ou Colaborador", "frmRelatorioCNHOpcao", "", false, ""},
    {4, "actDadosEmpresa", "Configurações", "Dados da empresa", "frmEmpresa", "", false, ""},
    {5, "actColaborador", "Cadastro", "Colaboradores", "frmColaboradores", "", false, ""},
    {6, "actMVV", "Configurações", "Missão, Visão e Valores", "frmMVV", "", false, ""},
    {7, "actRelatorioColaboradoresTratativaComportamental", "Outros", "Colaboradores por Tratativa Comportamental", "frmRelatorioColaboradoresTratativaComportamental", "", false, ""},
    {8, "actSobre", "Ajuda", "Sobre", "frmSobre", "", false, ""},
    {9, "actTrocarSenha", "Usuário", "Alterar senha", "frmAlterarSenha", "", false, ""},
    {10, "actOcupacoes", "Cadastro", "Ocupações", "frmOcupacao", "", false, ""},
    {11, "actEquipe", "Cadastro", "Equipes", "frmEquipe", "", false, ""},
    {12, "actPerfilIdealFuncao", "Gestão", "Perfil Ideal Função", "frmPerfilIdealFuncao", "", false, ""},
    {13, "actAnaliseCompatibilidade", "Outros", "Melhor Colaborador por Função", "frmAnaliseCompatibilidadePorArea", "", false, ""},
    {14, "actRelAniver", "Outros", "Aniversariantes com Foto", "frmRelatorioAniversariantes", "", false, ""},
    {15, "actRelResponsabilidadeColaborador", "Relatórios", "Responsabilidades do Colaborador", "frmRelatorioResponsabilidadesColaborador", "", false, ""},
    {16, "actGrupoAcesso", "Usuário", "Grupos de Acessos", "frmGrupoAcesso", "", false, ""},
    {17, "actCadastrarUsuario", "Usuário", "Cadastrar Usuário", "frmCadastroUsuario", "", false, ""},
    {18, "actDesenvolvimentoEquipes", "Gestão", "Metas e Indicadores de Performance", "frmDesenvolvimentoEquipes", "", false, ""},
    {19, "actMelhorFuncaoColaborador", "Outros", "Melhor Função para o Colaborador", "frmMelhorFuncaoColaborador", "", false, ""},
    {20, "actRelEstatisticaEquipe", "Relatórios", "Estatística de Equipes", "frmRelatorioEstatisticaEquipe", "", false, ""},
    {21, "actConstituirEquipe", "Outros", "Constituir Equipe", "frmConstituirEquipe", "", false, ""},
    {22, "actRelAprVencendo", "Relatórios", "Vencimento de APR dos Colaboradores", "frmRelatorioAPRVencendo", "", false, ""},
    {23, "actCHA", "Cadastro", "Conhecimentos e Habilidades", "frmCHA", "", false, ""},
    {24, "actNotificacaoConf", "Configurações", "Notificações", "frmEmpresaNotificacaoConfig", "", false, ""},
    {25, "actBeneficio", "Cadastro", "Benefícios", "frmBeneficio", "", false, ""},
    {26, "actRelFerias", "Outros", "Relatório de Férias por Colaborador", "frmRelatorioFerias", "", false, ""},
    {27, "actRelColaboradorMapeado", "Relatórios", "Colaboradores Mapeados", "frmRelatorioColaboradoresMapeados", "", false, ""},
    {28, "actDataBaseConfig", "Outros", "Configurar Banco de Dados Offline", "frmConfigurarBancoOffline", "", false, ""},
    {29, "actCompatibilidadeCHR", "Relatórios", "Compatibilidade C.H.R", "frmRelatorioCompatibilidadeCHR", "", false, ""},
    {30, "actRelResumoFinanceiroCol", "Relatórios", "Resumo Financeiro do Colaborador", "frmRelatorioResumoFinanceiroSeleciona", "", false, ""},
    {31, "actRelResumoFinanceiroEquipe", "Outros", "Resumo Financeiro de Equipe", "frmRelResumoFinanceiroEquipe", "", false, ""},
    {32, "actCadastroLocalTrabalho", "Cadastro", "Local de Trabalho", "frmLocalTrabalho", "", false, ""},
    {33, "actRelLocalTrabalho", "Relatórios", "Local de Trabalho", "frmLocalTrabalhoRelatorioSeleciona", "", false, ""},
    {34, "actFormatoRespostas", "Avaliação", "Formato de Respostas", "frmFormatoRespostas", "", false, ""},
    {35, "actRelColaboradorSemFoto", "Relatórios", "Contato Colaboradores Sem Foto", "frmRelatorioColaboradoresAdmitidos", "", false, ""},
    {36, "actCriterioAvaliacao", "Cadastro", "Critérios de Avaliação", "frmCriterioAvaliacao", "", false, ""},
    {37, "actProcessoSelecaoCandidato", "Gestão", "Candidatos", "frmColaboradoresProcessoSelecaoFinal", "", false, ""},
    {38, "actProcessoSelecao", "Outros", "Processo de Seleção", "frmProcessoSelecao", "", false, ""},
    {39, "actCategoria", "Cadastro", "Categorias", "frmCadastroCategoria", "", false, ""},
    {40, "actGerarBotaoCurriculumVitae", "Outros", "Link Cadastro de Curriculum Vitae", "frmGerarBotaoCadastroCurriculumVitae", "", false, ""},
    {41, "actControleEstoque", "Gestão", "Controle de Estoque", "frmControleEstoque", "", false, ""},
    {42, "actRelRotatividadeColaborador", "Relatórios", "Rotatividade de Colaboradores", "frmRelatorioRotatividadeColaboradorSeleciona", "", false, ""},
    {43, "actRelatorioEquipe", "Relatórios", "Equipe e Membros", "frmRelatorioEquipe", "", false, ""},
    {44, "actBeneficios", "Relatórios", "Colaboradores por Beneficios", "frmRelatorioBeneficio", "", false, ""},
    {45, "actCurriculoCadastrado", "Outros", "Curriculum Vitae Cadastrados", "frmCurriculoCadastrado", "", false, ""},
    {46, "actAniversarios", "Relatórios", "Aniversários", "frmRelatorioAniversariantes", "", false, ""},
    {47, "actFeriasEquipe", "Outros", "Relatório de Férias por Equipe", "frmRelatorioFerias2", "", false, ""},
    {48, "actRelatorioFinanceiroEquipe", "Relatórios", "Resumo Financeiro da Equipe", "frmRelatorioResumoFinanceiroEquipeSeleciona", "", false, ""},
    {49, "actContatoComFoto", "Relatórios", "Contato Colaboradores Com Foto", "frmRelatorioColaboradoresAdmitidos", "", false, ""},
    {50, "actRelPlanoCarreiraAvanco", "Relatórios", "Avanço de Plano de Carreira", "frmRelatorioPlanoCarreiraAvancoSeleciona", "", false, ""},
    {51, "actBudget", "Gestão", "Budgets", "frmBudget", "", false, ""},
    {52, "actRelatorioBudget", "Relatórios", "Detalhes e Logs de Budget", "frmRelatorioBudgetSeleciona", "", false, ""},
    {53, "actFeriasAtual", "Outros", "Relatório de Férias", "frmFeriasAtual", "", false, ""},
    {54, "actRelEntregaEPI", "Relatórios", "Recibo de Entrega de EPI", "frmRelatorioEntregaEPISeleciona", "", false, ""},
    {55, "actDetalhePlano", "Relatórios", "Detalhes dos Cargos", "frmRelatorioPlanoCarreira", "", false, ""},
    {56, "actRelVencimentoEPI", "Relatórios", "Status de Vencimento de EPI", "frmRelatorioVencimentoEPISeleciona", "", false, ""},
    {57, "actTreinamento", "Outros", "Treinamento", "frmGestaoTreinamento", "", false, ""},
    {58, "actCalendario", "Gestão", "Calendário", "frmCalendario", "", false, ""},
    {59, "actOcorrencia", "Relatórios", "Relatório de Ocorrências", "frmRelatorioOcorrencias", "", false, ""},
    {60, "actFeriado", "Cadastro", "Feriados", "frmFeriado", "", false, ""},
    {61, "actMovimentacaoEstoque", "Relatórios", "Movimentação de Estoque", "frmRelatorioEstoqueMinimo", "", false, ""},
    {62, "actAbaixoEstoqueMinimo", "Relatórios", "Itens Abaixo do Estoque Mínimo", "frmRelatorioEstoqueAbaixoMinimo", "", false, ""},
    {63, "actGestaoEmprestimo", "Gestão", "Empréstimos", "frmGestaoEmprestimo", "", false, ""},
    {64, "actReajusteSalarial", "Gestão", "Rejuste Salarial", "frmReajusteSalarial", "", false, ""},
    {65, "actRelEmprestimoParcelas", "Relatórios", "Empréstimos e Parcelas", "frmRelatorioEmprestimoParcelasData", "", false, ""},
    {66, "actAplicarCriterio", "Outros", "Aplicar Critério de Avaliação", "frmSelectCandidato", "", false, ""},
    {67, "actExtrato", "Relatórios", "Extrato do Colaborador", "frmExtratoColaborador", "", false, ""},
    {68, "actVencimentoExperiencia", "Relatórios", "Vencimento de Experiência", "frmRelatorioVencimentoExperiencia", "", false, ""},
    {69, "actOrganograma", "Outros", "Organograma", "frmOrganograma", "", false, ""},
    {70, "actRelDesligamento", "Formulários Padronizados", "Desligamento do Colaborador", "frmRelDesligamento", "", false, ""},
    {71, "actDesempenhoColaborador", "Formulários Padronizados", "Avaliação de Desempenho do Colaborador", "frmDesempenhoColaborador", "", false, ""},
    {72, "actRenovarTreinamentos", "Outros", "Renovar Treinamentos", "frmRenovarTreinamento", "", false, ""},
    {73, "actRelVencimentoTreinamento", "Relatórios", "Relatório de Vencimento dos Treinamentos", "frmRelVencimentoTreinamento", "", false, ""},
    {74, "actVerificaAtualizacao", "Ajuda", "Verificar Atualização", "frmVerificaAtualizacao", "", false, ""},
    {75, "actRelAniversarioEquipe", "Outros", "Aniversariantes por Equipe", "frmRelAniversarioEquipe", "", false, ""},
    {76, "actColSemPlano", "Relatórios", "Sem Plano de Carreira", "frmRelColaboradorSemPlanoCarreira", "", false, ""},
    {77, "actRelatorioGraficoRotatividade", "Relatórios", "Gráficos de Rotatividade", "frmGraficoRotatividade", "", false, ""},
    {78, "actGestaoFerias", "Gestão", "Férias", "frmGestaoFeriasFinal", "", false, ""},
    {79, "actImportCol", "Outros", "Importar Colaborador", "frmImportarColaboradores", "", false, ""},
    {80, "actImportPontos", "Outros", "Importar Pontos", "frmImportarHorarios", "", false, ""},
    {81, "actPontos", "Outros", "Gestão de Pontos", "frmEspelhoPontoColaborador", "", false, ""},
    {82, "actGestaoOcorrências", "Gestão", "Gestão de Ocorrências", "frmGestaoOcorrencias", "", false, ""},
    {83, "actRelPlanoCarreira", "Relatórios", "Vencimento Plano de Carreira", "frmRelatorioVencimentoPlanoCarreira", "", false, ""},
    {84, "actRelatorioExperienciaAnalise", "Formulários Padronizados", "Análise de Contrato de Experiência", "frmRelatorioExperienciaAnalise", "", false, ""},
    {85, "actRelComprovanteEntregaUniforme", "Formulários Padronizados", "Declaração de Uso/Recebimento de Uniforme", "frmRelComprovanteEntregaUniformeSeleciona", "", false, ""},
    {86, "actRelComprovanteEntregaEPI", "Formulários Padronizados", "Comprovante Entrega de EPI", "frmRelComprovanteEntregaEPISeleciona", "", false, ""},
    {87, "actRelatorioPlanoSaudeVencido", "Relatórios", "Colabodores com Plano Vencido", "frmRelatorioPlanoSaudeVencido", "", false, ""},
    {88, "actCadastroClinica", "Medicina Ocupacional", "Clinicas", "frmCadastroClinica", "", false, ""},
    {89, "actCadastroExame", "Medicina Ocupacional", "Exames", "frmExames", "", false, ""},
    {90, "actGestaoMedicinaOcupacional", "Medicina Ocupacional", "Gestão da Medicina Ocupacional", "frmGestaoOcupacional", "", false, ""},
    {91, "actRelatorioFeriasVencimento", "Relatórios", "Relatório de Vencimento de Férias", "frmRelatorioFeriasFinal", "", false, ""},
    {92, "actFeriasColetivas", "Outros", "Férias Coletivas", "frmFeriasColetivas", "", false, ""},
    {93, "actFolhaPagamento", "Gestão", "Folha de Pagamento", "frmFechamentoFolhaPagamento", "", false, ""},
    {94, "actRelatorioHolerite", "Gestão", "Relatório de Holerites", "frmRelatorioFolhaPagamentoHoleriteSeleciona", "", false, ""},
    {95, "actResumoFinanceiroPagamento", "Gestão", "Resumo Financeiro de Pagamentos", "frmRelatorioFolhaPagamentoResumo", "", false, ""},
    {96, "actCriarAcompanhamento", "Gestão", "Criar Metas e Indicadores", "frmDesenvolvimentoEquipesAdmin", "", false, ""},
    {97, "actRelatorioFeriasProgramacao", "Relatórios", "Programação de Férias", "frmRelatorioFeriasProgramacao", "", false, ""},
    {98, "actRelatorioFolhaPontoMensal", "Formulários Padronizados", "Folha de Ponto Mensal", "frmRelatorioFolhaPontoMensal", "", false, ""},
    {99, "actOcorrenciasResumo", "Relatórios", "Ocorrências Resumo", "frmOcorrenciaResumo", "", false, ""},
    {145, "actAvaliacaoDesempenho", "Avaliação", "Avaliação", "frmAvaliacaoDesempenho", "", false, ""},
    {165, "actEmpresaFilial", "Cadastro", "Filial", "frmEmpresaFilial", "", false, ""},
    {243, "VisualizarTodasOcorrencias", "Gestão", "Visualizar as ocorrências de todos os usuários", "", "", true, ""},
    {1000, "tabDados", "", "Colaboradores - Dados pessoais", "", "frmColaboradores", true, "Tab"},
    {1001, "tabDadosSec", "", "Colaboradores - Dados Secundários", "", "frmColaboradores", true, "Tab"},
    {1002, "tabDependentes", "", "Colaboradores - Dependentes", "", "frmColaboradores", true, "Tab"},
    {1003, "tabEmpregos", "", "Colaboradores - Empregos", "", "frmColaboradores", true, "Tab"},
    {1004, "tabCurso", "", "Colaboradores - Curso e Formação", "", "frmColaboradores", true, "Tab"},
    {1005, "tabHistoricoAPR", "", "Colaboradores - Histórico Análise do Perfil Real", "", "frmColaboradores", true, "Tab"},
    {1006, "tabOcupacao", "", "Colaboradores - Ocupações", "", "frmColaboradores", true, "Tab"},
    {1007, "tabCHA", "", "Colaboradores - C.H.A", "", "frmColaboradores", true, "Tab"},
    {1008, "tabGestaoCusto", "", "Colaboradores - Gestão Financeira", "", "frmColaboradores", true, "Tab"},
    {1009, "tabLocalTrabalho", "", "Colaboradores - Local de Trabalho", "", "frmColaboradores", true, "Tab"},
    {1010, "tabOcorrencia", "", "Colaboradores - Ocorrências", "", "frmColaboradores", true, "Tab"},
    {1011, "TabCriterios", "", "Colaboradores - Critérios de Avaliação", "", "frmColaboradores", true, "Tab"},
    {1012, "tabHorarios", "", "Colaboradores - Horários", "", "frmColaboradores", true, "Tab"},
    {1020, "actRejeitarColaborador", "", "Colaboradores - Rejeitar Candidato", "", "frmColaboradores", true, "Action"},
    {1021, "actAtualizaCarteiras", "", "Colaboradores - Atualizar Carteiras", "", "frmColaboradores", true, "Action"},
    {1022, "actEditarEquipe", "", "Colaboradores - Editar Equipes", "", "frmColaboradores", true, "Action"},
    {1023, "actSelectFilial", "", "Colaboradores - Selecionar Filial", "", "frmColaboradores", true, "Action"},
    {1024, "actOutrosDados", "", "Colaboradores - Outros dados", "", "frmColaboradores", true, "Action"},
    {1025, "actProcessoSelecaoCandidato", "", "Colaboradores - Cadastrar/Contratar Candidato", "", "frmColaboradores", true, "Action"},
    {1026, "actSolicitarAtualizarCV", "", "Colaboradores - Preenchimento/Atualização de C.V.", "", "frmColaboradores", true, "Action"},
    {1027, "actCriterio", "", "Colaboradores - Aplicar Critério", "", "frmColaboradores", true, "Action"},
    {1500, "actEnviarEmail", "", "Enviar E-mail com Dados de Contato", "", "frmEmpresa", true, "Action"},
    {1501, "actRelatorio", "", "Gerar Relatório sobre a Empresa", "", "frmEmpresa", true, "Action"},
    {1502, "gbBanco", "", "Banco(s) da Empresa", "", "frmEmpresa", true, "GroupBox"},
};

// The command names a place of the bar or the menu holds ("actX",
// "actX|caption", "menu:&Caption:actA,actB|caption").
QStringList comandosDoLugar(const QString& lugar) {
    QStringList v;
    // Section 2 to the end is what follows the second colon, so later colons stay part of the
    // entries. A caption inside a menu place must not hold a comma, because the split would turn
    // its tail into another command name. A menu place with nothing after the second colon yields
    // one empty name, not an empty list.
    const QStringList partes = lugar.startsWith(QLatin1String("menu:"))
                                   ? lugar.section(QLatin1Char(':'), 2).split(QLatin1Char(','))
                                   : QStringList{lugar};
    // Field 0 before the bar is the name. With no bar present the section is the whole string, so
    // plain names pass through unchanged.
    for (const QString& p : partes) v << p.section(QLatin1Char('|'), 0, 0);
    return v;
}

// Walks the menu tree depth first and appends to v without clearing it, which lets the caller
// collect bar and menu names in one list.
void comandosDoMenu(const std::vector<ItemMenu>& itens, QStringList& v) {
    for (const ItemMenu& i : itens) {
        // A non-empty texto marks a submenu: only its children count and its own comando is
        // ignored. An entry without texto is read as a command place, so it contributes a name
        // even when comando is empty.
        if (!i.texto.isEmpty()) comandosDoMenu(i.filhos, v);
        else v << comandosDoLugar(i.comando);
    }
}

} // namespace

// Compares in one direction only: each delivered row must still be in the catalogue with the same
// fields, while items added since then are allowed and go unnoticed here.
TEST(RegistroJanelas, TheCatalogueKeepsEveryItemDeliveredUnchanged) {
    QMap<int, ItemAcesso> atual;
    // Indexed by id because that is how the rows are matched. Should two items share an id, the
    // later one replaces the earlier in the map; refusing such duplicates is covered by the test
    // on refused rows.
    for (const ItemAcesso& i : catalogoItensAcesso()) atual.insert(i.ItemID, i);
    for (const ItemEntregue& e : kEntregues) {
        // Puts the item id in each failure message, since the field comparisons below would
        // otherwise not tell which row of the table differs.
        SCOPED_TRACE(e.id);
        // Must stop the test and not just record a failure: operator[] on a non-const QMap inserts
        // a default item for an unknown id, and the comparisons below would then run against that
        // blank item.
        ASSERT_TRUE(atual.contains(e.id));
        const ItemAcesso& i = atual[e.id];
        EXPECT_EQ(i.Nome, QString::fromUtf8(e.nome));
        EXPECT_EQ(i.Recurso, QString::fromUtf8(e.recurso));
        EXPECT_EQ(i.Descricao, QString::fromUtf8(e.descricao));
        EXPECT_EQ(i.FormularioPai, QString::fromUtf8(e.formularioPai));
        EXPECT_EQ(i.NomeFormPai, QString::fromUtf8(e.nomeFormPai));
        EXPECT_EQ(i.CampoLogico, e.campoLogico);
        EXPECT_EQ(i.Tipo, QString::fromUtf8(e.tipo));
        // Has no column in the table because the same value is expected for each delivered item.
        EXPECT_EQ(i.TipoSys, QStringLiteral("T"));
    }
}

// Checks the chain from both ends: names placed in the bar and menu must resolve to registered
// commands, and registered commands must agree with the window items of the catalogue. A window
// item that no command uses is not reported here.
TEST(RegistroJanelas, EveryPlacedCommandIsRegisteredAndEveryWindowHasItsItems) {
    // Fills the shared registry before it is read. Three tests make this call, so when they run in
    // one process it has to cope with being repeated, even though the registry refuses a command
    // added twice.
    registerAllJanelas();
    const auto& registro = ui::RegistroJanelas::instance();
    QStringList lugares;
    for (const AbaBarra& aba : barraComandos())
        for (const GrupoBarra& g : aba.grupos)
            for (const QString& item : g.itens) lugares << comandosDoLugar(item);
    comandosDoMenu(menuAplicacao(), lugares);
    // Without this an empty bar and menu would let the loop below pass with nothing checked.
    ASSERT_FALSE(lugares.isEmpty());
    // EXPECT is used so that one run lists all the unregistered names. comando returns a null
    // pointer for an unknown name, and the name is printed because the pointer says nothing.
    for (const QString& nome : lugares) EXPECT_NE(registro.comando(nome), nullptr) << nome.toStdString();

    // Window items by name, and the windows that have one.
    QMap<QString, ItemAcesso> janelas;
    // A set, because several commands may open the same window: items 14 and 46 both name
    // frmRelatorioAniversariantes.
    QSet<QString> formularios;
    for (const ItemAcesso& i : catalogoItensAcesso())
        if (!i.FormularioPai.isEmpty()) {
            // Only items with a FormularioPai get in. Names repeat across kinds, so without that
            // filter child item 1025 could replace window item 37 under
            // actProcessoSelecaoCandidato, and the id comparison below would fail for a correct
            // command.
            janelas.insert(i.Nome, i);
            formularios.insert(i.FormularioPai);
        }
    for (const ui::Comando& c : registro.comandos()) {
        SCOPED_TRACE(c.nome.toStdString());
        // Leaves the test at the first command without a window item, as the subscript on the next
        // line would otherwise create an empty one.
        ASSERT_TRUE(janelas.contains(c.nome));
        const ItemAcesso& item = janelas[c.nome];
        EXPECT_EQ(item.ItemID, c.item.id);
        EXPECT_FALSE(item.CampoLogico);
        EXPECT_FALSE(c.item.formulario.isEmpty());
        EXPECT_EQ(item.FormularioPai, c.item.formulario);
        // Window items live in 1 to 999 whichever subsystem registers them, which keeps them clear
        // of the child ranges starting at 1000. A new window therefore takes a free id below 1000,
        // as 145 and 165 do.
        EXPECT_GE(c.item.id, 1);
        EXPECT_LE(c.item.id, 999);
        // A window that is built names its class.
        if (c.cria) {
            // Only checked when there is a factory. A command may be registered with cria unset,
            // and then janela is allowed to be empty.
            EXPECT_FALSE(c.janela.isEmpty());
        }
    }
    // Every child item belongs to a window some command opens.
    for (const ItemAcesso& i : catalogoItensAcesso())
        if (!i.NomeFormPai.isEmpty()) {
            // The parent is looked up among the forms of the window items gathered above, so a
            // renamed form must be changed in the window item and in its children together. Items
            // with no parent, such as 243, are skipped.
            EXPECT_TRUE(formularios.contains(i.NomeFormPai)) << i.Nome.toStdString();
        }
}

// Registers each subsystem on its own and checks the ids of the children its commands carry.
// Window item ids are not judged by subsystem here, and neither are items added through
// adicionaItem, since only filhos is read.
TEST(RegistroJanelas, EachSubsystemKeepsItsChildItemsInItsRange) {
    struct Faixa {
        // Only labels the failure trace; it selects nothing.
        const char* pasta;
        std::function<void(ui::RegistroJanelas&)> registra;
        // Both ends are inclusive.
        int de, ate;
    };
    // The ranges do not overlap, so two subsystems that keep to them cannot give the same id to
    // their child items. A new subsystem needs a row here with a range of its own, otherwise the
    // count at the end no longer matches.
    const Faixa faixas[] = {
        {"shell", shell::registerJanelas, 1, 999},
        {"people", people::registerJanelas, 1000, 1999},
        {"profiles", profiles::registerJanelas, 2000, 2999},
        {"teams", teams::registerJanelas, 3000, 3999},
        {"recruitment", recruitment::registerJanelas, 4000, 4999},
        {"evaluation", evaluation::registerJanelas, 5000, 5999},
        {"payroll", payroll::registerJanelas, 6000, 6999},
        {"leave", leave::registerJanelas, 7000, 7999},
    };
    size_t comandos = 0;
    for (const Faixa& f : faixas) {
        SCOPED_TRACE(f.pasta);
        // A fresh registry per subsystem. With a shared one, the children of people would be
        // measured against the range of profiles, and the commands already counted would be added
        // to the sum again.
        ui::RegistroJanelas r;
        f.registra(r);
        comandos += r.comandos().size();
        for (const ui::Comando& c : r.comandos())
            for (const ItemAcesso& i : c.filhos) {
                // The delivered child ids 1000 to 1027 and 1500 to 1502 all fall within 1000 to
                // 1999, so they pass only when people registers them.
                EXPECT_GE(i.ItemID, f.de) << i.Nome.toStdString();
                EXPECT_LE(i.ItemID, f.ate) << i.Nome.toStdString();
            }
    }
    registerAllJanelas();
    // Ties the table above to the full registration: if registerAllJanelas takes in commands from
    // a subsystem missing in faixas, the shared registry holds more commands than the sum and the
    // test fails.
    EXPECT_EQ(comandos, ui::RegistroJanelas::instance().comandos().size());
}

// Each case starts from the same valid registry and breaks one rule. Refusal comes at two moments:
// adiciona and adicionaJanela throw at once for what a row or a name shows by itself, while
// repeated ids are found later, when itens builds the catalogue.
TEST(RegistroJanelas, RowsThatWouldBreakTheCatalogueAreRefused) {
    // Builds a minimal command that the registry accepts when the name, id and form are fine. The
    // factory stays unset because these cases never open a window.
    auto linha = [](const char* nome, int id, const char* formulario) {
        ui::Comando c;
        c.nome = QString::fromUtf8(nome);
        // Positional initialisation: the id comes first, two texts follow and the form is last.
        // The two texts are fillers that no case depends on.
        c.item = {id, QStringLiteral("Cadastro"), QStringLiteral("X"), QString::fromUtf8(formulario)};
        return c;
    };
    struct Caso {
        const char* qual;
        std::function<void(ui::RegistroJanelas&)> faz;
        // Says which call must throw, and so which branch of the loop below runs the case.
        bool adicionaRecusa; // else: the catalogue refuses it
    };
    // Every case meets a registry that already holds actA with window item 1 on frmA and child
    // item 1000. The values in a case are chosen to clash in one point only; "ACTA", for example,
    // brings a free id and another form, so the name alone can be the reason for the refusal.
    const Caso casos[] = {
        {"the same command twice, in other letter case",
         [&](ui::RegistroJanelas& r) { r.adiciona(linha("ACTA", 2, "frmB")); }, true},
        {"a command without window item", [&](ui::RegistroJanelas& r) { r.adiciona(linha("actB", 0, "frmB")); }, true},
        {"a child item of another window",
         [&](ui::RegistroJanelas& r) {
             auto c = linha("actB", 2, "frmB");
             // Id 1001 and the command itself are free, so the only thing wrong is the parent: the
             // child names frmA while its command opens frmB.
             c.filhos.push_back(itemFilho(1001, QStringLiteral("tabX"), QStringLiteral("X"), QStringLiteral("frmA"),
                                          QStringLiteral("Tab")));
             r.adiciona(c);
         },
         true},
        {"a window opened by name registered twice",
         [&](ui::RegistroJanelas& r) {
             // The base registry does not add this name, so the clash is between these two calls.
             // The empty braces pass no factory, which shows that the name alone decides.
             r.adicionaJanela(QStringLiteral("frmLista"), {});
             r.adicionaJanela(QStringLiteral("frmLista"), {});
         },
         true},
        {"a window item id already used", [&](ui::RegistroJanelas& r) { r.adiciona(linha("actB", 1, "frmB")); }, false},
        {"a child item id already used",
         [&](ui::RegistroJanelas& r) {
             auto c = linha("actB", 2, "frmB");
             // The parent is the command's own form this time, so adiciona takes the row. What
             // clashes is id 1000, already held by tabA under another command.
             c.filhos.push_back(itemFilho(1000, QStringLiteral("tabX"), QStringLiteral("X"), QStringLiteral("frmB"),
                                          QStringLiteral("Tab")));
             r.adiciona(c);
         },
         false},
        {"a stand-alone item id already used",
         [&](ui::RegistroJanelas& r) {
             ItemAcesso i;
             // Clashes with the window item of actA, although the name differs and this item
             // belongs to no command. Window items, child items and stand-alone items therefore
             // share one set of ids.
             i.ItemID = 1;
             i.Nome = QStringLiteral("Outro");
             r.adicionaItem(i);
         },
         false},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.qual);
        // Created anew for each case, so rows left by one case cannot cause or hide the refusal in
        // the next.
        ui::RegistroJanelas r;
        auto a = linha("actA", 1, "frmA");
        a.filhos.push_back(itemFilho(1000, QStringLiteral("tabA"), QStringLiteral("A"), QStringLiteral("frmA"),
                                     QStringLiteral("Tab")));
        r.adiciona(a);
        if (caso.adicionaRecusa) {
            // The whole lambda is under the check, and an exception type derived from
            // std::logic_error would satisfy it too.
            EXPECT_THROW(caso.faz(r), std::logic_error);
            // A refused row must leave nothing behind: only actA remains. It holds for the
            // adicionaJanela case as well, since a window opened by name is not counted among the
            // commands.
            EXPECT_EQ(r.comandos().size(), 1u);
        } else {
            // Runs outside any throw check on purpose of the case: the registry has to accept the
            // row here, and an exception at this point would fail the test.
            caso.faz(r);
            // Asking for the items is what brings the repeated id to light, so code that only
            // registers and never calls itens would not notice it.
            EXPECT_THROW(r.itens(), std::logic_error);
        }
    }
}

// Covers the order of comandos and the lookup by name, both of which must not depend on the order
// of registration.
TEST(RegistroJanelas, CommandsComeOrderedByTheirWindowItem) {
    ui::RegistroJanelas r;
    // Added out of order, and with different digit counts to tell a numeric sort from a text sort:
    // by number the result is 4, 12, 30, 165, by text it would be 12, 165, 30, 4.
    for (int id : {30, 4, 165, 12}) {
        ui::Comando c;
        c.nome = QStringLiteral("act%1").arg(id);
        c.item = {id, QString(), QString(), QStringLiteral("frm%1").arg(id)};
        r.adiciona(c);
    }
    QList<int> ids;
    for (const ui::Comando& c : r.comandos()) ids << c.item.id;
    EXPECT_EQ(ids, (QList<int>{4, 12, 30, 165}));
    // Asserted because the next line dereferences the pointer. The upper-case name must find
    // act12, in line with the refusal of names that differ only in letter case.
    ASSERT_NE(r.comando(QStringLiteral("ACT12")), nullptr);
    EXPECT_EQ(r.comando(QStringLiteral("ACT12"))->item.id, 12);
    // An unknown name gives a null pointer, not an empty command or an exception; the check on
    // placed commands relies on this.
    EXPECT_EQ(r.comando(QStringLiteral("act13")), nullptr);
}

// A window that opens the window of a subsystem it may not include gets it
// once every subsystem is registered: the department choice of the occupations
// window opens the team register ("Adicionar equipe" stays disabled without it).
TEST(RegistroJanelas, TheDepartmentChoiceReachesTheTeamRegisterOnceAllAreRegistered) {
    registerAllJanelas();
    // Only tests that the static hook has been set; it is not called, so no window is opened. The
    // explicit cast turns it into the plain bool the macro is given.
    EXPECT_TRUE(bool(TfrmSelecionarDepSetor::abreCadastroEquipe));
}
