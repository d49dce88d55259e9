/*
 * Reads the loans and instalments of a company and lays out the instalment report.
 * leEmprestimosEscolha supplies the loans to choose from; leRelatorioParcelas applies the filter
 * and returns each remaining loan with its totals and numbered instalments. relatorioParcelas
 * prints that result without touching the database: a master list of loans with a child list of
 * instalments, linked by the loan's index in the given list. The totals are worked out before the
 * filter, so they may cover more instalments than are printed.
 */
#include "payroll/emprestimo/relatorioemprestimo.h"

#include "core/data/connection.h"
#include "core/data/sqlquery.h"
#include "core/format/brformat.h"
#include "core/report/bandedreport.h"
#include "core/report/rowsource.h"
#include "core/ui/utils_report.h"
#include "payroll/emprestimo/emprestimo.h"

#include <QHash>
#include <QSet>
#include <memory>

namespace talvane::payroll {

using namespace talvane::data;
using namespace talvane::report;

// The inner join to the instalments leaves out loans that have none. The two aggregates give the
// number of instalments and how many of them have a payment date.
QList<EmprestimoEscolha> leEmprestimosEscolha(SqlConnection& c, int EmpresaID) {
    SqlQuery q(&c, QStringLiteral("SELECT E.EmprestimoID, E.Titulo, C.Nome, COUNT(P.EmprestimoParcelaID), "
                                  "SUM(CASE WHEN P.DataPagamento IS NULL THEN 0 ELSE 1 END) FROM Emprestimo E "
                                  "JOIN Colaborador C ON C.ColaboradorID = E.ColaboradorID JOIN EmprestimoParcela P ON "
                                  "P.EmprestimoID = E.EmprestimoID "
                                  "WHERE E.EmpresaID = :E GROUP BY E.EmprestimoID, E.Titulo, C.Nome ORDER BY C.Nome COLLATE "
                                  "PTBR, E.Titulo COLLATE PTBR, E.EmprestimoID"));
    q.bind(QStringLiteral("E"), EmpresaID);
    q.open();
    QList<EmprestimoEscolha> r;
    for (; !q.eof(); q.next())
        r.append({q.value(0).toInt(), q.value(1).toString(), q.value(2).toString(), q.value(3).toInt(), q.value(4).toInt()});
    return r;
}

QList<EmprestimoRel> leRelatorioParcelas(SqlConnection& c, int EmpresaID, const FiltroRelatorioParcelas& f) {
    // Every instalment of the company's loans (of the chosen ones), read once:
    // the totals and the numbering cover all of them, the detail only those
    // passing the filter.
    SqlQuery q(&c,
               QStringLiteral(
                   "SELECT E.EmprestimoID, E.Titulo, C.Nome, P.EmprestimoParcelaID, P.Descricao, P.Valor, P.DataVencimento, "
                   "P.DataPagamento, P.FormaPag FROM Emprestimo E JOIN Colaborador C ON C.ColaboradorID = E.ColaboradorID "
                   "JOIN EmprestimoParcela P ON P.EmprestimoID = E.EmprestimoID WHERE E.EmpresaID = :E "
                   "ORDER BY C.Nome COLLATE PTBR, E.Titulo COLLATE PTBR, E.EmprestimoID, P.DataVencimento, P.Valor, "
                   "P.EmprestimoParcelaID"));
    q.bind(QStringLiteral("E"), EmpresaID);
    q.open();
    // With especificos set and no loan chosen, every row is skipped and the result is empty.
    const QSet<int> escolhidos(f.emprestimos.begin(), f.emprestimos.end());
    QList<EmprestimoRel> todos;
    QHash<int, int> posicao;
    QHash<int, QList<ParcelaOrdem>> ordens;
    for (; !q.eof(); q.next()) {
        const int id = q.value(0).toInt();
        if (f.especificos && !escolhidos.contains(id)) continue;
        if (!posicao.contains(id)) {
            posicao.insert(id, int(todos.size()));
            EmprestimoRel e;
            e.EmprestimoID = id;
            e.Titulo = q.value(1).toString();
            e.calcCol = q.value(2).toString();
            todos << e;
        }
        EmprestimoRel& e = todos[posicao.value(id)];
        ParcelaRel p;
        p.EmprestimoParcelaID = q.value(3).toInt();
        p.Descricao = q.value(4).toString();
        p.Valor = q.value(5).toDouble();
        p.DataVencimento = q.value(6).toDate();
        p.DataPagamento = q.value(7).toDate();
        p.FormaPag = q.value(8).toString();
        ++e.TotalParcelas;
        e.TotalEmprestimo += p.Valor;
        // A null payment date reads as an invalid QDate, and that alone makes the instalment count
        // as unpaid. Every instalment goes to exactly one side, so paid plus outstanding adds up
        // to the loan's total.
        if (p.DataPagamento.isValid()) {
            ++e.TotalPagas;
            e.TotalEmprestimoPago += p.Valor;
        } else {
            e.TotalEmprestimoFalta += p.Valor;
        }
        // Collected for every instalment of the loan, including those the filter drops later, so
        // that the number n of n/m does not depend on the filter.
        ordens[id].append({p.EmprestimoParcelaID, p.DataVencimento});
        e.parcelas << p;
    }
    QList<EmprestimoRel> r;
    for (EmprestimoRel& e : todos) {
        const QList<ParcelaOrdem>& ordem = ordens.value(e.EmprestimoID);
        const QList<int> numeros = numeraParcelas(ordem);
        // numeraParcelas answers in the order of its input, so the numbers are matched back to the
        // instalments by key.
        QHash<int, int> numeroDe;
        for (int i = 0; i < ordem.size(); ++i) numeroDe.insert(ordem[i].id, numeros[i]);
        QList<ParcelaRel> passam;
        for (ParcelaRel& p : e.parcelas) {
            // With three instalments of 100, the first paid, AReceber keeps the other two as 2/3
            // and 3/3, while the loan still shows three instalments, one paid, 100 received and
            // 200 outstanding.
            if (f.situacao == FiltroParcelas::AReceber && p.DataPagamento.isValid()) continue;
            if (f.situacao == FiltroParcelas::JaRecebido && !p.DataPagamento.isValid()) continue;
            // The period is compared with the due date, not the payment date, and both ends are
            // included.
            if (!f.ignorarPeriodo && (p.DataVencimento < f.inicio || p.DataVencimento > f.termino)) continue;
            p.calcNum = QStringLiteral("%1/%2").arg(numeroDe.value(p.EmprestimoParcelaID)).arg(e.TotalParcelas);
            passam << p;
        }
        // A loan with no instalment left after the filter disappears from the report, together
        // with its totals.
        if (passam.isEmpty()) continue;
        e.parcelas = passam;
        r << e;
    }
    return r;
}

Document relatorioParcelas(const QList<EmprestimoRel>& linhas, const QImage& logo) {
    MemoryRowSource fe(QStringList{QStringLiteral("Idx"), QStringLiteral("Titulo"), QStringLiteral("calcCol"),
                                   QStringLiteral("Totais"), QStringLiteral("Valores")});
    // Idx carries the position in linhas, which the child list uses to find the loan's instalments
    // again.
    for (int i = 0; i < linhas.size(); ++i) {
        const EmprestimoRel& e = linhas[i];
        fe.addRow({i, e.Titulo, e.calcCol,
                   QStringLiteral("Parcelas: %1   Pagas: %2").arg(e.TotalParcelas).arg(e.TotalPagas),
                   QStringLiteral("Total: %1   Recebido: %2   A receber: %3")
                       .arg(fmt::money(e.TotalEmprestimo), fmt::money(e.TotalEmprestimoPago), fmt::money(e.TotalEmprestimoFalta))});
    }
    auto fp = std::make_shared<MemoryRowSource>(QStringList{QStringLiteral("calcNum"), QStringLiteral("Descricao"),
                                                            QStringLiteral("Valor"), QStringLiteral("DataVencimento"),
                                                            QStringLiteral("DataPagamento"), QStringLiteral("FormaPag")});
    const FontSpec neg(QStringLiteral("Arial"), 9, true), txt(QStringLiteral("Arial"), 9);
    BandedReport r;
    r.writer().setTitle(QStringLiteral("Relatório de Parcelas de Empréstimos"));
    r.pageHeader.height = 3.4;
    r.pageHeader.onDraw = [logo](BandContext& ctx) {
        ImprimeCabecalhoRelatorio(ctx.writer, logo);
        ctx.writer.printAt(QStringLiteral("Relatório de Parcelas de Empréstimos"), ctx.writer.pageWidth() / 2,
                           ctx.writer.sectionTop() + 2.7, Align::Center, FontSpec(QStringLiteral("Arial"), 14, true));
    };
    r.pageFooter.height = 2.8;
    r.pageFooter.onDraw = [](BandContext& ctx) { ImprimeRodapeRelatorio(ctx.writer); };
    ListBand& le = r.addList(&fe);
    // The loan's grey bar: its title and the borrower wrap in their columns
    // and the bar is as tall as the longer of them (one band per number of
    // lines; the last one also takes longer texts).
    const FontSpec fonteTitulo(QStringLiteral("Arial"), 10, true);
    // Counts the lines that the title and the borrower need and returns the larger count. The
    // widths 9.5 and 8.8 and the fonts must equal those of the two fields below, or the chosen bar
    // would not fit the text.
    const auto linhasBarra = [fonteTitulo, neg](const BandContext& ctx) {
        return int(std::max(ctx.writer.wrapText(ctx.text(QStringLiteral("Titulo")), 9.5, fonteTitulo).size(),
                            ctx.writer.wrapText(ctx.text(QStringLiteral("calcCol")), 8.8, neg).size()));
    };
    const double entreLinhas = r.writer().metrics(fonteTitulo).lineSpacing;
    constexpr int kLinhasBarra = 4;
    for (int n = 1; n <= kLinhasBarra; ++n) {
        Band& de = n == 1 ? le.detail() : le.addDetail();
        // Each further line adds one line spacing of the title font, the larger of the two. A
        // title of two lines beside a name of one gives n = 2, and so a bar of 0.6 plus one
        // spacing.
        const double barra = 0.6 + entreLinhas * (n - 1);
        de.height = barra + 0.1;
        // The conditions exclude each other, so at most one bar prints per loan: counts 1 to 3
        // match exactly, and the fourth band takes 4 and above.
        de.printWhen = [n, linhasBarra](const BandContext& ctx) {
            const int k = linhasBarra(ctx);
            return n == kLinhasBarra ? k >= n : k == n;
        };
        de.rectangle(QRectF(1.0, 0.1, 19.0, barra), 0, Qt::black, QColor(225, 225, 225));
        de.field(1.2, 0.18, QStringLiteral("Titulo"), fonteTitulo, Align::Left, 9.5).wrap = true;
        de.field(11.0, 0.18, QStringLiteral("calcCol"), neg, Align::Left, 8.8).wrap = true;
    }
    // Added after the bars, so the totals line follows whichever bar was printed. It has no
    // condition and prints for every loan.
    Band& totais = le.addDetail();
    totais.height = 0.7;
    totais.field(1.2, 0.1, QStringLiteral("Totais"), txt);
    totais.field(7.5, 0.1, QStringLiteral("Valores"), txt);
    // Refills the one shared row source for each loan, so the previous loan's rows must be cleared
    // first. The lambda holds linhas by reference, which is valid only while this function runs.
    ListBand& lp = le.addChild(fp.get(), [fp, &linhas](const RowSource& m) {
        fp->clearRows();
        for (const ParcelaRel& p : linhas[m.value(QStringLiteral("Idx")).toInt()].parcelas)
            fp->addRow({p.calcNum, p.Descricao, p.Valor, p.DataVencimento,
                        p.DataPagamento.isValid() ? QVariant(p.DataPagamento) : QVariant(), p.FormaPag});
    });
    lp.header.height = 0.5;
    lp.header.text(1.5, 0.05, QStringLiteral("Parcela"), neg);
    lp.header.text(3.3, 0.05, QStringLiteral("Descrição"), neg);
    lp.header.text(10.5, 0.05, QStringLiteral("Valor"), neg, Align::Right);
    lp.header.text(11.0, 0.05, QStringLiteral("Vencimento"), neg);
    lp.header.text(13.5, 0.05, QStringLiteral("Pagamento"), neg);
    lp.header.text(16.0, 0.05, QStringLiteral("Forma"), neg);
    Band& dp = lp.detail();
    dp.height = 0.45;
    dp.field(1.5, 0.03, QStringLiteral("calcNum"), txt);
    // The description stops short of the largest value, right-aligned at 10.5.
    dp.field(3.3, 0.03, QStringLiteral("Descricao"), txt, Align::Left, 4.7).wrap = true;
    // The source keeps the value as a number, and it becomes money text only when drawn.
    dp.field(10.5, 0.03, QStringLiteral("Valor"), txt, Align::Right).format = [](const QVariant& v) { return fmt::money(v.toDouble()); };
    dp.field(11.0, 0.03, QStringLiteral("DataVencimento"), txt);
    dp.field(13.5, 0.03, QStringLiteral("DataPagamento"), txt);
    // The 4.0 width ends at 20.0, level with the right edge of the grey bar, and longer texts
    // wrap.
    dp.field(16.0, 0.03, QStringLiteral("FormaPag"), txt, Align::Left, 4.0).wrap = true;
    lp.footer.height = 0.3;
    // Must run before the function returns: the bands refer to the local row source fe and to the
    // caller's linhas, and only the finished document is handed out.
    r.generate();
    return r.takeDocument();
}

} // namespace talvane::payroll
