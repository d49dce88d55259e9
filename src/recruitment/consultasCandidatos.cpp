/*
 * Builds the SQL of the candidate windows as fixed text: each function returns one statement with
 * named parameters, holds no state and runs nothing. The caller binds the values, so a parameter
 * renamed here must be renamed where it is bound. :P is a process in the statements on a process
 * and a person in those on a person. The key columns read by one statement feed the parameters of
 * another, as from a process to its people and on to the removal of one of them.
 */
#include "recruitment/consultasCandidatos.h"

#include "recruitment/bancocandidatos/listaCandidatos.h"

namespace talvane::recruitment::consultas {

QString processosSelecao() {
    return QStringLiteral(
        "SELECT * FROM ProcessoSelecao WHERE EmpresaID = :E ORDER BY Titulo COLLATE PTBR, ProcessoSelecaoID");
}

QString requisitosDoProcesso() {
    return QStringLiteral("SELECT * FROM ProcessoSelecaoRequisitos WHERE ProcessoSelecaoID = :P "
                          "ORDER BY ProcessoSelecaoRequisitosID");
}

// Returns the link's own key beside the person's, because excluiCandidatoDoProcesso takes the
// former as :ID.
QString candidatosDoProcesso() {
    return QStringLiteral("SELECT psc.ProcessoSelecaoColaboradorID, psc.ColaboradorID, c.Nome, c.Curriculo "
                          "FROM ProcessoSelecaoColaborador psc JOIN Colaborador c ON c.ColaboradorID = psc.ColaboradorID "
                          "WHERE psc.ProcessoSelecaoID = :P ORDER BY c.Nome COLLATE PTBR");
}

QString funcoesDaEmpresa() {
    return QStringLiteral("SELECT AreaAtividadeID, Area FROM AreaAtividade WHERE EmpresaID = :E ORDER BY Area COLLATE PTBR");
}

// Deletes the link row only; the person stays in Colaborador and in other processes.
QString excluiCandidatoDoProcesso() {
    return QStringLiteral("DELETE FROM ProcessoSelecaoColaborador WHERE ProcessoSelecaoColaboradorID = :ID");
}

QString documentosDaPessoa() {
    return QStringLiteral("SELECT * FROM ColaboradorDocumento WHERE ColaboradorID = :P ORDER BY ColaboradorDocumentoID");
}

// The key settles interviews with an equal Data: of 7 and 9 on one date, 9 comes first.
QString entrevistasDaPessoa() {
    return QStringLiteral("SELECT * FROM ColaboradorEntrevista WHERE ColaboradorID = :P ORDER BY Data DESC, "
                          "ColaboradorEntrevistaID DESC");
}

QString titulosProcessos() {
    return QStringLiteral(
        "SELECT ProcessoSelecaoID, Titulo FROM ProcessoSelecao WHERE EmpresaID = :E ORDER BY Titulo COLLATE PTBR");
}

QString processosComTodos() {
    return QStringLiteral("SELECT 0 AS ProcessoSelecaoID, 'Todos' AS Titulo, 0 AS Ordem UNION ALL "
                          "SELECT ProcessoSelecaoID, Titulo, 1 AS Ordem FROM ProcessoSelecao WHERE EmpresaID = :E "
                          "ORDER BY Ordem, ProcessoSelecaoID");
}

QString excluiPessoa() { return QStringLiteral("DELETE FROM Colaborador WHERE ColaboradorID = :P"); }

// Counts document rows, so a person with two matching rows adds 2. A null :P makes the <>
// comparison unknown and the count 0.
QString outrosComCpf() {
    return QStringLiteral("SELECT COUNT(*) FROM ColaboradorDocumento d JOIN Colaborador c ON "
                          "c.ColaboradorID = d.ColaboradorID WHERE c.EmpresaID = :E AND "
                          "d.ColaboradorID <> :P AND d.CPF = :CPF");
}

// Grouping is by key, so MIN only picks the one title its rows share. A criterion applied three
// times gives one row with Qtd 3.
QString criteriosAplicadosNaPessoa() {
    return QStringLiteral("SELECT COUNT(*) AS Qtd, a.CriterioAvaliacaoID, MIN(ca.Titulo) AS Titulo "
                          "FROM CriterioAvaliacaoColaborador a JOIN CriterioAvaliacao ca ON "
                          "ca.CriterioAvaliacaoID = a.CriterioAvaliacaoID WHERE a.ColaboradorID = :P "
                          "GROUP BY a.CriterioAvaliacaoID ORDER BY MIN(ca.Titulo) COLLATE PTBR DESC");
}

// A null Rejeitado counts as not rejected; testing only for FALSE would drop those people. The
// alias given to colunasPessoa must match the one in FROM.
QString pessoasNaoRejeitadas() {
    return QStringLiteral("SELECT ") + colunasPessoa(QStringLiteral("c")) +
           QStringLiteral(" FROM Colaborador c WHERE c.EmpresaID = :E AND (c.Rejeitado IS NULL OR c.Rejeitado = FALSE) "
                          "ORDER BY c.Nome COLLATE PTBR");
}

// Any employment row excludes the person, even one already ended, so a former employee gives no
// row.
QString documentoDeCandidato() {
    return QStringLiteral("SELECT d.* FROM ColaboradorDocumento d WHERE d.ColaboradorID = :P AND NOT EXISTS (SELECT 1 "
                          "FROM ColaboradorAdmissaoRescisao r WHERE r.ColaboradorID = d.ColaboradorID) "
                          "ORDER BY d.ColaboradorDocumentoID");
}

// EXISTS keeps one row per criterion however many items it has; joins would repeat it.
QString criteriosRanqueaveis() {
    return QStringLiteral("SELECT ca.CriterioAvaliacaoID, ca.Titulo FROM CriterioAvaliacao ca WHERE ca.EmpresaID = :E "
                          "AND EXISTS (SELECT 1 FROM CriterioAvaliacaoCH h WHERE h.CriterioAvaliacaoID = "
                          "ca.CriterioAvaliacaoID) AND EXISTS (SELECT 1 FROM CriterioAvaliacaoBE b WHERE "
                          "b.CriterioAvaliacaoID = ca.CriterioAvaliacaoID) ORDER BY ca.Titulo COLLATE PTBR");
}

// AVG skips nulls, so COALESCE is what makes them weigh: 80 and null give 40, not 80.
QString mediasDaPessoa() {
    return QStringLiteral("SELECT a.CriterioAvaliacaoID, AVG(COALESCE(a.PontuacaoRanking, 0)) AS Media "
                          "FROM CriterioAvaliacaoColaborador a WHERE a.ColaboradorID = :P "
                          "GROUP BY a.CriterioAvaliacaoID ORDER BY Media DESC, a.CriterioAvaliacaoID");
}

// The company is tested on the ideal profile, not on the function. A profile without a
// PerfilIdealCargo row does not count.
QString funcoesComPerfilIdeal() {
    return QStringLiteral("SELECT a.AreaAtividadeID, a.Area FROM AreaAtividade a WHERE EXISTS (SELECT 1 FROM "
                          "AreaAtividadePerfilIdeal p JOIN PerfilIdealCargo o ON o.AreaAtividadePerfilIdealID = "
                          "p.AreaAtividadePerfilIdealID WHERE p.AreaAtividadeID = a.AreaAtividadeID AND "
                          "p.EmpresaID = :E) ORDER BY a.Area COLLATE PTBR");
}

QString nomePessoa() { return QStringLiteral("SELECT Nome FROM Colaborador WHERE ColaboradorID = :P"); }

// The > 0 test drops null as well as 0.
QString pessoasComUsuarioWeb() {
    return QStringLiteral("SELECT ColaboradorID, idUsuario FROM Colaborador WHERE EmpresaID = :EmpresaID "
                          "AND idUsuario > 0");
}

QString cpfsDaEmpresa() {
    return QStringLiteral("SELECT d.CPF, d.ColaboradorID FROM ColaboradorDocumento d "
                          "JOIN Colaborador c ON c.ColaboradorID = d.ColaboradorID WHERE c.EmpresaID = :EmpresaID");
}

QString estados() { return QStringLiteral("SELECT EstadoID, Estado FROM Estado ORDER BY Estado COLLATE PTBR"); }

} // namespace talvane::recruitment::consultas
