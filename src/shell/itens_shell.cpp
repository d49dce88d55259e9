// Access items of the shell: one window item for each command of the main
// window (its name is the command's, its FormularioPai the window it opens),
// and the items that windows read by a fixed id. Ids never change: databases
// already hold levels for them.
//
// Fixed ids read by windows: 165 the branch register, 243 "all occurrences"
// of the occurrence windows, 145 the evaluation window (149 and 150 are its
// child items, listed by the evaluation subsystem).

#include "shell/ItensAcesso.h"

namespace talvane {

// Builds the shell's part of the access catalogue as a plain list, anew on each call. The window
// items come first, numbered 1 to 99 without a gap and then 145 and 165, and one yes/no item, 243,
// is appended at the end, which makes 102 entries in rising id order. A window does not identify
// an item: 14 and 46 both open frmRelatorioAniversariantes, and 35 and 49 both open
// frmRelatorioColaboradoresAdmitidos. Descriptions can repeat too, as in 32 and 33, so the id and
// the command name are what tell entries apart.
std::vector<ItemAcesso> itensAcessoShell() {
    std::vector<ItemAcesso> v = {
        itemJanela(1, QStringLiteral("actRelCNHEquipe"), QStringLiteral("Outros"), QStringLiteral("Vencimento de CNH por Equipe"), QStringLiteral("frmRelatorioVencimentoCNHEquipeSeleciona")),
        itemJanela(2, QStringLiteral("actCNHColaborador"), QStringLiteral("Outros"), QStringLiteral("Vencimento de CNH por Colaborador"), QStringLiteral("frmRelatorioVencimentoCNH")),
        itemJanela(3, QStringLiteral("actRelCNH"), QStringLiteral("Relatórios"), QStringLiteral("Relatório CNH por Equipe ou Colaborador"), QStringLiteral("frmRelatorioCNHOpcao")),
        itemJanela(4, QStringLiteral("actDadosEmpresa"), QStringLiteral("Configurações"), QStringLiteral("Dados da empresa"), QStringLiteral("frmEmpresa")),
        itemJanela(5, QStringLiteral("actColaborador"), QStringLiteral("Cadastro"), QStringLiteral("Colaboradores"), QStringLiteral("frmColaboradores")),
        itemJanela(6, QStringLiteral("actMVV"), QStringLiteral("Configurações"), QStringLiteral("Missão, Visão e Valores"), QStringLiteral("frmMVV")),
        itemJanela(7, QStringLiteral("actRelatorioColaboradoresTratativaComportamental"), QStringLiteral("Outros"), QStringLiteral("Colaboradores por Tratativa Comportamental"), QStringLiteral("frmRelatorioColaboradoresTratativaComportamental")),
        itemJanela(8, QStringLiteral("actSobre"), QStringLiteral("Ajuda"), QStringLiteral("Sobre"), QStringLiteral("frmSobre")),
        itemJanela(9, QStringLiteral("actTrocarSenha"), QStringLiteral("Usuário"), QStringLiteral("Alterar senha"), QStringLiteral("frmAlterarSenha")),
        itemJanela(10, QStringLiteral("actOcupacoes"), QStringLiteral("Cadastro"), QStringLiteral("Ocupações"), QStringLiteral("frmOcupacao")),
        itemJanela(11, QStringLiteral("actEquipe"), QStringLiteral("Cadastro"), QStringLiteral("Equipes"), QStringLiteral("frmEquipe")),
        itemJanela(12, QStringLiteral("actPerfilIdealFuncao"), QStringLiteral("Gestão"), QStringLiteral("Perfil Ideal Função"), QStringLiteral("frmPerfilIdealFuncao")),
        itemJanela(13, QStringLiteral("actAnaliseCompatibilidade"), QStringLiteral("Outros"), QStringLiteral("Melhor Colaborador por Função"), QStringLiteral("frmAnaliseCompatibilidadePorArea")),
        itemJanela(14, QStringLiteral("actRelAniver"), QStringLiteral("Outros"), QStringLiteral("Aniversariantes com Foto"), QStringLiteral("frmRelatorioAniversariantes")),
        itemJanela(15, QStringLiteral("actRelResponsabilidadeColaborador"), QStringLiteral("Relatórios"), QStringLiteral("Responsabilidades do Colaborador"), QStringLiteral("frmRelatorioResponsabilidadesColaborador")),
        itemJanela(16, QStringLiteral("actGrupoAcesso"), QStringLiteral("Usuário"), QStringLiteral("Grupos de Acessos"), QStringLiteral("frmGrupoAcesso")),
        itemJanela(17, QStringLiteral("actCadastrarUsuario"), QStringLiteral("Usuário"), QStringLiteral("Cadastrar Usuário"), QStringLiteral("frmCadastroUsuario")),
        itemJanela(18, QStringLiteral("actDesenvolvimentoEquipes"), QStringLiteral("Gestão"), QStringLiteral("Metas e Indicadores de Performance"), QStringLiteral("frmDesenvolvimentoEquipes")),
        itemJanela(19, QStringLiteral("actMelhorFuncaoColaborador"), QStringLiteral("Outros"), QStringLiteral("Melhor Função para o Colaborador"), QStringLiteral("frmMelhorFuncaoColaborador")),
        itemJanela(20, QStringLiteral("actRelEstatisticaEquipe"), QStringLiteral("Relatórios"), QStringLiteral("Estatística de Equipes"), QStringLiteral("frmRelatorioEstatisticaEquipe")),
        itemJanela(21, QStringLiteral("actConstituirEquipe"), QStringLiteral("Outros"), QStringLiteral("Constituir Equipe"), QStringLiteral("frmConstituirEquipe")),
        itemJanela(22, QStringLiteral("actRelAprVencendo"), QStringLiteral("Relatórios"), QStringLiteral("Vencimento de APR dos Colaboradores"), QStringLiteral("frmRelatorioAPRVencendo")),
        itemJanela(23, QStringLiteral("actCHA"), QStringLiteral("Cadastro"), QStringLiteral("Conhecimentos e Habilidades"), QStringLiteral("frmCHA")),
        itemJanela(24, QStringLiteral("actNotificacaoConf"), QStringLiteral("Configurações"), QStringLiteral("Notificações"), QStringLiteral("frmEmpresaNotificacaoConfig")),
        itemJanela(25, QStringLiteral("actBeneficio"), QStringLiteral("Cadastro"), QStringLiteral("Benefícios"), QStringLiteral("frmBeneficio")),
        itemJanela(26, QStringLiteral("actRelFerias"), QStringLiteral("Outros"), QStringLiteral("Relatório de Férias por Colaborador"), QStringLiteral("frmRelatorioFerias")),
        itemJanela(27, QStringLiteral("actRelColaboradorMapeado"), QStringLiteral("Relatórios"), QStringLiteral("Colaboradores Mapeados"), QStringLiteral("frmRelatorioColaboradoresMapeados")),
        itemJanela(28, QStringLiteral("actDataBaseConfig"), QStringLiteral("Outros"), QStringLiteral("Configurar Banco de Dados Offline"), QStringLiteral("frmConfigurarBancoOffline")),
        itemJanela(29, QStringLiteral("actCompatibilidadeCHR"), QStringLiteral("Relatórios"), QStringLiteral("Compatibilidade C.H.R"), QStringLiteral("frmRelatorioCompatibilidadeCHR")),
        itemJanela(30, QStringLiteral("actRelResumoFinanceiroCol"), QStringLiteral("Relatórios"), QStringLiteral("Resumo Financeiro do Colaborador"), QStringLiteral("frmRelatorioResumoFinanceiroSeleciona")),
        itemJanela(31, QStringLiteral("actRelResumoFinanceiroEquipe"), QStringLiteral("Outros"), QStringLiteral("Resumo Financeiro de Equipe"), QStringLiteral("frmRelResumoFinanceiroEquipe")),
        itemJanela(32, QStringLiteral("actCadastroLocalTrabalho"), QStringLiteral("Cadastro"), QStringLiteral("Local de Trabalho"), QStringLiteral("frmLocalTrabalho")),
        itemJanela(33, QStringLiteral("actRelLocalTrabalho"), QStringLiteral("Relatórios"), QStringLiteral("Local de Trabalho"), QStringLiteral("frmLocalTrabalhoRelatorioSeleciona")),
        itemJanela(34, QStringLiteral("actFormatoRespostas"), QStringLiteral("Avaliação"), QStringLiteral("Formato de Respostas"), QStringLiteral("frmFormatoRespostas")),
        itemJanela(35, QStringLiteral("actRelColaboradorSemFoto"), QStringLiteral("Relatórios"), QStringLiteral("Contato Colaboradores Sem Foto"), QStringLiteral("frmRelatorioColaboradoresAdmitidos")),
        itemJanela(36, QStringLiteral("actCriterioAvaliacao"), QStringLiteral("Cadastro"), QStringLiteral("Critérios de Avaliação"), QStringLiteral("frmCriterioAvaliacao")),
        itemJanela(37, QStringLiteral("actProcessoSelecaoCandidato"), QStringLiteral("Gestão"), QStringLiteral("Candidatos"), QStringLiteral("frmColaboradoresProcessoSelecaoFinal")),
        itemJanela(38, QStringLiteral("actProcessoSelecao"), QStringLiteral("Outros"), QStringLiteral("Processo de Seleção"), QStringLiteral("frmProcessoSelecao")),
        itemJanela(39, QStringLiteral("actCategoria"), QStringLiteral("Cadastro"), QStringLiteral("Categorias"), QStringLiteral("frmCadastroCategoria")),
        itemJanela(40, QStringLiteral("actGerarBotaoCurriculumVitae"), QStringLiteral("Outros"), QStringLiteral("Link Cadastro de Curriculum Vitae"), QStringLiteral("frmGerarBotaoCadastroCurriculumVitae")),
        itemJanela(41, QStringLiteral("actControleEstoque"), QStringLiteral("Gestão"), QStringLiteral("Controle de Estoque"), QStringLiteral("frmControleEstoque")),
        itemJanela(42, QStringLiteral("actRelRotatividadeColaborador"), QStringLiteral("Relatórios"), QStringLiteral("Rotatividade de Colaboradores"), QStringLiteral("frmRelatorioRotatividadeColaboradorSeleciona")),
        itemJanela(43, QStringLiteral("actRelatorioEquipe"), QStringLiteral("Relatórios"), QStringLiteral("Equipe e Membros"), QStringLiteral("frmRelatorioEquipe")),
        itemJanela(44, QStringLiteral("actBeneficios"), QStringLiteral("Relatórios"), QStringLiteral("Colaboradores por Beneficios"), QStringLiteral("frmRelatorioBeneficio")),
        itemJanela(45, QStringLiteral("actCurriculoCadastrado"), QStringLiteral("Outros"), QStringLiteral("Curriculum Vitae Cadastrados"), QStringLiteral("frmCurriculoCadastrado")),
        itemJanela(46, QStringLiteral("actAniversarios"), QStringLiteral("Relatórios"), QStringLiteral("Aniversários"), QStringLiteral("frmRelatorioAniversariantes")),
        itemJanela(47, QStringLiteral("actFeriasEquipe"), QStringLiteral("Outros"), QStringLiteral("Relatório de Férias por Equipe"), QStringLiteral("frmRelatorioFerias2")),
        itemJanela(48, QStringLiteral("actRelatorioFinanceiroEquipe"), QStringLiteral("Relatórios"), QStringLiteral("Resumo Financeiro da Equipe"), QStringLiteral("frmRelatorioResumoFinanceiroEquipeSeleciona")),
        itemJanela(49, QStringLiteral("actContatoComFoto"), QStringLiteral("Relatórios"), QStringLiteral("Contato Colaboradores Com Foto"), QStringLiteral("frmRelatorioColaboradoresAdmitidos")),
        itemJanela(50, QStringLiteral("actRelPlanoCarreiraAvanco"), QStringLiteral("Relatórios"), QStringLiteral("Avanço de Plano de Carreira"), QStringLiteral("frmRelatorioPlanoCarreiraAvancoSeleciona")),
        itemJanela(51, QStringLiteral("actBudget"), QStringLiteral("Gestão"), QStringLiteral("Budgets"), QStringLiteral("frmBudget")),
        itemJanela(52, QStringLiteral("actRelatorioBudget"), QStringLiteral("Relatórios"), QStringLiteral("Detalhes e Logs de Budget"), QStringLiteral("frmRelatorioBudgetSeleciona")),
        itemJanela(53, QStringLiteral("actFeriasAtual"), QStringLiteral("Outros"), QStringLiteral("Relatório de Férias"), QStringLiteral("frmFeriasAtual")),
        itemJanela(54, QStringLiteral("actRelEntregaEPI"), QStringLiteral("Relatórios"), QStringLiteral("Recibo de Entrega de EPI"), QStringLiteral("frmRelatorioEntregaEPISeleciona")),
        itemJanela(55, QStringLiteral("actDetalhePlano"), QStringLiteral("Relatórios"), QStringLiteral("Detalhes dos Cargos"), QStringLiteral("frmRelatorioPlanoCarreira")),
        itemJanela(56, QStringLiteral("actRelVencimentoEPI"), QStringLiteral("Relatórios"), QStringLiteral("Status de Vencimento de EPI"), QStringLiteral("frmRelatorioVencimentoEPISeleciona")),
        itemJanela(57, QStringLiteral("actTreinamento"), QStringLiteral("Outros"), QStringLiteral("Treinamento"), QStringLiteral("frmGestaoTreinamento")),
        itemJanela(58, QStringLiteral("actCalendario"), QStringLiteral("Gestão"), QStringLiteral("Calendário"), QStringLiteral("frmCalendario")),
        itemJanela(59, QStringLiteral("actOcorrencia"), QStringLiteral("Relatórios"), QStringLiteral("Relatório de Ocorrências"), QStringLiteral("frmRelatorioOcorrencias")),
        itemJanela(60, QStringLiteral("actFeriado"), QStringLiteral("Cadastro"), QStringLiteral("Feriados"), QStringLiteral("frmFeriado")),
        itemJanela(61, QStringLiteral("actMovimentacaoEstoque"), QStringLiteral("Relatórios"), QStringLiteral("Movimentação de Estoque"), QStringLiteral("frmRelatorioEstoqueMinimo")),
        itemJanela(62, QStringLiteral("actAbaixoEstoqueMinimo"), QStringLiteral("Relatórios"), QStringLiteral("Itens Abaixo do Estoque Mínimo"), QStringLiteral("frmRelatorioEstoqueAbaixoMinimo")),
        itemJanela(63, QStringLiteral("actGestaoEmprestimo"), QStringLiteral("Gestão"), QStringLiteral("Empréstimos"), QStringLiteral("frmGestaoEmprestimo")),
        itemJanela(64, QStringLiteral("actReajusteSalarial"), QStringLiteral("Gestão"), QStringLiteral("Rejuste Salarial"), QStringLiteral("frmReajusteSalarial")),
        itemJanela(65, QStringLiteral("actRelEmprestimoParcelas"), QStringLiteral("Relatórios"), QStringLiteral("Empréstimos e Parcelas"), QStringLiteral("frmRelatorioEmprestimoParcelasData")),
        itemJanela(66, QStringLiteral("actAplicarCriterio"), QStringLiteral("Outros"), QStringLiteral("Aplicar Critério de Avaliação"), QStringLiteral("frmSelectCandidato")),
        itemJanela(67, QStringLiteral("actExtrato"), QStringLiteral("Relatórios"), QStringLiteral("Extrato do Colaborador"), QStringLiteral("frmExtratoColaborador")),
        itemJanela(68, QStringLiteral("actVencimentoExperiencia"), QStringLiteral("Relatórios"), QStringLiteral("Vencimento de Experiência"), QStringLiteral("frmRelatorioVencimentoExperiencia")),
        itemJanela(69, QStringLiteral("actOrganograma"), QStringLiteral("Outros"), QStringLiteral("Organograma"), QStringLiteral("frmOrganograma")),
        itemJanela(70, QStringLiteral("actRelDesligamento"), QStringLiteral("Formulários Padronizados"), QStringLiteral("Desligamento do Colaborador"), QStringLiteral("frmRelDesligamento")),
        itemJanela(71, QStringLiteral("actDesempenhoColaborador"), QStringLiteral("Formulários Padronizados"), QStringLiteral("Avaliação de Desempenho do Colaborador"), QStringLiteral("frmDesempenhoColaborador")),
        itemJanela(72, QStringLiteral("actRenovarTreinamentos"), QStringLiteral("Outros"), QStringLiteral("Renovar Treinamentos"), QStringLiteral("frmRenovarTreinamento")),
        itemJanela(73, QStringLiteral("actRelVencimentoTreinamento"), QStringLiteral("Relatórios"), QStringLiteral("Relatório de Vencimento dos Treinamentos"), QStringLiteral("frmRelVencimentoTreinamento")),
        itemJanela(74, QStringLiteral("actVerificaAtualizacao"), QStringLiteral("Ajuda"), QStringLiteral("Verificar Atualização"), QStringLiteral("frmVerificaAtualizacao")),
        itemJanela(75, QStringLiteral("actRelAniversarioEquipe"), QStringLiteral("Outros"), QStringLiteral("Aniversariantes por Equipe"), QStringLiteral("frmRelAniversarioEquipe")),
        itemJanela(76, QStringLiteral("actColSemPlano"), QStringLiteral("Relatórios"), QStringLiteral("Sem Plano de Carreira"), QStringLiteral("frmRelColaboradorSemPlanoCarreira")),
        itemJanela(77, QStringLiteral("actRelatorioGraficoRotatividade"), QStringLiteral("Relatórios"), QStringLiteral("Gráficos de Rotatividade"), QStringLiteral("frmGraficoRotatividade")),
        itemJanela(78, QStringLiteral("actGestaoFerias"), QStringLiteral("Gestão"), QStringLiteral("Férias"), QStringLiteral("frmGestaoFeriasFinal")),
        itemJanela(79, QStringLiteral("actImportCol"), QStringLiteral("Outros"), QStringLiteral("Importar Colaborador"), QStringLiteral("frmImportarColaboradores")),
        itemJanela(80, QStringLiteral("actImportPontos"), QStringLiteral("Outros"), QStringLiteral("Importar Pontos"), QStringLiteral("frmImportarHorarios")),
        itemJanela(81, QStringLiteral("actPontos"), QStringLiteral("Outros"), QStringLiteral("Gestão de Pontos"), QStringLiteral("frmEspelhoPontoColaborador")),
        itemJanela(82, QStringLiteral("actGestaoOcorrências"), QStringLiteral("Gestão"), QStringLiteral("Gestão de Ocorrências"), QStringLiteral("frmGestaoOcorrencias")),
        itemJanela(83, QStringLiteral("actRelPlanoCarreira"), QStringLiteral("Relatórios"), QStringLiteral("Vencimento Plano de Carreira"), QStringLiteral("frmRelatorioVencimentoPlanoCarreira")),
        itemJanela(84, QStringLiteral("actRelatorioExperienciaAnalise"), QStringLiteral("Formulários Padronizados"), QStringLiteral("Análise de Contrato de Experiência"), QStringLiteral("frmRelatorioExperienciaAnalise")),
        itemJanela(85, QStringLiteral("actRelComprovanteEntregaUniforme"), QStringLiteral("Formulários Padronizados"), QStringLiteral("Declaração de Uso/Recebimento de Uniforme"), QStringLiteral("frmRelComprovanteEntregaUniformeSeleciona")),
        itemJanela(86, QStringLiteral("actRelComprovanteEntregaEPI"), QStringLiteral("Formulários Padronizados"), QStringLiteral("Comprovante Entrega de EPI"), QStringLiteral("frmRelComprovanteEntregaEPISeleciona")),
        itemJanela(87, QStringLiteral("actRelatorioPlanoSaudeVencido"), QStringLiteral("Relatórios"), QStringLiteral("Colabodores com Plano Vencido"), QStringLiteral("frmRelatorioPlanoSaudeVencido")),
        itemJanela(88, QStringLiteral("actCadastroClinica"), QStringLiteral("Medicina Ocupacional"), QStringLiteral("Clinicas"), QStringLiteral("frmCadastroClinica")),
        itemJanela(89, QStringLiteral("actCadastroExame"), QStringLiteral("Medicina Ocupacional"), QStringLiteral("Exames"), QStringLiteral("frmExames")),
        itemJanela(90, QStringLiteral("actGestaoMedicinaOcupacional"), QStringLiteral("Medicina Ocupacional"), QStringLiteral("Gestão da Medicina Ocupacional"), QStringLiteral("frmGestaoOcupacional")),
        itemJanela(91, QStringLiteral("actRelatorioFeriasVencimento"), QStringLiteral("Relatórios"), QStringLiteral("Relatório de Vencimento de Férias"), QStringLiteral("frmRelatorioFeriasFinal")),
        itemJanela(92, QStringLiteral("actFeriasColetivas"), QStringLiteral("Outros"), QStringLiteral("Férias Coletivas"), QStringLiteral("frmFeriasColetivas")),
        itemJanela(93, QStringLiteral("actFolhaPagamento"), QStringLiteral("Gestão"), QStringLiteral("Folha de Pagamento"), QStringLiteral("frmFechamentoFolhaPagamento")),
        itemJanela(94, QStringLiteral("actRelatorioHolerite"), QStringLiteral("Gestão"), QStringLiteral("Relatório de Holerites"), QStringLiteral("frmRelatorioFolhaPagamentoHoleriteSeleciona")),
        itemJanela(95, QStringLiteral("actResumoFinanceiroPagamento"), QStringLiteral("Gestão"), QStringLiteral("Resumo Financeiro de Pagamentos"), QStringLiteral("frmRelatorioFolhaPagamentoResumo")),
        itemJanela(96, QStringLiteral("actCriarAcompanhamento"), QStringLiteral("Gestão"), QStringLiteral("Criar Metas e Indicadores"), QStringLiteral("frmDesenvolvimentoEquipesAdmin")),
        itemJanela(97, QStringLiteral("actRelatorioFeriasProgramacao"), QStringLiteral("Relatórios"), QStringLiteral("Programação de Férias"), QStringLiteral("frmRelatorioFeriasProgramacao")),
        itemJanela(98, QStringLiteral("actRelatorioFolhaPontoMensal"), QStringLiteral("Formulários Padronizados"), QStringLiteral("Folha de Ponto Mensal"), QStringLiteral("frmRelatorioFolhaPontoMensal")),
        itemJanela(99, QStringLiteral("actOcorrenciasResumo"), QStringLiteral("Relatórios"), QStringLiteral("Ocorrências Resumo"), QStringLiteral("frmOcorrenciaResumo")),
        itemJanela(145, QStringLiteral("actAvaliacaoDesempenho"), QStringLiteral("Avaliação"), QStringLiteral("Avaliação"), QStringLiteral("frmAvaliacaoDesempenho")),
        itemJanela(165, QStringLiteral("actEmpresaFilial"), QStringLiteral("Cadastro"), QStringLiteral("Filial"), QStringLiteral("frmEmpresaFilial")),
    };
    // Whether the occurrence windows show every user's occurrences (level 1)
    // or only those the signed-in user registered (level 0 or no row).
    ItemAcesso todas;
    // This item is filled field by field instead of through itemJanela because it stands for a
    // choice inside the occurrence windows and opens no window of its own. The number lies outside
    // the run of the window items, and since the windows ask for it by this value, a new item must
    // not take it.
    todas.ItemID = 243;
    // Without the "act" prefix of the entries above, as no command of the main window goes by this
    // name.
    todas.Nome = QStringLiteral("VisualizarTodasOcorrencias");
    // The same group as item 82, the window for managing occurrences, so the choice is listed
    // beside the window it affects.
    todas.Recurso = QStringLiteral("Gestão");
    todas.Descricao = QStringLiteral("Visualizar as ocorrências de todos os usuários");
    // Marks the item as yes/no, with 1 as its highest level instead of a window's 4.
    // criaPrimeiroUso reads the column of the same name in the Item table to pick between the two:
    // a row with TRUE gets level 1 for the administrators' group, and other rows get 4.
    todas.CampoLogico = true;
    // Added after the window items, so the ids at the end of the list run 99, 145, 165, 243. The
    // vector stores a copy, so a field set on todas after this line would not reach the list.
    v.push_back(todas);
    // Returned by value: the caller owns the list and can add to it or sort it without changing
    // what the next call gives.
    return v;
}

} // namespace talvane
