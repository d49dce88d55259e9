/*
 * Prepares two payroll reports for a company and a range of dates, each in two steps: a loading
 * function queries the database and fills a plain structure, and a layout function draws that
 * structure without touching the database. The first report adds up payroll items by code and sets
 * earnings beside deductions; the second lists validated payroll records by month with subtotals.
 * Both layouts track the vertical position in `y`, break pages by hand and share the fonts, the
 * number format and the page footer.
 */
#include "payroll/folha/espelho.h"
#include "payroll/folha/folha.h"
#include "payroll/pecas.h"

#include "core/data/connection.h"
#include "core/data/sqlquery.h"
#include "core/format/brformat.h"
#include "core/report/reportwriter.h"
#include "core/utils/utils_date.h"

namespace talvane::payroll {

using data::SqlQuery;
using namespace talvane::report;

namespace {

// `a` and `b` joined by `separador`, or the one that is filled.
QString junta(const QString& a, const QString& separador, const QString& b) {
    // Two empty texts give an empty one, so nested calls leave no stray separator: "Centro" and ""
    // give "Centro".
    return a.isEmpty() ? b : b.isEmpty() ? a : a + separador + b;
}

QString valorEspelho(double v) { return fmt::formatFloat(QStringLiteral("###,##0.00"), v); }

// Adds up the items per code, description and reference over the range, both ends included. Two
// employees with the same code and description and reference 30, at 1000 and 1500, make one row of
// 2500; the same code with reference 15 makes a row of its own. `desconta` picks both the column
// summed and the rows taken, so the two agree.
std::vector<GrupoEspelho> grupos(data::SqlConnection& c, int EmpresaID, const QDate& inicio, const QDate& fim,
                                 bool desconta) {
    // Only one of two fixed column names goes in through %1; the values are bound. Multiplying by
    // 1.0 makes the sum a floating-point number.
    SqlQuery q(&c,
               QStringLiteral("SELECT d.Codigo, d.Descricao, d.ValorReferencia, SUM(%1) * 1.0 FROM FolhaPagamentoDetalhe d "
                              "JOIN FolhaPagamento f ON f.FolhaPagamentoID = d.FolhaPagamentoID "
                              "JOIN Colaborador c ON c.ColaboradorID = f.ColaboradorID "
                              "WHERE c.EmpresaID = :EmpresaID AND f.Referencia >= :Inicio AND f.Referencia <= :Fim "
                              "AND d.Desconta = :Desconta "
                              "GROUP BY d.Codigo, d.Descricao, d.ValorReferencia "
                              "ORDER BY d.Codigo, d.Descricao COLLATE PTBR, d.ValorReferencia")
                   .arg(desconta ? QStringLiteral("d.Desconto") : QStringLiteral("d.Vencimento")));
    q.bind(QStringLiteral("EmpresaID"), EmpresaID)
        .bind(QStringLiteral("Inicio"), inicio)
        .bind(QStringLiteral("Fim"), fim)
        .bind(QStringLiteral("Desconta"), desconta);
    q.open();
    std::vector<GrupoEspelho> r;
    // The positions follow the SELECT list and fill GrupoEspelho in the order of its fields, so
    // all three must change together.
    for (; !q.eof(); q.next()) r.push_back({q.value(0).toInt(), q.value(1).toString(), numeroOuZero(q.value(2)), numeroOuZero(q.value(3))});
    return r;
}

} // namespace

// Pairs the lists by position, not by code: the longer one sets the number of lines, so three
// earnings and one deduction give three lines, the last two with the deduction half left blank.
// The totals are added to and not cleared, so the caller must start them at zero; a null pointer
// skips that total.
std::vector<LinhaEspelho> pareiaGrupos(const std::vector<GrupoEspelho>& lancamentos,
                                       const std::vector<GrupoEspelho>& descontos, double* totalLancamento,
                                       double* totalDesconto) {
    std::vector<LinhaEspelho> r;
    const size_t n = std::max(lancamentos.size(), descontos.size());
    for (size_t k = 0; k < n; ++k) {
        LinhaEspelho l;
        if (k < lancamentos.size()) {
            const GrupoEspelho& g = lancamentos[k];
            if (totalLancamento) *totalLancamento += g.Soma;
            l.LancamentoCodigo = QString::number(g.Codigo);
            l.LancamentoDescricao = g.Descricao;
            l.LancamentoValor = valorEspelho(referenciaExibida(g.Codigo, g.Descricao, g.ValorReferencia));
            l.LancamentoSoma = valorEspelho(g.Soma);
        }
        if (k < descontos.size()) {
            const GrupoEspelho& g = descontos[k];
            if (totalDesconto) *totalDesconto += g.Soma;
            l.DescontoCodigo = QString::number(g.Codigo);
            l.DescontoDescricao = g.Descricao;
            l.DescontoValor = valorEspelho(referenciaExibida(g.Codigo, g.Descricao, g.ValorReferencia));
            l.DescontoSoma = valorEspelho(g.Soma);
        }
        r.push_back(std::move(l));
    }
    return r;
}

// Fills the first report's data. With no payroll in the range it returns early with only Periodo
// set and TotalFuncionarios at 0, by which a caller can tell that there is nothing to print.
DadosEspelho carregaEspelho(data::SqlConnection& c, int EmpresaID, const QDate& inicio, const QDate& fim) {
    DadosEspelho d;
    d.Periodo = fmt::date(inicio) + QStringLiteral(" até ") + fmt::date(fim);
    const QVariantMap p{{QStringLiteral("EmpresaID"), EmpresaID}, {QStringLiteral("Inicio"), inicio}, {QStringLiteral("Fim"), fim}};
    // An aggregate without GROUP BY returns one row even when nothing matches, so the values are
    // read without testing eof. DISTINCT counts an employee paid in three months once, while the
    // sums take in all three records.
    SqlQuery qt(&c, QStringLiteral("SELECT COUNT(DISTINCT f.ColaboradorID), SUM(f.BaseFGTS) * 1.0, SUM(f.FGTS) * 1.0, SUM(f.BaseINSS) * 1.0, "
                                   "SUM(f.BaseIRRF) * 1.0 FROM FolhaPagamento f JOIN Colaborador c ON c.ColaboradorID = f.ColaboradorID "
                                   "WHERE c.EmpresaID = :EmpresaID AND f.Referencia >= :Inicio AND f.Referencia <= :Fim"));
    for (auto it = p.cbegin(); it != p.cend(); ++it) qt.bind(it.key(), it.value());
    qt.open();
    d.TotalFuncionarios = qt.value(0).toInt();
    if (d.TotalFuncionarios == 0) return d;
    d.baseFGTS = numeroOuZero(qt.value(1));
    d.FGTS = numeroOuZero(qt.value(2));
    d.baseINSS = numeroOuZero(qt.value(3));
    d.BaseIRRF = numeroOuZero(qt.value(4));

    // grupos runs once for earnings and once for deductions. pareiaGrupos adds to both totals
    // through the pointers, so the net can be worked out only after it: 5000 less 800 gives 4200.
    d.linhas = pareiaGrupos(grupos(c, EmpresaID, inicio, fim, false), grupos(c, EmpresaID, inicio, fim, true),
                            &d.TotalLancamento, &d.TotalDesconto);
    d.TotalLiquido = d.TotalLancamento - d.TotalDesconto;

    // The left joins keep the company's row when it has no matching state or city; those fields
    // then come out empty.
    SqlQuery qe(&c, QStringLiteral("SELECT e.RazaoSocial, e.CNPJ, e.Endereco, e.Numero, e.Bairro, es.Sigla, ci.Cidade "
                                   "FROM Empresa e LEFT JOIN Estado es ON es.EstadoID = e.EstadoID "
                                   "LEFT JOIN Cidade ci ON ci.CidadeID = e.CidadeID WHERE e.EmpresaID = :EmpresaID"));
    qe.bind(QStringLiteral("EmpresaID"), EmpresaID);
    qe.open();
    if (!qe.eof()) {
        d.RazaoSocial = qe.value(0).toString();
        d.CNPJ = qe.value(1).toString();
        // Trimming makes a field of blanks count as empty for junta. "Rua A" and "10" become "Rua
        // A, 10".
        d.Endereco = junta(qe.value(2).toString().trimmed(), QStringLiteral(", "), qe.value(3).toString().trimmed());
        d.Bairro = qe.value(4).toString().trimmed();
        d.Sigla = qe.value(5).toString().trimmed();
        d.Cidade = qe.value(6).toString().trimmed();
    }
    return d;
}

namespace {

const FontSpec kTituloEspelho(QStringLiteral("Arial"), 13, true);
const FontSpec kRotuloEspelho(QStringLiteral("Arial"), 8, true);
const FontSpec kTextoEspelho(QStringLiteral("Arial"), 8);
const FontSpec kNegritoEspelho(QStringLiteral("Arial"), 9, true);
const QColor kFundoEspelho(225, 225, 225);

void rodapePagina(ReportWriter& r) {
    r.setFont(FontSpec(QStringLiteral("Arial"), 8));
    r.printAt(QStringLiteral("Página %1 / %2").arg(r.currentPage()).arg(r.totalPages()), r.sectionRight(),
              r.sectionBottom(), Align::Right);
}

} // namespace

// Lines of `texto` wrapped into `largura` and centred on `centro` from the
// baseline `y`; returns the baseline after the last one.
double centralizado(ReportWriter& r, const QString& texto, double centro, double y, double largura, double entre) {
    // Wrapped only when too wide: the text keeps its own spacing otherwise.
    for (const QString& l : r.textWidth(texto) <= largura ? QStringList{texto} : r.wrapText(texto, largura)) {
        r.printAt(l, centro, y, Align::Center);
        y += entre;
    }
    return y;
}

Document relatorioEspelho(const DadosEspelho& d) {
    ReportWriter w;
    w.setTitle(QStringLiteral("Espelho da Folha de Pagamento"));
    w.onPageFooter = rodapePagina;
    // Each half of a line: code, description wrapped into its column, the
    // reference and the sum right-aligned at the half's right.
    struct Metade {
        double codigo, descricao, larguraDescricao, referencia, soma;
    };
    // (The description ends two blanks before the widest reference.)
    const Metade lancamento{1.1, 1.95, 4.4, 8.4, 10.4};
    // Each position is 9.5 to the right of its counterpart in `lancamento` (1.1 and 10.6, 10.4 and
    // 19.9), so a change to one half has to be made in the other.
    const Metade desconto{10.6, 11.45, 4.4, 17.9, 19.9};
    constexpr double kEntreLinhas = 0.36;
    // Draws the column headings and returns the y just under their 0.55 band. It leaves the
    // heading font set, so the caller has to choose the text font again before printing lines.
    auto cabecalhoColunas = [&](ReportWriter& r, double y) {
        r.rectangle(QRectF(1.0, y, 19.0, 0.55), 0.01, Qt::black, kFundoEspelho);
        r.setFont(kRotuloEspelho);
        for (const auto& [m, titulo] : {std::pair{lancamento, QStringLiteral("Vencimentos")}, std::pair{desconto, QStringLiteral("Descontos")}}) {
            r.printAt(QStringLiteral("Cód."), m.codigo, y + 0.4);
            r.printAt(titulo, m.descricao, y + 0.4);
            r.printAt(QStringLiteral("Ref."), m.referencia, y + 0.4, Align::Right);
            r.printAt(QStringLiteral("Valor"), m.soma, y + 0.4, Align::Right);
        }
        r.line(10.5, y, 10.5, y + 0.55);
        return y + 0.55;
    };
    w.generate([&](ReportWriter& r) {
        double y = 1.0;
        r.setFont(kTituloEspelho);
        r.printAt(QStringLiteral("Espelho da Folha de Pagamento"), 10.5, y + 0.5, Align::Center);
        r.setFont(kTextoEspelho);
        double linha = centralizado(r, d.RazaoSocial + QStringLiteral("  -  CNPJ: ") + d.CNPJ, 10.5, y + 1.0, 19.0, kEntreLinhas);
        // Each part of the address with its separator only when it is
        // filled: an empty address prints nothing, not ", - - /".
        linha = centralizado(r,
                             junta(junta(d.Endereco, QStringLiteral(" - "), d.Bairro), QStringLiteral(" - "),
                                   junta(d.Cidade, QStringLiteral("/"), d.Sigla)),
                             10.5, linha + 0.04, 19.0, kEntreLinhas);
        // Pushes the rest down when the name or address wraps. With one line each, `linha` is 2.76
        // and 2.76 - 0.36 - 1.4 gives 1.0, so y stays; each further line adds 0.36.
        y = std::max(y, linha - kEntreLinhas - 1.4);
        r.setFont(kNegritoEspelho);
        r.printAt(QStringLiteral("Período: ") + d.Periodo, 1.0, y + 2.0);
        r.printAt(QStringLiteral("Funcionários: %1").arg(d.TotalFuncionarios), 20.0, y + 2.0, Align::Right);
        y = cabecalhoColunas(r, y + 2.3);
        r.setFont(kTextoEspelho);
        for (const LinhaEspelho& l : d.linhas) {
            const QStringList descL = r.wrapText(l.LancamentoDescricao, lancamento.larguraDescricao);
            const QStringList descD = r.wrapText(l.DescontoDescricao, desconto.larguraDescricao);
            // The taller description sets the height: one line gives 0.42, two give 0.78. As the
            // first baseline is y + 0.42, y + altura is the baseline of the last line.
            const double altura = 0.06 + kEntreLinhas * double(std::max(descL.size(), descD.size()));
            // Keeping 4.0 free at the bottom leaves room for the totals, which reach 1.3 below the
            // last line and have no page check of their own.
            if (y + altura + 0.03 > r.sectionBottom() - 4.0) {
                r.newPage();
                y = cabecalhoColunas(r, 1.0);
                r.setFont(kTextoEspelho);
            }
            const double base = y + 0.42;
            const auto metade = [&](const Metade& m, const QString& codigo, const QStringList& descricao, const QString& ref,
                                    const QString& soma) {
                r.printAt(codigo, m.codigo, base);
                for (int i = 0; i < descricao.size(); ++i) r.printAt(descricao[i], m.descricao, base + i * kEntreLinhas);
                r.printAt(ref, m.referencia, base, Align::Right);
                r.printAt(soma, m.soma, base, Align::Right);
            };
            metade(lancamento, l.LancamentoCodigo, descL, l.LancamentoValor, l.LancamentoSoma);
            metade(desconto, l.DescontoCodigo, descD, l.DescontoValor, l.DescontoSoma);
            y += altura;
        }
        y += 0.2;
        r.hLine(1.0, 20.0, y, 0.02);
        y += 0.5;
        r.setFont(kNegritoEspelho);
        r.printAt(QStringLiteral("Total Vencimentos: ") + valorEspelho(d.TotalLancamento), 1.0, y);
        r.printAt(QStringLiteral("Total Descontos: ") + valorEspelho(d.TotalDesconto), 10.5, y, Align::Center);
        r.printAt(QStringLiteral("Total Líquido: ") + valorEspelho(d.TotalLiquido), 20.0, y, Align::Right);
        y += 0.6;
        r.setFont(kTextoEspelho);
        r.printAt(QStringLiteral("Base FGTS: ") + valorEspelho(d.baseFGTS), 1.0, y);
        r.printAt(QStringLiteral("FGTS: ") + valorEspelho(d.FGTS), 6.0, y);
        r.printAt(QStringLiteral("Base INSS: ") + valorEspelho(d.baseINSS), 10.5, y);
        r.printAt(QStringLiteral("Base IRRF: ") + valorEspelho(d.BaseIRRF), 15.5, y);
    });
    return w.takeDocument();
}

// Fills the second report's data from records with Validado set, both ends of the range included.
// Rows are split into months by comparing each with the last group, which works only because the
// query sorts by Referencia first: unsorted, one month could turn up in several groups.
DadosResumo carregaResumo(data::SqlConnection& c, int EmpresaID, const QDate& inicio, const QDate& fim) {
    DadosResumo d;
    SqlQuery q(&c,
               QStringLiteral(
                   "SELECT f.Referencia, c.Nome, f.SalarioBase, f.TotalVencimento, f.TotalDesconto, "
                   "f.SalarioLiquido, f.FGTS FROM FolhaPagamento f JOIN Colaborador c ON c.ColaboradorID = f.ColaboradorID "
                   "WHERE c.EmpresaID = :EmpresaID AND f.Validado = TRUE AND f.Referencia >= :Inicio "
                   "AND f.Referencia <= :Fim ORDER BY f.Referencia, c.Nome COLLATE PTBR, f.FolhaPagamentoID"));
    q.bind(QStringLiteral("EmpresaID"), EmpresaID).bind(QStringLiteral("Inicio"), inicio).bind(QStringLiteral("Fim"), fim);
    q.open();
    for (; !q.eof(); q.next()) {
        const QDate ref = q.value(0).toDate();
        // The empty test has to come first, since back() on an empty vector is undefined.
        if (d.grupos.empty() || d.grupos.back().Referencia != ref) {
            GrupoResumo g;
            g.Referencia = ref;
            g.calcReferencia = NomeMes(ref.month()) + QStringLiteral(" de ") + QString::number(ref.year());
            d.grupos.push_back(std::move(g));
        }
        // Taken after the push_back, which may move the groups in memory and leave an earlier
        // reference dangling.
        GrupoResumo& g = d.grupos.back();
        // Filled by position, so the fields of RegistroResumo and the columns from c.Nome on must
        // keep the same order.
        RegistroResumo r{q.value(1).toString(), numeroOuZero(q.value(2)), numeroOuZero(q.value(3)), numeroOuZero(q.value(4)), numeroOuZero(q.value(5)),
                         numeroOuZero(q.value(6))};
        ++g.Qtd;
        g.SalarioLiquido += r.SalarioLiquido;
        g.TotalDesconto += r.TotalDesconto;
        g.SalarioBase += r.SalarioBase;
        g.FGTS += r.FGTS;
        g.registros.push_back(std::move(r));
    }
    // The overall figures come from the group subtotals, so a new figure has to be added in both
    // loops.
    for (const GrupoResumo& g : d.grupos) {
        d.Qtd += g.Qtd;
        d.SalarioLiquido += g.SalarioLiquido;
        d.TotalDesconto += g.TotalDesconto;
        d.SalarioBase += g.SalarioBase;
        d.FGTS += g.FGTS;
    }
    d.SomaTotal = d.SalarioLiquido + d.TotalDesconto + d.SalarioBase + d.FGTS;
    // Without records the mean is 0 instead of a division by zero.
    d.MediaSalario = d.Qtd ? d.SomaTotal / d.Qtd : 0;
    SqlQuery qe(&c, QStringLiteral("SELECT NomeFantasia, RazaoSocial FROM Empresa WHERE EmpresaID = :EmpresaID"));
    qe.bind(QStringLiteral("EmpresaID"), EmpresaID);
    qe.open();
    if (!qe.eof()) {
        d.NomeFantasia = qe.value(0).toString();
        d.RazaoSocial = qe.value(1).toString();
    }
    return d;
}

// Draws a heading, one table per month and a closing block of totals; with no groups the heading
// and the totals are still printed. The figures' right edges, their titles and a record's values
// are three arrays read with the same index, so a new column has to go into all three and into the
// loops that count to 5.
Document relatorioResumo(const DadosResumo& d, const QDate& inicio, const QDate& fim, const QImage& logo) {
    ReportWriter w;
    w.setTitle(QStringLiteral("Resumo Financeiro de Folha de Pagamento"));
    w.onPageFooter = rodapePagina;
    // Figures two blanks apart at least, the bold totals' too.
    const double cols[] = {10.7, 13.0, 15.3, 17.6, 19.9};
    const QString titulos[] = {QStringLiteral("Salário Base"), QStringLiteral("Vencimentos"), QStringLiteral("Descontos"),
                               QStringLiteral("Líquido"), QStringLiteral("FGTS")};
    w.generate([&](ReportWriter& r) {
        double y = 1.0;
        if (!logo.isNull()) r.picture(QRectF(1.0, y, 4.0, 1.6), logo, true);
        r.setFont(kTituloEspelho);
        r.printAt(QStringLiteral("Resumo Financeiro de Folha de Pagamento"), 20.0, y + 0.6, Align::Right);
        r.setFont(kTextoEspelho);
        // The company's name wraps right of the logo.
        double linha = y + 1.1;
        for (const QString& l : r.wrapText(d.RazaoSocial, 14.5)) {
            r.printAt(l, 20.0, linha, Align::Right);
            linha += 0.4;
        }
        r.printAt(QStringLiteral("Período: ") + fmt::date(inicio) + QStringLiteral(" até ") + fmt::date(fim), 20.0, linha,
                  Align::Right);
        // One name line puts the period at 2.5 and y at 3.0, just what y + 2.0 gives; a second
        // line moves y to 3.4.
        y = std::max(y + 2.0, linha + 0.5);
        for (const GrupoResumo& g : d.grupos) {
            // The heading and a first record need 1.27 (0.3 + 0.55 + 0.42), so asking for 2.0
            // keeps a month's heading on the page of its first record.
            if (y + 2.0 > r.sectionBottom() - 1.0) {
                r.newPage();
                y = 1.0;
            }
            y += 0.3;
            r.rectangle(QRectF(1.0, y, 19.0, 0.55), 0.01, Qt::black, kFundoEspelho);
            r.setFont(kNegritoEspelho);
            r.printAt(g.calcReferencia, 1.1, y + 0.4);
            r.setFont(kRotuloEspelho);
            for (int i = 0; i < 5; ++i) r.printAt(titulos[i], cols[i], y + 0.4, Align::Right);
            y += 0.55;
            r.setFont(kTextoEspelho);
            for (const RegistroResumo& reg : g.registros) {
                if (y + 0.45 > r.sectionBottom() - 1.0) {
                    r.newPage();
                    y = 1.0;
                }
                // The name wraps left of the first figure.
                const QStringList nome = r.wrapText(reg.Nome, 7.3);
                y += 0.42;
                for (int i = 0; i < nome.size(); ++i) r.printAt(nome[i], 1.1, y + 0.36 * i);
                const double v[] = {reg.SalarioBase, reg.TotalVencimento, reg.TotalDesconto, reg.SalarioLiquido, reg.FGTS};
                for (int i = 0; i < 5; ++i) r.printAt(valorEspelho(v[i]), cols[i], y, Align::Right);
                // Steps over the name's extra lines: a name of three lines adds 0.72. The max
                // keeps y from moving up if the wrapped list is empty.
                y += 0.36 * double(std::max<qsizetype>(1, nome.size()) - 1);
            }
            y += 0.5;
            r.setFont(kNegritoEspelho);
            // The group carries no subtotal for Vencimentos, so cols[1] stays blank in this row.
            r.printAt(QStringLiteral("Qtd.: %1").arg(g.Qtd), 1.1, y);
            r.printAt(valorEspelho(g.SalarioBase), cols[0], y, Align::Right);
            r.printAt(valorEspelho(g.TotalDesconto), cols[2], y, Align::Right);
            r.printAt(valorEspelho(g.SalarioLiquido), cols[3], y, Align::Right);
            r.printAt(valorEspelho(g.FGTS), cols[4], y, Align::Right);
        }
        // The closing block takes five steps of 0.5, so asking for 2.5 keeps it together on one
        // page.
        if (y + 2.5 > r.sectionBottom() - 1.0) {
            r.newPage();
            y = 1.0;
        }
        y += 0.5;
        r.hLine(1.0, 20.0, y, 0.02);
        y += 0.5;
        r.setFont(kNegritoEspelho);
        r.printAt(QStringLiteral("Total de pagamentos: %1").arg(d.Qtd), 1.0, y);
        r.printAt(QStringLiteral("Salário Base: ") + valorEspelho(d.SalarioBase), 10.0, y);
        y += 0.5;
        r.printAt(QStringLiteral("Descontos: ") + valorEspelho(d.TotalDesconto), 1.0, y);
        r.printAt(QStringLiteral("Líquido: ") + valorEspelho(d.SalarioLiquido), 10.0, y);
        y += 0.5;
        r.printAt(QStringLiteral("FGTS: ") + valorEspelho(d.FGTS), 1.0, y);
        r.printAt(QStringLiteral("Soma Total: ") + valorEspelho(d.SomaTotal), 10.0, y);
        y += 0.5;
        r.printAt(QStringLiteral("Média: ") + valorEspelho(d.MediaSalario), 1.0, y);
    });
    return w.takeDocument();
}

} // namespace talvane::payroll
