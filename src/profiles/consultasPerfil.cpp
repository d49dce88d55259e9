/*
 * Supplies the read-only SQL of the profile windows as text with named parameters, which callers
 * bind and run. Several queries carry the ownership test in their WHERE clause, so an empty result
 * can mean that the record belongs to someone else.
 */
#include "profiles/consultasPerfil.h"

namespace talvane::profiles::consultas {

QString parametrosEmail() { return QStringLiteral("SELECT Host, Porta, Senha, Email FROM Parametros ORDER BY ParametrosID"); }

QString analiseDaPessoa() {
    return QStringLiteral("SELECT HistoricoAPRID FROM HistoricoAPR WHERE HistoricoAPRID = :H AND ColaboradorID = :P");
}

QString emailDaPessoa() { return QStringLiteral("SELECT Email FROM Colaborador WHERE ColaboradorID = :P"); }

QString arquivosLiberados() {
    // A NULL in Liberado does not equal TRUE, so such a file is left out too.
    return QStringLiteral("SELECT HistoricoAprArquivoID, Arquivo, Tipo FROM HistoricoAprArquivo "
                          "WHERE HistoricoAPRID = :H AND Liberado = TRUE ORDER BY HistoricoAprArquivoID");
}

QString relatorioPerfilIdeal() {
    return QStringLiteral("SELECT pc.RelatorioPerfil FROM PerfilIdealCargo pc "
                          "JOIN AreaAtividadePerfilIdeal ai ON ai.AreaAtividadePerfilIdealID = pc.AreaAtividadePerfilIdealID "
                          "WHERE pc.PerfilIdealCargoID = :ID AND ai.EmpresaID = :EmpresaID");
}

// EXISTS lists a function once even when several of its ideal profiles match.
QString funcoesComPerfilRevisado() {
    return QStringLiteral(
        "SELECT aa.AreaAtividadeID, aa.Area FROM AreaAtividade aa "
        "WHERE EXISTS (SELECT 1 FROM AreaAtividadePerfilIdeal ai WHERE ai.AreaAtividadeID = aa.AreaAtividadeID "
        "AND ai.EmpresaID = :EmpresaID AND ai.ValidadoCliente = TRUE) ORDER BY aa.Area COLLATE PTBR, aa.AreaAtividadeID");
}

// The count is a subquery, so a person without analyses still gives a row, with Qtd 0.
QString nomeEAnalises() {
    return QStringLiteral("SELECT p.Nome, (SELECT COUNT(*) FROM HistoricoAPR h WHERE h.ColaboradorID = p.ColaboradorID "
                          "AND h.EmpresaID = :EmpresaID) AS Qtd FROM Colaborador p WHERE p.ColaboradorID = :P");
}

} // namespace talvane::profiles::consultas
