/*
 * Supplies SQL text for loans, employees, users, teams and payroll months; nothing is run here.
 * The caller binds the named parameters, which are not uniform (:EmpresaID, :E, :ID), and the
 * sorts by name need a collation called PTBR on the connection.
 */
#include "payroll/folha/consultasFolha.h"

namespace talvane::payroll::consultas {

// Subqueries keep one row per loan. Three instalments of 100 give Qtd 3 and ValorTotal 300; a loan
// without instalments gives 0 and NULL.
QString emprestimos() {
    return QStringLiteral(
        "SELECT E.EmprestimoID, E.EmpresaID, E.ColaboradorID, E.Titulo, E.Obs, E.DataCadastro, E.UltimaAlteracao, "
        "E.UsuarioIDAlteracao, (SELECT COUNT(*) FROM EmprestimoParcela P WHERE P.EmprestimoID = E.EmprestimoID) AS Qtd, "
        "(SELECT SUM(P.Valor) FROM EmprestimoParcela P WHERE P.EmprestimoID = E.EmprestimoID) AS ValorTotal "
        "FROM Emprestimo E WHERE E.EmpresaID = :EmpresaID ORDER BY E.Titulo COLLATE PTBR, E.EmprestimoID");
}

// EXISTS lists an employee once, even with several employments that have no DataRescisao.
QString colaboradoresDoEmprestimo() {
    return QStringLiteral(
        "SELECT C.ColaboradorID, C.Nome FROM Colaborador C WHERE C.EmpresaID = :EmpresaID AND EXISTS (SELECT 1 FROM "
        "ColaboradorAdmissaoRescisao A WHERE A.ColaboradorID = C.ColaboradorID AND A.DataRescisao IS NULL) ORDER BY C.Nome "
        "COLLATE PTBR");
}

QString usuariosDaEmpresa() {
    return QStringLiteral("SELECT UsuarioID, Nome FROM Usuario WHERE EmpresaID = :EmpresaID ORDER BY Nome COLLATE PTBR");
}

// The join ties the loan to the company, so another company's loan key returns no rows.
QString parcelasDoEmprestimo() {
    return QStringLiteral(
        "SELECT P.EmprestimoParcelaID, P.EmprestimoID, P.Descricao, P.Valor, P.DataVencimento, P.DataPagamento, P.FormaPag, "
        "P.Obs FROM EmprestimoParcela P JOIN Emprestimo E ON E.EmprestimoID = P.EmprestimoID WHERE E.EmpresaID = :EmpresaID "
        "AND P.EmprestimoID = :EmprestimoID ORDER BY P.DataVencimento, P.EmprestimoParcelaID");
}

QString referenciaFolha() { return QStringLiteral("SELECT Referencia FROM FolhaPagamento WHERE FolhaPagamentoID = :ID"); }

// The EXISTS test drops teams without members, so Qtd is at least 1.
QString equipesComQuantidade() {
    return QStringLiteral(
        "SELECT e.EquipeID, e.Nome, (SELECT COUNT(*) FROM EquipeMembro m WHERE m.EquipeID = e.EquipeID) AS Qtd "
        "FROM Equipe e WHERE e.EmpresaID = :E AND EXISTS (SELECT 1 FROM EquipeMembro m WHERE m.EquipeID = e.EquipeID) "
        "ORDER BY e.Nome COLLATE PTBR, e.EquipeID");
}

QString colaboradoresDoResumo() {
    return QStringLiteral("SELECT c.ColaboradorID, c.Nome FROM Colaborador c WHERE c.EmpresaID = :EmpresaID "
                          "AND EXISTS (SELECT 1 FROM ColaboradorAdmissaoRescisao a WHERE a.ColaboradorID = "
                          "c.ColaboradorID AND a.DataRescisao IS NULL) ORDER BY c.Nome COLLATE PTBR");
}

} // namespace talvane::payroll::consultas
