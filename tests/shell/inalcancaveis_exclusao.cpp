#include "varredor.h"

// What the sweep "exclusao" cannot reach, with why (see inalcancaveis.cpp).

namespace talvane::test {

std::vector<Inalcancavel> inalcancaveisExclusao() {
    return {
        {"exclusao", "actAvaliacaoDesempenho", "grdCampanha (linha nova)", "o excluir não se mostrou habilitado"},
        {"exclusao", "actBudget", "dbgBC (linha nova)", "o excluir não se mostrou habilitado"},
        {"exclusao", "actColaborador", "grdLocal (linha nova)", "o excluir não se mostrou habilitado"},
        {"exclusao", "actColaborador", "grdOcorrencia (linha nova)", "o excluir não se mostrou habilitado"},
        {"exclusao", "actCriarAcompanhamento", "grdIndicadores", "a página da grade não se mostra"},
        {"exclusao", "actCriterioAvaliacao", "dbgE (linha nova)", "o comando de nova linha não abriu uma linha"},
        {"exclusao", "actEmpresaFilial", "dbgFilial (linha nova)", "o comando de nova linha não abriu uma linha"},
        {"exclusao", "actEquipe", "dbgEIP (linha nova)", "o comando de nova linha não abriu uma linha"},
        {"exclusao", "actFolhaPagamento", "dbgColaboradores (linha nova)", "o comando de nova linha não abriu uma linha"},
        {"exclusao", "actFormatoRespostas", "grdRespostas (linha nova)", "o excluir não se mostrou habilitado"},
        {"exclusao", "actGestaoEmprestimo", "dbgParcela (linha nova)", "o excluir não se mostrou habilitado"},
        {"exclusao", "actGestaoOcorrências", "grdOcorrencia (linha nova)", "o excluir não se mostrou habilitado"},
        {"exclusao", "actGrupoAcesso", "grdFilho01", "a página da grade não se mostra"},
        {"exclusao", "actGrupoAcesso", "grdFilho04", "a página da grade não se mostra"},
        {"exclusao", "actOcupacoes", "dbgDepartamento (linha nova)", "o comando de nova linha não abriu uma linha"},
        {"exclusao", "actOcupacoes", "dbgPlano", "a grade não está na janela"},
        {"exclusao", "actOcupacoes", "dbgPlano (linha nova)", "a grade não está na janela"},
        {"exclusao", "actOcupacoes", "dbgTitulo", "a grade não está na janela"},
        {"exclusao", "actOcupacoes", "dbgTitulo (linha nova)", "a grade não está na janela"},
        {"exclusao", "actProcessoSelecao", "dbgCandidatos (linha nova)", "o comando de nova linha não abriu uma linha"},
        {"exclusao", "actProcessoSelecao", "dbgRequisitos", "a grade não está na janela"},
        {"exclusao", "actProcessoSelecao", "dbgRequisitos (linha nova)", "a grade não está na janela"},
        {"exclusao", "actTreinamento", "dbgParticipantes", "a página da grade não se mostra"},
        {"exclusao", "actTreinamento", "dbgTurmas (linha nova)", "o excluir não se mostrou habilitado"},
        {"exclusao", "frmColaboradoresDemitidos", "grdLocal (linha nova)", "o excluir não se mostrou habilitado"},
        {"exclusao", "frmColaboradoresDemitidos", "grdOcorrencia", "a linha acrescentada à grade vazia não se gravou"},
        {"exclusao", "frmColaboradoresDemitidos", "grdOcorrencia (linha nova)", "o excluir não se mostrou habilitado"},
    };
}

} // namespace talvane::test
