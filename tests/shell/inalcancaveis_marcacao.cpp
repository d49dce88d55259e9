/*
 * Lists the grids that are empty or hidden when the "marcacao" sweep looks for its mark in them.
 * The sweep writes a mark into text columns and opens windows, so a grid counts here when its rows
 * need a user choice, a calculation, an imported file, another server or data the sweep does not
 * seed. Some rows are caused by the marking itself, because the written text changes what a window
 * lists or which record it selects first. The table is fixed and does not look at the database, so
 * a change in the seeded data can make a reason untrue without any error here.
 */
#include "varredor.h"

// What the sweep "marcacao" cannot reach, with why (see inalcancaveis.cpp).

namespace talvane::test {

// The second field may hold a path: "actGrupoAcesso → frmGrupoAcesso" is the form reached from
// that command. Its four rows form one chain. The parent grids list items whose NomeFormPai is
// empty, but the sweep writes its mark into every text column, NomeFormPai included. An item that
// had an empty value now holds the mark, so grdPai01 and grdPai04 come up empty; with no parent
// item to select, grdFilho01 and grdFilho04 have no children to show. Leaving NomeFormPai unmarked
// would remove the cause given for all four.
std::vector<Inalcancavel> inalcancaveisMarcacao() {
    // Two reasons depend on choices made elsewhere. The actBudget rows stay because expenses are
    // not seeded: a budget with expenses locks its start date, and the "datas" table is empty, so
    // seeding them calls for an explanation there too. The actTreinamento rows follow from sorting
    // by title and then code: once all titles hold the same mark, the code decides, and the first
    // training is one without validity, whose participants tab is hidden. With a training that has
    // validity in first place, the tab would show and both rows would need another look.
    return {
        {"marcacao", "actAnaliseCompatibilidade", "grdOpcoes",
         "os perfis ideais da função escolhida: só se enche depois de escolher a família e a função nas listas, que a "
         "janela abre sem escolha"},
        {"marcacao", "actAnaliseCompatibilidade", "grdResultado",
         "o resultado de «Calcular», que pede a família, a função e o perfil ideal escolhidos antes"},
        {"marcacao", "actAplicarCriterio", "dbgCA",
         "no segundo passo do assistente, que só se enche depois de escolher a pessoa no primeiro passo e pressionar "
         "«Proximo»"},
        {"marcacao", "actAplicarCriterio", "dbgCNA",
         "no segundo passo do assistente, que só se enche depois de escolher a pessoa no primeiro passo e pressionar "
         "«Proximo»"},
        {"marcacao", "actAplicarCriterio", "dbgL",
         "no segundo passo do assistente, que só se enche depois de escolher a pessoa no primeiro passo e pressionar "
         "«Proximo»"},
        {"marcacao", "actBudget", "dbgOP",
         "os gastos do orçamento: a varredura não os semeia porque a janela trava a data de início de um orçamento com "
         "gastos, o que a varredura de datas ainda não explica"},
        {"marcacao", "actBudget", "dbgOPC",
         "as pessoas de um gasto, num painel que a janela só mostra num gasto com pessoas; a varredura não semeia gastos (a "
         "janela trava a data de início de um orçamento com gastos, o que a varredura de datas ainda não explica)"},
        {"marcacao", "actColSemPlano", "grdEquipes",
         "num painel que só aparece com «Selecionar equipe» escolhida (a janela abre em «Lista de Colaboradores» e o mostra "
         "ao fim de uma animação)"},
        {"marcacao", "actColaborador", "grdFolha",
         "pagamentos da pessoa: a varredura não tem folha de pagamento, que se grava pelo cálculo da folha com todos os "
         "seus itens"},
        {"marcacao", "actConstituirEquipe", "dbgCandidatos",
         "na segunda etapa do assistente, que só se abre depois de incluir colaboradores na lista e pressionar «Próxima "
         "Etapa»"},
        {"marcacao", "actConstituirEquipe", "dbgNecessidades",
         "na segunda etapa do assistente, que só se abre depois de incluir colaboradores na lista e pressionar «Próxima "
         "Etapa»"},
        {"marcacao", "actConstituirEquipe", "lstColaboradores",
         "os colaboradores que o usuário inclui na análise: só se enche com as inclusões dele"},
        {"marcacao", "actCurriculoCadastrado", "dbgCV",
         "os currículos cadastrados no site de currículos, lidos do banco do site (um servidor à parte)"},
        {"marcacao", "actDataBaseConfig", "lstAtualizada",
         "na página 3 do assistente da cópia offline, que só se abre depois de configurar a conexão da cópia e criar as "
         "tabelas nela (um arquivo ou servidor de banco à parte)"},
        {"marcacao", "actDataBaseConfig", "lstLista",
         "na página 3 do assistente da cópia offline, que só se abre depois de configurar a conexão da cópia e criar as "
         "tabelas nela (um arquivo ou servidor de banco à parte)"},
        {"marcacao", "actExtrato", "dbgCE",
         "os membros da equipe escolhida: só se enche com «Filtrar por Equipe?» marcada, uma equipe escolhida e «Filtrar» "
         "pressionado"},
        {"marcacao", "actFolhaPagamento", "dbgFolhas",
         "pagamentos da pessoa: a varredura não tem folha de pagamento, que se grava pelo cálculo da folha com todos os "
         "seus itens"},
        {"marcacao", "actGrupoAcesso → frmGrupoAcesso", "grdFilho01",
         "os itens filhos da janela do item escolhido na lista de cima, que fica vazia depois da marcação gravada "
         "(NomeFormPai de todos os itens a recebe)"},
        {"marcacao", "actGrupoAcesso → frmGrupoAcesso", "grdFilho04",
         "os itens filhos da janela do item escolhido na lista de cima, que fica vazia depois da marcação gravada "
         "(NomeFormPai de todos os itens a recebe)"},
        {"marcacao", "actGrupoAcesso → frmGrupoAcesso", "grdPai01",
         "os itens de janela do grupo são os de NomeFormPai vazio, e esta varredura grava marcação em toda coluna de texto, "
         "NomeFormPai também: depois dela nenhum item conta como de janela (antes dela a lista tem os itens do grupo)"},
        {"marcacao", "actGrupoAcesso → frmGrupoAcesso", "grdPai04",
         "os itens de janela do grupo são os de NomeFormPai vazio, e esta varredura grava marcação em toda coluna de texto, "
         "NomeFormPai também: depois dela nenhum item conta como de janela (antes dela a lista tem os itens do grupo)"},
        {"marcacao", "actImportCol", "dbgImportados",
         "as pessoas lidas do arquivo do relógio de ponto que o usuário escolhe para importar"},
        {"marcacao", "actImportPontos", "dbgHorarios",
         "as marcações lidas do arquivo do relógio de ponto que o usuário escolhe para importar"},
        {"marcacao", "actMelhorFuncaoColaborador", "grdFuncoes",
         "o resultado de «Calcular» para a pessoa escolhida: só se enche depois do cálculo"},
        {"marcacao", "actOcupacoes", "dbgPesquisa",
         "na página da pesquisa salarial, que a janela só mostra num cargo das famílias da pesquisa (404 a 406), famílias "
         "padrão que a empresa da varredura não tem"},
        {"marcacao", "actRelAniversarioEquipe", "dbgE",
         "a lista das equipes só aparece com a opção de uma equipe marcada; a janela abre na de todas"},
        {"marcacao", "actRelEmprestimoParcelas", "dbgEmprestimo",
         "o painel dos empréstimos só aparece com a escolha de colaboradores específicos; a janela abre na de todos"},
        {"marcacao", "actRelatorioEquipe", "grdEquipes",
         "o painel das equipes só aparece com «Todas as equipes» desmarcada; a janela abre com ela marcada"},
        {"marcacao", "actRenovarTreinamentos", "dbgRenovacao",
         "os cursos escolhidos para renovar: só se enche quando o usuário passa cursos para ela"},
        {"marcacao", "actTreinamento", "dbgCandidatos",
         "na aba dos participantes, que a janela só mostra num treinamento com validade; com a marcação gravada em todos os "
         "títulos, a lista (por título e código) escolhe primeiro um treinamento sem validade"},
        {"marcacao", "actTreinamento", "dbgParticipantes",
         "na aba dos participantes, que a janela só mostra num treinamento com validade; com a marcação gravada em todos os "
         "títulos, a lista (por título e código) escolhe primeiro um treinamento sem validade"},
        {"marcacao", "frmColaboradoresAtualizaoPreenchimentoCV", "dbgColaboradores",
         "as pessoas com o cadastro delas no site de currículos: a janela monta a lista com o banco do site (um servidor à "
         "parte), que a varredura não tem"},
        {"marcacao", "frmColaboradoresDemitidos", "grdFolha",
         "pagamentos da pessoa: a varredura não tem folha de pagamento, que se grava pelo cálculo da folha com todos os "
         "seus itens"},
        {"marcacao", "frmColaboradoresProcessoSelecao", "dbgCAC",
         "o ranking pela aplicação de um critério: só se enche com «Critério específico» e um critério escolhidos"},
        {"marcacao", "frmControleEstoque1", "dbgOperacoes",
         "as operações do item escolhido, lidas ao trazer à frente a aba «Controle de Itens»; nesta janela aberta pelo nome "
         "a aba se mostra antes de a lista dos itens ter um escolhido"},
    };
}

} // namespace talvane::test
