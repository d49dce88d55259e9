/*
 * Prints the free-text answers of chosen campaigns, groups and questions. The selection is checked
 * by validaEscolhaRespostaTexto; dadosRespostaTexto then reads campaigns, groups and questions
 * separately, fetches the answers in one go and joins everything in memory; relatorioRespostaTexto
 * prints the result. Each key list goes through emChaves, which yields the SQL condition and the
 * value to bind under the same name, so both must reach the same statement.
 */
#include "evaluation/relatorios/relatorioRespostaTexto.h"

#include "core/data/connection.h"
#include "core/data/sqlquery.h"
#include "core/format/brformat.h"
#include "core/report/reportwriter.h"
#include "evaluation/relatorios/impressaoAvaliacao.h"
#include "evaluation/relatorios/respostastexto.h"
#include "evaluation/pecas.h"

#include <QHash>
#include <QSet>

namespace talvane::evaluation {

using data::SqlQuery;
using report::FontSpec;
using report::ReportWriter;

namespace {

const FontSpec kSubtituloRespostaTexto(QStringLiteral("Arial"), 11);
// Campaigns above groups: the groups' band is a size smaller than in the answers report.
const FontSpec kCampanha(QStringLiteral("Arial"), 12, true);
const FontSpec kGrupoRespostaTexto(QStringLiteral("Arial"), 11, true);

// Works on its own copy and sorts first, since std::unique removes only neighbouring duplicates:
// {7, 3, 7} becomes {3, 7}. The order of choice is lost, so code that needs the first chosen key
// has to read the original list.
QList<int> unicos(QList<int> l) {
    std::sort(l.begin(), l.end());
    l.erase(std::unique(l.begin(), l.end()), l.end());
    return l;
}

} // namespace

// Returns at the first empty list, so a selection lacking both campaigns and questions reports
// only the campaigns.
QString validaEscolhaRespostaTexto(const EscolhaRespostaTexto& e) {
    if (e.campanhas.isEmpty()) return s("Necessário selecionar ao menos uma Campanha.");
    if (e.grupos.isEmpty()) return s("Necessário selecionar ao menos um Grupo de Questões.");
    if (e.questoes.isEmpty()) return s("Necessário selecionar ao menos uma Questão.");
    return {};
}

DadosRespostaTexto dadosRespostaTexto(data::SqlConnection& c, bool mostrarAvaliador, const EscolhaRespostaTexto& e) {
    DadosRespostaTexto d;
    const QList<int> campanhas = unicos(e.campanhas), grupos = unicos(e.grupos), questoes = unicos(e.questoes);
    // An empty list in any of the three gives empty data without a query, even if the caller
    // skipped the validation.
    if (campanhas.isEmpty() || grupos.isEmpty() || questoes.isEmpty()) return d;

    QVariantMap pc;
    // emChaves fills pc while the text is being put together, so the bind loop has to come after
    // this statement.
    SqlQuery qc(&c, QStringLiteral("SELECT AvaliacaoCampanhaID, Titulo, DataInicio FROM AvaliacaoCampanha "
                                   "WHERE ") +
                        emChaves(c, QStringLiteral("AvaliacaoCampanhaID"), QStringLiteral("C"), campanhas, pc) +
                        QStringLiteral(" ORDER BY DataInicio DESC, AvaliacaoCampanhaID DESC"));
    for (auto it = pc.cbegin(); it != pc.cend(); ++it) qc.bind(it.key(), it.value());
    qc.open();

    QVariantMap pg;
    SqlQuery qg(&c, QStringLiteral("SELECT t.AvaliacaoQuestaoTituloID, t.Ordem, t.Titulo, a.Titulo FROM AvaliacaoQuestaoTitulo t "
                                   "JOIN Avaliacao a ON a.AvaliacaoID = t.AvaliacaoID WHERE ") +
                        emChaves(c, QStringLiteral("t.AvaliacaoQuestaoTituloID"), QStringLiteral("G"), grupos, pg) + QStringLiteral(" ORDER BY t.Ordem, t.AvaliacaoQuestaoTituloID"));
    for (auto it = pg.cbegin(); it != pg.cend(); ++it) qg.bind(it.key(), it.value());
    qg.open();
    // The parameter names the evaluation of the first chosen group.
    for (qg.first(); !qg.eof(); qg.next())
        if (qg.value(0).toInt() == e.grupos.first()) d.Avaliacao = qg.value(3).toString();
    // Reached with an empty name when the first chosen group is not in the result or its
    // evaluation has no title. The first group by Ordem then supplies it, and recordCount guards
    // the read.
    if (d.Avaliacao.isEmpty() && qg.recordCount() > 0) {
        qg.first();
        d.Avaliacao = qg.value(3).toString();
    }

    // Chosen questions of the chosen groups: a question whose group is not
    // chosen is not printed.
    QVariantMap pq;
    // The type filter drops chosen questions that are not free text.
    SqlQuery qq(&c, QStringLiteral("SELECT AvaliacaoQuestaoID, AvaliacaoQuestaoTituloID, Ordem, Questao FROM AvaliacaoQuestao "
                                   "WHERE TipoResposta IN ('S', 'L') AND ") +
                        emChaves(c, QStringLiteral("AvaliacaoQuestaoID"), QStringLiteral("Q"), questoes, pq) + QStringLiteral(" ORDER BY Ordem, AvaliacaoQuestaoID"));
    for (auto it = pq.cbegin(); it != pq.cend(); ++it) qq.bind(it.key(), it.value());
    qq.open();
    // Taken from the rows found, not from the chosen keys, so answers are requested only for
    // existing text questions. Questions of groups not chosen are still in this list and drop out
    // in the group loop below.
    QList<int> impressas;
    for (qq.first(); !qq.eof(); qq.next()) impressas << qq.value(0).toInt();

    // Answers per (campaign, question).
    QHash<QPair<int, int>, std::vector<std::pair<QString, QString>>> respostas;
    // The answers arrive ordered, so each pair's vector keeps that order. With mostrarAvaliador
    // false the name is left out of the data itself, not merely hidden by the layout.
    for (const RespostaTexto& r : carregaRespostasTexto(c, campanhas, impressas))
        respostas[{r.AvaliacaoCampanhaID, r.AvaliacaoQuestaoID}].emplace_back(mostrarAvaliador ? r.Nome : QString(), r.calcResposta);

    // Groups and questions are rewound for each campaign: 3 campaigns, 4 groups and 10 questions
    // give 120 question visits and no new statement.
    for (qc.first(); !qc.eof(); qc.next()) {
        CampanhaTexto ct{qc.value(0).toInt(), qc.value(1).toString(), qc.value(2).toDate(), {}};
        for (qg.first(); !qg.eof(); qg.next()) {
            GrupoTexto gt{qg.value(0).toInt(), qg.value(1).toInt(), qg.value(2).toString(), {}};
            for (qq.first(); !qq.eof(); qq.next()) {
                if (qq.value(1).toInt() != gt.AvaliacaoQuestaoTituloID) continue;
                const auto it = respostas.constFind({ct.AvaliacaoCampanhaID, qq.value(0).toInt()});
                // A question without answers in this campaign is skipped, and a group left with no
                // question goes with it.
                if (it == respostas.constEnd()) continue;
                gt.questoes.push_back({qq.value(0).toInt(), qq.value(2).toInt(), qq.value(3).toString(), *it});
            }
            if (!gt.questoes.empty()) ct.grupos.push_back(std::move(gt));
        }
        // Unlike groups, a campaign is kept even when nothing was answered, so its band still
        // prints.
        d.campanhas.push_back(std::move(ct));
    }
    return d;
}

report::Document relatorioRespostaTexto(const DadosRespostaTexto& d, const QImage& logo) {
    ReportWriter w;
    impressao::cabecalhoERodape(w, logo, QStringLiteral("Respostas Tipo Texto"), d.Avaliacao, kSubtituloRespostaTexto);
    w.generate([&d](ReportWriter& r) {
        const double x0 = r.sectionLeft() + 0.5;
        const double largura = r.sectionRight() - 0.5 - x0;
        for (const CampanhaTexto& c : d.campanhas) {
            impressao::garante(r, 2.0);
            // The start date is added only when valid; without one the band shows the title alone.
            impressao::faixa(r,
                         QStringLiteral("Campanha: ") + c.Titulo +
                             (c.DataInicio.isValid() ? s("   (Início: ") + fmt::date(c.DataInicio) + QLatin1Char(')') : QString()),
                         x0, largura, kCampanha, impressao::kCorCampanha);
            r.newLine(2);
            // The layout of groups is shared with the answers report; only the font passed here
            // differs.
            for (const GrupoTexto& g : c.grupos) impressao::grupoTexto(r, g, x0, largura, kGrupoRespostaTexto);
        }
    });
    return w.takeDocument();
}

} // namespace talvane::evaluation
