/*
 * Builds the SQL for evaluation criteria: their weighted knowledge, skill and experience items,
 * the lists to choose items from, and their applications to people. The functions hold no state
 * and run nothing; the caller binds the named parameters. Keys lead from one statement to the
 * next: a family gives its functions and a function its items, while the item keys of a criterion
 * serve to change a weight or remove an experience.
 */
#include "recruitment/consultasCriterios.h"

namespace talvane::recruitment::consultas {

// Sets no order, so a caller that needs one must sort the rows itself.
QString funcoesDoCriterio() { return QStringLiteral("SELECT * FROM AreaAtividade WHERE EmpresaID = :EmpresaID"); }

// The left joins keep criteria that have no job title or career plan. Both joined titles are
// aliased because ca.* already brings a Titulo.
QString criteriosComCargo() {
    return QStringLiteral("SELECT ca.*, t.Titulo AS TituloCargo, p.Titulo AS TituloPlano FROM CriterioAvaliacao ca "
                          "LEFT JOIN Titulo t ON t.TituloID = ca.TituloID "
                          "LEFT JOIN TituloPlanoCarreira p ON p.TituloPlanoCarreiraID = ca.TituloPlanoCarreiraID "
                          "WHERE ca.EmpresaID = :EmpresaID ORDER BY ca.Titulo COLLATE PTBR");
}

// The kind is written into the text, not bound. Only 'H' selects H; any other letter falls back to
// C, so 'X' reads the same items as 'C'.
QString itensCHDoCriterio(char tipo) {
    return QStringLiteral(
               "SELECT ch.CriterioAvaliacaoCHID, ch.GenericoCHAID, g.Descricao, ch.Peso "
               "FROM CriterioAvaliacaoCH ch JOIN CriterioAvaliacao ca ON ca.CriterioAvaliacaoID = ch.CriterioAvaliacaoID "
               "JOIN GenericoCHA g ON g.GenericoCHAID = ch.GenericoCHAID "
               "WHERE ch.CriterioAvaliacaoID = :CriterioAvaliacao AND g.Tipo = '%1' ORDER BY g.Descricao COLLATE PTBR")
        .arg(QLatin1Char(tipo == 'H' ? 'H' : 'C'));
}

// CriterioAvaliacaoBEID identifies the item within the criterion and is the key that gravaPeso and
// excluiExperienciaDoCriterio take; BaseExperienciaID points to the experience itself.
QString experienciasDoCriterio() {
    return QStringLiteral(
        "SELECT be.CriterioAvaliacaoBEID, be.BaseExperienciaID, b.Experiencia, b.Descricao, be.Peso "
        "FROM CriterioAvaliacaoBE be JOIN CriterioAvaliacao ca ON ca.CriterioAvaliacaoID = be.CriterioAvaliacaoID "
        "JOIN BaseExperiencia b ON b.BaseExperienciaID = be.BaseExperienciaID "
        "WHERE be.CriterioAvaliacaoID = :CriterioAvaliacao ORDER BY b.Experiencia COLLATE PTBR");
}

// Here :P is the weight, not a person. The flag must match the list the key came from: key 15 with
// true updates row 15 of CriterioAvaliacaoBE, whatever row 15 of CriterioAvaliacaoCH holds.
QString gravaPeso(bool experiencia) {
    return experiencia ? QStringLiteral("UPDATE CriterioAvaliacaoBE SET Peso = :P WHERE CriterioAvaliacaoBEID = :ID")
                       : QStringLiteral("UPDATE CriterioAvaliacaoCH SET Peso = :P WHERE CriterioAvaliacaoCHID = :ID");
}

// Reads the items linked to a function, not to a criterion. The kind is bound as :T, so unlike in
// itensCHDoCriterio an unknown letter finds nothing.
QString itensDaFuncao() {
    return QStringLiteral("SELECT g.GenericoCHAID, g.Descricao FROM GenericoCHA g "
                          "JOIN AreaAtividadeCHAGenerico l ON l.GenericoCHAID = g.GenericoCHAID "
                          "WHERE l.AreaAtividadeID = :A AND g.Tipo = :T ORDER BY g.Descricao COLLATE PTBR");
}

// Removes the experience from the criterion only; its BaseExperiencia row remains.
QString excluiExperienciaDoCriterio() {
    return QStringLiteral("DELETE FROM CriterioAvaliacaoBE WHERE CriterioAvaliacaoBEID = :ID");
}

// Applies the same link test as funcoesComItens, so a family listed here has at least one function
// there.
QString familiasComItens() {
    return QStringLiteral("SELECT f.FamiliaID, f.Familia FROM Familia f WHERE f.EmpresaID = :E AND EXISTS ("
                          "SELECT 1 FROM AreaAtividade a JOIN AreaAtividadeCHAGenerico l ON l.AreaAtividadeID = "
                          "a.AreaAtividadeID WHERE a.FamiliaID = f.FamiliaID) ORDER BY f.Familia COLLATE PTBR");
}

// The link test ignores the kind: a function with only C items is listed, yet itensDaFuncao
// returns nothing for it with H. The company is not tested either; it follows from the family
// chosen.
QString funcoesComItens() {
    return QStringLiteral("SELECT a.AreaAtividadeID, a.Area FROM AreaAtividade a WHERE a.FamiliaID = :FamiliaID "
                          "AND EXISTS (SELECT 1 FROM AreaAtividadeCHAGenerico l WHERE l.AreaAtividadeID = "
                          "a.AreaAtividadeID) ORDER BY a.Area COLLATE PTBR");
}

QString criteriosDaEmpresa() {
    return QStringLiteral(
        "SELECT CriterioAvaliacaoID, Titulo FROM CriterioAvaliacao WHERE EmpresaID = :E ORDER BY Titulo COLLATE PTBR");
}

// The left joins still give the row when the criterion has no function or the application no
// responsible user.
QString detalheAplicacao() {
    return QStringLiteral("SELECT a.PontuacaoRanking, a.DataAtualizacao, ar.Area, u.Nome AS Usuario "
                          "FROM CriterioAvaliacaoColaborador a "
                          "JOIN CriterioAvaliacao ca ON ca.CriterioAvaliacaoID = a.CriterioAvaliacaoID "
                          "LEFT JOIN AreaAtividade ar ON ar.AreaAtividadeID = ca.AreaAtividadeID "
                          "LEFT JOIN Usuario u ON u.UsuarioID = a.UsuarioIDResp "
                          "WHERE a.CriterioAvaliacaoColaboradorID = :A");
}

// Col is 0 for people without employment rows and 1 for those with an open one; people whose rows
// all carry a DataRescisao are left out. Someone dismissed once and rehired, with the new row
// open, gets 1. The brackets around the OR matter: without them an open employment would bring in
// rejected people and other companies. MIN(CPF) keeps one row per person and is null without a
// document.
QString pessoasParaAplicacao() {
    return QStringLiteral(
        "SELECT c.ColaboradorID, c.Nome, c.Curriculo, "
        "(SELECT MIN(d.CPF) FROM ColaboradorDocumento d WHERE d.ColaboradorID = c.ColaboradorID) AS CPF, "
        "CASE WHEN EXISTS (SELECT 1 FROM ColaboradorAdmissaoRescisao r WHERE r.ColaboradorID = c.ColaboradorID) "
        "THEN 1 ELSE 0 END AS Col "
        "FROM Colaborador c WHERE c.EmpresaID = :E AND (c.Rejeitado IS NULL OR c.Rejeitado = FALSE) "
        "AND (NOT EXISTS (SELECT 1 FROM ColaboradorAdmissaoRescisao r WHERE r.ColaboradorID = c.ColaboradorID) "
        "OR EXISTS (SELECT 1 FROM ColaboradorAdmissaoRescisao r WHERE r.ColaboradorID = c.ColaboradorID "
        "AND r.DataRescisao IS NULL)) ORDER BY c.Nome COLLATE PTBR");
}

// IN lists a criterion once even if it was applied to the person several times.
QString criteriosDaPessoa() {
    return QStringLiteral("SELECT ca.CriterioAvaliacaoID, ca.Titulo FROM CriterioAvaliacao ca WHERE ca.EmpresaID = :E "
                          "AND ca.CriterioAvaliacaoID IN (SELECT a.CriterioAvaliacaoID FROM CriterioAvaliacaoColaborador a "
                          "WHERE a.ColaboradorID = :P) ORDER BY ca.Titulo COLLATE PTBR");
}

// Returns the same columns as aplicacoesDaPessoa, but for one application by its key.
QString aplicacaoPorChave() {
    return QStringLiteral("SELECT a.CriterioAvaliacaoColaboradorID, a.Validado, ca.Titulo FROM "
                          "CriterioAvaliacaoColaborador a JOIN CriterioAvaliacao ca ON "
                          "ca.CriterioAvaliacaoID = a.CriterioAvaliacaoID "
                          "WHERE a.CriterioAvaliacaoColaboradorID = :ID");
}

// One person can hold several applications of the same criterion, so expect more than one row.
QString aplicacoesDaPessoa() {
    return QStringLiteral("SELECT a.CriterioAvaliacaoColaboradorID, a.Validado, ca.Titulo FROM "
                          "CriterioAvaliacaoColaborador a JOIN CriterioAvaliacao ca ON "
                          "ca.CriterioAvaliacaoID = a.CriterioAvaliacaoID "
                          "WHERE a.ColaboradorID = :P AND a.CriterioAvaliacaoID = :C "
                          "ORDER BY a.CriterioAvaliacaoColaboradorID");
}

// The key comes last in the order to settle applications with equal dates.
QString listaAplicacoes() {
    return QStringLiteral("SELECT a.CriterioAvaliacaoColaboradorID, ca.Titulo, a.PontuacaoRanking, a.DataCadastro, "
                          "a.DataAtualizacao, u.Nome AS Usuario FROM CriterioAvaliacaoColaborador a "
                          "JOIN CriterioAvaliacao ca ON ca.CriterioAvaliacaoID = a.CriterioAvaliacaoID "
                          "LEFT JOIN Usuario u ON u.UsuarioID = a.UsuarioIDResp "
                          "WHERE a.ColaboradorID = :P AND a.CriterioAvaliacaoID = :C "
                          "ORDER BY a.DataCadastro, a.DataAtualizacao, a.CriterioAvaliacaoColaboradorID");
}

// The CASE puts applications without a score last, wherever the database would sort nulls: 70,
// null and 90 come out as 90, 70, null. Rows are single applications, so a criterion may repeat.
QString aplicacoesPorRanking() {
    return QStringLiteral("SELECT a.CriterioAvaliacaoColaboradorID, a.CriterioAvaliacaoID, a.ColaboradorID, "
                          "a.PontuacaoRanking, ca.Titulo FROM CriterioAvaliacaoColaborador a "
                          "JOIN CriterioAvaliacao ca ON ca.CriterioAvaliacaoID = a.CriterioAvaliacaoID "
                          "WHERE a.ColaboradorID = :P ORDER BY CASE WHEN a.PontuacaoRanking IS NULL THEN 1 "
                          "ELSE 0 END, a.PontuacaoRanking DESC, a.CriterioAvaliacaoColaboradorID");
}

} // namespace talvane::recruitment::consultas
