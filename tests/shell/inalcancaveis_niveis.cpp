/*
 * Lists the commands and controls that the "niveis" sweep finds hidden or disabled, so pressing
 * them at access level 1 proves nothing. Three kinds of cause meet here: the level itself, which
 * blocks writing and editing; the state of a freshly opened window, with nothing chosen, typed or
 * calculated; and the seeded data, which lacks things such as answers, class words or the salary
 * survey families. A few controls are disabled by the window's own design whatever the level.
 * Which kind a row belongs to decides when it must be revised: after a change to the access rules,
 * to the sweep's steps, to its data or to the window.
 */
#include "varredor.h"

// What the sweep "niveis" cannot reach, with why (see inalcancaveis.cpp).

namespace talvane::test {

// Level 1 blocks controls by two routes. Where a window asks access::podeEscrever, the answer is
// no and the button stays off, as with spdRemoverLider. Where a button waits for a record in edit,
// the dataset refuses to start the edit, so cancel and save buttons such as those of
// frmGrupoAcesso have nothing to act on. The actCadastraFilial rows are a third case: the command
// shows only with item 165 at level 4, and the sweep gives level 1 to every item. Raising the
// sweep's level would therefore touch all these reasons at once.
std::vector<Inalcancavel> inalcancaveisNiveis() {
    // Some actTreinamento rows carry two conditions. The first training has validity, so the
    // classes tab is hidden; and on another training btnInserirTurma would still need
    // access::podeEscrever, which level 1 denies. Changing the seed alone would thus leave
    // btnInserirTurma covered, but not rbAbertas, rbConcluidas and rbTodas, whose reason is the
    // tab only. The "marcacao" table meets the opposite case, a first training without validity.
    // Order matters too: each command is pressed in a newly opened window, so "Calcular" cannot
    // prepare btnRelatorio, while the modal sweep reuses one opening, where unticking a box
    // earlier leaves cbAvaliador disabled.
    return {
        {"niveis", "actAnaliseCompatibilidade", "btnRelatorio",
         "só se habilita depois de «Calcular» com uma família e uma função escolhidas nas listas, que a janela abre vazias"},
        {"niveis", "actAniversarios", "btnPdf",
         "só se habilita depois que «Gerar Relatório» mostra um relatório, o que pede um mês escolhido na lista (a janela "
         "abre sem mês) e aniversariantes nele"},
        {"niveis", "actAplicarCriterio", "btnCurriculoWeb2",
         "a janela cria o botão desabilitado e nenhum código o habilita"},
        {"niveis", "actAplicarCriterio", "btnCurriculoWeb3",
         "a janela cria o botão desabilitado e nenhum código o habilita"},
        {"niveis", "actAvaliacaoDesempenho", "actExportar",
         "só aparece na edição dos modelos-padrão de avaliação (EdicaoAdministrador); a janela do menu edita as avaliações "
         "da empresa e o esconde"},
        {"niveis", "actAvaliacaoDesempenho", "rbTipoD",
         "o tipo da avaliação só se oferece a quem pode escrever: a janela só o habilita com access::podeEscrever, que o "
         "nível 1 nega"},
        {"niveis", "actAvaliacaoDesempenho", "rbTipoS",
         "o tipo da avaliação só se oferece a quem pode escrever: a janela só o habilita com access::podeEscrever, que o "
         "nível 1 nega"},
        {"niveis", "actCadastroClinica", "spdCancelar",
         "só se habilita com um registro em edição, e no nível 1 o conjunto de dados da janela recusa editar («Nível de "
         "acesso insuficiente.»): nada o põe em edição"},
        {"niveis", "actCadastroExame", "spdCancelar",
         "só se habilita com um registro em edição, e no nível 1 o conjunto de dados da janela recusa editar («Nível de "
         "acesso insuficiente.»): nada o põe em edição"},
        {"niveis", "actColaborador", "actCadastraFilial",
         "só aparece com o cadastro de filiais (item 165) no nível 4, e esta varredura dá o nível 1 a todo item"},
        {"niveis", "actConstituirEquipe", "actGerarRelatorio",
         "na segunda etapa do assistente, que só se abre depois de incluir colaboradores na lista e pressionar «Próxima "
         "Etapa»; a varredura pressiona cada comando na janela como abre"},
        {"niveis", "actConstituirEquipe", "actProximaEtapa",
         "só aparece com colaboradores incluídos na lista da primeira etapa; a varredura pressiona cada comando na janela "
         "como abre, com a lista vazia"},
        {"niveis", "actConstituirEquipe", "btnBuscarUsuarios",
         "na segunda etapa do assistente, que só se abre depois de incluir colaboradores na lista e pressionar «Próxima "
         "Etapa»; a varredura pressiona cada comando na janela como abre"},
        {"niveis", "actConstituirEquipe", "btnExcluirNecessidade",
         "na segunda etapa do assistente, que só se abre depois de incluir colaboradores na lista e pressionar «Próxima "
         "Etapa»; a varredura pressiona cada comando na janela como abre"},
        {"niveis", "actConstituirEquipe", "rbCriterio0",
         "na segunda etapa do assistente, que só se abre depois de incluir colaboradores na lista e pressionar «Próxima "
         "Etapa»; a varredura pressiona cada comando na janela como abre"},
        {"niveis", "actConstituirEquipe", "rbCriterio1",
         "na segunda etapa do assistente, que só se abre depois de incluir colaboradores na lista e pressionar «Próxima "
         "Etapa»; a varredura pressiona cada comando na janela como abre"},
        {"niveis", "actDesenvolvimentoEquipes", "chkPacoteFinalizado",
         "só mostra se o pacote foi finalizado: a janela o cria desabilitado e nunca o habilita"},
        {"niveis", "actEquipe", "btnNovaEquipeIdeal",
         "grava na hora (vincular ou desvincular a equipe ideal, remover o líder): a janela só o habilita com "
         "access::podeEscrever, que o nível 1 nega"},
        {"niveis", "actEquipe", "btnRemoverEquipeIdeal",
         "grava na hora (vincular ou desvincular a equipe ideal, remover o líder): a janela só o habilita com "
         "access::podeEscrever, que o nível 1 nega"},
        {"niveis", "actEquipe", "spdRemoverLider",
         "grava na hora (vincular ou desvincular a equipe ideal, remover o líder): a janela só o habilita com "
         "access::podeEscrever, que o nível 1 nega"},
        {"niveis", "actFeriado", "btnCancelar",
         "só se habilita com um registro em edição, e no nível 1 o conjunto de dados da janela recusa editar («Nível de "
         "acesso insuficiente.»): nada o põe em edição"},
        {"niveis", "actGestaoEmprestimo", "spdCancelarParcela",
         "só se habilita com um registro em edição, e no nível 1 o conjunto de dados da janela recusa editar («Nível de "
         "acesso insuficiente.»): nada o põe em edição"},
        {"niveis", "actGestaoEmprestimo", "spddsCancelar",
         "só se habilita com um registro em edição, e no nível 1 o conjunto de dados da janela recusa editar («Nível de "
         "acesso insuficiente.»): nada o põe em edição"},
        {"niveis", "actMelhorFuncaoColaborador", "btnRelatorio",
         "só se habilita depois que «Calcular» mostra as funções compatíveis com a pessoa escolhida; a varredura pressiona "
         "cada comando numa janela aberta de novo, e «Calcular» não está na linha deste botão"},
        {"niveis", "actOcupacoes", "actRelatorioPesquisaSalario",
         "só aparece num cargo das famílias da pesquisa salarial (404 a 406: familiaConsultaPesquisa, "
         "familiaImprimePesquisa), famílias padrão que a empresa da varredura não tem"},
        {"niveis", "actOcupacoes", "actResultPesq",
         "só aparece num cargo das famílias da pesquisa salarial (404 a 406: familiaConsultaPesquisa, "
         "familiaImprimePesquisa), famílias padrão que a empresa da varredura não tem"},
        {"niveis", "actPontos", "btnEnviarEmail",
         "a janela cria o botão desabilitado, sem comando ligado, e nenhum código o habilita"},
        {"niveis", "actPontos", "btnImprimir",
         "a janela cria o botão desabilitado, sem comando ligado, e nenhum código o habilita"},
        {"niveis", "actProcessoSelecaoCandidato", "spdancelar",
         "só se habilita com um registro em edição, e no nível 1 o conjunto de dados da janela recusa editar («Nível de "
         "acesso insuficiente.»): nada o põe em edição"},
        {"niveis", "actRelAniver", "btnPdf",
         "só se habilita depois que «Gerar Relatório» mostra um relatório, o que pede um mês escolhido na lista (a janela "
         "abre sem mês) e aniversariantes nele"},
        {"niveis", "actTreinamento", "btnAddColaboradorTurma",
         "na aba das turmas, que a janela esconde num treinamento com validade (o primeiro da lista, escolhido ao abrir, "
         "tem validade); e, noutro treinamento, a janela só o habilita com access::podeEscrever, que o nível 1 nega"},
        {"niveis", "actTreinamento", "btnCancelarTurma",
         "na aba das turmas, que a janela esconde num treinamento com validade (o primeiro da lista, escolhido ao abrir, "
         "tem validade); e, noutro treinamento, a janela só o habilita com access::podeEscrever, que o nível 1 nega"},
        {"niveis", "actTreinamento", "btnExcluirTurma",
         "na aba das turmas, que a janela esconde num treinamento com validade (o primeiro da lista, escolhido ao abrir, "
         "tem validade); e, noutro treinamento, a janela só o habilita com access::podeEscrever, que o nível 1 nega"},
        {"niveis", "actTreinamento", "btnFinalizarTurma",
         "na aba das turmas, que a janela esconde num treinamento com validade (o primeiro da lista, escolhido ao abrir, "
         "tem validade); e, noutro treinamento, a janela só o habilita com access::podeEscrever, que o nível 1 nega"},
        {"niveis", "actTreinamento", "btnInserirTurma",
         "na aba das turmas, que a janela esconde num treinamento com validade (o primeiro da lista, escolhido ao abrir, "
         "tem validade); e, noutro treinamento, a janela só o habilita com access::podeEscrever, que o nível 1 nega"},
        {"niveis", "actTreinamento", "btnRemoveColaboradorTurma",
         "na aba das turmas, que a janela esconde num treinamento com validade (o primeiro da lista, escolhido ao abrir, "
         "tem validade); e, noutro treinamento, a janela só o habilita com access::podeEscrever, que o nível 1 nega"},
        {"niveis", "actTreinamento", "btnSalvarParticipantes",
         "as turmas, os inscritos e a validade só se alteram onde o usuário pode escrever: a janela só o habilita com "
         "access::podeEscrever, que o nível 1 nega"},
        {"niveis", "actTreinamento", "btnSalvarTurma",
         "na aba das turmas, que a janela esconde num treinamento com validade (o primeiro da lista, escolhido ao abrir, "
         "tem validade); e, noutro treinamento, a janela só o habilita com access::podeEscrever, que o nível 1 nega"},
        {"niveis", "actTreinamento", "btnValidade",
         "as turmas, os inscritos e a validade só se alteram onde o usuário pode escrever: a janela só o habilita com "
         "access::podeEscrever, que o nível 1 nega"},
        {"niveis", "actTreinamento", "dbgCandidatosTurma (duplo clique)",
         "na aba das turmas, que a janela esconde num treinamento com validade (o primeiro da lista, escolhido ao abrir, "
         "tem validade); e, noutro treinamento, a janela só o habilita com access::podeEscrever, que o nível 1 nega"},
        {"niveis", "frmAvaliacaoDetalhe", "btnProcessar",
         "na aba «Gráficos», que a janela só mostra numa campanha com respostas; a campanha iniciada da varredura não tem "
         "respostas"},
        {"niveis", "frmAvaliacaoDetalhe", "rbColuna",
         "na aba «Gráficos», que a janela só mostra numa campanha com respostas; a campanha iniciada da varredura não tem "
         "respostas"},
        {"niveis", "frmAvaliacaoDetalhe", "rbPizza",
         "na aba «Gráficos», que a janela só mostra numa campanha com respostas; a campanha iniciada da varredura não tem "
         "respostas"},
        {"niveis", "frmBaseTalentos", "btnFiltro",
         "janela modal: só se habilita com uma profissão escolhida ou um texto digitado na busca, e a varredura dos modais "
         "pressiona cada controle sem digitar nem escolher antes"},
        {"niveis", "frmBaseTalentos", "btnVisualizarCurriculo",
         "janela modal: só se habilita com talentos na lista, que só se enche depois de «Aplicar Filtro»"},
        {"niveis", "frmBaseTalentos", "spdLimpar",
         "janela modal: só se habilita com um texto digitado na busca, e a varredura dos modais pressiona cada controle sem "
         "digitar antes"},
        {"niveis", "frmCadastroClinica", "spdCancelar",
         "só se habilita com um registro em edição, e no nível 1 o conjunto de dados da janela recusa editar («Nível de "
         "acesso insuficiente.»): nada o põe em edição"},
        {"niveis", "frmCadastroUsuario", "actCancelar",
         "só se habilita com um registro em edição, e no nível 1 o conjunto de dados da janela recusa editar («Nível de "
         "acesso insuficiente.»): nada o põe em edição"},
        {"niveis", "frmCadastroUsuario", "actSalvar",
         "só se habilita com um registro em edição, e no nível 1 o conjunto de dados da janela recusa editar («Nível de "
         "acesso insuficiente.»): nada o põe em edição"},
        {"niveis", "frmColaboradoresAtualizaoPreenchimentoCV", "btnRemoverSelecaoTodos",
         "só se habilita com pessoas na lista, que a janela monta com o cadastro delas no banco do site de currículos (um "
         "servidor à parte), que a varredura não tem"},
        {"niveis", "frmColaboradoresAtualizaoPreenchimentoCV", "btnSelecionarTodos",
         "só se habilita com pessoas na lista, que a janela monta com o cadastro delas no banco do site de currículos (um "
         "servidor à parte), que a varredura não tem"},
        {"niveis", "frmColaboradoresDemitidos", "actCadastraFilial",
         "só aparece com o cadastro de filiais (item 165) no nível 4, e esta varredura dá o nível 1 a todo item"},
        {"niveis", "frmColaboradoresProcessoSelecao", "btnFiltrar",
         "só se habilita com «Critério específico» escolhido entre as opções de critério; a varredura pressiona cada "
         "controle na janela como abre"},
        {"niveis", "frmColaboradoresProcessoSelecao", "spdactCVPro",
         "só se habilita com uma pessoa escolhida com CPF cadastrado no site de currículos, lido do servidor do site"},
        {"niveis", "frmColaboradoresProcessoSelecao", "spdactVisualizarCurriculo",
         "só se habilita com uma pessoa escolhida que tenha currículo anexo ou cadastro no site de currículos; ninguém da "
         "varredura tem (o anexo é um arquivo, o cadastro vem do servidor do site)"},
        {"niveis", "frmEquipe", "btnNovaEquipeIdeal",
         "grava na hora (vincular ou desvincular a equipe ideal, remover o líder): a janela só o habilita com "
         "access::podeEscrever, que o nível 1 nega"},
        {"niveis", "frmEquipe", "btnRemoverEquipeIdeal",
         "grava na hora (vincular ou desvincular a equipe ideal, remover o líder): a janela só o habilita com "
         "access::podeEscrever, que o nível 1 nega"},
        {"niveis", "frmEquipe", "spdRemoverLider",
         "grava na hora (vincular ou desvincular a equipe ideal, remover o líder): a janela só o habilita com "
         "access::podeEscrever, que o nível 1 nega"},
        {"niveis", "frmExames", "spdCancelar",
         "só se habilita com um registro em edição, e no nível 1 o conjunto de dados da janela recusa editar («Nível de "
         "acesso insuficiente.»): nada o põe em edição"},
        {"niveis", "frmFeriado", "btnCancelar",
         "só se habilita com um registro em edição, e no nível 1 o conjunto de dados da janela recusa editar («Nível de "
         "acesso insuficiente.»): nada o põe em edição"},
        {"niveis", "frmFolhaPagamentoCodigos", "ckBonificacao",
         "a caixa «Bonificação?» só se habilita com um código em edição, e no nível 1 o conjunto de dados da janela recusa "
         "editar («Nível de acesso insuficiente.»)"},
        {"niveis", "frmGrupoAcesso", "actCancelar",
         "só se habilita com um registro em edição, e no nível 1 o conjunto de dados da janela recusa editar («Nível de "
         "acesso insuficiente.»): nada o põe em edição"},
        {"niveis", "frmGrupoAcesso", "actSalvar",
         "só se habilita com um registro em edição, e no nível 1 o conjunto de dados da janela recusa editar («Nível de "
         "acesso insuficiente.»): nada o põe em edição"},
        {"niveis", "frmOcorrencia", "chkAviseMe",
         "só mostra o lembrete da ocorrência: a janela o cria desabilitado e somente leitura"},
        {"niveis", "frmOcupacao", "actRelatorioPesquisaSalario",
         "só aparece num cargo das famílias da pesquisa salarial (404 a 406: familiaConsultaPesquisa, "
         "familiaImprimePesquisa), famílias padrão que a empresa da varredura não tem"},
        {"niveis", "frmOcupacao", "actResultPesq",
         "só aparece num cargo das famílias da pesquisa salarial (404 a 406: familiaConsultaPesquisa, "
         "familiaImprimePesquisa), famílias padrão que a empresa da varredura não tem"},
        {"niveis", "frmPerfilIdealFuncaoDetalheCliente", "btnDetalheFatorA",
         "só se habilita num fator com medalha (fundamental ou preferencial), que vem das palavras de classe do perfil "
         "ideal; o perfil da varredura não tem palavras de classe"},
        {"niveis", "frmPerfilIdealFuncaoDetalheCliente", "btnDetalheFatorC",
         "só se habilita num fator com medalha (fundamental ou preferencial), que vem das palavras de classe do perfil "
         "ideal; o perfil da varredura não tem palavras de classe"},
        {"niveis", "frmPerfilIdealFuncaoDetalheCliente", "btnDetalheFatorE",
         "só se habilita num fator com medalha (fundamental ou preferencial), que vem das palavras de classe do perfil "
         "ideal; o perfil da varredura não tem palavras de classe"},
        {"niveis", "frmPerfilIdealFuncaoDetalheCliente", "btnDetalheFatorR",
         "só se habilita num fator com medalha (fundamental ou preferencial), que vem das palavras de classe do perfil "
         "ideal; o perfil da varredura não tem palavras de classe"},
        {"niveis", "frmPerfilIdealFuncaoDetalheCliente", "rbDeAcordo",
         "o perfil ideal já revisado abre somente para leitura: a janela desabilita a escolha da aprovação"},
        {"niveis", "frmPerfilIdealFuncaoDetalheCliente", "rbIncompativel",
         "o perfil ideal já revisado abre somente para leitura: a janela desabilita a escolha da aprovação"},
        {"niveis", "frmRelatorioAniversariantes", "btnPdf",
         "só se habilita depois que «Gerar Relatório» mostra um relatório, o que pede um mês escolhido na lista (a janela "
         "abre sem mês) e aniversariantes nele"},
        {"niveis", "frmRelatorioAvaliacaoGraficoRespostasSelecionaGrafico", "cbAvaliador",
         "só se habilita com «Exibir Respostas Tipo Texto ?» marcada; a varredura dos modais desmarca esta antes dela na "
         "mesma abertura e não a marca de novo"},
        {"niveis", "actTreinamento", "rbAbertas",
         "na aba das turmas, que a janela esconde num treinamento com validade; o primeiro da lista, escolhido ao abrir, "
         "tem validade"},
        {"niveis", "actTreinamento", "rbConcluidas",
         "na aba das turmas, que a janela esconde num treinamento com validade; o primeiro da lista, escolhido ao abrir, "
         "tem validade"},
        {"niveis", "actTreinamento", "rbTodas",
         "na aba das turmas, que a janela esconde num treinamento com validade; o primeiro da lista, escolhido ao abrir, "
         "tem validade"},
    };
}

} // namespace talvane::test
