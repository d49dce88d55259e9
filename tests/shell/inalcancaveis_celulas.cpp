#include "varredor.h"

// What the sweep "celulas" cannot reach, with why (see inalcancaveis.cpp).

namespace talvane::test {

std::vector<Inalcancavel> inalcancaveisCelulas() {
    return {
        {"celulas", "actBudget", "dbgBC.CategoriaNome",
         "um clique na categoria já abre o seu editor com a lista suspensa aberta: a categoria se escolhe nessa lista, e o "
         "F2 "
         "que a varredura dá depois do clique não acha editor a abrir"},
        {"celulas", "actTreinamento", "dbgParticipantes.DataRenovacao",
         "a data de renovação só se digita para um participante ainda sem curso gravado; o da semente já tem o curso que "
         "a janela de renovação renova"},
        {"celulas", "actGrupoAcesso", "grdFilho01",
         "a grade dos itens filhos só se habilita sobre um item que tem filhos; a primeira linha, escolhida ao abrir, não "
         "tem"},
        {"celulas", "actGrupoAcesso", "grdFilho04",
         "a grade dos itens filhos só se habilita sobre um item que tem filhos; a primeira linha, escolhida ao abrir, não "
         "tem"},
        {"celulas", "actImportPontos", "dbgHorarios.Data",
         "os horários vêm de um arquivo de ponto importado; a grade não acrescenta linhas à mão e a varredura não tem "
         "arquivo de ponto"},
        {"celulas", "actImportPontos", "dbgHorarios.Horario",
         "os horários vêm de um arquivo de ponto importado; a grade não acrescenta linhas à mão e a varredura não tem "
         "arquivo de ponto"},
        {"celulas", "actConstituirEquipe", "dbgNecessidades.Prioridade",
         "as necessidades da equipe se acrescentam pelo «Nova» numa janela modal (a escolha da função mapeada, da "
         "quantidade e da compatibilidade), que a varredura fecha sem escolher; a grade fica vazia"},
        {"celulas", "actConstituirEquipe", "dbgNecessidades.Qtd",
         "as necessidades da equipe se acrescentam pelo «Nova» numa janela modal (a escolha da função mapeada, da "
         "quantidade e da compatibilidade), que a varredura fecha sem escolher; a grade fica vazia"},
        {"celulas", "actConstituirEquipe", "dbgNecessidades.Comp",
         "as necessidades da equipe se acrescentam pelo «Nova» numa janela modal (a escolha da função mapeada, da "
         "quantidade e da compatibilidade), que a varredura fecha sem escolher; a grade fica vazia"},
    };
}

} // namespace talvane::test
