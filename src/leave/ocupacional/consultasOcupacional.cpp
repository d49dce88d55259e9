/*
 * Holds the SQL texts for clinics, positions and occupational exams, and composes their optional
 * filters. Two kinds of gap are filled by the caller: %1 takes the SQL expression for an exam's
 * expiry date, and the marker --<WHERE>-- takes a filter through comFiltro. Named parameters such
 * as :Hoje remain in the text and must be bound, including those a filter brings along.
 */
#include "leave/ocupacional/consultasOcupacional.h"

namespace talvane::leave::consultas {

QString clinicasPorNome() {
    return QStringLiteral(
        "SELECT ClinicasID, NomeFantasia FROM Clinicas WHERE EmpresaID = :EmpresaID ORDER BY NomeFantasia COLLATE PTBR");
}

// Positions without a company are listed for every company.
QString cargosDaEmpresa() {
    return QStringLiteral("SELECT TituloID, Titulo FROM Titulo WHERE EmpresaID = :EmpresaID OR EmpresaID IS NULL ORDER BY "
                          "Titulo COLLATE PTBR");
}

// Here the tables are aliased ef and mf, so the condition put in %1 must use those names and not
// the e and m of the other queries; c comes from the outer query.
QString filtroExameVencendo() {
    return QStringLiteral(
        " AND EXISTS (SELECT 1 FROM MedicinaOcupacionalExam ef JOIN MedicinaOcupacional mf "
        "ON mf.MedicinaOcupacionalID = ef.MedicinaOcupacionalID WHERE ef.ColaboradorID = c.ColaboradorID "
        "AND mf.DiasValidade > 0 AND ef.DataRealizado IS NOT NULL AND %1)");
}

// Lists employees with an admission not yet ended. With 3 exams done, one without validity and one
// expired yesterday, TotalExames is 3 and TotalVencidos 1. Replace the marker even when there is
// no filter: left in, it starts an SQL comment that swallows the ORDER BY.
QString colaboradoresComExames() {
    return QStringLiteral(
        "SELECT c.ColaboradorID, c.Nome, c.TituloID, "
        "(SELECT COUNT(*) FROM MedicinaOcupacionalExam e WHERE e.ColaboradorID = c.ColaboradorID "
        "AND e.DataRealizado IS NOT NULL) AS TotalExames, "
        "(SELECT COUNT(*) FROM MedicinaOcupacionalExam e JOIN MedicinaOcupacional m "
        "ON m.MedicinaOcupacionalID = e.MedicinaOcupacionalID WHERE e.ColaboradorID = c.ColaboradorID "
        "AND m.DiasValidade > 0 AND e.DataRealizado IS NOT NULL AND %1 < :Hoje) AS TotalVencidos "
        "FROM Colaborador c WHERE c.EmpresaID = :EmpresaID AND EXISTS (SELECT 1 FROM ColaboradorAdmissaoRescisao a "
        "WHERE a.ColaboradorID = c.ColaboradorID AND a.DataRescisao IS NULL) --<WHERE>-- ORDER BY c.Nome COLLATE PTBR, "
        "c.ColaboradorID");
}

// The left join keeps exams without a clinic, with an empty NomeFantasia.
QString examesDoColaborador() {
    return QStringLiteral(
        "SELECT e.MedicinaOcupacionalExamID, e.MedicinaOcupacionalID, e.ColaboradorID, e.ClinicasID, e.CRM, "
        "e.DataRealizado, "
        "e.NomeMedico, e.TituloID, m.Titulo, m.DiasValidade, m.MudaCargo, cl.NomeFantasia "
        "FROM MedicinaOcupacionalExam e JOIN MedicinaOcupacional m ON m.MedicinaOcupacionalID = e.MedicinaOcupacionalID "
        "LEFT JOIN Clinicas cl ON cl.ClinicasID = e.ClinicasID "
        "WHERE e.ColaboradorID = :ColaboradorID AND m.EmpresaID = :EmpresaID --<WHERE>-- ORDER BY m.Titulo COLLATE PTBR, "
        "e.DataRealizado, "
        "e.MedicinaOcupacionalExamID");
}

QString historicoDoExame() {
    return QStringLiteral(
        "SELECT l.MedicinaOcupacionalExamLogID, l.DataAntiga, l.DataNova, l.CRM, l.NomeMedico, "
        "t.Titulo AS Cargo FROM MedicinaOcupacionalExamLog l LEFT JOIN Titulo t ON t.TituloID = l.TituloID "
        "WHERE l.MedicinaOcupacionalExamID = :ExamID ORDER BY l.MedicinaOcupacionalExamLogID");
}

QString tiposDeExame() {
    return QStringLiteral("SELECT MedicinaOcupacionalID, Titulo, DiasValidade, MudaCargo FROM MedicinaOcupacional "
                          "WHERE EmpresaID = :EmpresaID ORDER BY Titulo COLLATE PTBR");
}

QString tiposDeExameSemPeriodico() {
    return QStringLiteral("SELECT MedicinaOcupacionalID, Titulo, MudaCargo FROM MedicinaOcupacional "
                          "WHERE EmpresaID = :EmpresaID AND Titulo <> :Periodico ORDER BY Titulo COLLATE PTBR");
}

QString cargoDoColaborador() {
    return QStringLiteral(
        "SELECT TituloID FROM Colaborador WHERE ColaboradorID = :ID");
}

// CargoAtual is the employee's present position, not the one stored with the exam.
QString exameParaProrrogar() {
    return QStringLiteral(
        "SELECT e.DataRealizado, e.ClinicasID, e.CRM, e.NomeMedico, m.Titulo, m.DiasValidade, "
        "m.MudaCargo, c.TituloID AS CargoAtual FROM MedicinaOcupacionalExam e "
        "JOIN MedicinaOcupacional m ON m.MedicinaOcupacionalID = e.MedicinaOcupacionalID "
        "JOIN Colaborador c ON c.ColaboradorID = e.ColaboradorID "
        "WHERE e.MedicinaOcupacionalExamID = :ID");
}

QString filtroExamesVencidos() {
    return QStringLiteral(
        " AND m.DiasValidade > 0 AND e.DataRealizado IS NOT NULL AND %1 < :Hoje");
}

// A validity of 0 days never expires, and an exam expiring today still counts as valid.
QString filtroExamesNaoVencidos() {
    return QStringLiteral(
        " AND e.DataRealizado IS NOT NULL AND (m.DiasValidade = 0 OR %1 >= :Hoje)");
}

QString filtroColaboradorVencido(const QString& expiraEm) {
    return filtroExameVencendo().arg(expiraEm + QStringLiteral(" < :Hoje"));
}

// BETWEEN includes both ends, so an exam expiring today falls here and not under
// filtroColaboradorVencido.
QString filtroColaboradorAVencer45(const QString& expiraEm) {
    return filtroExameVencendo().arg(expiraEm + QStringLiteral(" BETWEEN :Hoje AND :Hoje45"));
}

// `sql` is taken by value, so the replacement changes only this copy.
QString comFiltro(QString sql, const QString& filtro) { return sql.replace(QStringLiteral("--<WHERE>--"), filtro); }

} // namespace talvane::leave::consultas
