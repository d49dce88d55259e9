/*
 * Builds the SQL text of the lists and does not run anything itself: the caller opens each
 * statement and binds its named parameters, :EmpresaID in the lists kept per company. Two
 * functions take the dialect, because counting days between dates is written differently per
 * engine. Lists shown by name sort with the PTBR collation, which the database must know. Where
 * the key closes the ORDER BY, rows with equal names or dates keep a fixed order between runs.
 */
#include "leave/consultasCadastros.h"

#include "core/data/dialect.h"

namespace talvane::leave::consultas {

QString totalClinicas() { return QStringLiteral("SELECT COUNT(*) FROM Clinicas WHERE EmpresaID = :EmpresaID"); }

QString clinicas() {
    return QStringLiteral(
        "SELECT ClinicasID, EmpresaID, RazaoSocial, NomeFantasia, CNPJ, WebSite, Email, Telefone1, Telefone2, Endereco, "
        "Numero, Complemento, Bairro, CEP, EstadoID, CidadeID FROM Clinicas WHERE EmpresaID = :EmpresaID ORDER BY "
        "NomeFantasia COLLATE PTBR");
}

QString totalExames() { return QStringLiteral("SELECT COUNT(*) FROM MedicinaOcupacional WHERE EmpresaID = :EmpresaID"); }

QString exames() {
    return QStringLiteral("SELECT MedicinaOcupacionalID, EmpresaID, Titulo, Obs, DiasValidade, MudaCargo "
                          "FROM MedicinaOcupacional WHERE EmpresaID = :EmpresaID ORDER BY Titulo COLLATE PTBR");
}

// The marker %1 becomes either "Obs, " with its own comma or nothing, giving "Data, Obs, Ano" or
// "Data, Ano". Columns after Data therefore shift by one position between the two forms, so they
// are better read by name than by index.
QString feriados(bool comObservacao) {
    return QStringLiteral("SELECT FeriadoID, EmpresaID, Feriado, Data, %1Ano, Tipo, EstadoID, CidadeID FROM Feriado "
                          "WHERE EmpresaID = :EmpresaID ORDER BY Data, FeriadoID")
        .arg(comObservacao ? QStringLiteral("Obs, ") : QString());
}

QString siglasEstados() { return QStringLiteral("SELECT EstadoID, Sigla FROM Estado"); }

QString nomesCidades() { return QStringLiteral("SELECT CidadeID, Cidade FROM Cidade"); }

// EXISTS keeps one row per team however many members it has; a plain join would repeat a team of
// five members five times.
QString equipesComMembros() {
    return QStringLiteral("SELECT e.EquipeID, e.Nome FROM Equipe e WHERE e.EmpresaID = :EmpresaID AND EXISTS "
                          "(SELECT 1 FROM EquipeMembro m WHERE m.EquipeID = e.EquipeID) ORDER BY e.Nome COLLATE PTBR");
}

// An open employment is required first: a row with an admission date and no termination date. Then
// :EquipeID = 0 switches the team filter off; otherwise a person passes as a member or as the
// leader stored on the team itself. For a team led by 12 with members 15 and 18, all employed, the
// result is 12, 15 and 18. The IN tests do not multiply rows, so a leader who is also a member
// appears once.
QString colaboradoresAtivosDaEquipe() {
    return QStringLiteral(
        "SELECT c.ColaboradorID, c.Nome FROM Colaborador c "
        "WHERE c.EmpresaID = :EmpresaID AND EXISTS (SELECT 1 FROM ColaboradorAdmissaoRescisao a "
        "WHERE a.ColaboradorID = c.ColaboradorID AND a.DataAdmissao IS NOT NULL AND a.DataRescisao IS NULL) "
        "AND (:EquipeID = 0 OR c.ColaboradorID IN (SELECT m.ColaboradorID FROM EquipeMembro m "
        "WHERE m.EquipeID = :EquipeID) OR c.ColaboradorID IN (SELECT e.ColaboradorID FROM Equipe e "
        "WHERE e.EquipeID = :EquipeID)) ORDER BY c.Nome COLLATE PTBR, c.ColaboradorID");
}

// VenceuHa is worked out by the database on each run and is not a stored column, so it changes
// from day to day. It comes in addition to all columns of the period.
QString periodosDoColaborador(const data::Dialect& d) {
    return QStringLiteral("SELECT cf.*, %1 AS VenceuHa FROM ColaboradorFerias cf WHERE cf.ColaboradorID = "
                          ":ColaboradorID ORDER BY cf.DataSistema, cf.ColaboradorFeriasID")
        .arg(d.daysBetween(d.nowExpression(), QStringLiteral("cf.DataSistema")));
}

// A booking carries no employee of its own here; the person is found through the period it belongs
// to. Sorting by period first keeps the bookings of one period together.
QString gozosDoColaborador() {
    return QStringLiteral("SELECT g.* FROM ColaboradorFeriasGozo g "
                          "JOIN ColaboradorFerias cf ON cf.ColaboradorFeriasID = g.ColaboradorFeriasID "
                          "WHERE cf.ColaboradorID = :ColaboradorID "
                          "ORDER BY g.ColaboradorFeriasID, g.ColaboradorFeriasGozoID");
}

// The company is tested on the member, not on the team. The leader is repeated on each row as
// Lider and gets no row of his own unless he is also a member, and a team without members does not
// appear.
QString membrosDasEquipes() {
    return QStringLiteral("SELECT m.EquipeID, e.Nome, m.ColaboradorID, e.ColaboradorID AS Lider FROM EquipeMembro m "
                          "JOIN Equipe e ON e.EquipeID = m.EquipeID "
                          "JOIN Colaborador c ON c.ColaboradorID = m.ColaboradorID "
                          "WHERE c.EmpresaID = :EmpresaID ORDER BY e.Nome COLLATE PTBR, m.EquipeID, m.ColaboradorID");
}

// Both keys must match, so the id of another company's item returns no row.
QString itemEstoque() {
    return QStringLiteral(
        "SELECT EstoqueItemID, EmpresaID, Titulo, Obs, EstoqueMinimo, Unidade, EPI, CodigoEPI, "
        "VidaEPI, CategoriaID, Patrimonio FROM EstoqueItem "
        "WHERE EstoqueItemID = :EstoqueItemID AND EmpresaID = :EmpresaID");
}

// Tipo = 'E' limits the shared category table to the stock ones; categoriasEstoqueComItens applies
// the same test.
QString categoriasEstoque() {
    return QStringLiteral("SELECT CategoriaID, Titulo FROM Categoria WHERE EmpresaID = :EmpresaID "
                          "AND Tipo = 'E' ORDER BY Titulo COLLATE PTBR, CategoriaID");
}

QString itensEstoque() {
    return QStringLiteral("SELECT EstoqueItemID, Titulo FROM EstoqueItem WHERE EmpresaID = :EmpresaID "
                          "ORDER BY Titulo COLLATE PTBR, EstoqueItemID");
}

// Only the missing termination date counts here. Unlike colaboradoresAtivosDaEquipe, a row whose
// admission date is also null still qualifies.
QString colaboradoresEmpregados() {
    return QStringLiteral(
        "SELECT c.ColaboradorID, c.Nome FROM Colaborador c WHERE c.EmpresaID = :EmpresaID AND EXISTS (SELECT 1 FROM "
        "ColaboradorAdmissaoRescisao a WHERE a.ColaboradorID = c.ColaboradorID AND a.DataRescisao IS NULL) "
        "ORDER BY c.Nome COLLATE PTBR, c.ColaboradorID");
}

QString nomeColaborador() {
    return QStringLiteral(
        "SELECT Nome FROM Colaborador WHERE ColaboradorID = :C");
}

// A branch is itself a row of Empresa. The LEFT JOIN keeps people without a branch, and COALESCE
// then shows the company's own trade name for them, as it does when the branch has no trade name.
QString colaboradoresAdmitidosComFilial() {
    return QStringLiteral(
        "SELECT c.ColaboradorID, c.Nome, COALESCE(f.NomeFantasia, e.NomeFantasia) AS Filial FROM Colaborador c "
        "JOIN Empresa e ON e.EmpresaID = c.EmpresaID LEFT JOIN Empresa f ON f.EmpresaID = c.EmpresaIDFilial "
        "WHERE c.EmpresaID = :EmpresaID AND EXISTS (SELECT 1 FROM ColaboradorAdmissaoRescisao a "
        "WHERE a.ColaboradorID = c.ColaboradorID AND a.DataAdmissao IS NOT NULL AND a.DataRescisao IS NULL) "
        "ORDER BY c.Nome COLLATE PTBR");
}

QString estadosPorNome() {
    return QStringLiteral("SELECT EstadoID, Sigla, Estado FROM Estado ORDER BY Estado COLLATE PTBR");
}

QString cidadesComNome() {
    return QStringLiteral("SELECT CidadeID, EstadoID, Cidade FROM Cidade WHERE Cidade IS NOT NULL AND Cidade <> '' ORDER BY "
                          "Cidade COLLATE PTBR");
}

// The + 1 counts both the first and the last day: from the 1st to the 10th there are 9 days
// between, so the length is 10. Counting bookings in a subquery keeps a collective vacation
// without bookings in the list, with 0.
QString feriasColetivas(const data::Dialect& d) {
    return QStringLiteral("SELECT h.ColaboradorFeriasColetivaID, h.DataInicio, h.DataFim, h.DataRetorno, h.Obs, "
                          "%1 + 1 AS DiasFeriasColetivas, (SELECT COUNT(*) FROM ColaboradorFeriasGozo g "
                          "WHERE g.ColaboradorFeriasColetivaID = h.ColaboradorFeriasColetivaID) AS QtdColaborador "
                          "FROM ColaboradorFeriasColetiva h WHERE h.EmpresaID = :EmpresaID ORDER BY h.DataInicio, "
                          "h.ColaboradorFeriasColetivaID")
        .arg(d.daysBetween(QStringLiteral("h.DataInicio"), QStringLiteral("h.DataFim")));
}

// Someone with bookings in two periods under the same collective vacation would come twice without
// DISTINCT. The collation sits in the select list because the sort uses that output column, Nome.
QString colaboradoresDaFeriasColetiva() {
    return QStringLiteral("SELECT DISTINCT c.ColaboradorID, c.Nome COLLATE PTBR AS Nome FROM Colaborador c "
                          "JOIN ColaboradorFerias cf ON cf.ColaboradorID = c.ColaboradorID "
                          "JOIN ColaboradorFeriasGozo g ON g.ColaboradorFeriasID = cf.ColaboradorFeriasID "
                          "WHERE g.ColaboradorFeriasColetivaID = :ColaboradorFeriasColetivaID ORDER BY Nome");
}

QString nomeEquipe() { return QStringLiteral("SELECT Nome FROM Equipe WHERE EquipeID = :ID"); }

QString liderDaEquipe() { return QStringLiteral("SELECT ColaboradorID FROM Equipe WHERE EquipeID = :E"); }

// The leader is not included unless he also has a member row; liderDaEquipe reads him separately.
QString membrosDaEquipe() { return QStringLiteral("SELECT ColaboradorID FROM EquipeMembro WHERE EquipeID = :E"); }

// Differs from equipesComMembros in its parameter name, :E, and in the key that settles equal
// names.
QString equipesComMembrosPorNome() {
    return QStringLiteral("SELECT e.EquipeID, e.Nome FROM Equipe e WHERE e.EmpresaID = :E AND "
                          "EXISTS (SELECT 1 FROM EquipeMembro m WHERE m.EquipeID = e.EquipeID) "
                          "ORDER BY e.Nome COLLATE PTBR, e.EquipeID");
}

QString itensEstoqueComCategoria() {
    return QStringLiteral(
        "SELECT EstoqueItemID, Titulo, Unidade, EPI, CategoriaID FROM EstoqueItem "
        "WHERE EmpresaID = :EmpresaID AND CategoriaID IS NOT NULL ORDER BY Titulo COLLATE PTBR, EstoqueItemID");
}

// :EmpresaID is tested on the category and again on the item, so a category used only by another
// company's items is left out.
QString categoriasEstoqueComItens() {
    return QStringLiteral("SELECT k.CategoriaID, k.Titulo FROM Categoria k WHERE k.EmpresaID = :EmpresaID "
                          "AND k.Tipo = 'E' AND EXISTS (SELECT 1 FROM EstoqueItem i WHERE i.CategoriaID = "
                          "k.CategoriaID AND i.EmpresaID = :EmpresaID) ORDER BY k.Titulo COLLATE PTBR, k.CategoriaID");
}

} // namespace talvane::leave::consultas
