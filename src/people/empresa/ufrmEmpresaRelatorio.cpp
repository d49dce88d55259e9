/*
 * Lays out the company report as a banded document: a title band of labelled values, then a list
 * band with the bank accounts. geraRelatorioEmpresa takes its page header and footer from
 * molduraRelatorio, then fills the title band downwards with a running y that its helpers advance,
 * and fixes the band's height once the last heading is placed. The bank rows are copied into a
 * local row source that the list band points to, so generation has to finish before the function
 * returns.
 */
#include "people/empresa/ufrmEmpresaRelatorio.h"

#include "core/report/bandedreport.h"
#include "core/report/reportwriter.h"
#include "core/ui/Utils.h"

#include <algorithm>

namespace talvane::people {

using namespace talvane::report;

void molduraRelatorio(BandedReport& r, const QImage& logo, const QString& titulo) {
    // A document title set before this call is kept; only an empty one is replaced.
    if (r.writer().title().isEmpty()) r.writer().setTitle(titulo); // its heading is its title
    // The header takes what remains between the top margin and the start of the body: with a
    // margin of 1.0 it is 4.3 - 1.0 = 3.3 high. The height is worked out once, so the page margin
    // must have its final value before this call.
    r.pageHeader.height = kTopoCorpoRelatorio - r.page.marginTop;
    // The logo and the title are captured by copy because the callback runs during generation,
    // after this function has returned.
    r.pageHeader.onDraw = [logo, titulo](BandContext& ctx) {
        ImprimeCabecalhoRelatorio(ctx.writer, logo);
        ctx.writer.printAt(titulo, ctx.writer.pageWidth() / 2, ctx.writer.sectionTop() + 2.95, Align::Center,
                           FontSpec(QStringLiteral("Arial"), 14, true));
    };
    r.pageFooter.height = 2.8;
    r.pageFooter.onDraw = [](BandContext& ctx) { ImprimeRodapeRelatorio(ctx.writer); };
}

namespace {

// A column missing from the map gives an empty string, so its label still prints with no value
// beside it.
QString valor(const QVariantMap& m, const char* campo) { return m.value(QString::fromLatin1(campo)).toString().trimmed(); }

} // namespace

Document geraRelatorioEmpresa(const DadosRelatorioEmpresa& d) {
    BandedReport r;
    molduraRelatorio(r, d.logo, QStringLiteral("Relatório da Empresa"));

    const FontSpec secao(QStringLiteral("Arial"), 11, true);
    const FontSpec rotulo(QStringLiteral("Arial"), 10, true);
    const FontSpec texto(QStringLiteral("Arial"), 10);
    const double xr = 1.5, xv = 5.2, linha = 0.55;
    double y = 0.2;
    Band& t = r.title;
    // Used only to measure: it tells how many lines a text wraps into and how far apart they
    // stand, before anything is generated.
    const ReportWriter medidor;
    {
        // A long trade name wraps, centred.
        const FontSpec f(QStringLiteral("Arial"), 13, true);
        t.text(1.3, y, d.NomeFantasia, f, Align::Center, 18.4).wrap = true;
        // The width and font must match those of the text placed above, or y would drift from what
        // is printed. The minimum of one keeps the space for an empty name; a name on two lines
        // advances y by 0.9 plus one line spacing.
        const qsizetype n = std::max<qsizetype>(1, medidor.wrapText(d.NomeFantasia, 18.4, f).size());
        y += 0.9 + double(n - 1) * medidor.metrics(f).lineSpacing;
    }
    // A section's name over a rule.
    auto titulo = [&](const QString& nome) {
        t.text(xr - 0.3, y, nome, secao);
        t.line(xr - 0.3, y + 0.5, 19.7, y + 0.5);
        y += 0.7;
    };
    // A value longer than its column (a long site address, a long name)
    // wraps inside the page and pushes the next field down.
    const double larguraValor = 19.7 - xv;
    const double entreLinhas = medidor.metrics(texto).lineSpacing;
    // y is shared by reference, so the order of the calls is the order of the groups on the page.
    auto grupo = [&](const QString& nome, const QList<QPair<QString, QString>>& campos) {
        titulo(nome);
        for (const auto& c : campos) {
            t.text(xr, y, c.first, rotulo);
            t.text(xv, y, c.second, texto, Align::Left, larguraValor).wrap = true;
            // A value that wraps into three lines moves y by 0.55 plus two line spacings; an empty
            // one still takes a single row.
            const qsizetype linhas = std::max<qsizetype>(1, medidor.wrapText(c.second, larguraValor, texto).size());
            y += linha + double(linhas - 1) * entreLinhas;
        }
        y += 0.3;
    };
    const QVariantMap& e = d.empresa;
    grupo(QStringLiteral("Detalhes"), {{QStringLiteral("Razão Social:"), valor(e, "RazaoSocial")},
                                       {QStringLiteral("Nome Fantasia:"), valor(e, "NomeFantasia")},
                                       {QStringLiteral("CNPJ:"), valor(e, "CNPJ")},
                                       {QStringLiteral("WebSite:"), valor(e, "WebSite")}});
    grupo(QStringLiteral("Contato"), {{QStringLiteral("Telefone:"), valor(e, "Telefone")},
                                      {QStringLiteral("E-mail:"), valor(e, "Email")},
                                      {QStringLiteral("Responsável:"), valor(e, "Contato")}});
    grupo(QStringLiteral("Logradouro"), {{QStringLiteral("Endereço:"), valor(e, "Endereco")},
                                         {QStringLiteral("Número:"), valor(e, "Numero")},
                                         {QStringLiteral("Bairro:"), valor(e, "Bairro")},
                                         {QStringLiteral("CEP:"), valor(e, "CEP")},
                                         {QStringLiteral("Cidade:"), d.cidade},
                                         {QStringLiteral("Estado:"), d.estado}});
    titulo(QStringLiteral("Banco(s)"));
    // Has to follow the last use of y: the list begins where the title band ends, so this heading
    // stands right above the column names.
    t.height = y;

    // These names are the keys that the detail fields below look up, and their order is the order
    // of the values in each entry of d.bancos.
    MemoryRowSource bancos({QStringLiteral("Banco"), QStringLiteral("Agencia"), QStringLiteral("ContaCorrente"),
                            QStringLiteral("Observacao")});
    for (const QStringList& b : d.bancos) {
        QVariantList linhaBanco;
        // Brings each entry to four values: one with just bank and branch gets two empty strings,
        // and values past the fourth are dropped.
        for (int i = 0; i < 4; ++i) linhaBanco << (i < b.size() ? b[i] : QString());
        bancos.addRow(linhaBanco);
    }
    ListBand& l = r.addList(&bancos);
    // Without this a company with no accounts would lose the footer's message along with the list.
    l.printWhenEmpty = true;
    l.header.height = 0.6;
    l.header.repeatOnNewPage = true;
    l.header.text(xr, 0, QStringLiteral("Nome do Banco"), rotulo);
    l.header.text(9.0, 0, QStringLiteral("Agência"), rotulo);
    l.header.text(11.5, 0, QStringLiteral("Conta Corrente"), rotulo);
    l.header.text(14.5, 0, QStringLiteral("Observação"), rotulo);
    Band& det = l.detail();
    det.height = 0.55;
    det.field(xr, 0, QStringLiteral("Banco"), texto, Align::Left, 7.3).wrap = true;
    det.field(9.0, 0, QStringLiteral("Agencia"), texto, Align::Left, 2.4).wrap = true;
    det.field(11.5, 0, QStringLiteral("ContaCorrente"), texto, Align::Left, 2.9).wrap = true;
    Element& obs = det.field(14.5, 0, QStringLiteral("Observacao"), texto, Align::Left, 5.2);
    obs.wrap = true;
    l.footer.height = 0.6;
    // The row count is copied here, so this must stay after the loop that adds the rows.
    l.footer.text(xr, 0.1, QStringLiteral("Nenhum banco cadastrado."), texto).printWhen =
        [n = bancos.rowCount()](const BandContext&) { return n == 0; };
    // The list holds a pointer to bancos, which is still alive here; the finished document is
    // taken out afterwards.
    r.generate();
    return r.takeDocument();
}

} // namespace talvane::people
