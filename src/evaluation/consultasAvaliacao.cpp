/*
 * Builds the SQL text for the evaluation and training windows and runs part of it on the session's
 * connection. The functions in consultas return statement text only and touch no database;
 * condicaoEmpresa is spliced in as raw SQL, so it must be a complete condition that uses the alias
 * its statement gives the table. The functions after them bind the named parameters, read the
 * columns by position and hand back plain values or opened queries. A changed SELECT list
 * therefore has to be matched in the function that reads it.
 */
#include "evaluation/consultasAvaliacao.h"

#include "core/data/clientdataset.h"
#include "core/data/connection.h"
#include "core/utils/utils_dataset.h"
#include "evaluation/avaliacoes/avaliacao.h"

#include <QDateTime>

namespace talvane::evaluation::consultas {

// The condition follows WHERE directly, so it can't be empty, and it names EmpresaID without an
// alias. AvaliacaoID settles the order between evaluations with equal titles.
QString avaliacoes(const QString& condicaoEmpresa) {
    return QStringLiteral("SELECT AvaliacaoID, EmpresaID, Titulo, TituloPHP, Obs, TextoIniciar, TextoFinalizar, "
                          "TextoIniciarPHP, TextoFinalizarPHP, Tipo, AutoAvaliar, Iniciado, DataHora, "
                          "AvaliacaoIDPai FROM Avaliacao WHERE ") +
           condicaoEmpresa + QStringLiteral(" ORDER BY Titulo COLLATE PTBR, AvaliacaoID");
}

// Sorted by key rather than by DataInicio, so editing a campaign's date doesn't move it in the
// list.
QString campanhas() {
    return QStringLiteral("SELECT AvaliacaoCampanhaID, AvaliacaoID, Iniciada, DataInicio, Titulo, Obs "
                          "FROM AvaliacaoCampanha WHERE AvaliacaoID = :A ORDER BY AvaliacaoCampanhaID");
}

// The LEFT JOIN keeps evaluators without a ColaboradorID, whose name and e-mail come from their
// own row. With a ColaboradorID the Colaborador row decides, even if av.Nome is filled. ORDER BY 3
// means the computed Nome, so a column inserted before it would change the sort.
QString avaliadoresDaCampanha() {
    return QStringLiteral("SELECT av.AvaliacaoAvaliadoresID, av.ColaboradorID, "
                          "CASE WHEN av.ColaboradorID IS NULL THEN av.Nome ELSE c.Nome END AS Nome, "
                          "CASE WHEN av.ColaboradorID IS NULL THEN av.Email ELSE c.Email END AS Email, "
                          "c.Foto FROM AvaliacaoAvaliadores av "
                          "LEFT JOIN Colaborador c ON c.ColaboradorID = av.ColaboradorID "
                          "WHERE av.AvaliacaoID = :A AND av.AvaliacaoCampanhaID = :C "
                          "ORDER BY 3, av.AvaliacaoAvaliadoresID");
}

// The inner join lists an evaluated person only with a matching Colaborador row; unlike
// evaluators, there is no name on the participant row to fall back on.
QString avaliadosDaCampanha() {
    return QStringLiteral("SELECT ad.AvaliacaoAvaliadosID, ad.ColaboradorID, c.Nome, c.Email, c.Foto "
                          "FROM AvaliacaoAvaliados ad "
                          "JOIN Colaborador c ON c.ColaboradorID = ad.ColaboradorID "
                          "WHERE ad.AvaliacaoID = :A AND ad.AvaliacaoCampanhaID = :C "
                          "ORDER BY c.Nome COLLATE PTBR, ad.AvaliacaoAvaliadosID");
}

// Uses the same alias f as formatos(), so one condition string serves both and the count matches
// the list.
QString totalFormatos(const QString& condicaoEmpresa) {
    return QStringLiteral("SELECT COUNT(*) FROM FormatoResposta f WHERE ") + condicaoEmpresa;
}

// QtdPerguntas counts the format's rows in FormatoRespostaResposta. Being a subquery and not a
// join, it gives 0 for a format without options instead of dropping the format.
QString formatos(const QString& condicaoEmpresa) {
    return QStringLiteral(
               "SELECT f.FormatoRespostaID, f.EmpresaID, f.Titulo, f.Observacao, f.DataHora, f.FormatoRespostaIDPai, "
               "(SELECT COUNT(*) FROM FormatoRespostaResposta o WHERE o.FormatoRespostaID = f.FormatoRespostaID) "
               "AS QtdPerguntas FROM FormatoResposta f WHERE ") +
           condicaoEmpresa + QStringLiteral(" ORDER BY f.Titulo COLLATE PTBR, f.FormatoRespostaID");
}

// Options that share an Ordem fall back to their key, which keeps their order the same from one
// read to the next.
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

// Starts from the login table: an evaluator with three logins gives three rows, one without logins
// gives none. The first five columns stand in the same order as in avaliadoresDaCampanha(), so
// code reading by position can take either statement; the login key comes sixth.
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

// Open means Bloqueado = FALSE, the opposite of the filter in loginsRespondidos(). Both joins are
// LEFT so that a login without an evaluated person still comes back, with a null Nome.
QString loginsAbertosDoAvaliador() {
    return QStringLiteral("SELECT l.AvaliacaoAvaliadoresLoginID, l.Login, l.Senha, c.Nome FROM AvaliacaoAvaliadoresLogin l "
                          "LEFT JOIN AvaliacaoAvaliados ad ON ad.AvaliacaoAvaliadosID = l.AvaliacaoAvaliadosID "
                          "LEFT JOIN Colaborador c ON c.ColaboradorID = ad.ColaboradorID "
                          "WHERE l.AvaliacaoAvaliadoresID = :R AND l.Bloqueado = FALSE ORDER BY c.Nome COLLATE PTBR, "
                          "l.AvaliacaoAvaliadoresLoginID");
}

// The flag only picks the column that :P is compared with, so the caller binds the same name
// either way. COALESCE takes the employee's name first and the evaluator row's own name when there
// is no employee.
QString loginsRespondidos(bool doAvaliador) {
    return QStringLiteral(
        "SELECT l.AvaliacaoAvaliadoresLoginID, l.IDUnico, l.DataRespondido, ca.Nome AS NomeAvaliado, "
        "COALESCE(cr.Nome, av.Nome) AS NomeAvaliador FROM AvaliacaoAvaliadoresLogin l "
        "JOIN AvaliacaoAvaliadores av ON av.AvaliacaoAvaliadoresID = l.AvaliacaoAvaliadoresID "
        "LEFT JOIN Colaborador cr ON cr.ColaboradorID = av.ColaboradorID "
        "LEFT JOIN AvaliacaoAvaliados ad ON ad.AvaliacaoAvaliadosID = l.AvaliacaoAvaliadosID "
        "LEFT JOIN Colaborador ca ON ca.ColaboradorID = ad.ColaboradorID "
        "WHERE l.Bloqueado = TRUE AND ") +
           (doAvaliador ? QStringLiteral("l.AvaliacaoAvaliadoresID = :P") : QStringLiteral("l.AvaliacaoAvaliadosID = :P")) +
           QStringLiteral(" ORDER BY l.DataRespondido, l.AvaliacaoAvaliadoresLoginID");
}

// EXISTS instead of a join keeps each employee to one row, whatever the number of admission
// records. Someone dismissed and admitted again has one record with DataRescisao and one without,
// and is listed once because of the second.
QString colaboradoresAdmitidos() {
    return QStringLiteral(
        "SELECT c.ColaboradorID, c.Nome FROM Colaborador c WHERE c.EmpresaID = :EmpresaID "
        "AND EXISTS (SELECT 1 FROM ColaboradorAdmissaoRescisao r WHERE r.ColaboradorID = c.ColaboradorID "
        "AND r.DataAdmissao IS NOT NULL AND r.DataRescisao IS NULL) ORDER BY c.Nome COLLATE PTBR, c.ColaboradorID");
}

// A table name can't be a bound parameter, so it is put in as text, chosen from two literals. The
// null filter leaves out external evaluators, whose missing ColaboradorID would otherwise turn
// into 0 in the set built from these rows.
QString colaboradoresParticipantes(bool avaliados) {
    return QStringLiteral("SELECT ColaboradorID FROM %1 WHERE AvaliacaoID = :A AND AvaliacaoCampanhaID = :C "
                          "AND ColaboradorID IS NOT NULL")
        .arg(avaliados ? QStringLiteral("AvaliacaoAvaliados") : QStringLiteral("AvaliacaoAvaliadores"));
}

// questaoGravada() reads these six columns by position, 0 to 5; keep both in step.
QString questao() {
    return QStringLiteral("SELECT Questao, TipoResposta, FormatoRespostaID, "
                          "FormatoRespostaRespostaID, Obrigatorio, CalcularAceitacao "
                          "FROM AvaliacaoQuestao WHERE AvaliacaoQuestaoID = :Q");
}

// The table has no alias here, so the condition must use plain EmpresaID, unlike formatos(), which
// needs f.
QString formatosPorTitulo(const QString& condicaoEmpresa) {
    return QStringLiteral("SELECT FormatoRespostaID, Titulo FROM FormatoResposta WHERE ") + condicaoEmpresa +
           QStringLiteral(" ORDER BY Titulo COLLATE PTBR, FormatoRespostaID");
}

// The three columns fill OpcaoMinimo in this order.
QString opcoesParaMinimo() {
    return QStringLiteral("SELECT FormatoRespostaRespostaID, Ordem, Titulo FROM FormatoRespostaResposta "
                          "WHERE FormatoRespostaID = :F ORDER BY Ordem, FormatoRespostaRespostaID");
}

namespace {
// A text answer: a row whose TextoLongo or TextoSimples holds something.
QString textoRespondido() {
    // A fragment, not a statement: the query around it must have AvaliacaoQuestao under the alias
    // q.
    return QStringLiteral(
        "EXISTS (SELECT 1 FROM AvaliacaoQuestaoResposta r WHERE r.AvaliacaoQuestaoID = q.AvaliacaoQuestaoID "
        "AND (r.TextoLongo IS NOT NULL OR r.TextoSimples IS NOT NULL))");
}
} // namespace

QString avaliacoesPorTitulo(const QString& condicaoEmpresa) {
    return QStringLiteral("SELECT a.AvaliacaoID, a.Titulo FROM Avaliacao a WHERE ") + condicaoEmpresa +
           QStringLiteral(" ORDER BY a.Titulo COLLATE PTBR, a.AvaliacaoID");
}

// The two NULLs stand in for group and order, which a campaign doesn't have, so that title and
// date stay at positions 4 and 5. The condition is joined with AND, so one containing OR needs its
// own parentheses.
QString campanhasIniciadas(const QString& condicaoEmpresa) {
    return QStringLiteral("SELECT c.AvaliacaoCampanhaID, c.AvaliacaoID, NULL, NULL, c.Titulo, c.DataInicio "
                          "FROM AvaliacaoCampanha c JOIN Avaliacao a ON a.AvaliacaoID = c.AvaliacaoID "
                          "WHERE c.Iniciada = TRUE AND ") +
           condicaoEmpresa + QStringLiteral(" ORDER BY c.DataInicio DESC, c.AvaliacaoCampanhaID DESC");
}

// The group key appears twice, as the row's key and as its group, to fit the shared layout; the
// closing NULL is the date. EXISTS lists a group once however many of its questions were answered.
QString gruposComRespostaTexto(const QString& condicaoEmpresa) {
    return QStringLiteral("SELECT t.AvaliacaoQuestaoTituloID, t.AvaliacaoID, t.AvaliacaoQuestaoTituloID, t.Ordem, "
                          "t.Titulo, NULL FROM AvaliacaoQuestaoTitulo t JOIN Avaliacao a ON a.AvaliacaoID = t.AvaliacaoID "
                          "WHERE ") +
           condicaoEmpresa +
           QStringLiteral(" AND EXISTS (SELECT 1 FROM AvaliacaoQuestao q WHERE q.AvaliacaoQuestaoTituloID = "
                          "t.AvaliacaoQuestaoTituloID AND ") +
           textoRespondido() + QStringLiteral(") ORDER BY t.Ordem, t.AvaliacaoQuestaoTituloID");
}

// The evaluation is reached through the question's group, so a question without a group row
// doesn't appear.
QString questoesComRespostaTexto(const QString& condicaoEmpresa) {
    return QStringLiteral("SELECT q.AvaliacaoQuestaoID, t.AvaliacaoID, q.AvaliacaoQuestaoTituloID, q.Ordem, "
                          "q.Questao, NULL FROM AvaliacaoQuestao q JOIN AvaliacaoQuestaoTitulo t "
                          "ON t.AvaliacaoQuestaoTituloID = q.AvaliacaoQuestaoTituloID "
                          "JOIN Avaliacao a ON a.AvaliacaoID = t.AvaliacaoID WHERE ") +
           condicaoEmpresa + QStringLiteral(" AND q.TipoResposta IN ('S', 'L') AND ") + textoRespondido() +
           QStringLiteral(" ORDER BY q.Ordem, q.AvaliacaoQuestaoID");
}

// NULLIF turns an empty Apelido into null, so that COALESCE moves on to Nome. The LEFT JOINs keep
// files stored without a user, with InseridoPor null. The size comes from Bytes, which spares
// loading Arquivo for a list.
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

namespace talvane::evaluation {

data::ClientDataSet* criaDataSet(const Sessao& sessao, QObject* dono, const QString& nome, const QString& sql) {
    return CriaDataSet(dono, nome, sql, sessao.conexao);
}

// toString() makes a null title an empty string.
QString tituloGrupo(const Sessao& sessao, int avaliacaoQuestaoTituloID) {
    return sessao.conexao->scalar(consultas::tituloDoGrupo(), {{QStringLiteral("T"), avaliacaoQuestaoTituloID}}).toString();
}

// Stays a QVariant so that a caller can tell a null Ordem from 0.
QVariant ordemQuestao(const Sessao& sessao, int avaliacaoQuestaoID) {
    return sessao.conexao->scalar(consultas::ordemDaQuestao(), {{QStringLiteral("Q"), avaliacaoQuestaoID}});
}

QString textoQuestao(const Sessao& sessao, int avaliacaoQuestaoID) {
    return sessao.conexao->scalar(consultas::textoDaQuestao(), {{QStringLiteral("Q"), avaliacaoQuestaoID}}).toString();
}

std::optional<QuestaoGravada> questaoGravada(const Sessao& sessao, int avaliacaoQuestaoID) {
    data::SqlQuery q(sessao.conexao, consultas::questao());
    q.bind(QStringLiteral("Q"), avaliacaoQuestaoID).open();
    // Must come before the reads below, which need a current row.
    if (q.eof()) return std::nullopt;
    // Format and minimum option stay QVariants, because toInt() would make a null
    // indistinguishable from key 0.
    return QuestaoGravada{q.value(0).toString(), q.value(1).toString(), q.value(2), q.value(3), q.value(4).toBool(),
                          q.value(5).toBool()};
}

QList<QPair<int, QString>> formatosPorTitulo(const Sessao& sessao) {
    const QVariant empresa = empresaTrabalho(sessao);
    data::SqlQuery q(sessao.conexao, consultas::formatosPorTitulo(condicaoEmpresa(QStringLiteral("EmpresaID"), empresa)));
    // The same value builds the condition and decides the binding, so a null company binds no
    // parameter.
    if (!empresa.isNull()) q.bind(QStringLiteral("EmpresaID"), empresa);
    q.open();
    QList<QPair<int, QString>> formatos;
    for (q.first(); !q.eof(); q.next()) formatos.append({q.value(0).toInt(), q.value(1).toString()});
    return formatos;
}

// Ordem is read as text, so the numeric sorting is left to the database; the vector keeps the
// order of the rows.
std::vector<OpcaoMinimo> opcoesParaMinimo(const Sessao& sessao, const QVariant& formatoRespostaID) {
    data::SqlQuery q(sessao.conexao, consultas::opcoesParaMinimo());
    q.bind(QStringLiteral("F"), formatoRespostaID).open();
    std::vector<OpcaoMinimo> opcoes;
    for (q.first(); !q.eof(); q.next()) opcoes.push_back({q.value(0).toInt(), q.value(1).toString(), q.value(2).toString()});
    return opcoes;
}

// The set drops repeated employees and keeps no order.
QSet<int> colaboradoresParticipantes(const Sessao& sessao, bool avaliados, int avaliacaoID, int avaliacaoCampanhaID) {
    data::SqlQuery q(sessao.conexao, consultas::colaboradoresParticipantes(avaliados));
    q.bind(QStringLiteral("A"), avaliacaoID).bind(QStringLiteral("C"), avaliacaoCampanhaID).open();
    QSet<int> ids;
    for (q.first(); !q.eof(); q.next()) ids.insert(q.value(0).toInt());
    return ids;
}

ListasRespostaTexto listasRespostaTexto(const Sessao& sessao) {
    const QVariant empresa = empresaTrabalho(sessao);
    // One condition serves all four statements, as each of them calls Avaliacao a.
    const QString cond = condicaoEmpresa(QStringLiteral("a.EmpresaID"), empresa);
    // Binds before opening and returns the opened query by value, so the caller owns its position
    // and reads the rows itself.
    auto abre = [&](const QString& sql) {
        data::SqlQuery q(sessao.conexao, sql);
        if (!empresa.isNull()) q.bind(QStringLiteral("EmpresaID"), empresa);
        q.open();
        return q;
    };
    // The members are filled in declaration order. All four have the same type, so reordering them
    // in ListasRespostaTexto would swap the lists without a compile error.
    return ListasRespostaTexto{abre(consultas::avaliacoesPorTitulo(cond)), abre(consultas::campanhasIniciadas(cond)),
                               abre(consultas::gruposComRespostaTexto(cond)), abre(consultas::questoesComRespostaTexto(cond))};
}

QString tituloTreinamento(const Sessao& sessao, int treinamentoID) {
    return sessao.conexao->scalar(consultas::tituloDoTreinamento(), {{QStringLiteral("ID"), treinamentoID}}).toString();
}

void insereArquivo(const Sessao& sessao, int treinamentoID, const QString& nome, const QByteArray& conteudo) {
    // Titulo starts out equal to the file name, and Bytes is taken from the contents, so 2048
    // bytes of data store 2048. A UsuarioID of 0 or less is stored as null, which
    // arquivosDoTreinamento() still lists.
    sessao.conexao->execute(consultas::insereArquivo(),
                            {{QStringLiteral("EmpresaID"), sessao.EmpresaID},
                             {QStringLiteral("TreinamentoID"), treinamentoID},
                             {QStringLiteral("Titulo"), nome},
                             {QStringLiteral("NomeArquivo"), nome},
                             {QStringLiteral("Bytes"), qint64(conteudo.size())},
                             {QStringLiteral("DataHora"), QDateTime::currentDateTime()},
                             {QStringLiteral("UsuarioID"), sessao.UsuarioID > 0 ? QVariant(sessao.UsuarioID) : QVariant()},
                             {QStringLiteral("Arquivo"), conteudo}});
}

// Null contents come back as an empty array, the same as a stored file of zero bytes.
QByteArray conteudoArquivo(const Sessao& sessao, int arquivosID) {
    return sessao.conexao->scalar(consultas::conteudoDoArquivo(), {{QStringLiteral("ID"), arquivosID}}).toByteArray();
}

} // namespace talvane::evaluation
