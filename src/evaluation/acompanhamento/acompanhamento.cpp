/*
 * Reads from the database the figures of one evaluation campaign and the list of its answered
 * logins, and writes the two texts that describe an answer. The queries filter by evaluation, by
 * campaign or by both, depending on where the data hangs. A login counts as answered when
 * Bloqueado is true, both in the totals and in the list, so the two agree. Nothing is written to
 * the database.
 */
#include "evaluation/acompanhamento/acompanhamento.h"
#include "evaluation/pecas.h"

#include "core/data/connection.h"
#include "core/data/sqlquery.h"

namespace talvane::evaluation {

using data::SqlQuery;

FigurasCampanha carregaFiguras(data::SqlConnection& c, int avaliacaoID, int avaliacaoCampanhaID) {
    FigurasCampanha f;
    const QVariantMap pa{{QStringLiteral("A"), avaliacaoID}};
    f.Tipo = c.scalar(QStringLiteral("SELECT Tipo FROM Avaliacao WHERE AvaliacaoID = :A"), pa).toString();

    // Counts logins, reaching the campaign through the evaluator they belong to. A null Bloqueado
    // falls into the ELSE and counts as open, whereas a null Enviado does not count as unsent.
    SqlQuery l(&c, QStringLiteral(
        "SELECT SUM(CASE WHEN l.Bloqueado = TRUE THEN 0 ELSE 1 END), SUM(CASE WHEN l.Bloqueado = TRUE THEN 1 ELSE 0 END), "
        "SUM(CASE WHEN l.Enviado = FALSE THEN 1 ELSE 0 END), SUM(COALESCE(l.Contador, 0)) "
        "FROM AvaliacaoAvaliadoresLogin l JOIN AvaliacaoAvaliadores av ON av.AvaliacaoAvaliadoresID = l.AvaliacaoAvaliadoresID "
        "WHERE av.AvaliacaoCampanhaID = :C"));
    l.bind(QStringLiteral("C"), avaliacaoCampanhaID).open();
    // Without a GROUP BY there is one row even when the campaign has no logins, and its sums are
    // then NULL, not 0.
    if (!l.eof()) {
        f.abertas = inteiro(l.value(0));
        f.respondidas = inteiro(l.value(1));
        f.naoEnviados = inteiro(l.value(2));
        f.emails = inteiro(l.value(3));
    }

    f.avaliados = c.scalar(QStringLiteral("SELECT COUNT(*) FROM AvaliacaoAvaliados WHERE AvaliacaoID = :A AND AvaliacaoCampanhaID = :C"),
                           {{QStringLiteral("A"), avaliacaoID}, {QStringLiteral("C"), avaliacaoCampanhaID}})
                      .toInt();
    // An evaluator with a ColaboradorID is internal; one without is external.
    SqlQuery a(&c, QStringLiteral("SELECT SUM(CASE WHEN ColaboradorID IS NULL THEN 0 ELSE 1 END), "
                                  "SUM(CASE WHEN ColaboradorID IS NULL THEN 1 ELSE 0 END) "
                                  "FROM AvaliacaoAvaliadores WHERE AvaliacaoCampanhaID = :C"));
    a.bind(QStringLiteral("C"), avaliacaoCampanhaID).open();
    if (!a.eof()) {
        f.avaliadoresInternos = inteiro(a.value(0));
        f.avaliadoresExternos = inteiro(a.value(1));
    }
    f.grupos = c.scalar(QStringLiteral("SELECT COUNT(*) FROM AvaliacaoQuestaoTitulo WHERE AvaliacaoID = :A"), pa).toInt();
    // Questions belong to the evaluation through their title, so these counts are the same for all
    // its campaigns.
    SqlQuery q(&c, QStringLiteral("SELECT q.TipoResposta, COUNT(*) FROM AvaliacaoQuestao q "
                                  "JOIN AvaliacaoQuestaoTitulo t ON t.AvaliacaoQuestaoTituloID = q.AvaliacaoQuestaoTituloID "
                                  "WHERE t.AvaliacaoID = :A GROUP BY q.TipoResposta"));
    q.bind(QStringLiteral("A"), avaliacaoID).open();
    // A type with no questions yields no row, so its field keeps its initial value. Other type
    // codes are left out of the figures.
    for (q.first(); !q.eof(); q.next()) {
        const QString t = q.value(0).toString();
        const int n = q.value(1).toInt();
        if (t == QLatin1String("S")) f.textoSimples = n;
        else if (t == QLatin1String("L")) f.textoLongo = n;
        else if (t == QLatin1String("U")) f.unicaEscolha = n;
        else if (t == QLatin1String("M")) f.multiplaEscolha = n;
    }
    return f;
}

std::vector<RespostaRecente> ultimasRespostas(data::SqlConnection& c, int avaliacaoCampanhaID) {
    // The name comes from the evaluator's own row when external and from Colaborador when
    // internal. The LEFT JOINs keep answers that have no evaluated person, whose name then comes
    // out empty. The id settles the order of equal dates, and there is no limit on the rows
    // returned.
    SqlQuery q(&c, QStringLiteral(
        "SELECT l.AvaliacaoAvaliadoresLoginID, l.AvaliacaoAvaliadoresID, "
        "CASE WHEN av.ColaboradorID IS NULL THEN av.Nome ELSE cr.Nome END, ca.Nome, l.DataRespondido "
        "FROM AvaliacaoAvaliadoresLogin l "
        "JOIN AvaliacaoAvaliadores av ON av.AvaliacaoAvaliadoresID = l.AvaliacaoAvaliadoresID "
        "LEFT JOIN Colaborador cr ON cr.ColaboradorID = av.ColaboradorID "
        "LEFT JOIN AvaliacaoAvaliados ad ON ad.AvaliacaoAvaliadosID = l.AvaliacaoAvaliadosID "
        "LEFT JOIN Colaborador ca ON ca.ColaboradorID = ad.ColaboradorID "
        "WHERE av.AvaliacaoCampanhaID = :C AND l.Bloqueado = TRUE "
        "ORDER BY l.DataRespondido DESC, l.AvaliacaoAvaliadoresLoginID DESC"));
    q.bind(QStringLiteral("C"), avaliacaoCampanhaID).open();
    std::vector<RespostaRecente> out;
    for (q.first(); !q.eof(); q.next())
        out.push_back({q.value(0).toInt(), q.value(1).toInt(), q.value(2).toString(), q.value(3).toString(),
                       q.value(4).toDateTime()});
    return out;
}

// Gives "Ana ( Avaliou Rui )", or just "Ana" when no evaluated person is known.
QString tituloResposta(const RespostaRecente& r) {
    QString t = r.NomeAvaliador;
    if (!r.NomeAvaliado.isEmpty()) t += QStringLiteral(" ( Avaliou ") + r.NomeAvaliado + QStringLiteral(" )");
    return t;
}

// Gives for example "Respondido em 05/03/2024 às 14:07", on a 24-hour clock. A null date leaves
// both the day and the time blank.
QString dataResposta(const RespostaRecente& r) {
    return QStringLiteral("Respondido em ") + r.DataRespondido.date().toString(QStringLiteral("dd/MM/yyyy")) +
           QString::fromUtf8(" às ") + r.DataRespondido.time().toString(QStringLiteral("hh:mm"));
}

} // namespace talvane::evaluation
