/*
 * Builds a blank printed questionnaire in two stages. dadosQuestionario reads the evaluation, the
 * options of its answer formats, its groups and its questions with one statement each, and joins
 * them in memory into nested structs. relatorioQuestionario then lays those structs out without
 * touching the database, asking garante for room before each band, question, option line and
 * writing line. The order of rows set by the SQL is the order of printing, since neither stage
 * sorts again.
 */
#include "evaluation/relatorios/relatorioQuestionario.h"

#include "core/data/connection.h"
#include "core/data/sqlquery.h"
#include "core/report/reportwriter.h"
#include "evaluation/relatorios/impressaoAvaliacao.h"
#include "evaluation/pecas.h"

#include <QHash>

namespace talvane::evaluation {

using data::SqlQuery;
using report::FontSpec;
using report::ReportWriter;
using impressao::garante;

namespace {

const FontSpec kSubtitulo(QStringLiteral("Arial"), 11);
const FontSpec kGrupo(QStringLiteral("Arial"), 12, true);
const FontSpec kQuestao(QStringLiteral("Arial"), 10, true);
const FontSpec kOpcao(QStringLiteral("Arial"), 10);

} // namespace

// Summed from the groups on each call, so it follows changes to grupos and is 0 when there are
// none.
int DadosQuestionario::questoes() const {
    int n = 0;
    for (const GrupoImpresso& g : grupos) n += int(g.questoes.size());
    return n;
}

DadosQuestionario dadosQuestionario(data::SqlConnection& c, int AvaliacaoID) {
    DadosQuestionario d;
    SqlQuery a(&c, QStringLiteral("SELECT Titulo, Tipo FROM Avaliacao WHERE AvaliacaoID = :A"));
    a.bind(QStringLiteral("A"), AvaliacaoID).open();
    // With no matching row, Avaliacao and Tipo stay empty and the later statements still run on
    // the same key.
    if (!a.eof()) {
        d.Avaliacao = a.value(0).toString();
        // Only an exact "S" selects the first title; other values, null included, fall to the
        // second.
        d.Tipo = a.value(1).toString() == QLatin1String("S") ? s("Pesquisa de Satisfação") : s("Avaliação de Desempenho");
    }

    // The options of the formats this evaluation's questions use, per format.
    QHash<int, QStringList> opcoes;
    // One statement serves all the formats. The IN subquery, unlike a plain join to the questions,
    // returns each option once even when several questions share its format.
    SqlQuery o(&c, QStringLiteral(
        "SELECT o.FormatoRespostaID, o.Titulo FROM FormatoRespostaResposta o "
        "WHERE o.FormatoRespostaID IN (SELECT q.FormatoRespostaID FROM AvaliacaoQuestao q "
        "JOIN AvaliacaoQuestaoTitulo t ON t.AvaliacaoQuestaoTituloID = q.AvaliacaoQuestaoTituloID "
        "WHERE t.AvaliacaoID = :A AND q.FormatoRespostaID IS NOT NULL) "
        "ORDER BY o.FormatoRespostaID, o.Ordem, o.FormatoRespostaRespostaID"));
    o.bind(QStringLiteral("A"), AvaliacaoID).open();
    // Appending row by row keeps the SQL order, so each format's list is already in printing
    // order.
    for (o.first(); !o.eof(); o.next()) opcoes[o.value(0).toInt()] << o.value(1).toString();

    SqlQuery g(&c, QStringLiteral("SELECT AvaliacaoQuestaoTituloID, Ordem, Titulo FROM AvaliacaoQuestaoTitulo "
                                  "WHERE AvaliacaoID = :A ORDER BY Ordem, AvaliacaoQuestaoTituloID"));
    g.bind(QStringLiteral("A"), AvaliacaoID).open();
    // Sorted by the question's own Ordem across the whole evaluation, not by group: question 1 of
    // every group may come before question 2 of the first. The loop below picks out each group's
    // rows and keeps this order.
    SqlQuery q(&c, QStringLiteral("SELECT q.AvaliacaoQuestaoTituloID, q.AvaliacaoQuestaoID, q.Ordem, q.Questao, q.TipoResposta, "
                                  "q.FormatoRespostaID FROM AvaliacaoQuestao q JOIN AvaliacaoQuestaoTitulo t "
                                  "ON t.AvaliacaoQuestaoTituloID = q.AvaliacaoQuestaoTituloID "
                                  "WHERE t.AvaliacaoID = :A ORDER BY q.Ordem, q.AvaliacaoQuestaoID"));
    q.bind(QStringLiteral("A"), AvaliacaoID).open();
    for (g.first(); !g.eof(); g.next()) {
        GrupoImpresso gi{g.value(0).toInt(), g.value(1).toInt(), g.value(2).toString(), {}};
        // The same result is rewound for every group instead of being queried again: 5 groups and
        // 40 questions make 200 row visits in memory but no further statement.
        for (q.first(); !q.eof(); q.next()) {
            if (q.value(0).toInt() != gi.AvaliacaoQuestaoTituloID) continue;
            QuestaoImpressa qi{q.value(1).toInt(), q.value(2).toInt(), q.value(3).toString(), q.value(4).toString(), {}};
            const QString tipo = qi.TipoResposta;
            // Each question lists its own format's options, and only a choice question has any.
            if ((tipo == QLatin1String("U") || tipo == QLatin1String("M")) && !q.value(5).isNull())
                qi.opcoes = opcoes.value(q.value(5).toInt());
            gi.questoes.push_back(std::move(qi));
        }
        // A group without questions is dropped here, so the layout never prints a band with
        // nothing under it.
        if (!gi.questoes.empty()) d.grupos.push_back(std::move(gi));
    }
    return d;
}

report::Document relatorioQuestionario(const DadosQuestionario& d, const QImage& logo) {
    ReportWriter w;
    impressao::cabecalhoERodape(w, logo, d.Tipo, d.Avaliacao, kSubtitulo);
    // The callback holds d by reference, so d has to stay alive while generate runs it.
    w.generate([&d](ReportWriter& r) {
        const double x0 = r.sectionLeft() + 0.5;
        // Both sides keep a 0.5 margin: a section from 1 to 20 gives x0 = 1.5 and largura = 18.
        const double largura = r.sectionRight() - 0.5 - x0;
        for (const GrupoImpresso& g : d.grupos) {
            garante(r, 2.0);
            impressao::faixa(r, QString::number(g.Ordem) + QStringLiteral(" - ") + g.Titulo, x0, largura, kGrupo, impressao::kCorGrupo);
            r.newLine(2);
            for (const QuestaoImpressa& q : g.questoes) {
                r.setFont(kQuestao);
                // Wrapped before room is requested, because the number of lines sets the height: a
                // question in 3 lines asks for 5 line heights, two of them for what follows it.
                const QStringList linhas = r.wrapText(impressao::numeroQuestao(g.Ordem, q.Ordem, q.Questao), largura, kQuestao);
                // A question starts on the page that holds its first option or line.
                garante(r, r.lineHeight() * (linhas.size() + 2));
                r.beginHeading();
                for (const QString& l : linhas) {
                    r.printLeft(l, x0);
                    r.newLine();
                }
                r.endHeading();
                // Set before the options are measured, so that the lineHeight() requests below are
                // made with the option font current.
                r.setFont(kOpcao);
                // Any code other than "U" or "M" takes the branch with writing lines, and a choice
                // question without options prints its text alone.
                const bool escolha = q.TipoResposta == QLatin1String("U") || q.TipoResposta == QLatin1String("M");
                if (escolha) {
                    // Round marks for a single choice, square ones for several.
                    const QString marca = q.TipoResposta == QLatin1String("U") ? QStringLiteral("(   )") : QStringLiteral("[   ]");
                    for (const QString& op : q.opcoes) {
                        garante(r, r.lineHeight());
                        // No newLine follows the mark, so the first line of the option prints on
                        // the same row. The text starts 1.6 in and is wrapped to largura - 1.6,
                        // which keeps its right edge on that of the question.
                        r.printLeft(marca, x0 + 0.6);
                        // A long option wraps beside its mark.
                        for (const QString& l : r.wrapText(op, largura - 1.6, kOpcao)) {
                            // Repeated per line so that a long option may run on to the next page.
                            // For the first line it asks for the same height as the request made
                            // before the mark.
                            garante(r, r.lineHeight());
                            r.printLeft(l, x0 + 1.6);
                            r.newLine();
                        }
                    }
                } else {
                    // Lines to write on: one for a short text, four for a long one.
                    const int n = q.TipoResposta == QLatin1String("L") ? 4 : 1;
                    for (int i = 0; i < n; ++i) {
                        garante(r, 0.7);
                        // The extra 0.3 opens up room for handwriting above the rule, which is
                        // drawn 0.1 below the new position.
                        r.setYPos(r.yPos() + 0.3);
                        r.hLine(x0 + 0.6, x0 + largura, r.yPos() + 0.1, 0.01, QColor(150, 150, 150));
                        r.newLine();
                    }
                }
                r.newLine();
            }
        }
    });
    return w.takeDocument();
}

} // namespace talvane::evaluation
