/*
 * Draws the parts that evaluation printouts have in common on a ReportWriter. cabecalhoERodape
 * installs the page callbacks and has to be called before the pages are generated; the drawing
 * functions start at the writer's current position. paragrafo is the base: titulo wraps it as a
 * heading, and grupoTexto combines faixa, titulo and paragrafo into the block of a whole group.
 */
#include "evaluation/relatorios/impressaoAvaliacao.h"

#include "core/report/reportwriter.h"
#include "core/ui/utils_report.h"
#include "evaluation/relatorios/relatorioRespostas.h"

namespace talvane::evaluation::impressao {

using report::Align;
using report::FontSpec;
using report::ReportWriter;

namespace {

const FontSpec kTitulo(QStringLiteral("Arial"), 14, true);
const FontSpec kQuestao(QStringLiteral("Arial"), 10, true);
const FontSpec kNome(QStringLiteral("Arial"), 9, true);
const FontSpec kTexto(QStringLiteral("Arial"), 9);

} // namespace

void cabecalhoERodape(ReportWriter& w, const QImage& logo, const QString& titulo, const QString& subtitulo,
                      const FontSpec& fonteSubtitulo) {
    if (w.title().isEmpty()) w.setTitle(titulo); // its heading is its title
    // The values are captured by copy because the writer keeps the callback and runs it later,
    // when the arguments may be gone.
    w.onPageHeader = [logo, titulo, subtitulo, fonteSubtitulo](ReportWriter& r) {
        ImprimeCabecalhoRelatorio(r, logo);
        double y = r.sectionTop() + 2.26 + 0.9;
        r.printAt(titulo, r.pageWidth() / 2, y, Align::Center, kTitulo);
        // A long subtitle (the evaluation's title) wraps, centred.
        const double entre = r.metrics(fonteSubtitulo).lineSpacing;
        // Taking entre off first cancels the one the loop adds before its first line. With entre =
        // 0.45 the first line lands 0.6 below the title and a second one at 1.05; the body starts
        // 1.0 below the last.
        y += 0.6 - entre;
        const double largura = r.sectionRight() - r.sectionLeft() - 1.0;
        const QStringList linhas = r.textWidth(subtitulo, fonteSubtitulo) <= largura
                                       ? QStringList{subtitulo}
                                       : r.wrapText(subtitulo, largura, fonteSubtitulo);
        for (const QString& linha : linhas) {
            y += entre;
            r.printAt(linha, r.pageWidth() / 2, y, Align::Center, fonteSubtitulo);
        }
        r.setYPos(y + 1.0);
    };
    w.onPageFooter = [](ReportWriter& r) { ImprimeRodapeRelatorio(r); };
}

void garante(ReportWriter& r, double altura) {
    // Room is kept above the page footer.
    if (r.yPos() + altura > r.pageHeight() - RodapeRelatorioMargem) r.newPage();
}

void paragrafo(ReportWriter& r, const QString& texto, double x, double largura, const FontSpec& f) {
    r.setFont(f);
    for (const QString& linha : r.wrapText(texto, largura, f)) {
        garante(r, r.lineHeight());
        r.printLeft(linha, x);
        r.newLine();
    }
}

void titulo(ReportWriter& r, const QString& texto, double x, double largura, const FontSpec& f) {
    r.setFont(f);
    r.beginHeading();
    paragrafo(r, texto, x, largura, f);
    r.endHeading();
}

void faixa(ReportWriter& r, const QString& texto, double x0, double largura, const FontSpec& f, const QColor& cor) {
    r.setFont(f);
    // A heading: it goes to the next page with the first line under it.
    r.beginHeading();
    // Closes the heading whenever the function is left, also by an exception, so that beginHeading
    // is not left without its endHeading.
    struct Fim {
        ReportWriter& r;
        ~Fim() { r.endHeading(); }
    } fim{r};
    // Wrapped only when too wide: the text keeps its own spacing otherwise.
    const QStringList linhas =
        r.textWidth(texto, f) <= largura - 0.2 ? QStringList{texto} : r.wrapText(texto, largura - 0.2, f);
    for (int i = 0; i < linhas.size(); ++i) {
        // Room for the first line is the caller's to secure, as grupoTexto does with garante; each
        // further line checks its own before moving down.
        if (i > 0) {
            garante(r, r.lineHeight());
            r.newLine();
        }
        r.fillRect(QRectF(x0, r.lineTop(), largura, r.lineHeight()), cor);
        r.printLeft(linhas[i], x0 + 0.1);
    }
}

QString numeroQuestao(int ordemGrupo, int ordemQuestao, const QString& questao) {
    return QString::number(ordemGrupo) + QLatin1Char('.') + QString::number(ordemQuestao) + QStringLiteral(" - ") + questao;
}

void grupoTexto(ReportWriter& r, const GrupoTexto& g, double x0, double largura, const FontSpec& fonteGrupo) {
    garante(r, 1.5);
    faixa(r, QString::number(g.Ordem) + QStringLiteral(" - ") + g.Titulo, x0, largura, fonteGrupo, kCorGrupo);
    // faixa stops on its last line, so this step is what puts the first question below the band.
    r.newLine();
    for (const QuestaoTexto& q : g.questoes) {
        titulo(r, numeroQuestao(g.Ordem, q.Ordem, q.Questao), x0, largura, kQuestao);
        for (const auto& [nome, texto] : q.respostas) {
            if (!nome.isEmpty()) titulo(r, nome + QLatin1Char(':'), x0 + 0.5, largura - 0.5, kNome);
            paragrafo(r, texto, x0 + 1.0, largura - 1.0, kTexto);
        }
        r.setFont(kTexto);
        r.newLine();
    }
}

} // namespace talvane::evaluation::impressao
