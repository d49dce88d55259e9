/*
 * Draws the shared headers, footers and plain lists of the reports, and handles the loading window
 * and the sliding of a window's height. The header and footer functions place everything from the
 * writer's current section and page measures, so they are to be called while a page is being
 * drawn. Their thick rules come from one line-drawing helper, and both footers read the maker's
 * texts from the settings each time they run. The loading window is a single shared instance,
 * reached through one guarded pointer by the functions that show and close it.
 */
#include "core/ui/utils_report.h"

#include "core/data/connection.h"
#include "core/data/sqlquery.h"
#include "core/report/bandedreport.h"
#include "core/report/reportwriter.h"
#include "core/settings.h"
#include "core/ui/carregando.h"
#include "core/ui/messages.h"
#include "core/utils/utils_error.h"

#include <QApplication>
#include <QImage>
#include <QPointer>
#include <QWidget>

using talvane::report::FontSpec;
using talvane::report::ReportWriter;

namespace talvane::utils {

MakerFooter MakerFooter::fromSettings() {
    MakerFooter m;
    m.nome = AppSettings::value(QStringLiteral("Rodape/Fabricante"), QStringLiteral("Grupo MORV")).toString();
    m.site = AppSettings::value(QStringLiteral("Rodape/Site")).toString();
    m.email = AppSettings::value(QStringLiteral("Rodape/Email")).toString();
    m.slogan = AppSettings::value(QStringLiteral("Rodape/Slogan")).toString();
    return m;
}

} // namespace talvane::utils


void DesenhaLinhaRelatorio(ReportWriter& Relatorio, int Linhas, double X1, double X2, double Y) {
    for (int i = 0; i < Linhas; ++i) {
        Relatorio.hLine(X1, X2, Y);
        Y += 0.01;
    }
}

void ImprimeCabecalhoRelatorio(ReportWriter& Relatorio, const QImage& Logotipo) {
    // The rectangle is given by two corners, so the logo gets 8.0 by 1.7 cm. It is fixed on the
    // page, while the rule below follows the section's top.
    if (!Logotipo.isNull()) Relatorio.picture(QRectF(QPointF(1.0, 0.5), QPointF(9.0, 2.2)), Logotipo);
    DesenhaLinhaRelatorio(Relatorio, 4, Relatorio.sectionLeft() + 1, Relatorio.pageWidth() - 1,
                          Relatorio.sectionTop() + 2.26);
}

void ImprimeCabecalhoTitulo(ReportWriter& Relatorio, const QImage& Logotipo, const QString& Titulo, const FontSpec& Fonte,
                            int LinhasDepois) {
    ReportWriter& r = Relatorio;
    ImprimeCabecalhoRelatorio(r, Logotipo);
    r.gotoXY(r.sectionLeft(), r.sectionTop() + 2.3);
    // The font is set before the blank lines because their height comes from it; a larger title
    // font also pushes the title further down.
    r.setFont(Fonte);
    r.newLine(2);
    r.printCenter(Titulo, r.pageWidth() / 2);
    r.newLine(LinhasDepois);
}

void ImprimeCabecalhoFolha(ReportWriter& Relatorio, const QImage& Logotipo, const QString& Titulo) {
    ReportWriter& r = Relatorio;
    // A title the caller has already given the document is kept.
    if (r.title().isEmpty()) r.setTitle(Titulo);
    if (!Logotipo.isNull()) r.picture(QRectF(QPointF(1.0, 0.5), QPointF(9.0, 2.2)), Logotipo, true);
    DesenhaLinhaRelatorio(r, 4, r.sectionLeft(), r.sectionRight(), r.sectionTop() + 2.26);
    r.printAt(Titulo, (r.sectionLeft() + r.sectionRight()) / 2, r.sectionTop() + 3.1, talvane::report::Align::Center,
              FontSpec(QStringLiteral("Arial"), 16, true));
    // Leaves the print position below the title, so what the caller prints next starts clear of
    // it.
    r.setYPos(r.sectionTop() + 4.2);
}

namespace {
// Between the footer's rule and the tops of its first line (cm).
constexpr double kFolgaRegraRodape = 0.15;
} // namespace

void ImprimeRodapeRelatorio(ReportWriter& Relatorio) {
    const auto fabricante = talvane::utils::MakerFooter::fromSettings();
    ReportWriter& r = Relatorio;
    FontSpec fonte(QStringLiteral("Arial"), 10);
    fonte.color = Qt::black;
    // 27 cm on portrait paper: as far from the paper's foot on landscape. The
    // rule goes over the footer's first line, whatever the report's margins.
    const double base = r.pageHeight() - 2.7;
    r.setYPos(base);
    // Text stands on its baseline at base, so its tops are one ascent higher; the rule has to
    // clear that ascent plus the gap. On A4 portrait base is 29.7 - 2.7 = 27.0, on landscape 21.0
    // - 2.7 = 18.3.
    DesenhaLinhaRelatorio(r, 2, r.sectionLeft() + 1, r.pageWidth() - 1, base - r.metrics(fonte).ascent - kFolgaRegraRodape);

    r.setFont(fonte);
    const double direita = r.pageWidth() - r.marginRight() - 1;
    const double esquerda = r.marginLeft() + 1;
    // The three prints share one line and differ only in how they are aligned; the print position
    // goes down at newLine below.
    r.printRight(QStringLiteral("Página %1 / %2").arg(r.currentPage()).arg(r.totalPages()), direita);
    r.printCenter(fabricante.site, 10.5);
    r.printLeft(fabricante.nome, esquerda);

    r.newLine();
    r.setItalic(true);
    r.printRight(QStringLiteral("Desenvolvido por: MORVWare"), direita);
    // Italic is for the credit alone and must be off again before the e-mail and slogan are
    // printed.
    r.setItalic(false);
    r.printCenter(fabricante.email, 10.5);
    r.printLeft(fabricante.slogan, esquerda);
}

void ImprimeRodapeProjeto(ReportWriter& Relatorio, const QString& Credito) {
    const auto fabricante = talvane::utils::MakerFooter::fromSettings();
    ReportWriter& r = Relatorio;
    // Everything hangs from the section's bottom. With the bottom at 27.7, the rules start at 27.9
    // and 27.98 and the texts stand at 28.4 and 28.8, so the last line is 1.1 cm into the bottom
    // margin.
    const double topo = r.sectionBottom() + 0.2;
    DesenhaLinhaRelatorio(r, 2, r.sectionLeft(), r.sectionRight(), topo);
    DesenhaLinhaRelatorio(r, 2, r.sectionLeft(), r.sectionRight(), topo + 0.08);
    FontSpec fonte(QStringLiteral("Arial"), 8);
    fonte.color = Qt::black;
    const double linha1 = topo + 0.5;
    const double linha2 = topo + 0.9;
    const double meio = (r.sectionLeft() + r.sectionRight()) / 2;
    r.printAt(fabricante.nome, r.sectionLeft(), linha1, talvane::report::Align::Left, fonte.withBold(true));
    r.printAt(fabricante.slogan, r.sectionLeft(), linha2, talvane::report::Align::Left, fonte);
    r.printAt(fabricante.site, meio, linha1, talvane::report::Align::Center, fonte);
    r.printAt(fabricante.email, meio, linha2, talvane::report::Align::Center, fonte);
    r.printAt(Credito, r.sectionRight(), linha1, talvane::report::Align::Right, fonte.withItalic(true));
    r.printAt(QStringLiteral("Página: %1 / %2").arg(r.currentPage()).arg(r.totalPages()), r.sectionRight(), linha2,
              talvane::report::Align::Right, fonte);
}

namespace {

// The loading window while one is open (cleared when it is destroyed).
QPointer<talvane::TfrmCarregando>& janelaCarregando() {
    static QPointer<talvane::TfrmCarregando> janela;
    return janela;
}

} // namespace

void MostraCarregando() {
    auto& janela = janelaCarregando();
    if (!janela) janela = new talvane::TfrmCarregando();
    janela->show();
    // Lets the window paint before the caller's long work holds up the event loop. Other waiting
    // events run here too, so the caller's own slots can be entered again.
    QCoreApplication::processEvents();
}

void FechaCarregando() {
    auto& aberta = janelaCarregando();
    if (!aberta) return;
    talvane::TfrmCarregando* janela = aberta;
    // The shared pointer is cleared before the window closes, so a call arriving during the close
    // finds no window instead of one about to be deleted.
    aberta = nullptr;
    janela->close();
    delete janela;
}

namespace {

// Moves the height towards the target with the given step rule; true when it
// changed.
template <typename Passo>
bool deslizaAltura(QWidget* janela, int passos, Passo passo) {
    const int antes = janela->height();
    // Each step starts from the height the window really took, since its minimum or maximum size
    // may have cut the previous resize short; the result compares real heights for the same
    // reason.
    for (int i = 0; i < passos; ++i) janela->resize(janela->width(), passo(janela->height()));
    return janela->height() != antes;
}

} // namespace

bool ExpandeFormulario(QWidget* Janela, int AlturaAlvo, int Passos) {
    if (!Janela || Janela->height() >= AlturaAlvo) return false;
    // From 100 to a target of 125 the steps give 110, 120 and 125; any steps left over stay at
    // 125. With exactly 10 to go, the step lands on the target.
    return deslizaAltura(Janela, Passos, [AlturaAlvo](int h) { return AlturaAlvo - h > 10 ? h + 10 : AlturaAlvo; });
}

bool RecolheFormulario(QWidget* Janela, int AlturaAlvo, int Passos) {
    if (!Janela || Janela->height() <= AlturaAlvo) return false;
    // From 125 down to 100 the steps give 115, 105 and 100, so the height does not pass below the
    // target.
    return deslizaAltura(Janela, Passos, [AlturaAlvo](int h) { return h - AlturaAlvo >= 11 ? h - 10 : AlturaAlvo; });
}

talvane::report::ListBand& ListaColunas(talvane::report::BandedReport& r, talvane::report::RowSource* linhas,
                                        const QList<ColunaLista>& colunas) {
    using namespace talvane::report;
    static const FontSpec cabecalho(QStringLiteral("Arial"), 9, true);
    static const FontSpec texto(QStringLiteral("Arial"), 9);
    // The band built here is handed back by reference, so the caller can go on shaping it after
    // the columns are in place.
    ListBand& l = r.addList(linhas);
    l.header.height = 0.65;
    l.header.repeatOnNewPage = true;
    // The third number is a width: the bar starts at 1.0 and ends at 20.0, in line with the rule
    // under the rows.
    l.header.rectangle(QRectF(1.0, 0, 19.0, 0.55), 0, Qt::black, QColor(225, 225, 225));
    Band& det = l.detail();
    det.height = 0.5;
    for (const ColunaLista& c : colunas) {
        l.header.text(c.x, 0.1, c.titulo, cabecalho);
        // A text longer than its column goes on in further lines of the row.
        det.field(c.x, 0.05, c.campo, texto, Align::Left, c.largura).wrap = true;
    }
    // The rule under the row, wherever the row ends.
    det.onDraw = [](BandContext& ctx) {
        ctx.writer.hLine(1.0, 20.0, ctx.top + ctx.height, 0.005, QColor(200, 200, 200));
    };
    return l;
}
