/*
 * Reads a campaign's answers to choice questions in four queries and turns them into points, a
 * minimum and an acceptance percentage. carregaRespostasCampanha fills one RespostasCampanha; the
 * lookups and both pontuaQuestao overloads then work on that structure without touching the
 * database. The overload that takes the whole structure picks the answers of one question and
 * hands pointers to them to the overload that does the arithmetic. Scoring relies on the order set
 * by the queries: options by Ordem within their format, evaluators by name.
 */
#include "evaluation/pontuacao.h"
#include "evaluation/pecas.h"

#include "core/data/connection.h"
#include "core/data/sqlquery.h"
#include "core/format/brformat.h"

#include <QSet>

#include <algorithm>

namespace talvane::evaluation {

using data::SqlQuery;


// The evaluators' keys go into a set first, so one with several answers to the question is
// returned once. Walking avaliadores instead of the answers keeps the order by name.
std::vector<AvaliadorCampanha> RespostasCampanha::avaliadoresDaQuestao(int avaliacaoQuestaoID) const {
    QSet<int> responderam;
    for (const RespostaEscolha& r : respostas)
        if (r.AvaliacaoQuestaoID == avaliacaoQuestaoID) responderam.insert(r.AvaliacaoAvaliadoresID);
    std::vector<AvaliadorCampanha> out;
    for (const AvaliadorCampanha& a : avaliadores)
        if (responderam.contains(a.AvaliacaoAvaliadoresID)) out.push_back(a);
    return out;
}

// The pointer leads into questoes, so it holds only while this object lives and that vector is
// unchanged. Null when the key is not among the questions read.
const QuestaoEscolha* RespostasCampanha::questao(int avaliacaoQuestaoID) const {
    for (const QuestaoEscolha& q : questoes)
        if (q.AvaliacaoQuestaoID == avaliacaoQuestaoID) return &q;
    return nullptr;
}

RespostasCampanha carregaRespostasCampanha(data::SqlConnection& c, int avaliacaoID, int avaliacaoCampanhaID) {
    RespostasCampanha d;
    const QString A = QStringLiteral("A"), C = QStringLiteral("C");

    // Options of the formats this evaluation's questions use: never another
    // company's formats.
    SqlQuery o(&c, QStringLiteral(
        "SELECT o.FormatoRespostaRespostaID, o.FormatoRespostaID, o.Ordem, o.Titulo FROM FormatoRespostaResposta o "
        "WHERE o.FormatoRespostaID IN (SELECT q.FormatoRespostaID FROM AvaliacaoQuestao q "
        "JOIN AvaliacaoQuestaoTitulo t ON t.AvaliacaoQuestaoTituloID = q.AvaliacaoQuestaoTituloID "
        "WHERE t.AvaliacaoID = :A AND q.FormatoRespostaID IS NOT NULL) "
        "ORDER BY o.FormatoRespostaID, o.Ordem, o.FormatoRespostaRespostaID"));
    o.bind(A, avaliacaoID).open();
    for (o.first(); !o.eof(); o.next())
        d.opcoes[o.value(1).toInt()].push_back({o.value(0).toInt(), o.value(1).toInt(), o.value(2).toInt(), o.value(3).toString()});

    // The evaluation is matched through the question's group, the campaign through the evaluator
    // who owns the login. Each row repeats its question's minimum option and format, which lets
    // scoring take both from a single answer.
    SqlQuery r(&c, QStringLiteral(
        "SELECT r.AvaliacaoQuestaoID, l.AvaliacaoAvaliadoresID, r.FormatoRespostaRespostaID, "
        "q.FormatoRespostaRespostaID AS MinimoRespostaRespostaID, q.FormatoRespostaID "
        "FROM AvaliacaoQuestaoResposta r "
        "JOIN AvaliacaoQuestao q ON q.AvaliacaoQuestaoID = r.AvaliacaoQuestaoID "
        "JOIN AvaliacaoQuestaoTitulo t ON t.AvaliacaoQuestaoTituloID = q.AvaliacaoQuestaoTituloID "
        "JOIN AvaliacaoAvaliadoresLogin l ON l.AvaliacaoAvaliadoresLoginID = r.AvaliacaoAvaliadoresLoginID "
        "JOIN AvaliacaoAvaliadores av ON av.AvaliacaoAvaliadoresID = l.AvaliacaoAvaliadoresID "
        "WHERE t.AvaliacaoID = :A AND av.AvaliacaoCampanhaID = :C AND q.TipoResposta IN ('U', 'M') "
        "ORDER BY r.AvaliacaoQuestaoRespostaID"));
    r.bind(A, avaliacaoID).bind(C, avaliacaoCampanhaID).open();
    d.respostas.reserve(size_t(r.recordCount()));
    // An empty option, minimum or format becomes 0 through inteiro; pontuaQuestao treats a minimum
    // of 0 as none.
    for (r.first(); !r.eof(); r.next())
        d.respostas.push_back({r.value(0).toInt(), r.value(1).toInt(), inteiro(r.value(2)), inteiro(r.value(3)),
                               inteiro(r.value(4))});

    SqlQuery q(&c, QStringLiteral(
        "SELECT q.AvaliacaoQuestaoID, q.AvaliacaoQuestaoTituloID, t.Ordem AS OrdemGrupo, q.Ordem, q.Questao, "
        "q.TipoResposta, q.CalcularAceitacao FROM AvaliacaoQuestao q "
        "JOIN AvaliacaoQuestaoTitulo t ON t.AvaliacaoQuestaoTituloID = q.AvaliacaoQuestaoTituloID "
        "WHERE t.AvaliacaoID = :A AND q.TipoResposta IN ('U', 'M') "
        "ORDER BY t.Ordem, t.AvaliacaoQuestaoTituloID, q.Ordem, q.AvaliacaoQuestaoID"));
    q.bind(A, avaliacaoID).open();
    for (q.first(); !q.eof(); q.next())
        d.questoes.push_back({q.value(0).toInt(), q.value(1).toInt(), inteiro(q.value(2)), inteiro(q.value(3)),
                              q.value(4).toString(), q.value(5).toString(), q.value(6).toBool()});

    // EXISTS tests for a login instead of joining it, so an evaluator with several logins gives
    // one row. ORDER BY 2 sorts by calcNome, the name picked by the CASE.
    SqlQuery a(&c, QStringLiteral(
        "SELECT av.AvaliacaoAvaliadoresID, CASE WHEN av.ColaboradorID IS NULL THEN av.Nome ELSE c.Nome END AS calcNome "
        "FROM AvaliacaoAvaliadores av LEFT JOIN Colaborador c ON c.ColaboradorID = av.ColaboradorID "
        "WHERE av.AvaliacaoCampanhaID = :C AND EXISTS (SELECT 1 FROM AvaliacaoAvaliadoresLogin l "
        "WHERE l.AvaliacaoAvaliadoresID = av.AvaliacaoAvaliadoresID AND l.Bloqueado = TRUE) "
        "ORDER BY 2, av.AvaliacaoAvaliadoresID"));
    a.bind(C, avaliacaoCampanhaID).open();
    for (a.first(); !a.eof(); a.next()) d.avaliadores.push_back({a.value(0).toInt(), a.value(1).toString()});
    return d;
}

QString notaMinimaVazia() { return s("         Nota Mínima: -            "); }
QString totalRespostasVazio() { return s("Total de Respostas Mínima ou Acima: -"); }
QString aceitacaoVazia() { return s("            Total de Aceitação: -"); }

// Counts are gathered per option first and the minimum is applied to them afterwards. With options
// of Ordem 1, 2, 3 and 4 chosen 1, 2, 3 and 4 times and the minimum at Ordem 3, N is 10, S is 3 +
// 4 = 7 and aceitacao is 70.
Pontuacao pontuaQuestao(const QString& tipoResposta, const std::vector<const RespostaEscolha*>& respostas,
                        const QHash<int, std::vector<OpcaoFormato>>& opcoes) {
    Pontuacao p;
    p.lblNotaMinima = notaMinimaVazia();
    p.lblTotalResp = totalRespostasVazio();
    p.lblAceitacao = aceitacaoVazia();
    // Returning here keeps semRespostas true and the dash labels, and guarantees that N is at
    // least 1 for the division below.
    if (respostas.empty()) return p;
    p.semRespostas = false;

    // The format and the minimum are the question's, carried by every answer row.
    const RespostaEscolha& primeira = *respostas.front();
    static const std::vector<OpcaoFormato> nenhuma;
    const auto it = opcoes.constFind(primeira.FormatoRespostaID);
    const std::vector<OpcaoFormato>& lista = it == opcoes.constEnd() ? nenhuma : *it;
    QHash<int, size_t> posicao;
    p.pontos.reserve(lista.size());
    for (const OpcaoFormato& op : lista) {
        // The size before push_back is the index the new point will get, so posicao maps an
        // option's key to its place in pontos.
        posicao.insert(op.FormatoRespostaRespostaID, p.pontos.size());
        p.pontos.push_back({op.Titulo, op.Ordem, 0});
    }
    for (const RespostaEscolha* r : respostas) {
        ++p.N;
        const auto pos = posicao.constFind(r->RespostaID);
        // A row naming no listed option counts in N but in no point: 4 rows, one of them unlisted,
        // with options ordered from 1 and no minimum, give S = 3 and 75 percent.
        if (pos != posicao.constEnd()) ++p.pontos[*pos].contagem;
    }

    const auto minimo = posicao.constFind(primeira.MinimoRespostaID);
    // A minimum that is not among the format's options is handled like none: temMinimo stays false
    // and M stays 0.
    if (primeira.MinimoRespostaID > 0 && minimo != posicao.constEnd()) {
        p.temMinimo = true;
        p.NotaMinima = p.pontos[*minimo].Titulo;
        p.M = p.pontos[*minimo].Ordem;
        p.lblNotaMinima = s("         Nota Mínima: ") + p.NotaMinima + QString(9, QLatin1Char(' '));
    }
    for (const PontoGrafico& pt : p.pontos)
        if (pt.Ordem >= p.M) p.S += pt.contagem;
    p.lblTotalResp = s("Total de Respostas Mínima ou Acima: ") + QString::number(p.S);
    p.aceitacao = double(p.S) / double(p.N) * 100.0;
    p.lblAceitacao = s("            Total de Aceitação: ") + fmt::formatFloat(QStringLiteral("#0.00"), p.aceitacao) +
                     QStringLiteral(" %    ");

    // Only single-choice questions have a minimum to be measured against.
    if (tipoResposta != QLatin1String("U")) {
        // Only the labels go back to dashes; pontos, N, S and aceitacao keep what was computed.
        p.lblNotaMinima = notaMinimaVazia();
        p.lblTotalResp = totalRespostasVazio();
        p.lblAceitacao = aceitacaoVazia();
    }
    return p;
}

// The pointers in sel lead into dados.respostas, which stays unchanged until the scoring returns.
// An unknown question passes an empty type, which is not 'U', so its labels are the dash forms.
Pontuacao pontuaQuestao(const RespostasCampanha& dados, int avaliacaoQuestaoID, int avaliacaoAvaliadoresID) {
    std::vector<const RespostaEscolha*> sel;
    for (const RespostaEscolha& r : dados.respostas)
        if (r.AvaliacaoQuestaoID == avaliacaoQuestaoID &&
            (avaliacaoAvaliadoresID <= 0 || r.AvaliacaoAvaliadoresID == avaliacaoAvaliadoresID))
            sel.push_back(&r);
    const QuestaoEscolha* q = dados.questao(avaliacaoQuestaoID);
    return pontuaQuestao(q ? q->TipoResposta : QString(), sel, dados.opcoes);
}

} // namespace talvane::evaluation
