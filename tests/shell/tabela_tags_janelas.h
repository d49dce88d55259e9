#pragma once
// The access class (tag) of every command of every window of the client: 1
// create, 2 save or change, 3 cancel an edit, 4 delete, remove, import or
// export, 5 other operations on the record, 0 not subject to the window's
// level (closing, refreshing, printing, viewing, moving, searching and
// filtering among them). A window marked `semNivel` applies no access levels
// of its own: who may open it is decided by the main window's command, and
// nothing in it is withheld by level. Where a window's tags depart from the
// kinds above, the comment says why.
//
// Per window: the command of the main window (or the name it is opened by),
// the window's objectName, and its commands by objectName (an unnamed one by
// its caption in «»; a repeated name gets "#2"), with tag and caption.

#include <QString>
#include <map>
#include <string_view>
#include <vector>

namespace talvane::tags {

struct Comando {
    const char* nome;
    int tag;
    const char* texto;
};

struct Janela {
    const char* comando;
    const char* janela;
    bool semNivel;
    std::vector<Comando> comandos;
    // A list mode of a window whose commands are those of another of its
    // modes names that one (by its command) instead of repeating its rows.
    const char* comandosComoEm = nullptr;
};

inline const std::vector<Janela>& tabela() {
    static const std::vector<Janela> t = [] {
        // A table laid out by hand.
        // clang-format off
    std::vector<Janela> v = {
        {"actRelCNHEquipe", "frmRelatorioVencimentoCNHEquipeSeleciona", false, {
        }},
        {"actCNHColaborador", "frmRelatorioVencimentoCNH", false, {
        }},
        {"actRelCNH", "frmRelatorioCNHOpcao", false, {
        }},
        {"actDadosEmpresa", "frmEmpresa", false, {
            {"actNovoBanco", 1, "+"},
            {"actSalvarBanco", 2, "Salvar"},
            {"actCancelarBanco", 3, "Cancelar"},
            {"actExcluirBanco", 4, "-"},
            {"actSalvar", 2, "Salvar"},
            {"actFechar", 0, "Fechar"},
            {"actRelatorio", 0, "Gerar Relatório sobre a Empresa"},
            {"actEnviarEmail", 0, "Enviar E-mail com Dados de Contato"},
        }},
        {"actColaborador", "frmColaboradores", false, {
            {"dsNovo", 1, "Novo"},
            {"dsSalvar", 2, "Salvar"},
            {"dsCancelar", 3, "Cancelar"},
            {"dsExcluir", 4, "Excluir"},
            {"actFechar", 0, "Fechar"},
            {"actNovaOcorrencia", 1, "Novo"},
            {"actSalvarOcorrencia", 2, "Salvar"},
            {"actCancelarOcorrencia", 3, "Cancelar"},
            {"actExcluirOcorrencia", 4, "Excluir"},
            {"actValidarOcorrencia", 5, "Validar Ocorrência Selecionada"},
            {"actNovoDetalheAdmissaoRescisao", 1, "Novo"},
            {"actEditarDetalheAdmissaoRescisao", 2, "Editar"},
            {"actExcluirDetalheAdmissaoRescisao", 4, "Excluir"},
            {"actExperienciaAnalise", 0, "Formulário de Análise Experiência"},
            {"actNovoReajuste", 1, "Inserir Novo Reajuste Salarial"},
            {"actDeletarReajuste", 4, "Excluir Reajuste Salárial Selecionado"},
            {"actLimpar", 0, "Limpar"},
            {"actRejeitarColaborador", 5, "Rejeitar Candidato"},
            {"actVoltar", 0, "Anterior"},
            {"actProximo", 0, "Próximo"},
            {"actAtualizaCarteiras", 5, "Atualizar Carteiras"},
            {"actSelectFilial", 5, "Selecionar Filial"},
            {"actCadastraFilial", 0, "Cadastrar/Gerenciar Filial"},
            {"actEditarEquipe", 0, "Editar Equipes"},
            {"actEnviarEmail", 0, "Enviar E-mail com Arquivo(s) do Mapeamento"},
            {"actVisualizarArquivo", 0, "Visualizar Arquivo"},
            {"actRelDesligamento", 0, "Relatório de Desligamento"},
            {"actResumoDetalhado", 0, "Resumo Detalhado"},
            {"actRelatorioAPR", 0, "Relatório de Tratativa Comportamental"},
            {"actRelatorioTrataivaComportamentalResumo", 0, "Relatório de Resumo do Perfil"},
            {"actRelatorioCompatibilidadePerfilFuncao", 0, "Testar Compatibilidade"},
            {"actRelatorioCompatibilidadeOcupacao", 0, "Relatório de Compatibilidade"},
            {"actCriterio", 5, "Aplicar Critério"},
            {"actProcessoSelecaoCandidato", 1, "Cadastrar/Contratar Candidato"},
            {"actSolicitarAtualizarCV", 5, "Preenchimento/Atualização de C.V."},
            {"actNovoDependente", 1, "Novo"},
            {"actEditarDependente", 2, "Editar"},
            {"actExcluirDependente", 4, "Excluir"},
            {"actNovoEmprego", 1, "Novo"},
            {"actSalvarEmprego", 2, "Salvar"},
            {"actCancelarEmprego", 3, "Cancelar"},
            {"actExcluirEmprego", 4, "Excluir"},
            {"actNovoCurso", 1, "Novo"},
            {"actSalvarCurso", 2, "Salvar"},
            {"actCancelarCurso", 3, "Cancelar"},
            {"actExcluirCurso", 4, "Excluir"},
            {"actNovaCategoriaCurso", 0, "+"},
            {"actOutrosDados", 0, "..."},
            {"actExcluirTelefone", 2, "X"},
            {"actExcluirCelular", 2, "X"},
            {"actExcluirCelularAlternativo", 2, "X"},
            {"btnSalvarEndereco", 2, ""},
            {"btnSalvarContato", 2, ""},
            {"btnSalvarOutros", 2, ""},
            {"btnSalvarNascimento", 2, ""},
            {"btnSalvarIdentidade", 2, ""},
            {"btnSalvarCTPS", 2, ""},
            {"btnSalvarCNH", 2, ""},
            {"btnSalvarInterno", 2, ""},
            {"btnSalvarCargaHoraria", 2, ""},
            {"btnSalvarUniforme", 2, ""},
            {"actAlturaMais", 0, "▲"},
            {"actAlturaMenos", 0, "▼"},
            {"actPesoMais", 0, "▲"},
            {"actPesoMenos", 0, "▼"},
            {"actInserirBeneficio", 1, "Inserir Benefício"},
            {"actInserirPlanoSaude", 1, "Inserir Plano de Saúde"},  // creates a benefit row of the person
            {"actInserirBeneficioVariavel", 1, "Inserir Benefício Varíavel"},  // creates a benefit row of the person
            {"actEditarBeneficio", 5, "Editar"},
            {"actDeletarBeneficio", 4, "Excluir"},
            {"actInserirPLanoSaudeDepen", 1, "Inserir Plano de Saúde para Dependentes"},  // creates a benefit row of the person
            {"actGozarFerias", 1, "Configurar Gozo da Férias Selecionada"},  // creates an enjoyment of the period
            {"actReiniciarContagemFerias", 5, "Reiniciar Férias do Colaborador"},
            {"actExcluirGozo", 4, "Excluir Gozo de Férias Selecionado"},
            {"actHolerite", 0, "Visualizar Holerite"},
            {"actNovoHorario", 1, "Novo"},
            {"actSalvarHorarios", 2, "Salvar"},
            {"actLimparHoraInicio", 2, "X"},
            {"actLimparHoraTermino", 2, "X"},
            {"actIntervaloInicio", 2, "X"},
            {"actIntervaloTermino", 2, "X"},
            {"actNovoLocal", 1, "Novo"},
            {"actSalvarLocal", 2, "Salvar"},
            {"actCancelarLocal", 3, "Cancelar"},
            {"actExcluirLocal", 4, "Excluir"},
            {"actLimparDataInicio", 2, "Limpar Data de Início"},
            {"actLimparDataTermino", 2, "Limpar Data de Término"},
            {"actCadastraLocal", 0, "Cadastra novo local de trabalho"},
            {"actAdicionarCGenerico", 5, "Adicionar"},
            {"actRemoverConhecimentoGenerico", 4, "Remover"},
            {"actAdicionarEspecialista", 5, "Adicionar"},
            {"actRemoverConhecimentoEspecialista", 4, "Remover"},
            {"actAdicionarHabilidade", 5, "Adicionar"},
            {"actRemoverHabilidade", 4, "Remover"},
            {"actNovaAreaAtividade", 1, "Nova"},
            {"actExcluirAreaAtividade", 4, "Excluir"},
            {"actExportarAreaAtividade", 1, "Exportar"},  // creates the function on another person
            {"actNovoAtividade", 1, "Nova"},
            {"actExcluirAtividade", 4, "Excluir"},
            {"actExcluirTodas", 4, "Excluir Todas"},
        }},
        {"actMVV", "frmMVV", false, {
            {"btnSalvar", 2, "Salvar"},
        }},
        {"actSobre", "frmSobre", false, {
        }},
        {"actOcupacoes", "frmOcupacao", false, {
            {"actFechar", 0, "Fechar"},
            {"actDuplicarFamilia", 5, "Duplicar Família"},
            {"actAtualizarPlanoCarreira", 5, "Atualizar Plano de Carreira"},
            {"actNovo", 1, "Novo"},
            {"dsSalvar", 2, "Salvar"},
            {"dsCancelar", 3, "Cancelar"},
            {"actExcluirOcupacao", 4, "Excluir"},
            {"actNovoTitulo", 1, "Novo"},
            {"actSalvarTitulo", 2, "Salvar"},
            {"actCancelarTitulo", 3, "Cancelar"},
            {"actExcluirRegistro", 4, "Excluir"},
            {"actOcultar", 2, "Ocultar Cargo"},
            {"actHabilitar", 2, "Habilitar Cargo"},
            {"actRevisao", 2, "Atualizar Revisão"},
            {"actNovoDep", 1, "Novo"},
            {"actDelDep", 4, "Excluir"},
            {"actNovoReporte", 1, "Novo"},
            {"actExcluirReport", 4, "Excluir"},
            {"actNovaArea", 1, "Novo"},
            {"actSalvarArea", 2, "Salvar"},
            {"actCancelarArea", 3, "Cancelar"},
            {"actExcluirArea", 4, "Excluir"},
            {"actExport", 4, "Exportar"},
            {"actImport", 4, "Importar"},
            {"actRelatorioFuncao", 0, "Relatório de Função"},
            {"actRelatorioResp", 0, "Relatório de Responsabilidade"},
            {"actRelFuncaoISO", 0, "Relatório padrão ISO"},
            {"actFuncaoExcel", 4, "Excel"},
            {"actNovaAtividade", 1, "Novo"},
            {"actSalvarAtividade", 2, "Salvar"},
            {"actCancelarAtividade", 3, "Cancelar"},
            {"actExcluirAtividade", 4, "Excluir"},
            {"actExportAtividade", 4, "Exportar"},
            {"actImportAtividade", 4, "Importar"},
            {"actNovoCHA", 5, "Inserir"},
            {"actRemoverGenerico", 4, "Remover"},
            {"actRemoverEspecialista", 4, "Remover"},
            {"actRemoverHabilidade", 4, "Remover"},
            {"actNovoTR", 1, "Novo"},
            {"actSalvarTR", 2, "Salvar"},
            {"actCancelTR", 3, "Cancelar"},
            {"actExlcuirTr", 4, "Excluir"},
            {"actNovoRecurso", 1, "Novo"},
            {"actSalvarRecurso", 2, "Salvar"},
            {"actCancelarRecurso", 3, "Cancelar"},
            {"actExcluirRecurso", 4, "Excluir"},
            {"actNovoDesafio", 1, "Novo"},
            {"actSalvarDesafio", 2, "Salvar"},
            {"actCAncelarDesafio", 3, "Cancelar"},
            {"actExcluirDesafio", 4, "Excluir"},
            {"actInserirContato", 1, "Novo"},
            {"actSalvarContrato", 2, "Salvar"},
            {"actCancelarContrato", 3, "Cancelar"},
            {"actExcluirContatoExigido", 4, "Excluir"},
            {"actInserirContato2", 1, "Novo"},
            {"actSalvarContato2", 2, "Salvar"},
            {"actCancelarContato2", 3, "Cancelar"},
            {"actExcluirContato2", 4, "Excluir"},
            {"actNovoPlano", 1, "Novo"},
            {"actSalvarPlano", 2, "Salvar"},
            {"actCancelarPlano", 3, "Cancelar"},
            {"actExcluirPlano", 4, "Excluir"},
            {"actRelFuncao", 0, "Relatório"},
            {"actResultPesq", 0, "Pesquisa Salarial"},
            {"actRelatorioPesquisaSalario", 0, "Imprimir Pesquisa"},
            {"actNovoFuncaoTitulo", 1, "Adicionar"},
            {"actExcluirFuncaoTitulo", 4, "Excluir"},
            {"actGerenciarCHN", 2, "Gerenciar"},
            {"actOrder", 2, "Ordenar"},
            {"actNovoCriterio", 1, "Adicionar"},
            {"actExcluirCriterio", 4, "Excluir"},
            {"actRelPromocao", 0, "Relatório de Promoção"},
            {"actNovoTreinamento", 1, "Adicionar"},
            {"actExcluirTreinamento", 4, "Excluir"},
            {"actAddGrauInstrucao", 1, "Adicionar"},
            {"actDeleteGrauInstrucao", 4, "Excluir"},
        }},
        {"actEquipe", "frmEquipe", false, {
            {"dsNovo", 1, "Novo"},
            {"dsSalvar", 2, "Salvar"},
            {"dsCancelar", 3, "Cancelar"},
            {"dsExcluir", 4, "Excluir"},
            {"actFechar", 0, "Fechar"},
            {"actLimpar", 0, "Limpar"},
            {"actAdicionarColaborador", 1, ">"},  // the member buttons carry 1
            {"actAdicionarTodosColaboradores", 1, ">>"},  // the member buttons carry 1
            {"actRemoverIntegrante", 1, "<"},  // the member buttons carry 1
            {"actRemoverTodosIntegrantes", 1, "<<"},  // the member buttons carry 1
            {"actRemoverLider", 0, "X"},  // only new, save, cancel, delete and the member buttons carry tags
            {"actNovaEquipeIdeal", 0, "Adicionar"},  // only new, save, cancel, delete and the member buttons carry tags
            {"actRemoverEquipeIdeal", 0, "Remover"},  // only new, save, cancel, delete and the member buttons carry tags
            {"actProcessar", 0, "Processar"},
            {"actRelatorioDetalhes", 0, "Relatório"},
            {"actDetalheBudget", 0, "Detalhes"},
            {"actCalcMedia", 0, "Atualizar Média"},
            {"actFeriasEquipe", 0, "Relatório de Férias"},  // only new, save, cancel, delete and the member buttons carry tags
        }},
        {"actPerfilIdealFuncao", "frmPerfilIdealFuncao", false, {
            {"actConfirmar", 2, "Confirmar Mapeamento Selecionado"},
            {"actVisualizar", 0, "Vizualizar Mapeamento Selecionado"},
        }},
        {"actAnaliseCompatibilidade", "frmAnaliseCompatibilidadePorArea", false, {
        }},
        {"actRelAniver", "frmRelatorioAniversariantes", false, {
        }},
        {"actRelResponsabilidadeColaborador", "frmRelatorioResponsabilidadesColaborador", false, {
        }},
        {"actDesenvolvimentoEquipes", "frmDesenvolvimentoEquipes", false, {
        }},
        {"actMelhorFuncaoColaborador", "frmMelhorFuncaoColaborador", false, {
        }},
        {"actRelEstatisticaEquipe", "frmRelatorioEstatisticaEquipe", false, {
            {"actLimpar", 0, "X"},
        }},
        {"actConstituirEquipe", "frmConstituirEquipe", false, {
            {"actAdicionarSemEquipe", 0, ">"},
            {"actAdicionarTodosSemEquipe", 0, ">>"},
            {"actAdicionarColaboradorLista", 0, ">"},
            {"actAdicionarTodosColaboradorLista", 0, ">>"},
            {"actAdicionarColaboradorTitulo", 0, ">"},
            {"actAdicionarTodosColaboradorTitulo", 0, ">>"},
            {"actAdicionarColaboradorSemTitulo", 0, ">"},
            {"actAdicionarTodosColaboradorSemTitulo", 0, ">>"},
            {"actRemoverDaLista", 0, "<"},
            {"actRemoverTodosLista", 0, "<<"},
            {"actAlterarEquipe", 2, "Alterar"},
            {"actExcluirEquipe", 4, "Excluir"},
            {"actLimparMembrosEquipe", 4, "Limpar"},
            {"actProximaEtapa", 0, "Próxima Etapa"},
            {"actNovaNecessidade", 1, "Nova"},  // the needs start a new team: none where the user may only consult
            {"actExcluirNecessidade", 0, "Excluir"},
            {"actSalvarNecessidade", 2, "Salvar"},
            {"actBuscarUsuarios", 0, "Pesquisar"},
            {"actMontarEquipe", 1, "Montar Equipe com o(s) Colaborador(es) Selecionados"},
            {"actGerarRelatorio", 0, "Gerar Relatório de Comp. do Colaborador"},
            {"actFechar", 0, "Fechar"},
        }},
        {"actRelAprVencendo", "frmRelatorioAPRVencendo", false, {
        }},
        {"actCHA", "frmCHA", false, {
            {"actNovoGrupo", 1, "Novo"},
            {"actSalvarGrupo", 2, "Salvar"},
            {"actCancelarGrupo", 3, "Cancelar"},
            {"actExcluirGrupo", 4, "Excluir"},
            {"actNovoGenerico", 1, "Novo"},
            {"actSalvarGenerico", 2, "Salvar"},
            {"actCancelarGenerico", 3, "Cancelar"},
            {"actExcluirGenerico", 4, "Excluir"},
            {"actNovoEspecialista", 1, "Novo"},
            {"actSalvarEspecialista", 2, "Salvar"},
            {"actCancelarEspecialista", 3, "Cancelar"},
            {"actExcluirEspecialista", 4, "Excluir"},
            {"actImportaConhecimento", 5, "Importar"},
            {"actImportHabilidade", 5, "Importar"},
            {"actRelatorioColeta", 0, "Relatório de Coleta C.H."},
            {"actRelatorioPreenchimento", 0, "Relatório de Preenchimento C.H.R"},
            {"actFechar", 0, "Fechar"},
        }},
        {"actNotificacaoConf", "frmEmpresaNotificacaoConfig", false, {
            {"actSalvar", 2, "Salvar"},
            {"actFechar", 0, "Fechar"},
        }},
        {"actBeneficio", "frmBeneficio", false, {
            {"actNovoTipo", 1, "Novo"},
            {"actSalvarTipo", 2, "Salvar"},
            {"actCancelarTipo", 3, "Cancelar"},
            {"actExcluirTipo", 4, "Excluir"},
            {"actNovo", 1, "Novo"},
            {"actSalvar", 2, "Salvar"},
            {"actCancelar", 3, "Cancelar"},
            {"actExcluir", 4, "Excluir"},
            {"actAgregar", 5, "Agregar ao Salário"},
            {"actBeneficioVariavel", 2, "Benefício Varíavel por Mês"},
            {"actPlanoSaude", 2, "Configurar Plano Saúde"},
            {"actConsultarPesquisa", 0, "Consultar Pesquisa"},
            {"actExportar", 4, "Exportar"},
            {"actFechar", 0, "Fechar"},
        }},
        {"actRelFerias", "frmRelatorioFerias", false, {
        }},
        {"actRelColaboradorMapeado", "frmRelatorioColaboradoresMapeados", false, {
        }},
        {"actDataBaseConfig", "frmConfigurarBancoOffline", false, {
            {"actNovoTxt", 1, "Criar .txt"},  // writes the settings file the projects program reads
            {"actUsarTxt", 0, "Usar .txt"},
            {"actTestarConexao", 0, "Conectar"},
            {"actLimpar", 0, "Limpar Campos"},
            {"actCriarEsquema", 1, "Criar Tabelas"},
            {"actAtualizar", 5, "Atualizar Dados"},  // copies the company's data into the local database
            {"actResetarDataBase", 4, "Excluir Tabelas"},
            {"actFechar", 0, "Fechar"},
        }},
        {"actCompatibilidadeCHR", "frmRelatorioCompatibilidadeCHR", false, {
        }},
        {"actRelResumoFinanceiroCol", "frmRelatorioResumoFinanceiroSeleciona", false, {
        }},
        {"actCadastroLocalTrabalho", "frmLocalTrabalho", false, {
            {"actNovo", 1, "Novo"},
            {"actSalvar", 2, "Salvar"},
            {"actExcluir", 4, "Excluir"},
            {"actCancelar", 3, "Cancelar"},
            {"actFechar", 0, "Fechar"},
        }},
        {"actRelLocalTrabalho", "frmLocalTrabalhoRelatorioSeleciona", false, {
        }},
        {"actFormatoRespostas", "frmFormatoRespostas", false, {
            {"dsNovo", 1, "Novo"},
            {"dsSalvar", 2, "Salvar"},
            {"dsCancelar", 3, "Cancelar"},
            {"dsExcluir", 4, "Excluir"},
            {"actFechar", 0, "Fechar"},
            {"actLimpar", 0, "Limpar"},
            {"actNovoFRR", 1, "Inserir Nova Resposta"},
            {"actSalvarFRR", 2, "Salvar Resposta Selecionado"},
            {"actCancelFRR", 3, "Cancelar Edição da Resposta Selecionado"},
            {"actExcluirFRR", 4, "Excluir Resposta Selecionado"},
        }},
        {"actCriterioAvaliacao", "frmCriterioAvaliacao", false, {
            {"actNovo", 1, "Novo"},
            {"dsSalvar", 2, "Salvar"},
            {"dsCancelar", 3, "Cancelar"},
            {"dsExcluir", 4, "Excluir"},
            {"actFechar", 0, "Fechar"},
            {"actAddFuncao", 2, "Adicionar Função"},
            {"actExcluirFuncao", 4, "Remover Função"},
            {"actNovaBase", 1, "Adicionar Experiência"},
            {"actExcluirE", 4, "Remover Experiência"},
        }},
        // Applies no access levels: nothing in it is withheld by level.
        {"actProcessoSelecaoCandidato", "frmColaboradoresProcessoSelecaoFinal", true, {
            {"actNovo", 0, "Novo"},
            {"dsSalvar", 0, "Salvar"},
            {"dsCancelar", 0, "Cancelar"},
            {"dsExcluir", 0, "Excluir"},
            {"actProcessoSelecao", 0, "Processos Seleção"},
            {"actAnexarCurriculo", 0, "Anexar CV"},
            {"actVisualizarCurriculo", 0, "Visualizar CV"},
            {"actAplicarCriterio", 0, "Aplicar Critério de Avaliação"},
            {"actGerenciarCA", 0, "Gerenciar Critérios"},
            {"actContratar", 0, "Contratar Candidato"},
            {"actRejeitarColaborador", 0, "Rejeitar Candidato"},
            {"actFechar", 0, "Fechar"},
            {"actNovaEntrevista", 0, "Nova"},
            {"actSalvarEntrevista", 0, "Salvar"},
            {"actCancelarEntrevista", 0, "Cancelar"},
            {"actExcluirEntrevista", 0, "Excluir"},
        }},
        {"actProcessoSelecao", "frmProcessoSelecao", false, {
            {"actNovo", 1, "Novo"},
            {"dsSalvar", 2, "Salvar"},
            {"dsCancelar", 3, "Cancelar"},
            {"dsExcluir", 4, "Excluir"},
            {"actDocProcessoSolicitacaoEmprego", 0, "Gerar Solicitação de Emprego"},
            {"actArquivoEntrevista", 0, "Gerar Histórico de Seleção"},
            {"actFechar", 0, "Fechar"},
            {"actNovoRequisito", 1, "Novo"},
            {"actSalvarRequisito", 2, "Salvar"},
            {"actCancelarRequisito", 3, "Cancelar"},
            {"actExcluirRequisito", 4, "Excluir"},
            {"actExcluirCandidato", 4, "Excluir Candidato"},
            {"actNovoCandidato", 1, "Novo Candidato"},
            {"actVisualizarCurriculo", 5, "Visualizar CV"},
        }},
        {"actCategoria", "frmCadastroCategoria", false, {
            {"actNovo", 1, "Novo"},
            {"actSalvar", 2, "Salvar"},
            {"actExcluir", 4, "Excluir"},
            {"actCancelar", 3, "Cancelar"},
            {"actFechar", 0, "Fechar"},
        }},
        {"actGerarBotaoCurriculumVitae", "frmGerarBotaoCadastroCurriculumVitae", false, {
        }},
        {"actControleEstoque", "frmControleEstoque", false, {
            {"actEntradaSaida", 1, "Entrada / Saída de Itens"},
            {"actNovoItem", 1, "Novo Item"},
            {"actEditarItem", 2, "Editar Item"},
            {"actExcluirItem", 4, "Excluir Item"},
            {"actExcluirOperacao", 4, "Excluir Operação"},
            {"actFechar", 0, "Fechar"},
        }},
        {"actRelRotatividadeColaborador", "frmRelatorioRotatividadeColaboradorSeleciona", false, {
        }},
        {"actRelatorioEquipe", "frmRelatorioEquipe", false, {
        }},
        {"actBeneficios", "frmRelatorioBeneficio", false, {
        }},
        {"actCurriculoCadastrado", "frmCurriculoCadastrado", false, {
            {"actImportar", 4, "Importar para Candidatos"},
            {"actCurriculum", 0, "Visualizar Curriculum Vitae"},
            {"actValidadoFav", 2, "Configuração de Validação"},
            {"actAtualizarCurriculumVitae", 5, "Solicitar Atualização do CV"},
        }},
        {"actAniversarios", "frmRelatorioAniversariantes", false, {
        }},
        {"actFeriasEquipe", "frmRelatorioFerias2", false, {
        }},
        // "Exportar para Excel" is a read, free like the printout: no tag.
        {"actRelatorioFinanceiroEquipe", "frmRelatorioResumoFinanceiroEquipeSeleciona", false, {
        }},
        {"actRelPlanoCarreiraAvanco", "frmRelatorioPlanoCarreiraAvancoSeleciona", false, {
        }},
        {"actBudget", "frmBudget", false, {
            {"actNovoBudget", 1, "Novo"},
            {"actSalvarBudget", 2, "Salvar"},
            {"actCancelarBudget", 3, "Cancelar"},
            {"actExcluirBudget", 4, "Excluir"},
            {"actRemoverEquipe", 4, "Remover Vínculo de Equipe"},
            {"actNovoBudgetOrcamento", 1, "Novo"},
            {"actSalvarBudgetOrcamento", 2, "Salvar"},
            {"actCancelarBudgetOrcamento", 3, "Cancelar"},
            {"actExcluirBudgetOrcamento", 4, "Excluir"},
            {"actCategoria", 5, "Categorias"},
            {"actNovaOperacao", 1, "Nova Operação"},
            {"actExcluirOPeracao", 4, "Excluir Operação"},
            {"actProcessar", 0, "Processar"},
            {"actFechar", 0, "Fechar"},
        }},
        {"actRelatorioBudget", "frmRelatorioBudgetSeleciona", false, {
        }},
        {"actFeriasAtual", "frmFeriasAtual", false, {
        }},
        {"actRelEntregaEPI", "frmRelatorioEntregaEPISeleciona", false, {
        }},
        {"actDetalhePlano", "frmRelatorioPlanoCarreira", false, {
        }},
        {"actRelVencimentoEPI", "frmRelatorioVencimentoEPISeleciona", false, {
        }},
        {"actTreinamento", "frmGestaoTreinamento", false, {
            {"actNovo", 1, "Novo"},
            {"dsSalvar", 2, "Salvar"},
            {"actCancelar", 3, "Cancelar"},
            {"dsExcluir", 4, "Excluir"},
            {"actProximo", 0, "Próximo>>"},
            {"actNovoData", 1, "Nova Data"},
            {"actSalvarData", 2, "Salvar Data"},
            {"actCancelarData", 3, "Cancelar Data"},
            {"actExcluirData", 4, "Excluir Data"},
            {"actConfig", 1, "Configurar Treinamentos"},
            {"actColaboradorPaticipa", 5, ">"},
            {"actColaboradorPaticipaTodos", 5, ">>"},
            {"actExcluirParticipante", 5, "<"},
            {"actExcluirParticipanteTodos", 5, "<<"},
            {"actSalvarParticipantes", 0, "Salvar Participantes"},  // given 0
            {"actFinalizarTreinamento", 5, "Concluir Treinamento"},
            {"actValidade", 0, "Definir validade"},  // given 0
            {"actGerenciador", 5, "Gerenciar Arquivos"},
            {"actNotificacao", 0, "Ir para Notificações"},
            {"actNovaMensagem", 1, "Novo"},
            {"actEditarMensagem", 5, "Editar"},
            {"actExcluirMensagem", 4, "Excluír"},
            {"actDuplicar", 1, "Duplicar"},
            {"dsInserirTurma", 0, "Nova Turma"},  // the class commands are given 0
            {"dsSalvarTurma", 0, "Salvar"},  // the class commands are given 0
            {"dsCancelarTurma", 0, "Cancelar"},  // the class commands are given 0
            {"dsExluirTurma", 0, "Excluir Turma"},  // the class commands are given 0
            {"actFinalizarTurma", 0, "Concluir Turma"},  // the class commands are given 0
            {"actAddColaboradorTurma", 0, "Adicionar Colaborador"},  // the class commands are given 0
            {"actRemoveColaboradorTurma", 0, "Remover Colaborador"},  // the class commands are given 0
            {"actFechar", 0, "Fechar"},
        }},
        // Applies no access-control items of its own: nothing in it is withheld by level.
        {"actCalendario", "frmCalendario", true, {
            {"actAtualizar", 0, "Atualizar (F5)"},
            {"actChenge", 0, "Alterar Filial..."},
            {"actFechar", 0, "Fechar"},
        }},
        // "Gerar Excel" is a read, free like the printout: no tag.
        {"actOcorrencia", "frmRelatorioOcorrencias", false, {
        }},
        // The register applies no access level of its own: nothing in it is withheld by level.
        {"actFeriado", "frmFeriado", true, {
            {"dsNovo", 0, "Novo"},
            {"dsSalvar", 0, "Salvar"},
            {"dsCancelar", 0, "Cancelar"},
            {"dsExcluir", 0, "Excluir"},
            {"actFeriadoWebService", 0, "Buscar Feriados Oficiais"},
            {"actDuplicar", 0, "Duplicar Feriados"},
            {"actClass", 0, "Classificar Feriados"},
            {"actFechar", 0, "Fechar"},
        }},
        {"actMovimentacaoEstoque", "frmRelatorioEstoqueMinimo", false, {
        }},
        {"actAbaixoEstoqueMinimo", "frmRelatorioEstoqueAbaixoMinimo", false, {
        }},
        // Applies no access levels of its own: nothing in it is withheld by level.
        {"actGestaoEmprestimo", "frmGestaoEmprestimo", true, {
            {"actInsert", 0, "Novo"},
            {"dsSalvar", 0, "Salvar"},
            {"dsCancelar", 0, "Cancelar"},
            {"dsExcluir", 0, "Excluir"},
            {"actNovaParcela", 0, "Nova Parcela"},
            {"actSalvarParcela", 0, "Salvar Parcela"},
            {"actCancelarParcela", 0, "Cancelar Parcela"},
            {"actExcluirParcela", 0, "Excluir Parcela"},
            {"actConfigurarPag", 0, "Parcelas Automáticas"},
            {"actFechar", 0, "Fechar"},
        }},
        {"actReajusteSalarial", "frmReajusteSalarial", false, {
            {"btnAplicar", 5, "Aplicar Reajuste"},
            {"btnExcel", 4, "Exportar para Excel"},
        }},
        {"actRelEmprestimoParcelas", "frmRelatorioEmprestimoParcelasData", false, {
        }},
        {"actAplicarCriterio", "frmSelectCandidato", false, {
            {"btnProximo2", 5, "Proximo >>|"},
        }},
        {"actExtrato", "frmExtratoColaborador", false, {
            {"actFiltrar", 0, "Filtrar"},
            {"actLimpar", 0, "Limpar"},
        }},
        {"actVencimentoExperiencia", "frmRelatorioVencimentoExperiencia", false, {
        }},
        {"actOrganograma", "frmOrganograma", false, {
            {"actAdicionar", 1, ">>"},
            {"actRemover", 4, "<<"},
        }},
        // Building the renewal list goes with the renewal: both are withheld together.
        {"actRenovarTreinamentos", "frmRenovarTreinamento", false, {
            {"btnMover", 5, ">"},
            {"btnMoverTodos", 5, ">>"},
            {"btnVoltar", 5, "<"},
            {"btnVoltarTodos", 5, "<<"},
            {"btnRenovar", 5, "Renovar"},
        }},
        {"actRelVencimentoTreinamento", "frmRelVencimentoTreinamento", false, {
        }},
        {"actRelAniversarioEquipe", "frmRelAniversarioEquipe", false, {
        }},
        {"actColSemPlano", "frmRelColaboradorSemPlanoCarreira", false, {
        }},
        {"actRelatorioGraficoRotatividade", "frmGraficoRotatividade", false, {
            {"actImprimirT", 0, "Imprimir Todos"},
        }},
        {"actGestaoFerias", "frmGestaoFeriasFinal", false, {
            {"actConfigurarGozo", 1, "Configurar Gozo da Férias Selecionada"},
            {"actExcluirGozo", 4, "Excluir Gozo de Férias Selecionado"},
            {"actGerarFeriasColetivas", 0, "Gerar Férias Coletivas"},   // the collective window applies its own level
        }},
        // The time-clock imports apply no access-control items of their own: nothing in it is withheld by level.
        {"actImportCol", "frmImportarColaboradores", true, {
            {"actImport", 0, "Importar Colaboradores"},
            {"actAmarrar", 0, "Amarrar Colaborador"},
        }},
        // The time-clock imports apply no access-control items of their own: nothing in it is withheld by level.
        {"actImportPontos", "frmImportarHorarios", true, {
            {"actImportar", 0, "Importar pontos"},
            {"actEstornar", 0, "Estornar pontos"},
        }},
        // Applies no access-control items of its own: nothing in it is withheld by level.
        {"actPontos", "frmEspelhoPontoColaborador", true, {
            {"actPontos", 0, "Importar Pontos"},
            {"actColaborador", 0, "Importar Colaboradores"},
            {"actFechar", 0, "Fechar a tela"},
            {"actEstornar", 0, "Estornar os pontos do mês selecionado."},
        }},
        {"actGestaoOcorrências", "frmGestaoOcorrencias", false, {
            {"actNovaOcorrencia", 1, "Novo"},
            {"actSalvarOcorrencia", 2, "Salvar"},
            {"actCancelarOcorrencia", 3, "Cancelar"},
            {"actExcluirOcorrencia", 4, "Excluir"},
            {"actValidarOcorrencia", 5, "Validar Ocorrência"},
        }},
        {"actRelPlanoCarreira", "frmRelatorioVencimentoPlanoCarreira", false, {
        }},
        {"actRelatorioExperienciaAnalise", "frmRelatorioExperienciaAnalise", false, {
        }},
        {"actRelComprovanteEntregaUniforme", "frmRelComprovanteEntregaUniformeSeleciona", false, {
        }},
        {"actRelComprovanteEntregaEPI", "frmRelComprovanteEntregaEPISeleciona", false, {
        }},
        {"actRelatorioPlanoSaudeVencido", "frmRelatorioPlanoSaudeVencido", false, {
        }},
        // Neither register (clinics, exam types) applies access levels of its own: nothing in it is withheld by level.
        {"actCadastroClinica", "frmCadastroClinica", true, {
            {"dsNovo", 0, "Novo"},
            {"dsSalvar", 0, "Salvar"},
            {"dsCancelar", 0, "Cancelar"},
            {"dsExcluir", 0, "Excluir"},
            {"actFechar", 0, "Fechar"},
            {"actLimpar", 0, "Limpar"},
            {"dsEditar", 0, "Editar"},
        }},
        // Neither register (clinics, exam types) applies access levels of its own: nothing in it is withheld by level.
        {"actCadastroExame", "frmExames", true, {
            {"dsNovo", 0, "Novo"},
            {"dsSalvar", 0, "Salvar"},
            {"dsCancelar", 0, "Cancelar"},
            {"dsExcluir", 0, "Excluir"},
            {"actFechar", 0, "Fechar"},
            {"actLimpar", 0, "Limpar"},
            {"dsEditar", 0, "Editar"},
        }},
        // None of the occupational-health windows applies access levels of its own: nothing in it is withheld by level.
        {"actGestaoMedicinaOcupacional", "frmGestaoOcupacional", true, {
        }},
        {"actRelatorioFeriasVencimento", "frmRelatorioFeriasFinal", false, {
        }},
        {"actFeriasColetivas", "frmFeriasColetivas", false, {
            {"btnAdicionar", 1, "Adicionar Férias Coletivas"},
            {"btnExcluir", 4, "Excluir"},
            {"btnRemoverColaborador", 4, "Remover Colaborador da Férias Coletiva"},
        }},
        // Applies no access-control items of its own: nothing in it is withheld by level.
        {"actFolhaPagamento", "frmFechamentoFolhaPagamento", true, {
            {"actAtualizar", 0, "Atualizar"},
            {"actGerarFolhaPagamento", 0, "Adicionar Novo Pagamento"},
            {"actCopiarPagamento", 0, "Copiar Pagamento Próximo Mês"},
            {"actHolerite", 0, "Imprimir Holerite"},
            {"actExcluirPagamento", 0, "Excluir Pagamento Selecionado"},
            {"actEspelho", 0, "Espelho da FP"},
            {"actGerenciarLancamentos", 0, "Gerenciar Lançamentos"},
            {"actRelatorioHolerite", 0, "Relatório de Holerite"},
            {"actFechar", 0, "Fechar"},
        }},
        {"actRelatorioHolerite", "frmRelatorioFolhaPagamentoHoleriteSeleciona", false, {
        }},
        {"actResumoFinanceiroPagamento", "frmRelatorioFolhaPagamentoResumo", false, {
        }},
        {"actCriarAcompanhamento", "frmDesenvolvimentoEquipesAdmin", false, {
            {"actNovo", 1, "Novo"},
            {"actSalvar", 2, "Salvar"},
            {"actCancelar", 3, "Cancelar"},
            {"actExcluir", 4, "Excluir"},
            {"actRelEncontro", 0, "Relatório de Encontros"},
            {"actFechar", 0, "Fechar"},
            {"actNovoIndicador", 1, "Novo"},
            {"actEditarIndicador", 2, "Editar"},
            {"actSalvarIndicador", 2, "Salvar"},
            {"actExcluirIndicador", 4, "Excluir"},
            {"actConcluirCancelarIndicador", 5, "Concluir"},
            {"actNovoEncontro", 1, "Novo Encontro"},
            {"actEditarEncontro", 2, "Editar Encontro"},
            {"actExcluirEncontro", 4, "Excluir Encontro"},
            {"btnAdicionar", 1, ">"},  // the participant buttons follow the bit-map buttons' rule
            {"btnAdicionarTodos", 1, ">>"},
            {"btnRemover", 1, "<"},
            {"btnRemoverTodos", 1, "<<"},
        }},
        {"actRelatorioFeriasProgramacao", "frmRelatorioFeriasProgramacao", false, {
        }},
        // Applies no access-control items of its own: nothing in it is withheld by level.
        {"actRelatorioFolhaPontoMensal", "frmRelatorioFolhaPontoMensal", true, {
        }},
        {"actOcorrenciasResumo", "frmOcorrenciaResumo", false, {
            {"btnExcel", 4, "Exportar para Excel"},
        }},
        {"actAvaliacaoDesempenho", "frmAvaliacaoDesempenho", false, {
            {"dsNovo", 1, "Novo"},
            {"dsSalvar", 2, "Salvar"},
            {"dsCancelar", 3, "Cancelar"},
            {"dsExcluir", 4, "Excluir"},
            {"actImprimir", 0, "Imprimir Questionário"},
            {"actExportar", 0, "Exportar Questionário"},
            {"actFechar", 0, "Fechar"},
            {"actNovaCampanha", 1, "Nova"},
            {"actSalvarCampanha", 2, "Salvar"},
            {"actCancelarCampanha", 3, "Cancelar"},
            {"actExcluirCampanha", 4, "Excluir"},
            {"actPlay", 5, "Iniciar"},
            {"actDuplicarCampanha", 1, "Duplicar"},  // writes a new campaign
            {"actAcompanhamento", 0, "Acompanhamento"},
            {"actRelatorioResp", 0, "Relatório de Respostas"},
            {"actRespostaTexto", 0, "Resposta Tipo Texto"},
            {"actNovoGrupoPerguntas", 1, "Inserir Novo Grupo de Perguntas"},
            {"actNovoAvaliadorAvaliado", 1, "Inserir Novo Avaliado"},
            {"actNovoAvaliadorExterno", 1, "Inserir Novo Avaliador Externo"},
            {"actExcluirAvaliadorAvaliado", 4, "Excluir Avaliados Selecionados"},
            {"actSelecionarTodos", 5, "Selecionar Todos Colaboradores"},
            {"actRemoverSelecaoTodos", 5, "Remover Seleção de Todos Colaboradores"},
            {"actEnviarEmailSelecionado", 2, "Enviar Login(s) e Senha(s)"},  // writes logins: withheld at level 1 only
            {"actAtualizar", 0, "Atualizar"},
            {"grpTipoAvaliacao", 2, ""},
        }},
        {"actEmpresaFilial", "frmEmpresaFilial", false, {
            {"actNovaFilial", 1, "Nova"},
            {"actEditarFilial", 5, "Editar"},
            {"actExcluirFilial", 4, "Excluir"},
            {"actNovoBanco", 1, "+"},
            {"actSalvarBanco", 2, "Salvar"},
            {"actCancelarBanco", 3, "Cancelar"},
            {"actExcluirBanco", 4, "-"},
        }},
        {"frmOcorrencia", "frmOcorrencia", false, {
            {"actEditar", 0, "Editar Ocorrência Selecionada"},
        }},
        {"frmRelatorioAniversariantes", "frmRelatorioAniversariantes", false, {
        }},
        {"frmColaboradoresProcessoSelecao", "frmColaboradoresProcessoSelecao", false, {
            {"actNovo", 1, "Novo"},
            {"dsSalvar", 2, "Salvar"},
            {"dsExcluir", 4, "Excluir"},
            {"dsCancelar", 3, "Cancelar"},
            {"actFechar", 0, "Fechar"},
            {"actVisualizarCurriculo", 0, "Visualizar Curriculum Vitae"},
            {"actAnexarCurriculo", 5, "Anexar Curriculum Vitae"},
            {"actCVPro", 0, "Ver Curriculo Quelmarinto"},
            {"actSolicitarAtualizarCV", 0, "Preenchimento/Atualização de C.V."},
            {"actContratar", 5, "Contratar Candidato"},
            {"actRejeitarColaborador", 5, "Rejeitar Candidato"},
            {"actPreMapeamento", 5, "Aplicar Pré Mapeamento"},
            {"actAplicarCriterioG", 5, "Aplicar Critério de Avaliação"},
            {"actCriterios", 0, "Cadastro de Critérios de Avaliação"},
            {"actProcessoSelecao", 0, "Processo de Seleção"},
            {"actOcupacao", 0, "Cadastro de Ocupações"},
            {"actTalentos", 0, "Buscar Dururodi"},
        }},
        {"frmColaboradoresAtualizaoPreenchimentoCV", "frmColaboradoresAtualizaoPreenchimentoCV", false, {
            {"actSelecionarTodos", 0, "Selecionar Todos"},
            {"actRemoverSelecaoTodos", 0, "Remover Seleção"},
            {"actSolicitarAtualizacao", 5, "Solicitar Atualização"},
            {"actSolicitarCadastro", 5, "Solicitar Cadastro"},
        }},
        {"frmColaboradoresDemitidos", "frmColaboradores", false, {}, "actColaborador"},
        {"frmControleEstoque1", "frmControleEstoque", false, {}, "actControleEstoque"},
        {"frmControleEstoque2", "frmControleEstoque", false, {}, "actControleEstoque"},
        {"frmRelatorioFeriasFinal0", "frmRelatorioFeriasFinal", false, {
        }},
        {"frmRelatorioFeriasFinal1", "frmRelatorioFeriasFinal", false, {
        }},
        {"frmRelatorioFeriasFinal2", "frmRelatorioFeriasFinal", false, {
        }},
    };
        // clang-format on
        for (Janela& j : v)
            if (j.comandosComoEm)
                for (const Janela& outra : v)
                    if (std::string_view(outra.comando) == j.comandosComoEm) j.comandos = outra.comandos;
        return v;
    }();
    return t;
}

inline std::map<QString, const Janela*> porJanela() {
    std::map<QString, const Janela*> m;
    for (const Janela& j : tabela()) m[QString::fromUtf8(j.comando)] = &j;
    return m;
}

} // namespace talvane::tags
