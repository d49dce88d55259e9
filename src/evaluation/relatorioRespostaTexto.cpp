/*
 * Builds the printed report of text answers in two stages. dadosRespostaTexto reads the chosen
 * campaigns, groups and questions, matches them with the answers in memory and returns a tree of
 * campaign, group and question; relatorioRespostaTexto lays that tree out on pages without reading
 * the database. validaEscolhaRespostaTexto gives the message for an incomplete choice, testing the
 * same three lists whose emptiness makes the reader return no data. The small helpers break pages
 * and wrap text for the layout.
 */
#include "evaluation/relatorioRespostaTexto.h"

#include "core/data/connection.h"
#include "core/data/sqlquery.h"
#include "core/format/brformat.h"
#include "core/report/reportwriter.h"
#include "core/ui/utils_report.h"
#include "evaluation/respostastexto.h"

#include <QHash>
#include <QSet>

namespace talvane::evaluation {

using data::SqlQuery;
using report::Align;
using report::FontSpec;
using report::ReportWriter;

namespace {

QString s(const char* t) { return QString::fromUtf8(t); }

const FontSpec kTitulo(QStringLiteral("Arial"), 14, true);
const FontSpec kSubtitulo(QStringLiteral("Arial"), 11);
const FontSpec kCampanha(QStringLiteral("Arial"), 12, true);
const FontSpec kGrupo(QStringLiteral("Arial"), 11, true);
const FontSpec kQuestao(QStringLiteral("Arial"), 10, true);
const FontSpec kNome(QStringLiteral("Arial"), 9, true);
const FontSpec kTexto(QStringLiteral("Arial"), 9);

double limite(const ReportWriter& r) { return r.sectionBottom() - 2.0; }
void garante(ReportWriter& r, double altura) {
    if (r.yPos() + altura > limite(r)) r.newPage();
}
// printLeft is given no font, so f is set first. Room is checked line by line, so a long answer
// can run over several pages instead of needing one that holds it whole.
void paragrafo(ReportWriter& r, const QString& texto, double x, double largura, const FontSpec& f) {
    r.setFont(f);
    for (const QString& linha : r.wrapText(texto, largura, f)) {
        garante(r, r.lineHeight());
        r.printLeft(linha, x);
        r.newLine();
    }
}

// unique drops only equal neighbours, hence the sort before it: 5, 3, 5 becomes 3, 5. The list
// comes by value, so the caller's order survives.
QList<int> unicos(QList<int> l) {
    std::sort(l.begin(), l.end());
    l.erase(std::unique(l.begin(), l.end()), l.end());
    return l;
}

} // namespace

// The tests stop at the first missing choice, so one message is given at a time; an empty string
// means the choice is complete.
QString validaEscolhaRespostaTexto(const EscolhaRespostaTexto& e) {
    if (e.campanhas.isEmpty()) return s("Necessário selecionar ao menos uma Campanha.");
    if (e.grupos.isEmpty()) return s("Necessário selecionar ao menos um Grupo de Questões.");
    if (e.questoes.isEmpty()) return s("Necessário selecionar ao menos uma Questão.");
    return {};
}

// A campaign that was found is kept even when it has no answers to show, while groups and
// questions without answers are left out. An empty choice returns before a statement is built, so
// no IN list is made without keys.
DadosRespostaTexto dadosRespostaTexto(data::SqlConnection& c, bool mostrarAvaliador, const EscolhaRespostaTexto& e) {
    DadosRespostaTexto d;
    const QList<int> campanhas = unicos(e.campanhas), grupos = unicos(e.grupos), questoes = unicos(e.questoes);
    if (campanhas.isEmpty() || grupos.isEmpty() || questoes.isEmpty()) return d;

    QVariantMap pc;
    SqlQuery qc(&c, QStringLiteral("SELECT AvaliacaoCampanhaID, Titulo, DataInicio FROM AvaliacaoCampanha "
                                   "WHERE AvaliacaoCampanhaID IN ") +
                        listaChaves(QStringLiteral("C"), campanhas, pc) +
                        QStringLiteral(" ORDER BY DataInicio DESC, AvaliacaoCampanhaID DESC"));
    // listaChaves received pc while the statement's text was being built; the parameters it put
    // there are bound here, before open.
    for (auto it = pc.cbegin(); it != pc.cend(); ++it) qc.bind(it.key(), it.value());
    qc.open();

    QVariantMap pg;
    SqlQuery qg(&c, QStringLiteral("SELECT t.AvaliacaoQuestaoTituloID, t.Ordem, t.Titulo, a.Titulo FROM AvaliacaoQuestaoTitulo t "
                                   "JOIN Avaliacao a ON a.AvaliacaoID = t.AvaliacaoID WHERE t.AvaliacaoQuestaoTituloID IN ") +
                        listaChaves(QStringLiteral("G"), grupos, pg) + QStringLiteral(" ORDER BY t.Ordem, t.AvaliacaoQuestaoTituloID"));
    for (auto it = pg.cbegin(); it != pg.cend(); ++it) qg.bind(it.key(), it.value());
    qg.open();
    // The parameter names the evaluation of the first chosen group.
    for (qg.first(); !qg.eof(); qg.next())
        if (qg.value(0).toInt() == e.grupos.first()) d.Avaliacao = qg.value(3).toString();
    // Used when the first chosen group gave no title: the evaluation of the first row is taken
    // instead. The loop above compares with e.grupos and not with the sorted copy, because the
    // order of choice matters: for groups 9 and 4 it looks for 9, where the copy begins with 4.
    if (d.Avaliacao.isEmpty() && qg.recordCount() > 0) {
        qg.first();
        d.Avaliacao = qg.value(3).toString();
    }

    // Chosen questions of the chosen groups: a question whose group is not
    // chosen is not printed.
    QVariantMap pq;
    SqlQuery qq(&c, QStringLiteral("SELECT AvaliacaoQuestaoID, AvaliacaoQuestaoTituloID, Ordem, Questao FROM AvaliacaoQuestao "
                                   "WHERE TipoResposta IN ('S', 'L') AND AvaliacaoQuestaoID IN ") +
                        listaChaves(QStringLiteral("Q"), questoes, pq) + QStringLiteral(" ORDER BY Ordem, AvaliacaoQuestaoID"));
    for (auto it = pq.cbegin(); it != pq.cend(); ++it) qq.bind(it.key(), it.value());
    qq.open();
    QList<int> impressas;
    for (qq.first(); !qq.eof(); qq.next()) impressas << qq.value(0).toInt();

    // Answers per (campaign, question).
    QHash<QPair<int, int>, std::vector<std::pair<QString, QString>>> respostas;
    // An empty name is how mostrarAvaliador reaches the printing, which leaves out the name line
    // for it. Answers keep the order in which carregaRespostasTexto returns them.
    for (const RespostaTexto& r : carregaRespostasTexto(c, campanhas, impressas))
        respostas[{r.AvaliacaoCampanhaID, r.AvaliacaoQuestaoID}].emplace_back(mostrarAvaliador ? r.Nome : QString(), r.calcResposta);

    // Groups and questions are walked again from first() for each campaign, reusing the open
    // result sets, so their ORDER BY gives the order of the printed tree.
    for (qc.first(); !qc.eof(); qc.next()) {
        CampanhaTexto ct{qc.value(0).toInt(), qc.value(1).toString(), qc.value(2).toDate(), {}};
        for (qg.first(); !qg.eof(); qg.next()) {
            GrupoTexto gt{qg.value(0).toInt(), qg.value(1).toInt(), qg.value(2).toString(), {}};
            for (qq.first(); !qq.eof(); qq.next()) {
                if (qq.value(1).toInt() != gt.AvaliacaoQuestaoTituloID) continue;
                const auto it = respostas.constFind({ct.AvaliacaoCampanhaID, qq.value(0).toInt()});
                if (it == respostas.constEnd()) continue;
                gt.questoes.push_back({qq.value(0).toInt(), qq.value(2).toInt(), qq.value(3).toString(), *it});
            }
            if (!gt.questoes.empty()) ct.grupos.push_back(std::move(gt));
        }
        d.campanhas.push_back(std::move(ct));
    }
    return d;
}

// The page callbacks are set before generate runs the body. The lambdas can hold d by reference
// because the document is generated and taken before this function returns.
report::Document relatorioRespostaTexto(const DadosRespostaTexto& d, const QImage& logo) {
    ReportWriter w;
    w.onPageHeader = [&d, logo](ReportWriter& r) {
        ImprimeCabecalhoRelatorio(r, logo);
        // The title sits 2.26 + 0.9 = 3.16 below the section's top and the subtitle at 3.76;
        // setYPos then starts the body at 4.76, clear of the heading.
        double y = r.sectionTop() + 2.26 + 0.9;
        r.printAt(QStringLiteral("Respostas Tipo Texto"), r.pageWidth() / 2, y, Align::Center, kTitulo);
        y += 0.6;
        r.printAt(d.Avaliacao, r.pageWidth() / 2, y, Align::Center, kSubtitulo);
        r.setYPos(y + 1.0);
    };
    w.onPageFooter = [](ReportWriter& r) { ImprimeRodapeRelatorio(r); };
    w.generate([&d](ReportWriter& r) {
        const double x0 = r.sectionLeft() + 0.5;
        const double largura = r.sectionRight() - 0.5 - x0;
        for (const CampanhaTexto& c : d.campanhas) {
            // Room is asked for before the band is drawn, since the fill and the text both use the
            // current line and must land on the same page. The fill goes first so that the text
            // lies over it.
            garante(r, 2.0);
            r.setFont(kCampanha);
            r.fillRect(QRectF(x0, r.lineTop(), largura, r.lineHeight()), QColor(210, 210, 210));
            r.printLeft(QStringLiteral("Campanha: ") + c.Titulo +
                            (c.DataInicio.isValid() ? s("   (Início: ") + fmt::date(c.DataInicio) + QLatin1Char(')') : QString()),
                        x0 + 0.1);
            r.newLine(2);
            for (const GrupoTexto& g : c.grupos) {
                garante(r, 1.5);
                r.setFont(kGrupo);
                r.fillRect(QRectF(x0, r.lineTop(), largura, r.lineHeight()), QColor(233, 233, 233));
                r.printLeft(QString::number(g.Ordem) + QStringLiteral(" - ") + g.Titulo, x0 + 0.1);
                r.newLine();
                for (const QuestaoTexto& q : g.questoes) {
                    paragrafo(r, QString::number(g.Ordem) + QLatin1Char('.') + QString::number(q.Ordem) + QStringLiteral(" - ") +
                                     q.Questao,
                              x0, largura, kQuestao);
                    for (const auto& [nome, texto] : q.respostas) {
                        // The width shrinks by as much as x grows, so names and answers wrap at
                        // the same right edge as the question.
                        if (!nome.isEmpty()) paragrafo(r, nome + QLatin1Char(':'), x0 + 0.5, largura - 0.5, kNome);
                        paragrafo(r, texto, x0 + 1.0, largura - 1.0, kTexto);
                    }
                    r.setFont(kTexto);
                    r.newLine();
                }
            }
        }
    });
    return w.takeDocument();
}

} // namespace talvane::evaluation
