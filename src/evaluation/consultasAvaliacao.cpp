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

QString tituloDoGrupo() {
    return QStringLiteral(
        "SELECT Titulo FROM AvaliacaoQuestaoTitulo WHERE AvaliacaoQuestaoTituloID = :T");
}

QString ordemDaQuestao() {
    return QStringLiteral(
        "SELECT Ordem FROM AvaliacaoQuestao WHERE AvaliacaoQuestaoID = :Q");
}

QString textoDaQuestao() {
    return QStringLiteral(
        "SELECT Questao FROM AvaliacaoQuestao WHERE AvaliacaoQuestaoID = :Q");
}

QString avaliadoresPorLogin() {
    return QStringLiteral(
        "SELECT av.AvaliacaoAvaliadoresID, av.ColaboradorID, "
        "CASE WHEN av.ColaboradorID IS NULL THEN av.Nome ELSE c.Nome END AS Nome, "
        "CASE WHEN av.ColaboradorID IS NULL THEN av.Email ELSE c.Email END AS Email, "
        "c.Foto, l.AvaliacaoAvaliadoresLoginID FROM AvaliacaoAvaliadoresLogin l "
        "JOIN AvaliacaoAvaliadores av ON av.AvaliacaoAvaliadoresID = l.AvaliacaoAvaliadoresID "
        "LEFT JOIN Colaborador c ON c.ColaboradorID = av.ColaboradorID "
        "WHERE av.AvaliacaoID = :A AND av.AvaliacaoCampanhaID = :C "
        "ORDER BY 3, av.AvaliacaoAvaliadoresID, l.AvaliacaoAvaliadoresLoginID");
}

QString arquivosDoTreinamento() {
    return QStringLiteral(
        "SELECT a.ArquivosID, a.EmpresaID, a.TreinamentoID, a.Titulo, a.NomeArquivo, a.Bytes, "
        "a.Obs, a.DataHora, a.UsuarioID, COALESCE(NULLIF(c.Apelido, ''), c.Nome) AS InseridoPor "
        "FROM Arquivos a LEFT JOIN Usuario u ON u.UsuarioID = a.UsuarioID LEFT JOIN Colaborador c "
        "ON c.ColaboradorID = u.ColaboradorID WHERE a.TreinamentoID = :TreinamentoID AND "
        "a.EmpresaID = :EmpresaID ORDER BY a.DataHora, a.ArquivosID");
}

QString tituloDoTreinamento() {
    return QStringLiteral(
        "SELECT Titulo FROM Treinamento WHERE TreinamentoID = :ID");
}

QString insereArquivo() {
    return QStringLiteral(
        "INSERT INTO Arquivos (EmpresaID, TreinamentoID, Titulo, NomeArquivo, Bytes, DataHora, UsuarioID, "
        "Arquivo) VALUES (:EmpresaID, :TreinamentoID, :Titulo, :NomeArquivo, :Bytes, :DataHora, :UsuarioID, "
        ":Arquivo)");
}

QString conteudoDoArquivo() {
    return QStringLiteral(
        "SELECT Arquivo FROM Arquivos WHERE ArquivosID = :ID");
}

} // namespace talvane::evaluation::consultas
