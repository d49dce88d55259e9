/*
 * Holds the SQL texts for teams, their members and the participants who can join one, followed by
 * three functions that run some of them for the signed-in company. Callers bind parameters by name
 * and read columns by position, so renaming a parameter or reordering columns means changing the
 * callers too. The name :E is not uniform: it is the team in the two deletes and the company in
 * the queries on teams with members.
 */
#include "teams/equipes/consultasEquipes.h"

#include "core/data/sqlquery.h"

namespace talvane::teams::consultas {

namespace {

// Admitted in the company, not dismissed, not rejected, with an analysis in the company.
QString qualifica() {
    // The enclosing query must give Colaborador the alias c and bind :EmpresaID. The text starts
    // without AND, so it goes straight after WHERE, and the brackets around the OR let further
    // conditions follow with AND. A NULL Rejeitado counts as not rejected.
    return QStringLiteral(
        "c.EmpresaID = :EmpresaID AND (c.Rejeitado IS NULL OR c.Rejeitado = FALSE) "
        "AND EXISTS (SELECT 1 FROM ColaboradorAdmissaoRescisao ar WHERE ar.ColaboradorID = c.ColaboradorID "
        "AND ar.EmpresaID = :EmpresaID AND ar.DataAdmissao IS NOT NULL AND ar.DataRescisao IS NULL) "
        "AND EXISTS (SELECT 1 FROM HistoricoAPR h WHERE h.ColaboradorID = c.ColaboradorID AND h.EmpresaID = :EmpresaID)");
}

} // namespace

QString totalEquipes() { return QStringLiteral("SELECT COUNT(*) FROM Equipe WHERE EmpresaID = :EmpresaID"); }

QString equipes() {
    return QStringLiteral("SELECT EquipeID, EmpresaID, Nome, Descricao, ColaboradorID FROM Equipe WHERE EmpresaID = "
                          ":EmpresaID ORDER BY Nome COLLATE PTBR");
}

// Budget is reached through its team, which carries the company; a team without budgets gives no
// row.
QString budgetsDasEquipes() {
    return QStringLiteral(
        "SELECT b.BudgetID, b.EquipeID, b.Titulo, b.DataInicio, b.DataTermino FROM Budget b "
        "JOIN Equipe e ON e.EquipeID = b.EquipeID WHERE e.EmpresaID = :EmpresaID ORDER BY b.Titulo COLLATE PTBR");
}

// Membership in any team excludes the person, since the NOT EXISTS does not look at the team's
// company.
QString participantesSemEquipe() {
    return QStringLiteral("SELECT c.ColaboradorID, c.Nome FROM Colaborador c WHERE ") + qualifica() +
           QStringLiteral(" AND NOT EXISTS (SELECT 1 FROM EquipeMembro em WHERE em.ColaboradorID = c.ColaboradorID) "
                          "ORDER BY c.Nome COLLATE PTBR");
}

QString equipesPorNome() {
    return QStringLiteral("SELECT EquipeID, Nome FROM Equipe WHERE EmpresaID = :EmpresaID ORDER BY Nome COLLATE PTBR");
}

// Asks only for an analysis in the company and does not use qualifica, so a member who has since
// been dismissed is still listed.
QString membrosComAnalise() {
    return QStringLiteral("SELECT c.ColaboradorID, c.Nome FROM EquipeMembro em JOIN Colaborador c ON "
                          "c.ColaboradorID = em.ColaboradorID WHERE em.EquipeID = :EquipeID AND EXISTS "
                          "(SELECT 1 FROM HistoricoAPR h WHERE h.ColaboradorID = c.ColaboradorID "
                          "AND h.EmpresaID = :EmpresaID) ORDER BY c.Nome COLLATE PTBR");
}

// The UNION adds one row with ID 0 and the caption bound to :SemCargo, whether or not someone
// lacks a title. Ordem puts it after the real titles, and the outer SELECT keeps that helper
// column out of the result.
QString cargosDosParticipantes() {
    return QStringLiteral("SELECT x.TituloID, x.Titulo FROM (SELECT DISTINCT t.TituloID, t.Titulo, 0 AS Ordem "
                          "FROM Colaborador c JOIN Titulo t ON t.TituloID = c.TituloID WHERE ") +
           qualifica() + QStringLiteral(" UNION ALL SELECT 0, :SemCargo, 1) x ORDER BY x.Ordem, x.Titulo COLLATE PTBR");
}

// Takes the IDs given by cargosDosParticipantes. ID 0 means "no title" and needs its own IS NULL
// branch, because a comparison with NULL never matches.
QString participantesDoCargo() {
    return QStringLiteral("SELECT c.ColaboradorID, c.Nome FROM Colaborador c WHERE ") + qualifica() +
           QStringLiteral(" AND ((:TituloID = 0 AND c.TituloID IS NULL) OR c.TituloID = :TituloID) "
                          "ORDER BY c.Nome COLLATE PTBR");
}

QString excluiEquipe() { return QStringLiteral("DELETE FROM Equipe WHERE EquipeID = :E AND EmpresaID = :EmpresaID"); }

// The company is checked through Equipe: if the team is not the company's, the EXISTS fails and no
// membership is deleted.
QString retiraMembrosDaEquipe() {
    return QStringLiteral("DELETE FROM EquipeMembro WHERE EquipeID = :E AND EXISTS "
                          "(SELECT 1 FROM Equipe e WHERE e.EquipeID = :E AND e.EmpresaID = :EmpresaID)");
}

// Profiles whose AprovadoCliente is FALSE or NULL are left out. The ID as last sort key keeps
// several profiles of one area in a fixed order.
QString perfisIdeaisAprovados() {
    return QStringLiteral(
        "SELECT ai.AreaAtividadePerfilIdealID, ai.AreaAtividadeID, a.Area FROM AreaAtividadePerfilIdeal ai "
        "JOIN AreaAtividade a ON a.AreaAtividadeID = ai.AreaAtividadeID "
        "WHERE ai.EmpresaID = :EmpresaID AND ai.AprovadoCliente = TRUE ORDER BY a.Area COLLATE PTBR, "
        "ai.AreaAtividadePerfilIdealID");
}

// The EXISTS drops teams without members, so Qtd is at least 1.
QString equipesComMembros() {
    return QStringLiteral("SELECT e.EquipeID, e.Nome, (SELECT COUNT(*) FROM EquipeMembro m WHERE m.EquipeID = e.EquipeID) "
                          "AS Qtd FROM Equipe e "
                          "WHERE e.EmpresaID = :E AND EXISTS (SELECT 1 FROM EquipeMembro m WHERE m.EquipeID = e.EquipeID) "
                          "ORDER BY e.Nome COLLATE PTBR, e.EquipeID");
}

// Must keep the same conditions as equipesComMembros, or the total would differ from the number of
// rows listed.
QString totalEquipesComMembros() {
    return QStringLiteral("SELECT COUNT(*) FROM Equipe e WHERE e.EmpresaID = :E AND EXISTS "
                          "(SELECT 1 FROM EquipeMembro m WHERE m.EquipeID = e.EquipeID)");
}

} // namespace talvane::teams::consultas

namespace talvane::teams {

// Here :E receives the company. Each row is read by position as ID, name and member count, in the
// field order of EquipeComMembros.
QList<EquipeComMembros> equipesComMembros(const Sessao& sessao) {
    data::SqlQuery q(sessao.conexao, consultas::equipesComMembros());
    q.bind(QStringLiteral("E"), sessao.EmpresaID);
    q.open();
    QList<EquipeComMembros> r;
    for (; !q.eof(); q.next()) r.append({q.value(0).toInt(), q.value(1).toString(), q.value(2).toInt()});
    return r;
}

int totalEquipesComMembros(const Sessao& sessao) {
    data::SqlQuery q(sessao.conexao, consultas::totalEquipesComMembros());
    q.bind(QStringLiteral("E"), sessao.EmpresaID);
    q.open();
    // COUNT(*) returns one row even when no team matches, so the value is read without testing for
    // the end.
    return q.value(0).toInt();
}

// Pairs of team ID and name, in the name order set by the query.
QList<QPair<int, QString>> equipesPorNome(const Sessao& sessao) {
    data::SqlQuery q(sessao.conexao, consultas::equipesPorNome());
    q.bind(QStringLiteral("EmpresaID"), sessao.EmpresaID);
    q.open();
    QList<QPair<int, QString>> r;
    for (const auto& l : q.rows()) r.append({l[0].toInt(), l[1].toString()});
    return r;
}

} // namespace talvane::teams
