/*
 * Lists the places where the "erros" sweep has no database record to type and save. A row gives
 * the sweep, the command that opens the window, the control or step in it, and the reason in
 * Portuguese. Rows marked "(janela)" cover a whole window, while the others cover one save or one
 * grid of a window.
 */
#include "varredor.h"

// What the sweep "erros" cannot reach, with why (see inalcancaveis.cpp).

namespace talvane::test {

// Keeps no state: a call builds a new vector from the literals, so a caller may change its own
// copy. Adjacent string pieces are joined with nothing between them, so a reason split over lines
// needs its space before the closing quote.
std::vector<Inalcancavel> inalcancaveisErros() {
    // A reason holds only while the sweep behaves as it says: it does not walk a modal window that
    // a command runs itself, closes the branch dialog on opening, cancels the file prompt and has
    // no offline database. If it were given a time-clock file to import, for instance, the
    // actImportCol row would have to be looked at again.
    return {
        {"erros", "actCadastrarUsuario", "(janela)",
         "o comando conduz uma janela modal própria, que esta varredura não percorre"},
        {"erros", "actContatoComFoto", "(janela)",
         "o comando conduz uma janela modal própria, que esta varredura não percorre"},
        {"erros", "actDesempenhoColaborador", "(janela)",
         "o comando conduz uma janela modal própria, que esta varredura não percorre"},
        {"erros", "actGrupoAcesso", "(janela)",
         "o comando conduz uma janela modal própria, que esta varredura não percorre"},
        {"erros", "actRelColaboradorSemFoto", "(janela)",
         "o comando conduz uma janela modal própria, que esta varredura não percorre"},
        {"erros", "actRelDesligamento", "(janela)",
         "o comando conduz uma janela modal própria, que esta varredura não percorre"},
        {"erros", "actTrocarSenha", "(janela)",
         "o comando conduz uma janela modal própria, que esta varredura não percorre"},
        {"erros", "actConstituirEquipe", "salvar",
         "o «Salvar» desta janela guarda a necessidade na lista da própria janela (cdsTempNecessidades, sem tabela do "
         "banco): não há registro do banco a digitar e salvar"},
        {"erros", "actDataBaseConfig", "grade lstAtualizada#0",
         "a página «3 - Inserindo/Atualizando Dados» só abre com o banco offline conectado («Conectar», sobre um banco "
         "local configurado na página 1), e a varredura não tem banco offline"},
        {"erros", "actDataBaseConfig", "grade lstLista#0",
         "a página «3 - Inserindo/Atualizando Dados» só abre com o banco offline conectado («Conectar», sobre um banco "
         "local configurado na página 1), e a varredura não tem banco offline"},
        {"erros", "actEmpresaFilial", "salvar",
         "a filial se digita e se salva na janela modal de «Nova»/«Editar» filial, que esta varredura fecha ao abrir; a "
         "lista desta janela não se edita"},
        {"erros", "actImportCol", "salvar",
         "o «Salvar» grava os códigos do relógio de ponto lidos de um arquivo importado («Importar», que pede o arquivo e a "
         "varredura cancela); sem arquivo não há registro a digitar"},
    };
}

} // namespace talvane::test
