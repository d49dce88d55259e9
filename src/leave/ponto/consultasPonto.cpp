/*
 * Returns the SQL text of the time-clock queries as parameterised statements; nothing is executed
 * here, and the caller binds the named parameters.
 */
#include "leave/ponto/consultasPonto.h"

namespace talvane::leave::consultas {

QString motivosPonto() {
    return QStringLiteral("SELECT MotivoRelogioPontoID, Titulo FROM MotivoRelogioPonto "
                          "WHERE EmpresaID = :EmpresaID ORDER BY Titulo COLLATE PTBR");
}

// Rows come by key and not by Horario: a punch with key 12 at 08:00 follows one with key 11 at
// 17:00.
QString pontosDoDia() {
    return QStringLiteral("SELECT ColaboradorPontoID, ColaboradorID, MotivoRelogioPontoID, Horario, Data "
                          "FROM ColaboradorPonto WHERE ColaboradorID = :ColaboradorID AND Data = :Data "
                          "ORDER BY ColaboradorPontoID");
}

QString limiteHorasEmpresa() { return QStringLiteral("SELECT LimiteHorasExtraFalta FROM Empresa WHERE EmpresaID = :E"); }

QString gravaLimiteHorasEmpresa() { return QStringLiteral("UPDATE Empresa SET LimiteHorasExtraFalta = :L WHERE EmpresaID = :E"); }

// The CASE gives the company itself 0 and its branches 1, which puts it first whatever its trade
// name.
QString empresaEFiliais() {
    return QStringLiteral("SELECT EmpresaID, RazaoSocial, NomeFantasia FROM Empresa "
                          "WHERE EmpresaID = :E OR EmpresaMatrizID = :E "
                          "ORDER BY CASE WHEN EmpresaID = :E THEN 0 ELSE 1 END, NomeFantasia COLLATE PTBR");
}

// MIN and MAX in the subqueries keep one row per employee even with several documents or open
// admissions. The LEFT JOINs keep employees without a document or position, with nulls in those
// columns, while EXISTS drops those without an open admission.
QString colaboradoresFolhaPonto() {
    return QStringLiteral(
        "SELECT c.ColaboradorID, c.Nome, c.EmpresaIDFilial, d.CTPSNumero, d.CTPSSerie, d.CTPSDigito, "
        "(SELECT MAX(a.DataAdmissao) FROM ColaboradorAdmissaoRescisao a WHERE a.ColaboradorID = c.ColaboradorID "
        " AND a.DataRescisao IS NULL) AS DataAdmissao, t.Titulo "
        "FROM Colaborador c LEFT JOIN Titulo t ON t.TituloID = c.TituloID "
        "LEFT JOIN ColaboradorDocumento d ON d.ColaboradorDocumentoID = "
        " (SELECT MIN(d2.ColaboradorDocumentoID) FROM ColaboradorDocumento d2 WHERE d2.ColaboradorID = c.ColaboradorID) "
        "WHERE c.EmpresaID = :E AND EXISTS (SELECT 1 FROM ColaboradorAdmissaoRescisao a "
        " WHERE a.ColaboradorID = c.ColaboradorID AND a.DataRescisao IS NULL) ORDER BY c.Nome COLLATE PTBR");
}

QString razaoSocialEmpresa() { return QStringLiteral("SELECT RazaoSocial FROM Empresa WHERE EmpresaID = :E"); }

} // namespace talvane::leave::consultas
