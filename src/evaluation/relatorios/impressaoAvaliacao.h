#pragma once
// What the evaluation printouts share (the blank questionnaire, the
// answers report and the text answers report): the page header and footer,
// page breaks above the footer, wrapped paragraphs, the shaded band of a
// group or campaign, the numbering of a question and the block of a group's
// text answers.

#include "core/report/document.h"

#include <QColor>
#include <QImage>
#include <QString>

namespace talvane::report {
class ReportWriter;
}

namespace talvane::evaluation {

struct GrupoTexto;

namespace impressao {

// The band colour of a group, and of a campaign above its groups.
inline const QColor kCorGrupo(233, 233, 233);
inline const QColor kCorCampanha(210, 210, 210);

// The common header (logo) with the report's title (Arial 14 bold) and a
// subtitle centred below it, and the common footer, on every page.
void cabecalhoERodape(report::ReportWriter& w, const QImage& logo, const QString& titulo, const QString& subtitulo,
                      const report::FontSpec& fonteSubtitulo);
// A new page unless `altura` cm still fit above the footer.
void garante(report::ReportWriter& r, double altura);
// Wrapped lines of text from x, each on a line of its own, breaking pages above the footer.
void paragrafo(report::ReportWriter& r, const QString& texto, double x, double largura, const report::FontSpec& f);
// A paragraph that heads what follows it (a question, an evaluator's name):
// it never stays alone at a page's foot but goes to the next page with the
// first line under it.
void titulo(report::ReportWriter& r, const QString& texto, double x, double largura, const report::FontSpec& f);
// A shaded band the width of the text holding `texto`, in the font `f`, one
// line per wrapped line of it; the line after the last is not advanced. A
// heading, like titulo().
void faixa(report::ReportWriter& r, const QString& texto, double x0, double largura, const report::FontSpec& f,
           const QColor& cor);
// "1.2 - Question": the group's order, the question's order and its text.
QString numeroQuestao(int ordemGrupo, int ordemQuestao, const QString& questao);
// A group's band (in `fonteGrupo`) and its questions, each with its text
// answers, the evaluator's name above an answer when it is given.
void grupoTexto(report::ReportWriter& r, const GrupoTexto& g, double x0, double largura, const report::FontSpec& fonteGrupo);

} // namespace impressao
} // namespace talvane::evaluation
