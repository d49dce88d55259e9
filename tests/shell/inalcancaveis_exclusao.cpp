/*
 * Lists the grids where the "exclusao" sweep cannot delete a row, or cannot get a row to delete.
 * The rows fall into a few families: "Excluir" is disabled while the new row is being typed, the
 * new row comes from a modal window that the sweep closes, or the grid has nothing to work on with
 * the data at hand. The same form can appear several times, once for each grid. The function only
 * hands back this fixed table, so keeping it right means comparing its reasons with the windows
 * and with what the sweep does.
 */
#include "varredor.h"

// What the sweep "exclusao" cannot reach, with why (see inalcancaveis.cpp).

namespace talvane::test {

// The third field tells two cases apart by its suffix: "(linha nova)" is about deleting a row that
// was just added, and the bare grid name is about deleting from the grid as such.
// frmColaboradoresDemitidos shows why both are needed. Its "grdOcorrencia (linha nova)" row rests
// on "Excluir" being disabled during editing, while its plain "grdOcorrencia" row rests on the
// seeded former employee having no occurrence and on a new one needing a type before it can be
// saved. Dropping the suffix would give two rows with the same key and different reasons.
std::vector<Inalcancavel> inalcancaveisExclusao() {
    // In the first group the enabling rule does the work. On the budget grid, for example,
    // "Excluir" needs rows and no edit in progress; adding a row starts an edit, so the button
    // goes off and "Cancelar" is the way to undo the row. A window that let "Excluir" drop an
    // unsaved row would make its entry out of date. The two actConstituirEquipe rows at the end do
    // not depend on parent items: their grids stay empty because the needs are chosen in the modal
    // window of "Nova", and the candidates are then built from those needs.
    return {
        // A delete that does not take a row being typed: the new row is undone by "Cancelar".
        {"exclusao", "actAvaliacaoDesempenho", "grdCampanha (linha nova)",
         "com a campanha nova em edição o «Excluir» fica desabilitado (só com campanha e sem edição, "
         "atualizaAcoesCampanha); a linha nova se desfaz pelo «Cancelar»"},
        {"exclusao", "actBudget", "dbgBC (linha nova)",
         "com o orçamento novo em edição o «Excluir» do orçamento fica desabilitado (só com linhas e sem edição); a "
         "linha nova se desfaz pelo «Cancelar»"},
        {"exclusao", "actOcupacoes", "dbgPlano (linha nova)",
         "com o nível novo em edição o «Excluir» do plano de carreira fica desabilitado (só com cargo e nível e sem "
         "edição); a linha nova se desfaz pelo «Cancelar»"},
        {"exclusao", "actOcupacoes", "dbgTitulo (linha nova)",
         "com o cargo novo em inclusão o «Excluir» do cargo fica desabilitado (só com cargo fora de inclusão); a linha "
         "nova se desfaz pelo «Cancelar»"},
        {"exclusao", "actColaborador", "grdLocal (linha nova)",
         "com o local novo em edição o «Excluir» do local fica desabilitado (só com linhas e sem edição); a linha nova "
         "se desfaz pelo «Cancelar»"},
        {"exclusao", "actColaborador", "grdOcorrencia (linha nova)",
         "com a ocorrência nova em edição o «Excluir» da ocorrência fica desabilitado (só com linhas e sem edição); a "
         "linha nova se desfaz pelo «Cancelar»"},
        {"exclusao", "actGestaoEmprestimo", "dbgParcela (linha nova)",
         "com a parcela nova em edição o «Excluir Parcela» fica desabilitado (só com parcelas e sem edição); a linha "
         "nova se desfaz pelo «Cancelar»"},
        {"exclusao", "actGestaoOcorrências", "grdOcorrencia (linha nova)",
         "com a ocorrência nova em edição o «Excluir» da ocorrência fica desabilitado (só com linhas e sem edição); a "
         "linha nova se desfaz pelo «Cancelar»"},
        {"exclusao", "actFormatoRespostas", "grdRespostas (linha nova)",
         "com a resposta nova em edição o «Excluir» da resposta fica desabilitado (só com linha e sem edição); a linha "
         "nova se desfaz pelo «Cancelar»"},
        {"exclusao", "frmColaboradoresDemitidos", "grdLocal (linha nova)",
         "com o local novo em edição o «Excluir» do local fica desabilitado (só com linhas e sem edição); a linha nova "
         "se desfaz pelo «Cancelar»"},
        {"exclusao", "frmColaboradoresDemitidos", "grdOcorrencia (linha nova)",
         "com a ocorrência nova em edição o «Excluir» da ocorrência fica desabilitado (só com linhas e sem edição); a "
         "linha nova se desfaz pelo «Cancelar»"},
        {"exclusao", "frmColaboradoresDemitidos", "grdOcorrencia",
         "o ex-colaborador da semente não tem ocorrência, e a ocorrência nova só se grava com o tipo escolhido "
         "(«Necessário selecionar um tipo de ocorrência.»); a varredura digita só a primeira coluna de texto, a "
         "ocorrência"},
        // The command beside the grid adds its rows through a modal window, which the sweep closes without choosing.
        {"exclusao", "actCriterioAvaliacao", "dbgE (linha nova)",
         "o «Adicionar Experiência» abre a escolha das experiências numa janela modal e só acrescenta as escolhidas "
         "lá; a varredura fecha a janela sem escolher"},
        {"exclusao", "actEmpresaFilial", "dbgFilial (linha nova)",
         "a «Nova» filial se preenche no cadastro da filial, uma janela modal; a varredura a fecha sem gravar e a linha "
         "nova se desfaz com ela"},
        {"exclusao", "actEquipe", "dbgEIP (linha nova)",
         "o «Adicionar» da equipe ideal abre a escolha das ocupações numa janela modal e só acrescenta as escolhidas "
         "lá; a varredura fecha a janela sem escolher"},
        {"exclusao", "actFolhaPagamento", "dbgColaboradores (linha nova)",
         "o «Adicionar Novo Pagamento» abre o pagamento do colaborador numa janela modal; a grade dos colaboradores "
         "não ganha linha"},
        {"exclusao", "actOcupacoes", "dbgDepartamento (linha nova)",
         "o «Novo» departamento abre a escolha dos departamentos e setores numa janela modal e só acrescenta os "
         "escolhidos lá; a varredura fecha a janela sem escolher"},
        {"exclusao", "actProcessoSelecao", "dbgCandidatos (linha nova)",
         "o «Novo Candidato» abre a escolha dos candidatos numa janela modal e só acrescenta os escolhidos lá; a "
         "varredura fecha a janela sem escolher"},
        // Shown only on a parent item with children.
        {"exclusao", "actGrupoAcesso", "grdFilho01",
         "a grade dos itens filhos só se habilita sobre um item pai que tem filhos; a primeira linha, escolhida ao "
         "abrir, não tem"},
        {"exclusao", "actGrupoAcesso", "grdFilho04",
         "a grade dos itens filhos só se habilita sobre um item pai que tem filhos; a primeira linha, escolhida ao "
         "abrir, não tem"},
        {"exclusao", "actConstituirEquipe", "dbgNecessidades (linha nova)",
         "as necessidades da equipe se acrescentam pelo «Nova» numa janela modal (a escolha da função mapeada, da "
         "quantidade e da compatibilidade), que a varredura fecha sem escolher; a grade fica vazia"},
        {"exclusao", "actConstituirEquipe", "dbgCandidatos (linha nova)",
         "os candidatos vêm do «Montar Equipe» sobre as necessidades escolhidas na janela modal do «Nova», que a varredura "
         "fecha sem escolher; a grade não acrescenta linhas à mão"},
    };
}

} // namespace talvane::test
