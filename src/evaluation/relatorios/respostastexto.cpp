/*
 * Loads decoded free-text answers and builds key-list conditions for SQL. carregaRespostasTexto
 * reduces the given campaigns and questions to distinct keys, has emChaves turn each list into a
 * condition with its bound value, and returns the rows grouped by campaign and question.
 */
#include "evaluation/relatorios/respostastexto.h"

#include "core/data/connection.h"
#include "core/data/sqlquery.h"
#include "core/utils/utils_text.h"

#include <QVariantMap>

#include <algorithm>
#include <tuple>

namespace talvane::evaluation {

// The value goes into p under nome and the returned text refers to that name, so a caller must
// bind everything in p. A second list using the same nome would replace the first, hence the
// distinct names within one statement.
QString emChaves(const data::SqlConnection& c, const QString& expr, const QString& nome, const QList<int>& chaves,
                 QVariantMap& p) {
    p.insert(nome, c.dialect().keyList(chaves));
    return c.dialect().inKeyList(expr, nome);
}

std::vector<RespostaTexto> carregaRespostasTexto(data::SqlConnection& c, const QList<int>& campanhas,
                                                 const QList<int>& questoes) {
    std::vector<RespostaTexto> out;
    // An empty list means no answers, not all of them.
    if (campanhas.isEmpty() || questoes.isEmpty()) return out;
    QList<int> camp = campanhas;
    // Sorted first because std::unique removes only neighbouring duplicates; the caller's lists
    // stay as they were.
    std::sort(camp.begin(), camp.end());
    camp.erase(std::unique(camp.begin(), camp.end()), camp.end());
    QList<int> ques = questoes;
    std::sort(ques.begin(), ques.end());
    ques.erase(std::unique(ques.begin(), ques.end()), ques.end());
    {
        QVariantMap p;
        const QString listaCampanhas = emChaves(c, QStringLiteral("av.AvaliacaoCampanhaID"), QStringLiteral("C"), camp, p);
        const QString listaQuestoes = emChaves(c, QStringLiteral("r.AvaliacaoQuestaoID"), QStringLiteral("Q"), ques, p);
        // The name comes from Colaborador when the evaluator has a ColaboradorID and from the
        // evaluator's own row otherwise. The LEFT JOIN keeps the answers of the latter.
        data::SqlQuery q(&c, QStringLiteral(
            "SELECT av.AvaliacaoCampanhaID, r.AvaliacaoQuestaoID, "
            "CASE WHEN av.ColaboradorID IS NULL THEN av.Nome ELSE co.Nome END AS Nome, "
            "q.TipoResposta, r.TextoSimples, r.TextoLongo "
            "FROM AvaliacaoQuestaoResposta r "
            "JOIN AvaliacaoQuestao q ON q.AvaliacaoQuestaoID = r.AvaliacaoQuestaoID "
            "JOIN AvaliacaoAvaliadoresLogin l ON l.AvaliacaoAvaliadoresLoginID = r.AvaliacaoAvaliadoresLoginID "
            "JOIN AvaliacaoAvaliadores av ON av.AvaliacaoAvaliadoresID = l.AvaliacaoAvaliadoresID "
            "LEFT JOIN Colaborador co ON co.ColaboradorID = av.ColaboradorID "
            "WHERE q.TipoResposta IN ('S', 'L') AND (r.TextoSimples IS NOT NULL OR r.TextoLongo IS NOT NULL) "
            "AND ") + listaCampanhas +
            QStringLiteral(" AND ") + listaQuestoes +
            QStringLiteral(" ORDER BY av.AvaliacaoCampanhaID, r.AvaliacaoQuestaoID, r.AvaliacaoQuestaoRespostaID"));
        for (auto it = p.cbegin(); it != p.cend(); ++it) q.bind(it.key(), it.value());
        q.open();
        for (q.first(); !q.eof(); q.next()) {
            // The question's type decides which column is read, not which one happens to be
            // filled.
            const bool longo = q.value(3).toString() == QLatin1String("L");
            out.push_back({q.value(0).toInt(), q.value(1).toInt(), q.value(2).toString(),
                           DecodificaHTML((longo ? q.value(5) : q.value(4)).toString())});
        }
    }
    // The sort must be stable: it compares only campaign and question, so the order by
    // AvaliacaoQuestaoRespostaID within a pair survives only because ties keep their places.
    std::stable_sort(out.begin(), out.end(), [](const RespostaTexto& a, const RespostaTexto& b) {
        return std::tie(a.AvaliacaoCampanhaID, a.AvaliacaoQuestaoID) < std::tie(b.AvaliacaoCampanhaID, b.AvaliacaoQuestaoID);
    });
    return out;
}

} // namespace talvane::evaluation
