/*
 * Draws a paper form through ReportWriter: the page handlers are set first, then one generate call
 * prints the given fields, the ruled blanks and the tick boxes, and takeDocument hands over the
 * result. The two local lambdas share the left and right edges and move the print position down
 * after each row, so the order of the calls is the order on paper.
 */
#include "profiles/planocarreira/relatorioPromocao.h"

#include "core/report/reportwriter.h"
#include "core/ui/utils_report.h"

namespace talvane::profiles {

using namespace talvane::report;

namespace {

const FontSpec kTituloPromocao(QStringLiteral("Arial"), 16, true);
const FontSpec kRotuloPromocao(QStringLiteral("Arial"), 11, true);
const FontSpec kTextoPromocao(QStringLiteral("Arial"), 11);
const FontSpec kSecaoPromocao(QStringLiteral("Arial"), 13, true);

} // namespace

Document relatorioPromocao(const QString& Cargo, const QString& Plano, const QStringList& experiencias, const QImage& logo) {
    PageSetup ps;
    ps.marginBottom = RodapeRelatorioMargem;   // the page footer stays clear
    ReportWriter w(ps);
    w.setTitle(QStringLiteral("Avaliação de Promoção"));
    // The handler holds its own copy of the logo. Both handlers have to be in place before
    // generate starts drawing.
    w.onPageHeader = [logo](ReportWriter& r) {
        ImprimeCabecalhoTitulo(r, logo, QStringLiteral("Avaliação de Promoção"), kTituloPromocao, 2);
    };
    w.onPageFooter = [](ReportWriter& r) { ImprimeRodapeRelatorio(r); };
    w.generate([&](ReportWriter& r) {
        const double esquerda = 2.0, direita = r.pageWidth() - 2.0;
        // The position and the level the sheet is about.
        auto campo = [&](const QString& rotulo, const QString& valor) {
            r.setFont(kRotuloPromocao);
            r.printLeft(rotulo, esquerda);
            // The value's start is measured while the bold label font is still set; after the
            // switch to the text font the width would no longer fit the printed label.
            const double x = esquerda + r.textWidth(rotulo) + 0.25;
            r.setFont(kTextoPromocao);
            r.printWrapped(valor, x, direita - x);   // a long title wraps
            r.newLine();
        };
        campo(QStringLiteral("Cargo:"), Cargo);
        campo(QStringLiteral("Plano de Carreira:"), Plano);
        r.newLine();
        // Blanks to fill in by hand.
        auto branco = [&](const QString& rotulo, double ate) {
            r.setFont(kRotuloPromocao);
            r.printLeft(rotulo, esquerda);
            const double x = esquerda + r.textWidth(rotulo) + 0.2;
            r.hLine(x, ate, r.yPos() + 0.1);
            r.newLine(2);
        };
        branco(QStringLiteral("Cargo Atual:"), direita);
        branco(QStringLiteral("Plano de Carreira Atual:"), direita);
        branco(QStringLiteral("Colaborador:"), direita);
        branco(QStringLiteral("Data:"), esquerda + 6.0);
        branco(QStringLiteral("Avaliador:"), direita);

        r.setFont(kSecaoPromocao);
        r.printLeft(QStringLiteral("Critérios"), esquerda);
        DesenhaLinhaRelatorio(r, 2, esquerda, direita, r.yPos() + 0.15);
        r.newLine(2);
        r.setFont(kTextoPromocao);
        const double caixa = 0.45;
        for (const QString& e : experiencias) {
            // Breaking before the box is drawn keeps a box and the first line of its text on the
            // same page.
            if (r.linesLeft() < 2) r.newPage();
            // With the print position at 10.0 the box runs from 9.60 to 10.05, so it surrounds the
            // text line instead of hanging below it.
            const double topo = r.yPos() - caixa + 0.05;
            r.rectangle(QRectF(esquerda, topo, caixa, caixa));
            r.printWrapped(e, esquerda + caixa + 0.35, direita - esquerda - caixa - 0.35);
            r.newLine(2);
        }
    });
    return w.takeDocument();
}

} // namespace talvane::profiles
