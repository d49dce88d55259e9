/*
 * Builds a landscape report of employees whose plan bracket no longer fits their age and opens it
 * in the preview. The constructor reads the logo and the rows, has relatorioPlanoSaudeVencido lay
 * them out, and shows the resulting document. The layout function works only from the rows and
 * logo it is given, so it needs neither session nor window.
 */
#include "payroll/planosaude/ufrmRelatorioPlanoSaudeVencido.h"

#include "core/access/sessaobanco.h"
#include "core/format/brformat.h"
#include "core/report/bandedreport.h"
#include "core/report/rowsource.h"
#include "core/ui/formkit.h"
#include "core/ui/preview.h"
#include "core/ui/utils_report.h"
#include "session/logotipo.h"

namespace talvane {

using namespace talvane::report;

Document relatorioPlanoSaudeVencido(const std::vector<TdmPlanoSaude::Vencido>& linhas, const QImage& logo) {
    MemoryRowSource fonte(QStringList{QStringLiteral("Nome"), QStringLiteral("Idade"), QStringLiteral("Beneficio"),
                                      QStringLiteral("Plano"), QStringLiteral("Faixa"), QStringLiteral("Valor"),
                                      QStringLiteral("NovoPlano"), QStringLiteral("NovaFaixa"), QStringLiteral("NovoValor")});
    // Values go in as finished text, in the order of the field names above. Without a new line for
    // the age, the new price is left blank instead of printing a zero amount.
    for (const auto& v : linhas)
        fonte.addRow({v.Nome, QStringLiteral("%1 anos").arg(v.Idade), v.Beneficio, v.Plano, v.Faixa, fmt::money(v.Valor),
                      v.NovoPlano, v.NovaFaixa, v.temNovo ? fmt::money(v.NovoValor) : QString()});
    BandedReport r;
    r.writer().setTitle(QStringLiteral("Colaboradores com Plano de Saúde Vencido"));
    r.page.orientation = Orientation::Landscape;
    const FontSpec cab(QStringLiteral("Arial"), 8, true), txt(QStringLiteral("Arial"), 8);
    r.pageHeader.height = 3.6;
    // The logo is captured by value, so the callback doesn't depend on the caller's reference.
    r.pageHeader.onDraw = [logo](BandContext& ctx) {
        ImprimeCabecalhoRelatorio(ctx.writer, logo);
        ctx.writer.printAt(QStringLiteral("Colaboradores com Plano de Saúde Vencido"), ctx.writer.pageWidth() / 2,
                           ctx.writer.sectionTop() + 2.95, Align::Center, FontSpec(QStringLiteral("Arial"), 14, true));
    };
    r.pageFooter.height = 2.8;
    r.pageFooter.onDraw = [](BandContext& ctx) { ImprimeRodapeRelatorio(ctx.writer); };
    struct Col { const char* campo; const char* titulo; double x; double w; };
    // Each campo must match a field name of fonte exactly. Columns leave a gap of 0.1: Nome starts
    // at 1.9 and is 5.2 wide, so it ends at 7.1 and Idade starts at 7.2. The last one ends at
    // 28.5, the right edge of the header rectangle (1.8 + 26.7).
    const Col cols[] = {{"Nome", "Colaborador", 1.9, 5.2},        {"Idade", "Idade", 7.2, 1.4},
                        {"Beneficio", "Benefício", 8.7, 3.4},     {"Plano", "Plano Atual", 12.2, 3.0},
                        {"Faixa", "Faixa Atual", 15.3, 2.8},      {"Valor", "Valor Atual", 18.2, 2.0},
                        {"NovoPlano", "Novo Plano", 20.3, 3.0},   {"NovaFaixa", "Nova Faixa", 23.4, 2.8},
                        {"NovoValor", "Novo Valor", 26.3, 2.2}};
    ListBand& l = r.addList(&fonte);
    l.printWhenEmpty = true;
    l.header.height = 0.6;
    l.header.repeatOnNewPage = true;
    l.header.rectangle(QRectF(1.8, 0, 26.7, 0.5), 0, Qt::black, QColor(225, 225, 225));
    Band& det = l.detail();
    det.height = 0.45;
    for (const Col& c : cols) {
        l.header.text(c.x, 0.08, QString::fromUtf8(c.titulo), cab);
        det.field(c.x, 0.05, QString::fromLatin1(c.campo), txt, Align::Left, c.w).wrap = true;
    }
    l.footer.height = 0.8;
    l.footer.text(1.9, 0.25, QStringLiteral("Total de colaboradores: %1").arg(linhas.size()), cab);
    // The bands must be complete by now, and generation must happen in this function, because the
    // list holds the address of the local fonte.
    r.generate();
    return r.takeDocument();
}

TfrmRelatorioPlanoSaudeVencido::TfrmRelatorioPlanoSaudeVencido(Sessao& sessao, QWidget* AOwner)
    : ui::TfrmBase(sessao, AOwner) {
    setObjectName(QStringLiteral("frmRelatorioPlanoSaudeVencido"));
    setWindowTitle(QStringLiteral("Colaboradores com Plano Vencido"));
    const QImage logo = LogotipoOuVazio(sessao);
    {
        // The inner block ends the wait cursor and the data module before the preview opens.
        ui::WaitCursor espera;
        TdmPlanoSaude modulo(sessao);
        // The server's date decides who is listed, so a wrong clock on the workstation doesn't
        // change the report.
        linhas = modulo.vencidos(dataHoraServidor(sessao).date());
        doc = relatorioPlanoSaudeVencido(linhas, logo);
    }
    showPreview(doc, this, QStringLiteral("Colaboradores com Plano Vencido"));
}

} // namespace talvane
