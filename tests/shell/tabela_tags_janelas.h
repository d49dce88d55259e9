#pragma once
// The access class (access::Tag) of every command of every window of the
// client: Inclui creates, Salva saves or changes, Cancela cancels an edit,
// ExcluiImportaExporta deletes, removes, imports or exports, Outra is another
// operation on the record, Nenhuma is not subject to the window's level
// (closing, refreshing, printing, viewing, moving, searching and filtering
// among them). A window marked `semNivel` applies no access levels
// of its own: who may open it is decided by the main window's command, and
// nothing in it is withheld by level. Where a window's tags depart from the
// kinds above, the comment says why.
//
// Per window: the command of the main window (or the name it is opened by),
// the window's objectName, and its commands by objectName (an unnamed one by
// its caption in «»; a repeated name gets "#2"), with tag and caption.

#include "core/access/tag.h"

#include <QString>
#include <map>
#include <string_view>
#include <vector>

namespace talvane::tags {

struct Comando {
    const char* nome;
    access::Tag tag;
    const char* texto;
};

// The tag's name as the table writes it.
inline const char* nomeDaTag(access::Tag tag) {
    switch (tag) {
    case access::Tag::Nenhuma: return "Nenhuma";
    case access::Tag::Inclui: return "Inclui";
    case access::Tag::Salva: return "Salva";
    case access::Tag::Cancela: return "Cancela";
    case access::Tag::ExcluiImportaExporta: return "ExcluiImportaExporta";
    case access::Tag::Outra: return "Outra";
    }
    return "?";
}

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
        using enum access::Tag;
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
            {"actNovoBanco", Inclui, "+"},
            {"actSalvarBanco", Salva, "Salvar"},
            {"actCancelarBanco", Cancela, "Cancelar"},
            {"actExcluirBanco", ExcluiImportaExporta, "-"},
            {"actSalvar", Salva, "Salvar"},
            {"actFechar", Nenhuma, "Fechar"},
            {"actRelatorio", Nenhuma, "Gerar Relatório sobre a Empresa"},
            {"actEnviarEmail", Nenhuma, "Enviar E-mail com Dados de Contato"},
        }},
        {"actColaborador", "frmColaboradores", false, {
            {"dsNovo", Inclui, "Novo"},
            {"dsSalvar", Salva, "Salvar"},
            {"dsCancelar", Cancela, "Cancelar"},
            {"dsExcluir", ExcluiImportaExporta, "Excluir"},
            {"actFechar", Nenhuma, "Fechar"},
            {"actNovaOcorrencia", Inclui, "Novo"},
            {"actSalvarOcorrencia", Salva, "Salvar"},
            {"actCancelarOcorrencia", Cancela, "Cancelar"},
            {"actExcluirOcorrencia", ExcluiImportaExporta, "Excluir"},
            {"actValidarOcorrencia", Outra, "Validar Ocorrência Selecionada"},
            {"actNovoDetalheAdmissaoRescisao", Inclui, "Novo"},
            {"actEditarDetalheAdmissaoRescisao", Salva, "Editar"},
            {"actExcluirDetalheAdmissaoRescisao", ExcluiImportaExporta, "Excluir"},
            {"actExperienciaAnalise", Nenhuma, "Formulário de Análise Experiência"},
            {"actNovoReajuste", Inclui, "Inserir Novo Reajuste Salarial"},
            {"actDeletarReajuste", ExcluiImportaExporta, "Excluir Reajuste Salárial Selecionado"},
            {"actLimpar", Nenhuma, "Limpar"},
            {"actRejeitarColaborador", Outra, "Rejeitar Candidato"},
            {"actVoltar", Nenhuma, "Anterior"},
            {"actProximo", Nenhuma, "Próximo"},
            {"actAtualizaCarteiras", Outra, "Atualizar Carteiras"},
            {"actSelectFilial", Outra, "Selecionar Filial"},
            {"actCadastraFilial", Nenhuma, "Cadastrar/Gerenciar Filial"},
            {"actEditarEquipe", Nenhuma, "Editar Equipes"},
            {"actEnviarEmail", Nenhuma, "Enviar E-mail com Arquivo(s) do Mapeamento"},
            {"actVisualizarArquivo", Nenhuma, "Visualizar Arquivo"},
            {"actRelDesligamento", Nenhuma, "Relatório de Desligamento"},
            {"actResumoDetalhado", Nenhuma, "Resumo Detalhado"},
            {"actRelatorioAPR", Nenhuma, "Relatório de Tratativa Comportamental"},
            {"actRelatorioTrataivaComportamentalResumo", Nenhuma, "Relatório de Resumo do Perfil"},
            {"actRelatorioCompatibilidadePerfilFuncao", Nenhuma, "Testar Compatibilidade"},
            {"actRelatorioCompatibilidadeOcupacao", Nenhuma, "Relatório de Compatibilidade"},
            {"actCriterio", Outra, "Aplicar Critério"},
            {"actProcessoSelecaoCandidato", Inclui, "Cadastrar/Contratar Candidato"},
            {"actSolicitarAtualizarCV", Outra, "Preenchimento/Atualização de C.V."},
            {"actNovoDependente", Inclui, "Novo"},
            {"actEditarDependente", Salva, "Editar"},
            {"actExcluirDependente", ExcluiImportaExporta, "Excluir"},
            {"actNovoEmprego", Inclui, "Novo"},
            {"actSalvarEmprego", Salva, "Salvar"},
            {"actCancelarEmprego", Cancela, "Cancelar"},
            {"actExcluirEmprego", ExcluiImportaExporta, "Excluir"},
            {"actNovoCurso", Inclui, "Novo"},
            {"actSalvarCurso", Salva, "Salvar"},
            {"actCancelarCurso", Cancela, "Cancelar"},
            {"actExcluirCurso", ExcluiImportaExporta, "Excluir"},
            {"actNovaCategoriaCurso", Nenhuma, "+"},
            {"actOutrosDados", Nenhuma, "..."},
            {"actExcluirTelefone", Salva, "X"},
            {"actExcluirCelular", Salva, "X"},
            {"actExcluirCelularAlternativo", Salva, "X"},
            {"btnSalvarEndereco", Salva, ""},
            {"btnSalvarContato", Salva, ""},
            {"btnSalvarOutros", Salva, ""},
            {"btnSalvarNascimento", Salva, ""},
            {"btnSalvarIdentidade", Salva, ""},
            {"btnSalvarCTPS", Salva, ""},
            {"btnSalvarCNH", Salva, ""},
            {"btnSalvarInterno", Salva, ""},
            {"btnSalvarCargaHoraria", Salva, ""},
            {"btnSalvarUniforme", Salva, ""},
            {"actAlturaMais", Nenhuma, "▲"},
            {"actAlturaMenos", Nenhuma, "▼"},
            {"actPesoMais", Nenhuma, "▲"},
            {"actPesoMenos", Nenhuma, "▼"},
            {"actInserirBeneficio", Inclui, "Inserir Benefício"},
            {"actInserirPlanoSaude", Inclui, "Inserir Plano de Saúde"},  // creates a benefit row of the person
            {"actInserirBeneficioVariavel", Inclui, "Inserir Benefício Varíavel"},  // creates a benefit row of the person
            {"actEditarBeneficio", Outra, "Editar"},
            {"actDeletarBeneficio", ExcluiImportaExporta, "Excluir"},
            {"actInserirPLanoSaudeDepen", Inclui, "Inserir Plano de Saúde para Dependentes"},  // creates a benefit row of the person
            {"actGozarFerias", Inclui, "Configurar Gozo da Férias Selecionada"},  // creates an enjoyment of the period
            {"actReiniciarContagemFerias", Outra, "Reiniciar Férias do Colaborador"},
            {"actExcluirGozo", ExcluiImportaExporta, "Excluir Gozo de Férias Selecionado"},
            {"actHolerite", Nenhuma, "Visualizar Holerite"},
            {"actNovoHorario", Inclui, "Novo"},
            {"actSalvarHorarios", Salva, "Salvar"},
            {"actLimparHoraInicio", Salva, "X"},
            {"actLimparHoraTermino", Salva, "X"},
            {"actIntervaloInicio", Salva, "X"},
            {"actIntervaloTermino", Salva, "X"},
            {"actNovoLocal", Inclui, "Novo"},
            {"actSalvarLocal", Salva, "Salvar"},
            {"actCancelarLocal", Cancela, "Cancelar"},
            {"actExcluirLocal", ExcluiImportaExporta, "Excluir"},
            {"actLimparDataInicio", Salva, "Limpar Data de Início"},
            {"actLimparDataTermino", Salva, "Limpar Data de Término"},
            {"actCadastraLocal", Nenhuma, "Cadastra novo local de trabalho"},
            {"actAdicionarCGenerico", Outra, "Adicionar"},
            {"actRemoverConhecimentoGenerico", ExcluiImportaExporta, "Remover"},
            {"actAdicionarEspecialista", Outra, "Adicionar"},
            {"actRemoverConhecimentoEspecialista", ExcluiImportaExporta, "Remover"},
            {"actAdicionarHabilidade", Outra, "Adicionar"},
            {"actRemoverHabilidade", ExcluiImportaExporta, "Remover"},
            {"actNovaAreaAtividade", Inclui, "Nova"},
            {"actExcluirAreaAtividade", ExcluiImportaExporta, "Excluir"},
            {"actExportarAreaAtividade", Inclui, "Exportar"},  // creates the function on another person
            {"actNovoAtividade", Inclui, "Nova"},
            {"actExcluirAtividade", ExcluiImportaExporta, "Excluir"},
            {"actExcluirTodas", ExcluiImportaExporta, "Excluir Todas"},
        }},
        {"actMVV", "frmMVV", false, {
            {"btnSalvar", Salva, "Salvar"},
        }},
        {"actSobre", "frmSobre", false, {
        }},
        {"actOcupacoes", "frmOcupacao", false, {
            {"actFechar", Nenhuma, "Fechar"},
            {"actDuplicarFamilia", Outra, "Duplicar Família"},
            {"actAtualizarPlanoCarreira", Outra, "Atualizar Plano de Carreira"},
            {"actNovo", Inclui, "Novo"},
            {"dsSalvar", Salva, "Salvar"},
            {"dsCancelar", Cancela, "Cancelar"},
            {"actExcluirOcupacao", ExcluiImportaExporta, "Excluir"},
            {"actNovoTitulo", Inclui, "Novo"},
            {"actSalvarTitulo", Salva, "Salvar"},
            {"actCancelarTitulo", Cancela, "Cancelar"},
            {"actExcluirRegistro", ExcluiImportaExporta, "Excluir"},
            {"actOcultar", Salva, "Ocultar Cargo"},
            {"actHabilitar", Salva, "Habilitar Cargo"},
            {"actRevisao", Salva, "Atualizar Revisão"},
            {"actNovoDep", Inclui, "Novo"},
            {"actDelDep", ExcluiImportaExporta, "Excluir"},
            {"actNovoReporte", Inclui, "Novo"},
            {"actExcluirReport", ExcluiImportaExporta, "Excluir"},
            {"actNovaArea", Inclui, "Novo"},
            {"actSalvarArea", Salva, "Salvar"},
            {"actCancelarArea", Cancela, "Cancelar"},
            {"actExcluirArea", ExcluiImportaExporta, "Excluir"},
            {"actExport", ExcluiImportaExporta, "Exportar"},
            {"actImport", ExcluiImportaExporta, "Importar"},
            {"actRelatorioFuncao", Nenhuma, "Relatório de Função"},
            {"actRelatorioResp", Nenhuma, "Relatório de Responsabilidade"},
            {"actRelFuncaoISO", Nenhuma, "Relatório padrão ISO"},
            {"actFuncaoExcel", ExcluiImportaExporta, "Excel"},
            {"actNovaAtividade", Inclui, "Novo"},
            {"actSalvarAtividade", Salva, "Salvar"},
            {"actCancelarAtividade", Cancela, "Cancelar"},
            {"actExcluirAtividade", ExcluiImportaExporta, "Excluir"},
            {"actExportAtividade", ExcluiImportaExporta, "Exportar"},
            {"actImportAtividade", ExcluiImportaExporta, "Importar"},
            {"actNovoCHA", Outra, "Inserir"},
            {"actRemoverGenerico", ExcluiImportaExporta, "Remover"},
            {"actRemoverEspecialista", ExcluiImportaExporta, "Remover"},
            {"actRemoverHabilidade", ExcluiImportaExporta, "Remover"},
            {"actNovoTR", Inclui, "Novo"},
            {"actSalvarTR", Salva, "Salvar"},
            {"actCancelTR", Cancela, "Cancelar"},
            {"actExlcuirTr", ExcluiImportaExporta, "Excluir"},
            {"actNovoRecurso", Inclui, "Novo"},
            {"actSalvarRecurso", Salva, "Salvar"},
            {"actCancelarRecurso", Cancela, "Cancelar"},
            {"actExcluirRecurso", ExcluiImportaExporta, "Excluir"},
            {"actNovoDesafio", Inclui, "Novo"},
            {"actSalvarDesafio", Salva, "Salvar"},
            {"actCAncelarDesafio", Cancela, "Cancelar"},
            {"actExcluirDesafio", ExcluiImportaExporta, "Excluir"},
            {"actInserirContato", Inclui, "Novo"},
            {"actSalvarContrato", Salva, "Salvar"},
            {"actCancelarContrato", Cancela, "Cancelar"},
            {"actExcluirContatoExigido", ExcluiImportaExporta, "Excluir"},
            {"actInserirContato2", Inclui, "Novo"},
            {"actSalvarContato2", Salva, "Salvar"},
            {"actCancelarContato2", Cancela, "Cancelar"},
            {"actExcluirContato2", ExcluiImportaExporta, "Excluir"},
            {"actNovoPlano", Inclui, "Novo"},
            {"actSalvarPlano", Salva, "Salvar"},
            {"actCancelarPlano", Cancela, "Cancelar"},
            {"actExcluirPlano", ExcluiImportaExporta, "Excluir"},
            {"actRelFuncao", Nenhuma, "Relatório"},
            {"actResultPesq", Nenhuma, "Pesquisa Salarial"},
            {"actRelatorioPesquisaSalario", Nenhuma, "Imprimir Pesquisa"},
            {"actNovoFuncaoTitulo", Inclui, "Adicionar"},
            {"actExcluirFuncaoTitulo", ExcluiImportaExporta, "Excluir"},
            {"actGerenciarCHN", Salva, "Gerenciar"},
            {"actOrder", Salva, "Ordenar"},
            {"actNovoCriterio", Inclui, "Adicionar"},
            {"actExcluirCriterio", ExcluiImportaExporta, "Excluir"},
            {"actRelPromocao", Nenhuma, "Relatório de Promoção"},
            {"actNovoTreinamento", Inclui, "Adicionar"},
            {"actExcluirTreinamento", ExcluiImportaExporta, "Excluir"},
            {"actAddGrauInstrucao", Inclui, "Adicionar"},
            {"actDeleteGrauInstrucao", ExcluiImportaExporta, "Excluir"},
        }},
        {"actEquipe", "frmEquipe", false, {
            {"dsNovo", Inclui, "Novo"},
            {"dsSalvar", Salva, "Salvar"},
            {"dsCancelar", Cancela, "Cancelar"},
            {"dsExcluir", ExcluiImportaExporta, "Excluir"},
            {"actFechar", Nenhuma, "Fechar"},
            {"actLimpar", Nenhuma, "Limpar"},
            {"actAdicionarColaborador", Inclui, ">"},  // the member buttons carry 1
            {"actAdicionarTodosColaboradores", Inclui, ">>"},  // the member buttons carry 1
            {"actRemoverIntegrante", Inclui, "<"},  // the member buttons carry 1
            {"actRemoverTodosIntegrantes", Inclui, "<<"},  // the member buttons carry 1
            {"actRemoverLider", Nenhuma, "X"},  // only new, save, cancel, delete and the member buttons carry tags
            {"actNovaEquipeIdeal", Nenhuma, "Adicionar"},  // only new, save, cancel, delete and the member buttons carry tags
            {"actRemoverEquipeIdeal", Nenhuma, "Remover"},  // only new, save, cancel, delete and the member buttons carry tags
            {"actProcessar", Nenhuma, "Processar"},
            {"actRelatorioDetalhes", Nenhuma, "Relatório"},
            {"actDetalheBudget", Nenhuma, "Detalhes"},
            {"actCalcMedia", Nenhuma, "Atualizar Média"},
            {"actFeriasEquipe", Nenhuma, "Relatório de Férias"},  // only new, save, cancel, delete and the member buttons carry tags
        }},
        {"actPerfilIdealFuncao", "frmPerfilIdealFuncao", false, {
            {"actConfirmar", Salva, "Confirmar Mapeamento Selecionado"},
            {"actVisualizar", Nenhuma, "Vizualizar Mapeamento Selecionado"},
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
            {"actLimpar", Nenhuma, "X"},
        }},
        {"actConstituirEquipe", "frmConstituirEquipe", false, {
            {"actAdicionarSemEquipe", Nenhuma, ">"},
            {"actAdicionarTodosSemEquipe", Nenhuma, ">>"},
            {"actAdicionarColaboradorLista", Nenhuma, ">"},
            {"actAdicionarTodosColaboradorLista", Nenhuma, ">>"},
            {"actAdicionarColaboradorTitulo", Nenhuma, ">"},
            {"actAdicionarTodosColaboradorTitulo", Nenhuma, ">>"},
            {"actAdicionarColaboradorSemTitulo", Nenhuma, ">"},
            {"actAdicionarTodosColaboradorSemTitulo", Nenhuma, ">>"},
            {"actRemoverDaLista", Nenhuma, "<"},
            {"actRemoverTodosLista", Nenhuma, "<<"},
            {"actAlterarEquipe", Salva, "Alterar"},
            {"actExcluirEquipe", ExcluiImportaExporta, "Excluir"},
            {"actLimparMembrosEquipe", ExcluiImportaExporta, "Limpar"},
            {"actProximaEtapa", Nenhuma, "Próxima Etapa"},
            {"actNovaNecessidade", Inclui, "Nova"},  // the needs start a new team: none where the user may only consult
            {"actExcluirNecessidade", Nenhuma, "Excluir"},
            {"actSalvarNecessidade", Salva, "Salvar"},
            {"actBuscarUsuarios", Nenhuma, "Pesquisar"},
            {"actMontarEquipe", Inclui, "Montar Equipe com o(s) Colaborador(es) Selecionados"},
            {"actGerarRelatorio", Nenhuma, "Gerar Relatório de Comp. do Colaborador"},
            {"actFechar", Nenhuma, "Fechar"},
        }},
        {"actRelAprVencendo", "frmRelatorioAPRVencendo", false, {
        }},
        {"actCHA", "frmCHA", false, {
            {"actNovoGrupo", Inclui, "Novo"},
            {"actSalvarGrupo", Salva, "Salvar"},
            {"actCancelarGrupo", Cancela, "Cancelar"},
            {"actExcluirGrupo", ExcluiImportaExporta, "Excluir"},
            {"actNovoGenerico", Inclui, "Novo"},
            {"actSalvarGenerico", Salva, "Salvar"},
            {"actCancelarGenerico", Cancela, "Cancelar"},
            {"actExcluirGenerico", ExcluiImportaExporta, "Excluir"},
            {"actNovoEspecialista", Inclui, "Novo"},
            {"actSalvarEspecialista", Salva, "Salvar"},
            {"actCancelarEspecialista", Cancela, "Cancelar"},
            {"actExcluirEspecialista", ExcluiImportaExporta, "Excluir"},
            {"actImportaConhecimento", Outra, "Importar"},
            {"actImportHabilidade", Outra, "Importar"},
            {"actRelatorioColeta", Nenhuma, "Relatório de Coleta C.H."},
            {"actRelatorioPreenchimento", Nenhuma, "Relatório de Preenchimento C.H.R"},
            {"actFechar", Nenhuma, "Fechar"},
        }},
        {"actNotificacaoConf", "frmEmpresaNotificacaoConfig", false, {
            {"actSalvar", Salva, "Salvar"},
            {"actFechar", Nenhuma, "Fechar"},
        }},
        {"actBeneficio", "frmBeneficio", false, {
            {"actNovoTipo", Inclui, "Novo"},
            {"actSalvarTipo", Salva, "Salvar"},
            {"actCancelarTipo", Cancela, "Cancelar"},
            {"actExcluirTipo", ExcluiImportaExporta, "Excluir"},
            {"actNovo", Inclui, "Novo"},
            {"actSalvar", Salva, "Salvar"},
            {"actCancelar", Cancela, "Cancelar"},
            {"actExcluir", ExcluiImportaExporta, "Excluir"},
            {"actAgregar", Outra, "Agregar ao Salário"},
            {"actBeneficioVariavel", Salva, "Benefício Varíavel por Mês"},
            {"actPlanoSaude", Salva, "Configurar Plano Saúde"},
            {"actConsultarPesquisa", Nenhuma, "Consultar Pesquisa"},
            {"actExportar", ExcluiImportaExporta, "Exportar"},
            {"actFechar", Nenhuma, "Fechar"},
        }},
        {"actRelFerias", "frmRelatorioFerias", false, {
        }},
        {"actRelColaboradorMapeado", "frmRelatorioColaboradoresMapeados", false, {
        }},
        {"actDataBaseConfig", "frmConfigurarBancoOffline", false, {
            {"actNovoTxt", Inclui, "Criar .txt"},  // writes the settings file the projects program reads
            {"actUsarTxt", Nenhuma, "Usar .txt"},
            {"actTestarConexao", Nenhuma, "Conectar"},
            {"actLimpar", Nenhuma, "Limpar Campos"},
            {"actCriarEsquema", Inclui, "Criar Tabelas"},
            {"actAtualizar", Outra, "Atualizar Dados"},  // copies the company's data into the local database
            {"actResetarDataBase", ExcluiImportaExporta, "Excluir Tabelas"},
            {"actFechar", Nenhuma, "Fechar"},
        }},
        {"actCompatibilidadeCHR", "frmRelatorioCompatibilidadeCHR", false, {
        }},
        {"actRelResumoFinanceiroCol", "frmRelatorioResumoFinanceiroSeleciona", false, {
        }},
        {"actCadastroLocalTrabalho", "frmLocalTrabalho", false, {
            {"actNovo", Inclui, "Novo"},
            {"actSalvar", Salva, "Salvar"},
            {"actExcluir", ExcluiImportaExporta, "Excluir"},
            {"actCancelar", Cancela, "Cancelar"},
            {"actFechar", Nenhuma, "Fechar"},
        }},
        {"actRelLocalTrabalho", "frmLocalTrabalhoRelatorioSeleciona", false, {
        }},
        {"actFormatoRespostas", "frmFormatoRespostas", false, {
            {"dsNovo", Inclui, "Novo"},
            {"dsSalvar", Salva, "Salvar"},
            {"dsCancelar", Cancela, "Cancelar"},
            {"dsExcluir", ExcluiImportaExporta, "Excluir"},
            {"actFechar", Nenhuma, "Fechar"},
            {"actLimpar", Nenhuma, "Limpar"},
            {"actNovoFRR", Inclui, "Inserir Nova Resposta"},
            {"actSalvarFRR", Salva, "Salvar Resposta Selecionado"},
            {"actCancelFRR", Cancela, "Cancelar Edição da Resposta Selecionado"},
            {"actExcluirFRR", ExcluiImportaExporta, "Excluir Resposta Selecionado"},
        }},
        {"actCriterioAvaliacao", "frmCriterioAvaliacao", false, {
            {"actNovo", Inclui, "Novo"},
            {"dsSalvar", Salva, "Salvar"},
            {"dsCancelar", Cancela, "Cancelar"},
            {"dsExcluir", ExcluiImportaExporta, "Excluir"},
            {"actFechar", Nenhuma, "Fechar"},
            {"actAddFuncao", Salva, "Adicionar Função"},
            {"actExcluirFuncao", ExcluiImportaExporta, "Remover Função"},
            {"actNovaBase", Inclui, "Adicionar Experiência"},
            {"actExcluirE", ExcluiImportaExporta, "Remover Experiência"},
        }},
        // Applies no access levels: nothing in it is withheld by level.
        {"actProcessoSelecaoCandidato", "frmColaboradoresProcessoSelecaoFinal", true, {
            {"actNovo", Nenhuma, "Novo"},
            {"dsSalvar", Nenhuma, "Salvar"},
            {"dsCancelar", Nenhuma, "Cancelar"},
            {"dsExcluir", Nenhuma, "Excluir"},
            {"actProcessoSelecao", Nenhuma, "Processos Seleção"},
            {"actAnexarCurriculo", Nenhuma, "Anexar CV"},
            {"actVisualizarCurriculo", Nenhuma, "Visualizar CV"},
            {"actAplicarCriterio", Nenhuma, "Aplicar Critério de Avaliação"},
            {"actGerenciarCA", Nenhuma, "Gerenciar Critérios"},
            {"actContratar", Nenhuma, "Contratar Candidato"},
            {"actRejeitarColaborador", Nenhuma, "Rejeitar Candidato"},
            {"actFechar", Nenhuma, "Fechar"},
            {"actNovaEntrevista", Nenhuma, "Nova"},
            {"actSalvarEntrevista", Nenhuma, "Salvar"},
            {"actCancelarEntrevista", Nenhuma, "Cancelar"},
            {"actExcluirEntrevista", Nenhuma, "Excluir"},
        }},
        {"actProcessoSelecao", "frmProcessoSelecao", false, {
            {"actNovo", Inclui, "Novo"},
            {"dsSalvar", Salva, "Salvar"},
            {"dsCancelar", Cancela, "Cancelar"},
            {"dsExcluir", ExcluiImportaExporta, "Excluir"},
            {"actDocProcessoSolicitacaoEmprego", Nenhuma, "Gerar Solicitação de Emprego"},
            {"actArquivoEntrevista", Nenhuma, "Gerar Histórico de Seleção"},
            {"actFechar", Nenhuma, "Fechar"},
            {"actNovoRequisito", Inclui, "Novo"},
            {"actSalvarRequisito", Salva, "Salvar"},
            {"actCancelarRequisito", Cancela, "Cancelar"},
            {"actExcluirRequisito", ExcluiImportaExporta, "Excluir"},
            {"actExcluirCandidato", ExcluiImportaExporta, "Excluir Candidato"},
            {"actNovoCandidato", Inclui, "Novo Candidato"},
            {"actVisualizarCurriculo", Outra, "Visualizar CV"},
        }},
        {"actCategoria", "frmCadastroCategoria", false, {
            {"actNovo", Inclui, "Novo"},
            {"actSalvar", Salva, "Salvar"},
            {"actExcluir", ExcluiImportaExporta, "Excluir"},
            {"actCancelar", Cancela, "Cancelar"},
            {"actFechar", Nenhuma, "Fechar"},
        }},
        {"actGerarBotaoCurriculumVitae", "frmGerarBotaoCadastroCurriculumVitae", false, {
        }},
        {"actControleEstoque", "frmControleEstoque", false, {
            {"actEntradaSaida", Inclui, "Entrada / Saída de Itens"},
            {"actNovoItem", Inclui, "Novo Item"},
            {"actEditarItem", Salva, "Editar Item"},
            {"actExcluirItem", ExcluiImportaExporta, "Excluir Item"},
            {"actExcluirOperacao", ExcluiImportaExporta, "Excluir Operação"},
            {"actFechar", Nenhuma, "Fechar"},
        }},
        {"actRelRotatividadeColaborador", "frmRelatorioRotatividadeColaboradorSeleciona", false, {
        }},
        {"actRelatorioEquipe", "frmRelatorioEquipe", false, {
        }},
        {"actBeneficios", "frmRelatorioBeneficio", false, {
        }},
        {"actCurriculoCadastrado", "frmCurriculoCadastrado", false, {
            {"actImportar", ExcluiImportaExporta, "Importar para Candidatos"},
            {"actCurriculum", Nenhuma, "Visualizar Curriculum Vitae"},
            {"actValidadoFav", Salva, "Configuração de Validação"},
            {"actAtualizarCurriculumVitae", Outra, "Solicitar Atualização do CV"},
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
            {"actNovoBudget", Inclui, "Novo"},
            {"actSalvarBudget", Salva, "Salvar"},
            {"actCancelarBudget", Cancela, "Cancelar"},
            {"actExcluirBudget", ExcluiImportaExporta, "Excluir"},
            {"actRemoverEquipe", ExcluiImportaExporta, "Remover Vínculo de Equipe"},
            {"actNovoBudgetOrcamento", Inclui, "Novo"},
            {"actSalvarBudgetOrcamento", Salva, "Salvar"},
            {"actCancelarBudgetOrcamento", Cancela, "Cancelar"},
            {"actExcluirBudgetOrcamento", ExcluiImportaExporta, "Excluir"},
            {"actCategoria", Outra, "Categorias"},
            {"actNovaOperacao", Inclui, "Nova Operação"},
            {"actExcluirOPeracao", ExcluiImportaExporta, "Excluir Operação"},
            {"actProcessar", Nenhuma, "Processar"},
            {"actFechar", Nenhuma, "Fechar"},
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
            {"actNovo", Inclui, "Novo"},
            {"dsSalvar", Salva, "Salvar"},
            {"actCancelar", Cancela, "Cancelar"},
            {"dsExcluir", ExcluiImportaExporta, "Excluir"},
            {"actProximo", Nenhuma, "Próximo>>"},
            {"actNovoData", Inclui, "Nova Data"},
            {"actSalvarData", Salva, "Salvar Data"},
            {"actCancelarData", Cancela, "Cancelar Data"},
            {"actExcluirData", ExcluiImportaExporta, "Excluir Data"},
            {"actConfig", Inclui, "Configurar Treinamentos"},
            {"actColaboradorPaticipa", Outra, ">"},
            {"actColaboradorPaticipaTodos", Outra, ">>"},
            {"actExcluirParticipante", Outra, "<"},
            {"actExcluirParticipanteTodos", Outra, "<<"},
            {"actSalvarParticipantes", Nenhuma, "Salvar Participantes"},  // given 0
            {"actFinalizarTreinamento", Outra, "Concluir Treinamento"},
            {"actValidade", Nenhuma, "Definir validade"},  // given 0
            {"actGerenciador", Outra, "Gerenciar Arquivos"},
            {"actNotificacao", Nenhuma, "Ir para Notificações"},
            {"actNovaMensagem", Inclui, "Novo"},
            {"actEditarMensagem", Outra, "Editar"},
            {"actExcluirMensagem", ExcluiImportaExporta, "Excluír"},
            {"actDuplicar", Inclui, "Duplicar"},
            {"dsInserirTurma", Nenhuma, "Nova Turma"},  // the class commands are given 0
            {"dsSalvarTurma", Nenhuma, "Salvar"},  // the class commands are given 0
            {"dsCancelarTurma", Nenhuma, "Cancelar"},  // the class commands are given 0
            {"dsExluirTurma", Nenhuma, "Excluir Turma"},  // the class commands are given 0
            {"actFinalizarTurma", Nenhuma, "Concluir Turma"},  // the class commands are given 0
            {"actAddColaboradorTurma", Nenhuma, "Adicionar Colaborador"},  // the class commands are given 0
            {"actRemoveColaboradorTurma", Nenhuma, "Remover Colaborador"},  // the class commands are given 0
            {"actFechar", Nenhuma, "Fechar"},
        }},
        // Applies no access-control items of its own: nothing in it is withheld by level.
        {"actCalendario", "frmCalendario", true, {
            {"actAtualizar", Nenhuma, "Atualizar (F5)"},
            {"actChenge", Nenhuma, "Alterar Filial..."},
            {"actFechar", Nenhuma, "Fechar"},
        }},
        // "Gerar Excel" is a read, free like the printout: no tag.
        {"actOcorrencia", "frmRelatorioOcorrencias", false, {
        }},
        // The register applies no access level of its own: nothing in it is withheld by level.
        {"actFeriado", "frmFeriado", true, {
            {"dsNovo", Nenhuma, "Novo"},
            {"dsSalvar", Nenhuma, "Salvar"},
            {"dsCancelar", Nenhuma, "Cancelar"},
            {"dsExcluir", Nenhuma, "Excluir"},
            {"actFeriadoWebService", Nenhuma, "Buscar Feriados Oficiais"},
            {"actDuplicar", Nenhuma, "Duplicar Feriados"},
            {"actClass", Nenhuma, "Classificar Feriados"},
            {"actFechar", Nenhuma, "Fechar"},
        }},
        {"actMovimentacaoEstoque", "frmRelatorioEstoqueMinimo", false, {
        }},
        {"actAbaixoEstoqueMinimo", "frmRelatorioEstoqueAbaixoMinimo", false, {
        }},
        // Applies no access levels of its own: nothing in it is withheld by level.
        {"actGestaoEmprestimo", "frmGestaoEmprestimo", true, {
            {"actInsert", Nenhuma, "Novo"},
            {"dsSalvar", Nenhuma, "Salvar"},
            {"dsCancelar", Nenhuma, "Cancelar"},
            {"dsExcluir", Nenhuma, "Excluir"},
            {"actNovaParcela", Nenhuma, "Nova Parcela"},
            {"actSalvarParcela", Nenhuma, "Salvar Parcela"},
            {"actCancelarParcela", Nenhuma, "Cancelar Parcela"},
            {"actExcluirParcela", Nenhuma, "Excluir Parcela"},
            {"actConfigurarPag", Nenhuma, "Parcelas Automáticas"},
            {"actFechar", Nenhuma, "Fechar"},
        }},
        {"actReajusteSalarial", "frmReajusteSalarial", false, {
            {"btnAplicar", Outra, "Aplicar Reajuste"},
            {"btnExcel", ExcluiImportaExporta, "Exportar para Excel"},
        }},
        {"actRelEmprestimoParcelas", "frmRelatorioEmprestimoParcelasData", false, {
        }},
        {"actAplicarCriterio", "frmSelectCandidato", false, {
            {"btnProximo2", Outra, "Proximo >>|"},
        }},
        {"actExtrato", "frmExtratoColaborador", false, {
            {"actFiltrar", Nenhuma, "Filtrar"},
            {"actLimpar", Nenhuma, "Limpar"},
        }},
        {"actVencimentoExperiencia", "frmRelatorioVencimentoExperiencia", false, {
        }},
        {"actOrganograma", "frmOrganograma", false, {
            {"actAdicionar", Inclui, ">>"},
            {"actRemover", ExcluiImportaExporta, "<<"},
        }},
        // Building the renewal list goes with the renewal: both are withheld together.
        {"actRenovarTreinamentos", "frmRenovarTreinamento", false, {
            {"btnMover", Outra, ">"},
            {"btnMoverTodos", Outra, ">>"},
            {"btnVoltar", Outra, "<"},
            {"btnVoltarTodos", Outra, "<<"},
            {"btnRenovar", Outra, "Renovar"},
        }},
        {"actRelVencimentoTreinamento", "frmRelVencimentoTreinamento", false, {
        }},
        {"actRelAniversarioEquipe", "frmRelAniversarioEquipe", false, {
        }},
        {"actColSemPlano", "frmRelColaboradorSemPlanoCarreira", false, {
        }},
        {"actRelatorioGraficoRotatividade", "frmGraficoRotatividade", false, {
            {"actImprimirT", Nenhuma, "Imprimir Todos"},
        }},
        {"actGestaoFerias", "frmGestaoFeriasFinal", false, {
            {"actConfigurarGozo", Inclui, "Configurar Gozo da Férias Selecionada"},
            {"actExcluirGozo", ExcluiImportaExporta, "Excluir Gozo de Férias Selecionado"},
            {"actGerarFeriasColetivas", Nenhuma, "Gerar Férias Coletivas"},   // the collective window applies its own level
        }},
        // The time-clock imports apply no access-control items of their own: nothing in it is withheld by level.
        {"actImportCol", "frmImportarColaboradores", true, {
            {"actImport", Nenhuma, "Importar Colaboradores"},
            {"actAmarrar", Nenhuma, "Amarrar Colaborador"},
        }},
        // The time-clock imports apply no access-control items of their own: nothing in it is withheld by level.
        {"actImportPontos", "frmImportarHorarios", true, {
            {"actImportar", Nenhuma, "Importar pontos"},
            {"actEstornar", Nenhuma, "Estornar pontos"},
        }},
        // Applies no access-control items of its own: nothing in it is withheld by level.
        {"actPontos", "frmEspelhoPontoColaborador", true, {
            {"actPontos", Nenhuma, "Importar Pontos"},
            {"actColaborador", Nenhuma, "Importar Colaboradores"},
            {"actFechar", Nenhuma, "Fechar a tela"},
            {"actEstornar", Nenhuma, "Estornar os pontos do mês selecionado."},
        }},
        {"actGestaoOcorrências", "frmGestaoOcorrencias", false, {
            {"actNovaOcorrencia", Inclui, "Novo"},
            {"actSalvarOcorrencia", Salva, "Salvar"},
            {"actCancelarOcorrencia", Cancela, "Cancelar"},
            {"actExcluirOcorrencia", ExcluiImportaExporta, "Excluir"},
            {"actValidarOcorrencia", Outra, "Validar Ocorrência"},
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
            {"dsNovo", Nenhuma, "Novo"},
            {"dsSalvar", Nenhuma, "Salvar"},
            {"dsCancelar", Nenhuma, "Cancelar"},
            {"dsExcluir", Nenhuma, "Excluir"},
            {"actFechar", Nenhuma, "Fechar"},
            {"actLimpar", Nenhuma, "Limpar"},
            {"dsEditar", Nenhuma, "Editar"},
        }},
        // Neither register (clinics, exam types) applies access levels of its own: nothing in it is withheld by level.
        {"actCadastroExame", "frmExames", true, {
            {"dsNovo", Nenhuma, "Novo"},
            {"dsSalvar", Nenhuma, "Salvar"},
            {"dsCancelar", Nenhuma, "Cancelar"},
            {"dsExcluir", Nenhuma, "Excluir"},
            {"actFechar", Nenhuma, "Fechar"},
            {"actLimpar", Nenhuma, "Limpar"},
            {"dsEditar", Nenhuma, "Editar"},
        }},
        // None of the occupational-health windows applies access levels of its own: nothing in it is withheld by level.
        {"actGestaoMedicinaOcupacional", "frmGestaoOcupacional", true, {
        }},
        {"actRelatorioFeriasVencimento", "frmRelatorioFeriasFinal", false, {
        }},
        {"actFeriasColetivas", "frmFeriasColetivas", false, {
            {"btnAdicionar", Inclui, "Adicionar Férias Coletivas"},
            {"btnExcluir", ExcluiImportaExporta, "Excluir"},
            {"btnRemoverColaborador", ExcluiImportaExporta, "Remover Colaborador da Férias Coletiva"},
        }},
        // Applies no access-control items of its own: nothing in it is withheld by level.
        {"actFolhaPagamento", "frmFechamentoFolhaPagamento", true, {
            {"actAtualizar", Nenhuma, "Atualizar"},
            {"actGerarFolhaPagamento", Nenhuma, "Adicionar Novo Pagamento"},
            {"actCopiarPagamento", Nenhuma, "Copiar Pagamento Próximo Mês"},
            {"actHolerite", Nenhuma, "Imprimir Holerite"},
            {"actExcluirPagamento", Nenhuma, "Excluir Pagamento Selecionado"},
            {"actEspelho", Nenhuma, "Espelho da FP"},
            {"actGerenciarLancamentos", Nenhuma, "Gerenciar Lançamentos"},
            {"actRelatorioHolerite", Nenhuma, "Relatório de Holerite"},
            {"actFechar", Nenhuma, "Fechar"},
        }},
        {"actRelatorioHolerite", "frmRelatorioFolhaPagamentoHoleriteSeleciona", false, {
        }},
        {"actResumoFinanceiroPagamento", "frmRelatorioFolhaPagamentoResumo", false, {
        }},
        {"actCriarAcompanhamento", "frmDesenvolvimentoEquipesAdmin", false, {
            {"actNovo", Inclui, "Novo"},
            {"actSalvar", Salva, "Salvar"},
            {"actCancelar", Cancela, "Cancelar"},
            {"actExcluir", ExcluiImportaExporta, "Excluir"},
            {"actRelEncontro", Nenhuma, "Relatório de Encontros"},
            {"actFechar", Nenhuma, "Fechar"},
            {"actNovoIndicador", Inclui, "Novo"},
            {"actEditarIndicador", Salva, "Editar"},
            {"actSalvarIndicador", Salva, "Salvar"},
            {"actExcluirIndicador", ExcluiImportaExporta, "Excluir"},
            {"actConcluirCancelarIndicador", Outra, "Concluir"},
            {"actNovoEncontro", Inclui, "Novo Encontro"},
            {"actEditarEncontro", Salva, "Editar Encontro"},
            {"actExcluirEncontro", ExcluiImportaExporta, "Excluir Encontro"},
            {"btnAdicionar", Inclui, ">"},  // the participant buttons follow the bit-map buttons' rule
            {"btnAdicionarTodos", Inclui, ">>"},
            {"btnRemover", Inclui, "<"},
            {"btnRemoverTodos", Inclui, "<<"},
        }},
        {"actRelatorioFeriasProgramacao", "frmRelatorioFeriasProgramacao", false, {
        }},
        // Applies no access-control items of its own: nothing in it is withheld by level.
        {"actRelatorioFolhaPontoMensal", "frmRelatorioFolhaPontoMensal", true, {
        }},
        {"actOcorrenciasResumo", "frmOcorrenciaResumo", false, {
            {"btnExcel", ExcluiImportaExporta, "Exportar para Excel"},
        }},
        {"actAvaliacaoDesempenho", "frmAvaliacaoDesempenho", false, {
            {"dsNovo", Inclui, "Novo"},
            {"dsSalvar", Salva, "Salvar"},
            {"dsCancelar", Cancela, "Cancelar"},
            {"dsExcluir", ExcluiImportaExporta, "Excluir"},
            {"actImprimir", Nenhuma, "Imprimir Questionário"},
            {"actExportar", Nenhuma, "Exportar Questionário"},
            {"actFechar", Nenhuma, "Fechar"},
            {"actNovaCampanha", Inclui, "Nova"},
            {"actSalvarCampanha", Salva, "Salvar"},
            {"actCancelarCampanha", Cancela, "Cancelar"},
            {"actExcluirCampanha", ExcluiImportaExporta, "Excluir"},
            {"actPlay", Outra, "Iniciar"},
            {"actDuplicarCampanha", Inclui, "Duplicar"},  // writes a new campaign
            {"actAcompanhamento", Nenhuma, "Acompanhamento"},
            {"actRelatorioResp", Nenhuma, "Relatório de Respostas"},
            {"actRespostaTexto", Nenhuma, "Resposta Tipo Texto"},
            {"actNovoGrupoPerguntas", Inclui, "Inserir Novo Grupo de Perguntas"},
            {"actNovoAvaliadorAvaliado", Inclui, "Inserir Novo Avaliado"},
            {"actNovoAvaliadorExterno", Inclui, "Inserir Novo Avaliador Externo"},
            {"actExcluirAvaliadorAvaliado", ExcluiImportaExporta, "Excluir Avaliados Selecionados"},
            {"actSelecionarTodos", Outra, "Selecionar Todos Colaboradores"},
            {"actRemoverSelecaoTodos", Outra, "Remover Seleção de Todos Colaboradores"},
            {"actEnviarEmailSelecionado", Salva, "Enviar Login(s) e Senha(s)"},  // writes logins: withheld at level 1 only
            {"actAtualizar", Nenhuma, "Atualizar"},
            {"grpTipoAvaliacao", Salva, ""},
        }},
        {"actEmpresaFilial", "frmEmpresaFilial", false, {
            {"actNovaFilial", Inclui, "Nova"},
            {"actEditarFilial", Outra, "Editar"},
            {"actExcluirFilial", ExcluiImportaExporta, "Excluir"},
            {"actNovoBanco", Inclui, "+"},
            {"actSalvarBanco", Salva, "Salvar"},
            {"actCancelarBanco", Cancela, "Cancelar"},
            {"actExcluirBanco", ExcluiImportaExporta, "-"},
        }},
        {"frmOcorrencia", "frmOcorrencia", false, {
            {"actEditar", Nenhuma, "Editar Ocorrência Selecionada"},
        }},
        {"frmRelatorioAniversariantes", "frmRelatorioAniversariantes", false, {
        }},
        {"frmColaboradoresProcessoSelecao", "frmColaboradoresProcessoSelecao", false, {
            {"actNovo", Inclui, "Novo"},
            {"dsSalvar", Salva, "Salvar"},
            {"dsExcluir", ExcluiImportaExporta, "Excluir"},
            {"dsCancelar", Cancela, "Cancelar"},
            {"actFechar", Nenhuma, "Fechar"},
            {"actVisualizarCurriculo", Nenhuma, "Visualizar Curriculum Vitae"},
            {"actAnexarCurriculo", Outra, "Anexar Curriculum Vitae"},
            {"actCVPro", Nenhuma, "Ver Curriculo Quelmarinto"},
            {"actSolicitarAtualizarCV", Nenhuma, "Preenchimento/Atualização de C.V."},
            {"actContratar", Outra, "Contratar Candidato"},
            {"actRejeitarColaborador", Outra, "Rejeitar Candidato"},
            {"actPreMapeamento", Outra, "Aplicar Pré Mapeamento"},
            {"actAplicarCriterioG", Outra, "Aplicar Critério de Avaliação"},
            {"actCriterios", Nenhuma, "Cadastro de Critérios de Avaliação"},
            {"actProcessoSelecao", Nenhuma, "Processo de Seleção"},
            {"actOcupacao", Nenhuma, "Cadastro de Ocupações"},
            {"actTalentos", Nenhuma, "Buscar Dururodi"},
        }},
        {"frmColaboradoresAtualizaoPreenchimentoCV", "frmColaboradoresAtualizaoPreenchimentoCV", false, {
            {"actSelecionarTodos", Nenhuma, "Selecionar Todos"},
            {"actRemoverSelecaoTodos", Nenhuma, "Remover Seleção"},
            {"actSolicitarAtualizacao", Outra, "Solicitar Atualização"},
            {"actSolicitarCadastro", Outra, "Solicitar Cadastro"},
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
