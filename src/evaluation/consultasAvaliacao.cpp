#include "evaluation/consultasAvaliacao.h"

namespace talvane::evaluation::consultas {

QString avaliacoes(const QString& condicaoEmpresa) {
    return QStringLiteral("SELECT AvaliacaoID, EmpresaID, Titulo, TituloPHP, Obs, TextoIniciar, TextoFinalizar, "
                          "TextoIniciarPHP, TextoFinalizarPHP, Tipo, AutoAvaliar, Iniciado, DataHora, "
                          "AvaliacaoIDPai FROM Avaliacao WHERE ") +
           condicaoEmpresa + QStringLiteral(" ORDER BY Titulo, AvaliacaoID");
}

QString campanhas() {
    return QStringLiteral("SELECT AvaliacaoCampanhaID, AvaliacaoID, Iniciada, DataInicio, Titulo, Obs "
                          "FROM AvaliacaoCampanha WHERE AvaliacaoID = :A ORDER BY AvaliacaoCampanhaID");
}

QString avaliadoresDaCampanha() {
    return QStringLiteral("SELECT av.AvaliacaoAvaliadoresID, av.ColaboradorID, "
                          "CASE WHEN av.ColaboradorID IS NULL THEN av.Nome ELSE c.Nome END AS Nome, "
                          "CASE WHEN av.ColaboradorID IS NULL THEN av.Email ELSE c.Email END AS Email, "
                          "c.Foto FROM AvaliacaoAvaliadores av "
                          "LEFT JOIN Colaborador c ON c.ColaboradorID = av.ColaboradorID "
                          "WHERE av.AvaliacaoID = :A AND av.AvaliacaoCampanhaID = :C "
                          "ORDER BY 3, av.AvaliacaoAvaliadoresID");
}

QString totalFormatos(const QString& condicaoEmpresa) {
    return QStringLiteral("SELECT COUNT(*) FROM FormatoResposta f WHERE ") + condicaoEmpresa;
}

QString formatos(const QString& condicaoEmpresa) {
    return QStringLiteral("SELECT f.FormatoRespostaID, f.EmpresaID, f.Titulo, f.Observacao, f.DataHora, f.FormatoRespostaIDPai, "
                          "(SELECT COUNT(*) FROM FormatoRespostaResposta o WHERE o.FormatoRespostaID = f.FormatoRespostaID) "
                          "AS QtdPerguntas FROM FormatoResposta f WHERE ") +
           condicaoEmpresa + QStringLiteral(" ORDER BY f.Titulo, f.FormatoRespostaID");
}

QString opcoesDoFormato() {
    return QStringLiteral("SELECT FormatoRespostaRespostaID, FormatoRespostaID, Ordem, Titulo, TituloPHP, "
                          "FormatoRespostaRespostaIDPai FROM FormatoRespostaResposta "
                          "WHERE FormatoRespostaID = :F ORDER BY Ordem, FormatoRespostaRespostaID");
}

} // namespace talvane::evaluation::consultas
