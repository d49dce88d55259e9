/*
 * Supplies the shared parts of printed reports, the loading window and the step-by-step resizing
 * of forms. A report loads the company logo from the database, then hands that image to the header
 * routine; the footer routine reads its texts from the settings each time it runs. The loading
 * window is a single global object that one function creates or reuses and another destroys.
 */
#include "utils_report.h"

#include "data/connection.h"
#include "data/sqlquery.h"
#include "report/reportwriter.h"
#include "settings.h"
#include "udm.h"
#include "ui/carregando.h"
#include "ui/messages.h"
#include "utils_error.h"

#include <QApplication>
#include <QImage>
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

void CarregaLogotipoEmpresa(QImage& Imagem) {
    using namespace talvane;
    // The global data module must exist first, because it supplies both the connection and the
    // company number for the query.
    if (!dm) throw data::DatabaseError(QStringLiteral("O módulo de dados não foi criado."));
    data::SqlQuery q(dm->sqlConnMSSQL, QStringLiteral("SELECT Logotipo FROM Empresa WHERE EmpresaID = :EmpresaID"));
    q.bind(QStringLiteral("EmpresaID"), dm->EmpresaID);
    q.open();
    // A missing company row and an empty logo column both end as empty bytes and take the same
    // path below.
    const QByteArray bytes = q.eof() ? QByteArray() : q.value(0).toByteArray();
    if (bytes.isEmpty()) {
        // The caller's image is cleared before the message and the Abort, so no earlier logo
        // remains in it. When the bytes cannot be decoded, the error further down leaves Imagem
        // unchanged.
        Imagem = QImage();
        ui::messages().show(QStringLiteral("Atenção"),
                            QStringLiteral("Adicione um logotipo à empresa para que o relatório exiba um cabeçalho.\n\n"
                                           "Para adicionar o logotipo vá até o menu Configurações -> Dados da Empresa.\n\n"
                                           "Em caso de dúvidas entre em contato com o GrupoMORV."),
                            ui::Icon::Information);
        throw data::Abort();
    }
    const QImage logo = ReportWriter::decodeImage(bytes);
    if (logo.isNull())
        throw utils::UtilsError(QStringLiteral("O logotipo da empresa não é uma imagem válida. "
                                               "Escolha-o de novo em Configurações -> Dados da Empresa."));
    // Transparency is kept when the logo has it; either way the caller receives one of just two
    // pixel formats.
    Imagem = logo.convertToFormat(logo.hasAlphaChannel() ? QImage::Format_ARGB32 : QImage::Format_RGB32);
}

// Builds a thicker rule from thin lines set 0.01 apart: 4 lines from 2.26 are drawn at 2.26, 2.27,
// 2.28 and 2.29. Y is a copy, so the caller's position does not move.
void DesenhaLinhaRelatorio(ReportWriter& Relatorio, int Linhas, double X1, double X2, double Y) {
    for (int i = 0; i < Linhas; ++i) {
        Relatorio.hLine(X1, X2, Y);
        Y += 0.01;
    }
}

void ImprimeCabecalhoRelatorio(ReportWriter& Relatorio, const QImage& Logotipo) {
    // The two points are opposite corners, giving a box 8.0 wide and 1.7 high. A null image skips
    // the picture, but the rule is still drawn.
    if (!Logotipo.isNull()) Relatorio.picture(QRectF(QPointF(1.0, 0.5), QPointF(9.0, 2.2)), Logotipo);
    DesenhaLinhaRelatorio(Relatorio, 4, Relatorio.sectionLeft() + 1, Relatorio.pageWidth() - 1,
                          Relatorio.sectionTop() + 2.26);
}

void ImprimeRodapeRelatorio(ReportWriter& Relatorio) {
    const auto fabricante = talvane::utils::MakerFooter::fromSettings();
    ReportWriter& r = Relatorio;
    // The position is set before any text, and newLine() further down moves to the second row. The
    // three prints of a row share one height, so their order does not affect the layout.
    r.setYPos(27);
    DesenhaLinhaRelatorio(r, 2, r.sectionLeft() + 1, r.pageWidth() - 1, r.sectionBottom() - 1.6);

    FontSpec fonte(QStringLiteral("Arial"), 10);
    fonte.color = Qt::black;
    r.setFont(fonte);
    const double direita = r.pageWidth() - r.marginRight() - 1;
    const double esquerda = r.marginLeft() + 1;
    r.printRight(QStringLiteral("Página %1 / %2").arg(r.currentPage()).arg(r.totalPages()), direita);
    r.printCenter(fabricante.site, 10.5);
    r.printLeft(fabricante.nome, esquerda);

    r.newLine();
    // Italic is switched on for this one text and off again before the centre and left texts of
    // the same row.
    r.setItalic(true);
    r.printRight(QStringLiteral("Desenvolvido por: MORVWare"), direita);
    r.setItalic(false);
    r.printCenter(fabricante.email, 10.5);
    r.printLeft(fabricante.slogan, esquerda);
}

void MostraCarregando() {
    using talvane::frmCarregando;
    if (!frmCarregando) frmCarregando = new talvane::TfrmCarregando();
    frmCarregando->show();
    // Handles the waiting events now, so the window can be painted even if the caller goes
    // straight into long work. Other waiting events, such as clicks, are handled here as well.
    QCoreApplication::processEvents();
}

// Calls are not counted: one call closes the window however often it was shown, and a further call
// does nothing.
void FechaCarregando() {
    using talvane::frmCarregando;
    if (!frmCarregando) return;
    talvane::TfrmCarregando* janela = frmCarregando;
    // The global is cleared before close(), so code that runs during the closing finds no window
    // and cannot delete it a second time.
    frmCarregando = nullptr;
    janela->close();
    delete janela;
}

namespace {

// Moves the height towards the target with the given step rule; true when it
// changed.
template <typename Passo>
bool deslizaAltura(QWidget* janela, int passos, Passo passo) {
    const int antes = janela->height();
    // The height is read back from the window on each step, so a size limit on the window is
    // respected and a window that cannot move yields false.
    for (int i = 0; i < passos; ++i) janela->resize(janela->width(), passo(janela->height()));
    return janela->height() != antes;
}

} // namespace

bool ExpandeFormulario(QWidget* Janela, int AlturaAlvo, int Passos) {
    if (!Janela || Janela->height() >= AlturaAlvo) return false;
    // From 100 to a target of 125 the steps give 110, 120 and 125. The last step lands exactly on
    // the target, and any steps left over stay there.
    return deslizaAltura(Janela, Passos, [AlturaAlvo](int h) { return AlturaAlvo - h > 10 ? h + 10 : AlturaAlvo; });
}

bool RecolheFormulario(QWidget* Janela, int AlturaAlvo, int Passos) {
    if (!Janela || Janela->height() <= AlturaAlvo) return false;
    // From 125 down to 100 the steps give 115, 105 and 100, so the height never drops below the
    // target.
    return deslizaAltura(Janela, Passos, [AlturaAlvo](int h) { return h - AlturaAlvo >= 11 ? h - 10 : AlturaAlvo; });
}
