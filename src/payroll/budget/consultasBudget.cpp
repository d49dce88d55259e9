/*
 * Holds the SQL of the budget screens as functions that return fixed text; nothing is run or bound
 * here. The caller binds the parameters by name, so renaming one, or reordering columns that are
 * read by position, means changing the calling code too. Lists shown by name sort with the PTBR
 * collation, which the connection has to know.
 */
#include "payroll/budget/consultasBudget.h"

namespace talvane::payroll::consultas {

// The totals are subqueries because joining both child tables would multiply rows: 2 allocations
// and 3 operations would make 6 rows and count each allocation three times. Without child rows the
// sums are NULL and Qtd is 0.
QString budgets() {
    return QStringLiteral(
        "SELECT B.BudgetID, B.EmpresaID, B.Titulo, B.Obs, B.DataInicio, B.DataTermino, B.EquipeID, B.DataHora, "
        "B.UsuarioIDAlter, (SELECT SUM(BC.Orcamento) FROM BudgetCategoria BC WHERE BC.BudgetID = B.BudgetID) AS "
        "TotalOrcamento, "
        "(SELECT COUNT(*) FROM BudgetCategoria BC WHERE BC.BudgetID = B.BudgetID) AS Qtd, "
        "(SELECT SUM(O.Valor) FROM BudgetOperacao O WHERE O.BudgetID = B.BudgetID) AS TotalGasto "
        "FROM Budget B WHERE B.EmpresaID = :EmpresaID ORDER BY B.Titulo COLLATE PTBR, B.BudgetID");
}

// EXISTS keeps one row per team however many members it has, and drops teams without members.
QString equipesComMembros() {
    return QStringLiteral(
        "SELECT E.EquipeID, E.Nome FROM Equipe E WHERE E.EmpresaID = :EmpresaID AND EXISTS (SELECT 1 FROM EquipeMembro M "
        "WHERE M.EquipeID = E.EquipeID) ORDER BY E.Nome COLLATE PTBR");
}

QString categoriasBudget() {
    return QStringLiteral("SELECT CategoriaID, Titulo FROM Categoria WHERE EmpresaID = :EmpresaID AND Tipo = 'B' ORDER BY "
                          "Titulo COLLATE PTBR");
}

// The join to Budget serves only to restrict the rows to the company.
QString orcamentosDoBudget() {
    return QStringLiteral(
        "SELECT BC.BudgetCategoriaID, BC.BudgetID, BC.CategoriaID, BC.Orcamento, BC.UsuarioIDAlter FROM BudgetCategoria BC "
        "JOIN Budget B ON B.BudgetID = BC.BudgetID WHERE B.EmpresaID = :EmpresaID AND BC.BudgetID = :BudgetID "
        "ORDER BY BC.BudgetCategoriaID");
}

// The left joins keep an operation in the list when its category or user is not found; the name is
// then NULL.
QString operacoesDoBudget() {
    return QStringLiteral(
        "SELECT O.BudgetOperacaoID, O.BudgetID, O.CategoriaID, O.Valor, O.Data, O.Titulo, O.Obs, O.UsuarioID, "
        "C.Titulo AS CategoriaNome, U.Nome AS NomeUsuario, (SELECT COUNT(*) FROM BudgetOperacaoCol X "
        "WHERE X.BudgetOperacaoID = O.BudgetOperacaoID) AS QtdColaborador FROM BudgetOperacao O "
        "JOIN Budget B ON B.BudgetID = O.BudgetID LEFT JOIN Categoria C ON C.CategoriaID = O.CategoriaID "
        "LEFT JOIN Usuario U ON U.UsuarioID = O.UsuarioID WHERE B.EmpresaID = :EmpresaID AND O.BudgetID = :BudgetID "
        "ORDER BY O.Data, O.BudgetOperacaoID");
}

QString colaboradoresDasOperacoes() {
    return QStringLiteral(
        "SELECT X.BudgetOperacaoColID, X.BudgetOperacaoID, X.ColaboradorID, C.Nome FROM BudgetOperacaoCol X "
        "JOIN BudgetOperacao O ON O.BudgetOperacaoID = X.BudgetOperacaoID JOIN Budget B ON B.BudgetID = O.BudgetID "
        "JOIN Colaborador C ON C.ColaboradorID = X.ColaboradorID WHERE B.EmpresaID = :EmpresaID AND O.BudgetID = :BudgetID "
        "ORDER BY C.Nome COLLATE PTBR");
}

// Newest entry first, by key. The inner join to Budget means that entries whose budget has been
// deleted are not returned.
QString historicoDoBudget() {
    return QStringLiteral(
        "SELECT L.BudgetLogID, L.BudgetID, L.UsuarioID, L.Comentario, L.DataHora, L.Acao, L.Descricao, L.CategoriaID, "
        "U.Nome AS NomeUsuario FROM BudgetLog L JOIN Budget B ON B.BudgetID = L.BudgetID "
        "LEFT JOIN Usuario U ON U.UsuarioID = L.UsuarioID WHERE B.EmpresaID = :EmpresaID AND L.BudgetID = :BudgetID "
        "ORDER BY L.BudgetLogID DESC");
}

QString categoriasDoBudget() { return QStringLiteral("SELECT CategoriaID FROM BudgetCategoria WHERE BudgetID = :B"); }

QString nomeEquipe() { return QStringLiteral("SELECT Nome FROM Equipe WHERE EquipeID = :E"); }

// The team is joined so that a team of another company yields no rows.
QString membrosDaEquipe() {
    return QStringLiteral(
        "SELECT C.ColaboradorID, C.Nome FROM EquipeMembro M JOIN Colaborador C ON C.ColaboradorID = M.ColaboradorID "
        "JOIN Equipe E ON E.EquipeID = M.EquipeID WHERE M.EquipeID = :Equipe AND E.EmpresaID = :EmpresaID "
        "ORDER BY C.Nome COLLATE PTBR, C.ColaboradorID");
}

// Admitted means having at least one admission record without a termination date; several such
// records still give the employee once.
QString colaboradoresAdmitidos() {
    return QStringLiteral(
        "SELECT C.ColaboradorID, C.Nome FROM Colaborador C WHERE C.EmpresaID = :EmpresaID AND EXISTS (SELECT 1 FROM "
        "ColaboradorAdmissaoRescisao A WHERE A.ColaboradorID = C.ColaboradorID AND A.DataRescisao IS NULL) "
        "ORDER BY C.Nome COLLATE PTBR, C.ColaboradorID");
}

// Gives NULL, not 0, when the category has no allocation; saldoCategoriaBudget turns that into 0.
QString orcadoDaCategoria() {
    return QStringLiteral("SELECT SUM(Orcamento) FROM BudgetCategoria WHERE BudgetID = :B AND CategoriaID = :C");
}

QString gastoDaCategoria() {
    return QStringLiteral("SELECT SUM(Valor) FROM BudgetOperacao WHERE BudgetID = :B AND CategoriaID = :C");
}

QString budgetsPorTitulo() {
    return QStringLiteral(
        "SELECT BudgetID, Titulo FROM Budget WHERE EmpresaID = :EmpresaID ORDER BY Titulo COLLATE PTBR, BudgetID");
}

// Same list as budgetsPorTitulo, but the company parameter is called :E.
QString budgetsPorTituloDaEmpresa() {
    return QStringLiteral("SELECT BudgetID, Titulo FROM Budget WHERE EmpresaID = :E ORDER BY Titulo COLLATE PTBR, BudgetID");
}

} // namespace talvane::payroll::consultas
