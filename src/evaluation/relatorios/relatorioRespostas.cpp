/*
 * Reports one campaign's answers as charts, with optional free texts after them.
 * dadosRelatorioRespostas loads the groups and answers, scores each choice question, renders its
 * chart to an image and, when asked, attaches the text answers. relatorioRespostas only places
 * what is already in those structs, so it needs no connection. Chart labels and legend entries
 * both use Ordem less one, and the two must change together for a reader to match them.
 */
#include "evaluation/relatorios/relatorioRespostas.h"

#include "core/data/connection.h"
#include "core/data/sqlquery.h"
#include "core/report/reportwriter.h"
#include "evaluation/relatorios/impressaoAvaliacao.h"
#include "core/utils/utils_text.h"
#include "evaluation/relatorios/respostastexto.h"
#include "evaluation/pecas.h"

#include <QHash>

namespace talvane::evaluation {

using data::SqlQuery;
using report::Align;
using report::FontSpec;
using report::ReportWriter;
using impressao::garante;
using impressao::paragrafo;

namespace {

// The pixel size and the printed box share the ratio 2:1 (960 by 480, 14 by 7). Changing one
// without the other stretches the chart or leaves part of its box unused.
const QSize kTamanhoGrafico(960, 480);   // pixels of a chart drawn for the page
const double kAlturaGrafico = 7.0;       // cm
const double kLarguraGrafico = 14.0;

const FontSpec kSubtituloRespostas(QStringLiteral("Arial"), 10);
const FontSpec kGrupoRespostas(QStringLiteral("Arial"), 12, true);
const FontSpec kQuestaoRespostas(QStringLiteral("Arial"), 10, true);
const FontSpec kTextoRespostas(QStringLiteral("Arial"), 9);
const FontSpec kLegenda(QStringLiteral("Arial"), 8);

} // namespace

// Index 0 gives bars and any other value a pie. The colours are drawn anew on each call, so two
// charts of the same data may differ in them.
chart::ChartSpec graficoQuestao(const Pontuacao& p, int IndexGrafico, RotuloOpcao rotulo) {
    chart::ChartSpec spec;
    spec.kind = IndexGrafico == 0 ? chart::ChartKind::Bar : chart::ChartKind::Pie;
    spec.showLabels = true;
    spec.decimals = 0;
    chart::Series serie;
    serie.name = QStringLiteral("Respostas");
    // Categories, values and colours grow together, one entry per option, so the same index refers
    // to the same option in all three.
    for (const PontoGrafico& pt : p.pontos) {
        // An option with Ordem 1 is labelled "0", as in the legend text built by
        // dadosRelatorioRespostas.
        spec.categories << (rotulo == RotuloOpcao::Ordem ? QString::number(pt.Ordem - 1) : pt.Titulo);
        serie.values << double(pt.contagem);
        spec.sliceColors << utils::corParaQColor(CorAleatoria());
    }
    if (spec.kind == chart::ChartKind::Bar) {
        // Each column in its own colour, as each slice of the pie.
        serie.pointColors = spec.sliceColors;
        spec.showLegend = false;
    }
    // Without points the spec carries no series at all, rather than a series with no values.
    if (!p.pontos.empty()) spec.series = {serie};
    return spec;
}

// Charts come first, then the texts. Both parts walk the same list of groups, so they share its
// order, but each drops the groups that have no question of its own kind.
DadosRelatorioRespostas dadosRelatorioRespostas(data::SqlConnection& c, int AvaliacaoID, int AvaliacaoCampanhaID,
                                                int IndexGrafico, bool cbRespostas, bool cbAvaliador) {
    DadosRelatorioRespostas d;
    // The campaign key is tested in the join, not in the WHERE: if the campaign does not belong to
    // this evaluation, the row still comes back with its title and type, and Campanha is left
    // empty.
    SqlQuery a(&c, QStringLiteral("SELECT a.Titulo, a.Tipo, c.Titulo FROM Avaliacao a "
                                  "LEFT JOIN AvaliacaoCampanha c ON c.AvaliacaoID = a.AvaliacaoID AND c.AvaliacaoCampanhaID = :C "
                                  "WHERE a.AvaliacaoID = :A"));
    a.bind(QStringLiteral("A"), AvaliacaoID).bind(QStringLiteral("C"), AvaliacaoCampanhaID).open();
    if (!a.eof()) {
        d.Titulo = a.value(0).toString();
        // Only an exact "D" selects the first title; other values, null included, fall to the
        // second.
        d.calcTipo = a.value(1).toString() == QLatin1String("D") ? s("Avaliação de Desempenho") : s("Pesquisa de Satisfação");
        d.Campanha = a.value(2).toString();
    }

    // Groups of the evaluation, by Ordem.
    struct Grupo {
        int id, ordem;
        QString titulo;
    };
    std::vector<Grupo> grupos;
    SqlQuery g(&c, QStringLiteral("SELECT AvaliacaoQuestaoTituloID, Ordem, Titulo FROM AvaliacaoQuestaoTitulo "
                                  "WHERE AvaliacaoID = :A ORDER BY Ordem, AvaliacaoQuestaoTituloID"));
    g.bind(QStringLiteral("A"), AvaliacaoID).open();
    for (g.first(); !g.eof(); g.next()) grupos.push_back({g.value(0).toInt(), g.value(1).toInt(), g.value(2).toString()});

    const RespostasCampanha respostas = carregaRespostasCampanha(c, AvaliacaoID, AvaliacaoCampanhaID);
    // Holds pointers into respostas.respostas, so respostas has to outlive this index and its
    // vector must not change meanwhile.
    QHash<int, std::vector<const RespostaEscolha*>> porQuestao;
    for (const RespostaEscolha& r : respostas.respostas) porQuestao[r.AvaliacaoQuestaoID].push_back(&r);
    for (const Grupo& gr : grupos) {
        GrupoGrafico gg{gr.id, gr.ordem, gr.titulo, {}};
        for (const QuestaoEscolha& q : respostas.questoes) {
            if (q.AvaliacaoQuestaoTituloID != gr.id) continue;
            QuestaoGrafico qg;
            qg.AvaliacaoQuestaoID = q.AvaliacaoQuestaoID;
            qg.Ordem = q.Ordem;
            qg.Questao = q.Questao;
            qg.TipoResposta = q.TipoResposta;
            qg.CalcularAceitacao = q.CalcularAceitacao;
            // An unanswered question gets an empty list here. Its legend then stays empty, but it
            // is still scored and charted.
            const std::vector<const RespostaEscolha*> sel = porQuestao.value(q.AvaliacaoQuestaoID);
            // The legend lists the options of the format the answers carry.
            if (!sel.empty())
                for (const OpcaoFormato& o : respostas.opcoes.value(sel.front()->FormatoRespostaID))
                    qg.legenda << QString::number(o.Ordem - 1) + QStringLiteral(" - ") + o.Titulo;
            // Scoring comes before the labels and the chart, as both are taken from its result.
            qg.pontuacao = pontuaQuestao(q.TipoResposta, sel, respostas.opcoes);
            // When acceptance is not measured the three texts stay empty, and the layout prints no
            // line for them.
            if (q.CalcularAceitacao) {
                qg.calcNotaMinima = qg.pontuacao.lblNotaMinima.trimmed();
                qg.calcTotalResp = qg.pontuacao.lblTotalResp.trimmed();
                qg.calcAceitacao = qg.pontuacao.lblAceitacao.trimmed();
            }
            // Rendered now, so the layout only has to place a finished image.
            qg.icalcGrafico = chart::renderChart(graficoQuestao(qg.pontuacao, IndexGrafico), kTamanhoGrafico);
            gg.questoes.push_back(std::move(qg));
        }
        if (!gg.questoes.empty()) d.grupos.push_back(std::move(gg));
    }

    // Records the request, not the outcome: it is true even if the evaluation has no text
    // question, so the layout also checks that gruposTexto has entries.
    d.comTextos = cbRespostas;
    if (cbRespostas) {
        std::vector<GrupoTexto> gruposTexto;
        QList<int> questoes;
        SqlQuery q(&c, QStringLiteral("SELECT q.AvaliacaoQuestaoID, q.AvaliacaoQuestaoTituloID, q.Ordem, q.Questao "
                                      "FROM AvaliacaoQuestao q JOIN AvaliacaoQuestaoTitulo t "
                                      "ON t.AvaliacaoQuestaoTituloID = q.AvaliacaoQuestaoTituloID "
                                      "WHERE t.AvaliacaoID = :A AND q.TipoResposta IN ('S', 'L') "
                                      "ORDER BY q.Ordem, q.AvaliacaoQuestaoID"));
        q.bind(QStringLiteral("A"), AvaliacaoID).open();
        for (const Grupo& gr : grupos) {
            GrupoTexto gt{gr.id, gr.ordem, gr.titulo, {}};
            for (q.first(); !q.eof(); q.next()) {
                if (q.value(1).toInt() != gr.id) continue;
                // Added with no answers yet, and kept even if none turn up, so an unanswered text
                // question stays in the data.
                gt.questoes.push_back({q.value(0).toInt(), q.value(2).toInt(), q.value(3).toString(), {}});
                questoes << q.value(0).toInt();
            }
            if (!gt.questoes.empty()) gruposTexto.push_back(std::move(gt));
        }
        // The pointers are taken only after all the groups and questions are in place, since a
        // questoes vector that grew later could move its elements and leave them dangling.
        QHash<int, QuestaoTexto*> porID;
        for (GrupoTexto& gt : gruposTexto)
            for (QuestaoTexto& qt : gt.questoes) porID.insert(qt.AvaliacaoQuestaoID, &qt);
        // One call fetches the answers to all the text questions, and porID sends each to its own.
        // With no text questions the list is empty and the call returns without a query.
        for (const RespostaTexto& r : carregaRespostasTexto(c, {AvaliacaoCampanhaID}, questoes))
            if (QuestaoTexto* qt = porID.value(r.AvaliacaoQuestaoID))
                qt->respostas.emplace_back(cbAvaliador ? r.Nome : QString(), r.calcResposta);
        d.gruposTexto = std::move(gruposTexto);
    }
    return d;
}

report::Document relatorioRespostas(const DadosRelatorioRespostas& d, const QImage& logo) {
    ReportWriter w;
    impressao::cabecalhoERodape(w, logo, d.calcTipo, QString::fromUtf8("Avaliação: ") + d.Titulo + QString::fromUtf8("     Campanha: ") + d.Campanha, kSubtituloRespostas);
    w.generate([&d](ReportWriter& r) {
        const double x0 = r.sectionLeft() + 0.5;
        const double largura = r.sectionRight() - 0.5 - x0;
        for (const GrupoGrafico& g : d.grupos) {
            garante(r, 1.2 + kAlturaGrafico);
            impressao::faixa(r, QString::number(g.Ordem) + QStringLiteral(" - ") + g.Titulo, x0, largura, kGrupoRespostas, impressao::kCorGrupo);
            r.newLine();
            for (const QuestaoGrafico& q : g.questoes) {
                // The legend beside the chart: each option on a line of its
                // own, a long one wrapped in the room right of the chart.
                const double xl = x0 + kLarguraGrafico + 0.3;
                // Wrapped to the narrow column beside the chart: with largura 18 that leaves 18 -
                // 14.3 = 3.7 for the text.
                std::vector<QStringList> legenda;
                // Adds up the steps the drawing loop takes: 0.5 down to the heading, 0.45 for an
                // option's first line and 0.35 for each further one. Fourteen one-line options
                // need 6.8 and fit beside the chart; fifteen need 7.25 and go under it. A change
                // to the steps below has to be made here too.
                double legendaAltura = 0.5;
                for (const QString& l : q.legenda) {
                    legenda.push_back(r.wrapText(l, x0 + largura - xl, kLegenda));
                    legendaAltura += 0.45 + 0.35 * double(legenda.back().size() - 1);
                }
                // A legend taller than the chart goes under it, the page's width.
                const bool aoLado = legendaAltura <= kAlturaGrafico;
                // Requested before the title, because the picture is placed at fixed coordinates
                // and needs its full height on this page: 9.6 with the legend beside it, 10.6 with
                // the legend below.
                garante(r, 1.0 + kAlturaGrafico + (aoLado ? 0.0 : 1.0) + 1.6);
                impressao::titulo(r, impressao::numeroQuestao(g.Ordem, q.Ordem, q.Questao), x0, largura, kQuestaoRespostas);
                // Read after the title is printed, as a title that wraps pushes the chart further
                // down.
                const double topo = r.lineTop();
                r.picture(QRectF(x0, topo, kLarguraGrafico, kAlturaGrafico), q.icalcGrafico, true);
                double y = topo + 0.5;
                if (!legenda.empty() && aoLado) {
                    r.printAt(QStringLiteral("Legenda:"), xl, y, Align::Left, kLegenda.withBold(true));
                    for (const QStringList& linhas : legenda)
                        for (int i = 0; i < linhas.size(); ++i) {
                            y += i == 0 ? 0.45 : 0.35;
                            r.printAt(linhas[i], xl, y, Align::Left, kLegenda);
                        }
                }
                // The picture and the side legend are placed by coordinates, so the position is
                // set to the chart's foot by hand. A side legend cannot reach lower, having been
                // measured against the same height.
                r.setYPos(topo + kAlturaGrafico);
                r.setFont(kTextoRespostas);
                r.newLine();
                // Starts again from the unwrapped q.legenda, because the lines in legenda were
                // broken for the narrow column and here nearly the whole width is free.
                if (!legenda.empty() && !aoLado) {
                    impressao::titulo(r, QStringLiteral("Legenda:"), x0 + 0.5, largura - 0.5, kLegenda.withBold(true));
                    for (const QString& l : q.legenda) paragrafo(r, l, x0 + 0.5, largura - 0.5, kLegenda);
                    r.setFont(kTextoRespostas);
                }
                for (const QString& t : {q.calcNotaMinima, q.calcTotalResp, q.calcAceitacao}) {
                    if (t.isEmpty()) continue;
                    paragrafo(r, t, x0 + 0.5, largura - 0.5, kTextoRespostas);
                }
                r.setFont(kTextoRespostas);
                r.newLine();
            }
        }
        // Leaves only the callback: the charts already laid out stay, and the document is still
        // taken below.
        if (!d.comTextos || d.gruposTexto.empty()) return;
        garante(r, 2.0);
        r.setFont(kGrupoRespostas);
        r.newLine();
        r.beginHeading();
        r.printCenter(QStringLiteral("Respostas Tipo Texto"), r.pageWidth() / 2);
        r.newLine(2);
        r.endHeading();
        // The heading above prints once, and each group then follows with its own band font.
        for (const GrupoTexto& g : d.gruposTexto) impressao::grupoTexto(r, g, x0, largura, kGrupoRespostas);
    });
    return w.takeDocument();
}

} // namespace talvane::evaluation
