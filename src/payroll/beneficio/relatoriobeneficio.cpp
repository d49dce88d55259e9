/*
 * Gathers the holders of one benefit and prints them as a banded report. carregaRelatorioBeneficio
 * combines its own query of names and salaries with amounts from the benefit module, using the row
 * rules for ordinary holders and the month's figures for variable ones, and leaves totals and
 * formatted texts in a RelatorioBeneficio. relatorioBeneficio draws from that structure alone and
 * needs no database. The module answers from rows it has already read, so it has to be refreshed
 * before loading when benefits have changed.
 */
#include "payroll/beneficio/relatoriobeneficio.h"

#include "core/utils/utils_dataset.h"
#include "core/data/clientdataset.h"
#include "core/data/sqlquery.h"
#include "core/format/brformat.h"
#include "core/report/bandedreport.h"
#include "core/report/rowsource.h"
#include "core/ui/utils_report.h"
#include "payroll/resumo/resumofinanceiro.h"
#include "payroll/beneficio/udmBeneficio.h"

namespace talvane::payroll {

using data::SqlQuery;
using namespace talvane::report;

namespace {
const QString kReais = QStringLiteral("R$ ###,##0.00");
}

// The EXISTS test asks for a holder in the company but not for an open employment record. A
// benefit whose holders have all left is therefore still listed, with Colaboradores 0.
QString sqlBeneficiosComTitulares() {
    // The count is of the rows the report lists: holders with an open
    // employment record, one per such record.
    return QStringLiteral(
        "SELECT b.BeneficioID, b.Nome, "
        "(SELECT COUNT(*) FROM ColaboradorBeneficio t JOIN Colaborador tc ON tc.ColaboradorID = t.ColaboradorID "
        " JOIN ColaboradorAdmissaoRescisao ta ON ta.ColaboradorID = tc.ColaboradorID AND ta.DataRescisao IS NULL "
        " WHERE t.BeneficioID = b.BeneficioID AND tc.EmpresaID = :EmpresaID) AS Colaboradores "
        "FROM Beneficio b WHERE EXISTS (SELECT 1 FROM ColaboradorBeneficio cb JOIN Colaborador c "
        "ON c.ColaboradorID = cb.ColaboradorID WHERE cb.BeneficioID = b.BeneficioID AND c.EmpresaID = :EmpresaID) "
        "ORDER BY b.Nome COLLATE PTBR");
}

RelatorioBeneficio carregaRelatorioBeneficio(data::SqlConnection& c, int EmpresaID, TdmBeneficio& beneficio,
                                             int BeneficioID, const QDate& hoje) {
    RelatorioBeneficio r;
    r.BeneficioID = BeneficioID;
    {
        SqlQuery q(&c, QStringLiteral("SELECT Nome FROM Beneficio WHERE BeneficioID = :B"));
        q.bind(QStringLiteral("B"), BeneficioID);
        q.open();
        // An unknown BeneficioID is no error: the name stays empty and the report comes out
        // without holders.
        if (!q.eof()) r.Beneficio = q.value(0).toString();
    }
    SqlQuery q(
        &c, QStringLiteral(
                "SELECT cb.ColaboradorBeneficioID, cb.ColaboradorID, c.Nome, a.Salario, cb.BeneficioVariavelID, "
                "cb.AgregarSalario "
                "FROM ColaboradorBeneficio cb JOIN Colaborador c ON c.ColaboradorID = cb.ColaboradorID "
                "JOIN ColaboradorAdmissaoRescisao a ON a.ColaboradorID = c.ColaboradorID AND a.DataRescisao IS NULL "
                "WHERE cb.BeneficioID = :B AND c.EmpresaID = :E ORDER BY c.Nome COLLATE PTBR, cb.ColaboradorBeneficioID"));
    q.bind(QStringLiteral("B"), BeneficioID).bind(QStringLiteral("E"), EmpresaID);
    q.open();
    // The month's values of a variable benefit are the same for every holder.
    const int mes = hoje.month(), ano = hoje.year();
    // The third argument picks the column: 1 AgregarSalario, 2 CustoEmpresa, 3 Desconto, 4
    // ValorDesconto. Each call scans the module's cached months, so the four calls stay outside
    // the loop. A month without a row gives "0" for all four.
    const QString agregarMes = beneficio.retornaCalcBeneficioVariavel(mes, ano, 1, BeneficioID);
    const double custoMes = valorVariavel(beneficio.retornaCalcBeneficioVariavel(mes, ano, 2, BeneficioID));
    const double percentualMes = valorVariavel(beneficio.retornaCalcBeneficioVariavel(mes, ano, 3, BeneficioID));
    const double valorMes = valorVariavel(beneficio.retornaCalcBeneficioVariavel(mes, ano, 4, BeneficioID));
    for (; !q.eof(); q.next()) {
        TitularBeneficio t;
        t.ColaboradorBeneficioID = q.value(0).toInt();
        t.ColaboradorID = q.value(1).toInt();
        t.Nome = q.value(2).toString();
        t.Salario = q.value(3).toDouble();
        const QVariant variavel = q.value(4);
        // A null or zero BeneficioVariavelID marks an ordinary holder, priced by its own row.
        t.variavel = !variavel.isNull() && variavel.toInt() >= 1;
        if (!t.variavel) {
            // These two look the row up by ID in the module's cache and give 0 when it is not
            // there. A percentage deduction uses the salary cached in the module, not t.Salario.
            t.custo = beneficio.retornaCustoEmpresa(t.ColaboradorBeneficioID);
            t.desconto = beneficio.retornaDescontoSalario(t.ColaboradorBeneficioID);
            t.agregado = q.value(5).toBool();
        } else {
            t.custo = custoMes;
            // A fixed amount for the month wins over the percentage. With valorMes 80 the
            // deduction is 80; with valorMes 0 and 5% on a salary of 3000 it is 150.
            t.desconto = valorMes > 0 ? valorMes : t.Salario * percentualMes / 100;
            // The flag arrives as text. Both "0" (no row for the month) and an empty text (null
            // flag) differ from "True", so the cost then counts as not added.
            t.agregado = agregarMes == QLatin1String("True");
        }
        t.calcCustoEmpresa = fmt::formatFloat(kReais, t.custo);
        t.calcDesconto = fmt::formatFloat(kReais, t.desconto);
        r.total += t.custo;
        if (t.agregado) r.totalAgregado += t.custo;
        // The move empties t, so the formatting and the totals above have to come first.
        r.titulares.push_back(std::move(t));
    }
    // Derived by subtraction, so the two partial totals add up to total: 1000 overall with 440
    // added leaves 560.
    r.totalNaoAgregado = r.total - r.totalAgregado;
    // Despite its name, Desconto holds the working-days notice that the report prints as the last
    // line of its footer, not an amount.
    r.Desconto = beneficio.retornaMensagemAlertaTipoDiario();
    r.TotalAgregado = fmt::formatFloat(kReais, r.totalAgregado);
    r.TotalNaoAgregado = fmt::formatFloat(kReais, r.totalNaoAgregado);
    r.TotalColaborador = QString::number(r.titulares.size());
    r.Total = QStringLiteral("R$ ") + fmt::formatFloat(QStringLiteral("###,##0.00"), r.total);
    return r;
}

Document relatorioBeneficio(const RelatorioBeneficio& r, const QImage& logo) {
    const FontSpec titulo(QStringLiteral("Arial"), 10, true), cab(QStringLiteral("Arial"), 8, true),
        txt(QStringLiteral("Arial"), 8);
    // These names are what the detail band looks up through Col::campo below, and addRow fills
    // them by position. A new column needs the same change in all three places.
    MemoryRowSource fonte(QStringList{QStringLiteral("Nome"), QStringLiteral("Desconto"), QStringLiteral("Agregado"),
                                      QStringLiteral("Custo")});
    for (const TitularBeneficio& t : r.titulares)
        fonte.addRow({t.Nome, t.calcDesconto, t.agregado ? QStringLiteral("Sim") : QString::fromUtf8("Não"),
                      t.calcCustoEmpresa});
    BandedReport rep;
    rep.writer().setTitle(QStringLiteral("Relatório de Benefícios"));
    // A long benefit name wraps the title; the header grows by its lines.
    const FontSpec fonteTitulo(QStringLiteral("Arial"), 14, true);
    const QStringList linhasTitulo =
        rep.writer().wrapText(QStringLiteral("Colaboradores por Benefício: ") + r.Beneficio, 18.5, fonteTitulo);
    // One title line keeps the header at 3.6; each further line adds 0.6, so a title of three
    // lines gives 4.8. The drawing code below spaces the lines by the same 0.6, and the two must
    // change together.
    rep.pageHeader.height = 3.6 + 0.6 * double(linhasTitulo.size() - 1);
    rep.pageHeader.onDraw = [logo, linhasTitulo, fonteTitulo](BandContext& ctx) {
        ImprimeCabecalhoRelatorio(ctx.writer, logo);
        for (int i = 0; i < linhasTitulo.size(); ++i)
            ctx.writer.printAt(linhasTitulo[i], ctx.writer.pageWidth() / 2, ctx.writer.sectionTop() + 2.95 + 0.6 * i,
                               Align::Center, fonteTitulo);
    };
    rep.pageFooter.height = 2.8;
    rep.pageFooter.onDraw = [](BandContext& ctx) { ImprimeRodapeRelatorio(ctx.writer); };
    ListBand& l = rep.addList(&fonte);
    l.printWhenEmpty = true;
    l.header.height = 0.6;
    l.header.repeatOnNewPage = true;
    l.header.rectangle(QRectF(1.5, 0, 18, 0.5), 0, Qt::black, QColor(225, 225, 225));
    struct Col { const char* campo; const char* titulo; double x; double w; Align a; };
    const Col cols[] = {{"Nome", "Colaborador", 1.6, 7.8, Align::Left}, {"Desconto", "Desconto", 9.5, 3.4, Align::Right},
                        {"Agregado", "Agrega ao Salário", 13.2, 2.6, Align::Left}, {"Custo", "Custo Empresa", 16.0, 3.4, Align::Right}};
    Band& d = l.detail();
    d.height = 0.45;
    // Heading and value take x, width and alignment from the same entry, which keeps each heading
    // over its column. Wrapping lets a long name continue on another line within its width.
    for (const Col& c : cols) {
        l.header.text(c.x, 0.08, QString::fromUtf8(c.titulo), cab, c.a, c.w);
        d.field(c.x, 0.05, QString::fromLatin1(c.campo), txt, c.a, c.w).wrap = true;
    }
    // The height has to cover the lowest text, placed at 2.15 from the top of the footer; another
    // line below it needs a taller footer.
    l.footer.height = 2.6;
    l.footer.line(1.5, 0.1, 19.5, 0.1);
    l.footer.text(1.6, 0.25, QStringLiteral("Total de colaboradores: ") + r.TotalColaborador, cab);
    l.footer.text(1.6, 0.75, QStringLiteral("Total agregado ao salário:"), cab);
    l.footer.text(16.0, 0.75, r.TotalAgregado, cab, Align::Right, 3.4);
    l.footer.text(1.6, 1.2, QString::fromUtf8("Total não agregado ao salário:"), cab);
    l.footer.text(16.0, 1.2, r.TotalNaoAgregado, cab, Align::Right, 3.4);
    l.footer.text(1.6, 1.65, QStringLiteral("Custo total para a empresa:"), titulo);
    l.footer.text(16.0, 1.65, r.Total, titulo, Align::Right, 3.4);
    l.footer.text(1.6, 2.15, r.Desconto, txt);
    // The list holds the address of fonte, a local, so generation has to finish inside this
    // function. The bands must be complete by now, and the document is taken only afterwards.
    rep.generate();
    return rep.takeDocument();
}

data::ClientDataSet* criaBeneficiosComTitulares(QObject* dono, const Sessao& s) {
    data::ClientDataSet* ds = CriaDataSet(dono, QStringLiteral("cdsBeneficio"), sqlBeneficiosComTitulares(), s.conexao);
    ds->setReadOnly(true);
    return ds;
}

} // namespace talvane::payroll
