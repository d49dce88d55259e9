/*
 * Reads budget rows and change-log rows from the database and lays them out as banded report
 * documents. Reading and layout are separate steps: the reading functions return plain lists
 * limited to one company, and the layout functions take those lists and no connection. The detail
 * report indexes its allocations, operations and budgets by key, then refills small row sources
 * for each master row while the report is generated. The log reports share one section layout. Row
 * sources and the lists behind them must stay alive until generate() has returned, because the
 * report works with pointers and references to them.
 */
#include "payroll/budget/relatoriobudget.h"

#include "payroll/budget/consultasBudget.h"
#include "core/data/textoportugues.h"
#include "core/data/clientdataset.h"
#include "core/data/connection.h"
#include "core/data/sqlquery.h"
#include "core/format/brformat.h"
#include "core/report/bandedreport.h"
#include "core/report/rowsource.h"
#include "core/ui/utils_report.h"

#include <QHash>
#include <memory>

namespace talvane::payroll {

using namespace talvane::data;
using namespace talvane::report;

namespace {

// "<expr> is one of the ids", the ids bound as one value by ligaLista.
QString emLista(const SqlConnection& c, const QString& expr) { return c.dialect().inKeyList(expr, QStringLiteral("b")); }

// The parameter name has to stay the same as the one emLista writes into the condition, so change
// both together. The company is bound apart, as E.
void ligaLista(SqlQuery& q, const QList<int>& ids) { q.bind(QStringLiteral("b"), q.connection()->dialect().keyList(ids)); }

// Turns a stored action code into its printed text. An unknown code gives an empty string, and
// with soInsercaoAlteracao set a deletion does too.
QString acaoTexto(const QString& acao, bool soInsercaoAlteracao) {
    if (acao == QLatin1String("I")) return QStringLiteral("Inserção");
    if (acao == QLatin1String("A")) return QStringLiteral("Alteração");
    if (acao == QLatin1String("E") && !soInsercaoAlteracao) return QStringLiteral("Exclusão");
    return QString();
}

const FontSpec kTituloBudget(QStringLiteral("Arial"), 14, true);
const FontSpec kNegritoBudget(QStringLiteral("Arial"), 9, true);
const FontSpec kTextoBudget(QStringLiteral("Arial"), 9);
const FontSpec kPequeno(QStringLiteral("Arial"), 8);

// Sets the page header and footer common to the reports here. The callbacks run later, while pages
// are drawn, so logo and titulo are captured by value. The heading sits 2.7 below the top of a
// header 3.4 high; a lower heading needs a higher band.
void cabecalho(BandedReport& r, const QImage& logo, const QString& titulo) {
    if (r.writer().title().isEmpty()) r.writer().setTitle(titulo); // its heading is its title
    r.pageHeader.height = 3.4;
    r.pageHeader.onDraw = [logo, titulo](BandContext& ctx) {
        ImprimeCabecalhoRelatorio(ctx.writer, logo);
        ctx.writer.printAt(titulo, ctx.writer.pageWidth() / 2, ctx.writer.sectionTop() + 2.7, Align::Center, kTituloBudget);
    };
    r.pageFooter.height = 2.8;
    r.pageFooter.onDraw = [](BandContext& ctx) { ImprimeRodapeRelatorio(ctx.writer); };
}

} // namespace

// ---- detail ------------------------------------------------------------------------------------

DadosBudgetDetalhe leBudgetDetalhe(SqlConnection& c, int EmpresaID, const QList<int>& ids) {
    DadosBudgetDetalhe d;
    // Spending by (BudgetID, CategoriaID). It is read before the allocations because each
    // allocation row looks up its own sum here.
    QHash<QPair<int, int>, double> gasto;
    {
        SqlQuery g(&c);
        // The join to Budget is there for the company condition: an id in the list that belongs to
        // another company brings no rows.
        g.setCommandText(QStringLiteral("SELECT O.BudgetID, O.CategoriaID, SUM(O.Valor) FROM BudgetOperacao O JOIN Budget B ON "
                                        "B.BudgetID = O.BudgetID WHERE B.EmpresaID = :E AND ") +
                         emLista(c, QStringLiteral("O.BudgetID")) + QStringLiteral(" GROUP BY O.BudgetID, O.CategoriaID"));
        ligaLista(g, ids);
        g.bind(QStringLiteral("E"), EmpresaID);
        g.open();
        for (; !g.eof(); g.next()) gasto.insert({g.value(0).toInt(), g.value(1).toInt()}, g.value(2).toDouble());
    }
    QList<BudgetRel> budgets;
    {
        SqlQuery q(&c);
        // Counts and sums are separate subqueries, not joins. Joining both detail tables would
        // pair their rows: 2 allocations and 3 operations would make 6 rows, counting each
        // allocation three times and each operation twice. COUNT gives 0 for a budget without
        // details, while SUM gives null.
        q.setCommandText(QStringLiteral(
            "SELECT B.BudgetID, B.Titulo, B.Obs, B.DataInicio, B.DataTermino, B.EquipeID, E.Nome AS NomeEquipe, "
            "(SELECT COUNT(*) FROM BudgetCategoria X WHERE X.BudgetID = B.BudgetID), "
            "(SELECT COUNT(*) FROM BudgetOperacao X WHERE X.BudgetID = B.BudgetID), "
            "(SELECT SUM(X.Orcamento) FROM BudgetCategoria X WHERE X.BudgetID = B.BudgetID), "
            "(SELECT SUM(X.Valor) FROM BudgetOperacao X WHERE X.BudgetID = B.BudgetID) "
            "FROM Budget B LEFT JOIN Equipe E ON E.EquipeID = B.EquipeID WHERE B.EmpresaID = :E AND ") +
            emLista(c, QStringLiteral("B.BudgetID")));
        ligaLista(q, ids);
        q.bind(QStringLiteral("E"), EmpresaID);
        q.open();
        for (; !q.eof(); q.next()) {
            BudgetRel b;
            b.BudgetID = q.value(0).toInt();
            b.Titulo = q.value(1).toString();
            b.Obs = q.value(2).toString();
            b.DataInicio = q.value(3).toDate();
            b.DataTermino = q.value(4).toDate();
            // A null EquipeID converts to 0 and so takes the same text as a key below 1.
            b.calcEquipe = q.value(5).toInt() < 1 ? QStringLiteral("Sem vínculo de Equipe") : q.value(6).toString();
            b.TotalOrcamento = q.value(7).toInt();
            b.TotalOperacao = q.value(8).toInt();
            // The null of an empty sum is kept instead of becoming 0, so that the totals line
            // prints no amount for it.
            b.TotalOrcado = q.value(9).isNull() ? QVariant() : QVariant(q.value(9).toDouble());
            b.TotalGasto = q.value(10).isNull() ? QVariant() : QVariant(q.value(10).toDouble());
            // With 1000 budgeted and 250 spent, 750 remains. If either sum is null, TotalRestante
            // stays a null QVariant.
            if (!b.TotalOrcado.isNull() && !b.TotalGasto.isNull())
                b.TotalRestante = b.TotalOrcado.toDouble() - b.TotalGasto.toDouble();
            budgets << b;
        }
        SqlQuery a(&c);
        // Grouping merges several allocations of one category in a budget into a single row with
        // their sum. The order by category title matters, as the layout prints the rows of a
        // budget in the order read here.
        a.setCommandText(
            QStringLiteral("SELECT BC.BudgetID, BC.CategoriaID, C.Titulo, SUM(BC.Orcamento) FROM BudgetCategoria BC "
                           "JOIN Budget B ON B.BudgetID = BC.BudgetID JOIN Categoria C ON C.CategoriaID = BC.CategoriaID "
                           "WHERE B.EmpresaID = :E AND ") +
            emLista(c, QStringLiteral("BC.BudgetID")) +
            QStringLiteral(" GROUP BY BC.BudgetID, BC.CategoriaID, C.Titulo ORDER BY BC.BudgetID, C.Titulo COLLATE PTBR"));
        ligaLista(a, ids);
        a.bind(QStringLiteral("E"), EmpresaID);
        a.open();
        for (; !a.eof(); a.next()) {
            OrcamentoRel o;
            o.BudgetID = a.value(0).toInt();
            o.CategoriaID = a.value(1).toInt();
            o.Categoria = a.value(2).toString();
            o.TotalOrcado = a.value(3).toDouble();
            // A category without operations has no entry in the hash and counts as 0 spent. With
            // 500 budgeted and 620 spent the remainder is -120; it is not cut off at zero.
            o.calcTotalGasto = gasto.value({o.BudgetID, o.CategoriaID}, 0.0);
            o.calcTotalRestante = o.TotalOrcado - o.calcTotalGasto;
            d.orcamentos << o;
        }
        SqlQuery op(&c);
        // The left join keeps operations whose user is not found; their user name is then empty.
        op.setCommandText(QStringLiteral("SELECT O.BudgetID, O.CategoriaID, O.Data, O.Titulo, O.Valor, U.Nome FROM BudgetOperacao O "
                                         "JOIN Budget B ON B.BudgetID = O.BudgetID LEFT JOIN Usuario U ON U.UsuarioID = O.UsuarioID "
                                         "WHERE B.EmpresaID = :E AND ") +
                          emLista(c, QStringLiteral("O.BudgetID")) +
                          QStringLiteral(" ORDER BY O.Data DESC, O.BudgetOperacaoID DESC"));
        ligaLista(op, ids);
        op.bind(QStringLiteral("E"), EmpresaID);
        op.open();
        // The values follow the member order of OperacaoRel, where NomeUsuario comes before Valor,
        // so column 5 is read ahead of column 4.
        for (; !op.eof(); op.next())
            d.operacoes.append({op.value(0).toInt(), op.value(1).toInt(), op.value(2).toDate(), op.value(3).toString(),
                                op.value(5).toString(), op.value(4).toDouble()});
    }
    // The budget query has no ORDER BY, so the order is made here by comparaTexto. Equal titles
    // fall back to BudgetID, which keeps the order the same from one run to the next.
    std::stable_sort(budgets.begin(), budgets.end(), [](const BudgetRel& a, const BudgetRel& b) {
        const int cmp = data::comparaTexto(a.Titulo, b.Titulo);
        return cmp != 0 ? cmp < 0 : a.BudgetID < b.BudgetID;
    });
    // Only the date is compared. The sort must be stable so that operations of one day keep the
    // query's order, highest BudgetOperacaoID first.
    std::stable_sort(d.operacoes.begin(), d.operacoes.end(), [](const OperacaoRel& a, const OperacaoRel& b) { return a.Data > b.Data; });
    d.budgets = budgets;
    return d;
}

// Builds nested lists: budget, then its allocations, then their operations, followed by the
// budget's totals. The fill callbacks hold d by reference, which works because generate() runs
// before this function returns. An opcao other than SemDetalhes and ExibeTudo prints allocations
// without operations.
Document relatorioBudgetDetalhe(const DadosBudgetDetalhe& d, int opcao, const QImage& logo) {
    MemoryRowSource fb(QStringList{QStringLiteral("BudgetID"), QStringLiteral("Titulo"), QStringLiteral("Periodo"),
                                   QStringLiteral("calcEquipe"), QStringLiteral("Contagens"), QStringLiteral("Obs")});
    // Labels and values are joined here, so the bands below only place finished text. The values
    // must follow the column order given to fb.
    for (const BudgetRel& b : d.budgets)
        fb.addRow({b.BudgetID, b.Titulo,
                   QStringLiteral("Período: %1 a %2").arg(b.DataInicio.toString(QStringLiteral("dd/MM/yyyy")),
                                                          b.DataTermino.toString(QStringLiteral("dd/MM/yyyy"))),
                   QStringLiteral("Equipe: %1").arg(b.calcEquipe),
                   QStringLiteral("Orçamentos: %1   Operações: %2").arg(b.TotalOrcamento).arg(b.TotalOperacao), b.Obs});
    // These names are what the bands and callbacks look up, while addRow fills them by position. A
    // new column therefore needs the same place in the list and in the matching addRow call.
    const QStringList camposOrc{QStringLiteral("BudgetID"), QStringLiteral("CategoriaID"), QStringLiteral("Categoria"),
                                QStringLiteral("TotalOrcado"), QStringLiteral("calcTotalGasto"), QStringLiteral("calcTotalRestante")};
    const QStringList camposOp{QStringLiteral("Data"), QStringLiteral("Titulo"), QStringLiteral("Valor"), QStringLiteral("NomeUsuario")};
    const QStringList camposRod{QStringLiteral("TotalOrcado"), QStringLiteral("TotalGasto"), QStringLiteral("TotalRestante")};
    // One source per child list serves the whole report. The callbacks share ownership of it, and
    // the lists receive the raw pointer.
    auto orc = std::make_shared<MemoryRowSource>(camposOrc);
    auto ops = std::make_shared<MemoryRowSource>(camposOp);
    auto rod = std::make_shared<MemoryRowSource>(camposRod);
    // Null becomes an empty string, not a zero amount.
    const auto dinheiro = [](const QVariant& v) { return v.isNull() ? QString() : fmt::money(v.toDouble()); };
    // The rows of each budget and of each budget's category, found at once.
    auto porBudget = std::make_shared<QHash<int, QList<int>>>();
    // The indexes hold positions in the lists of d, appended in reading order, so the sorting done
    // by leBudgetDetalhe carries through. Allocations of budgets 7, 7 and 9 give 7 -> [0, 1] and 9
    // -> [2].
    for (int i = 0; i < d.orcamentos.size(); ++i) (*porBudget)[d.orcamentos[i].BudgetID] << i;
    auto porCategoria = std::make_shared<QHash<QPair<int, int>, QList<int>>>();
    // Operations are found by budget and category together, since the same category can occur in
    // several budgets.
    for (int i = 0; i < d.operacoes.size(); ++i) (*porCategoria)[{d.operacoes[i].BudgetID, d.operacoes[i].CategoriaID}] << i;
    auto budgetDe = std::make_shared<QHash<int, int>>();
    for (int i = 0; i < d.budgets.size(); ++i) budgetDe->insert(d.budgets[i].BudgetID, i);

    BandedReport r;
    cabecalho(r, logo, QStringLiteral("Relatório de Budget"));
    ListBand& lb = r.addList(&fb);
    // The budget's grey bar: a long title wraps and the bar is as tall as its
    // lines (one band per number of lines; the last one also takes longer ones).
    const FontSpec fonteTitulo(QStringLiteral("Arial"), 11, true);
    const double entreLinhas = r.writer().metrics(fonteTitulo).lineSpacing;
    constexpr int kLinhasBarra = 4;
    // Adds one alternative band for each title height from 1 to 4 lines; printWhen lets one of
    // them through for a given line count.
    for (int n = 1; n <= kLinhasBarra; ++n) {
        Band& db = n == 1 ? lb.detail() : lb.addDetail();
        // The first line takes 0.6 and each further one adds a line spacing, so a title of three
        // lines gets 0.6 plus two spacings. The band itself is 0.1 higher than its bar.
        const double barra = 0.6 + entreLinhas * (n - 1);
        db.height = barra + 0.1;
        // Counts the wrapped lines with the same width, 18.6, and font as the title field below.
        // If the two differ, the chosen bar no longer fits the printed text. A title of 6 lines
        // takes the band for 4.
        db.printWhen = [n, fonteTitulo](const BandContext& ctx) {
            const int k = int(ctx.writer.wrapText(ctx.text(QStringLiteral("Titulo")), 18.6, fonteTitulo).size());
            return n == kLinhasBarra ? k >= n : k == n;
        };
        db.rectangle(QRectF(1.0, 0.1, 19.0, barra), 0, Qt::black, QColor(225, 225, 225));
        db.field(1.2, 0.18, QStringLiteral("Titulo"), fonteTitulo, Align::Left, 18.6).wrap = true;
    }
    Band& dados = lb.addDetail();
    dados.height = 0.5;
    dados.field(1.2, 0.1, QStringLiteral("Periodo"), kTextoBudget);
    dados.field(8.0, 0.1, QStringLiteral("calcEquipe"), kTextoBudget, Align::Left, 6.3).wrap = true;
    dados.field(14.5, 0.1, QStringLiteral("Contagens"), kTextoBudget);
    Band& obs = lb.addDetail();
    obs.height = 0.7;
    obs.field(1.2, 0.1, QStringLiteral("Obs"), kPequeno, Align::Left, 18.6).wrap = true;

    // SemDetalhes leaves out the totals line as well, since that list is added inside this block.
    if (opcao != SemDetalhes) {
        // Runs for each budget row and replaces the rows of the previous one; without the
        // clearing, allocations would pile up from budget to budget. A budget without allocations
        // gets an empty list from the hash.
        ListBand& lo = lb.addChild(orc.get(), [orc, &d, porBudget](const RowSource& m) {
            orc->clearRows();
            for (int i : porBudget->value(m.value(QStringLiteral("BudgetID")).toInt())) {
                const OrcamentoRel& o = d.orcamentos[i];
                orc->addRow({o.BudgetID, o.CategoriaID, o.Categoria, o.TotalOrcado, o.calcTotalGasto, o.calcTotalRestante});
            }
        });
        lo.header.height = 0.55;
        lo.header.text(1.5, 0.05, QStringLiteral("Categoria"), kNegritoBudget);
        lo.header.text(12.5, 0.05, QStringLiteral("Orçado"), kNegritoBudget, Align::Right);
        lo.header.text(16.0, 0.05, QStringLiteral("Gasto"), kNegritoBudget, Align::Right);
        lo.header.text(19.8, 0.05, QStringLiteral("Restante"), kNegritoBudget, Align::Right);
        Band& dorc = lo.detail();
        dorc.height = 0.5;
        // The width of 8.2 ends the category at 9.7, leaving room for the amount that is
        // right-aligned at 12.5.
        dorc.field(1.5, 0.05, QStringLiteral("Categoria"), kNegritoBudget, Align::Left, 8.2).wrap = true;
        dorc.field(12.5, 0.05, QStringLiteral("TotalOrcado"), kTextoBudget, Align::Right).format = dinheiro;
        dorc.field(16.0, 0.05, QStringLiteral("calcTotalGasto"), kTextoBudget, Align::Right).format = dinheiro;
        dorc.field(19.8, 0.05, QStringLiteral("calcTotalRestante"), kTextoBudget, Align::Right).format = dinheiro;
        if (opcao == ExibeTudo) {
            // Hangs the operations under the allocation list, so the master row m is an allocation
            // here. This is why orc carries BudgetID and CategoriaID though neither is printed.
            ListBand& lop = lo.addChild(ops.get(), [ops, &d, porCategoria](const RowSource& m) {
                ops->clearRows();
                const QPair<int, int> chave(m.value(QStringLiteral("BudgetID")).toInt(), m.value(QStringLiteral("CategoriaID")).toInt());
                for (int i : porCategoria->value(chave)) {
                    const OperacaoRel& o = d.operacoes[i];
                    ops->addRow({o.Data, o.Titulo, o.Valor, o.NomeUsuario});
                }
            });
            Band& dop = lop.detail();
            dop.height = 0.45;
            dop.field(2.2, 0.05, QStringLiteral("Data"), kPequeno);
            dop.field(4.3, 0.05, QStringLiteral("Titulo"), kPequeno, Align::Left, 5.7).wrap = true;
            dop.field(12.5, 0.05, QStringLiteral("Valor"), kPequeno, Align::Right).format = dinheiro;
            dop.field(13.2, 0.05, QStringLiteral("NomeUsuario"), kPequeno, Align::Left, 6.6).wrap = true;
        }
        // The totals are a child list of a single row, added after the allocations, so that they
        // can be filled for the current budget like the other details.
        ListBand& lr = lb.addChild(rod.get(), [rod, &d, budgetDe](const RowSource& m) {
            rod->clearRows();
            // The default of -1 tells a missing budget from the one at position 0.
            const int i = budgetDe->value(m.value(QStringLiteral("BudgetID")).toInt(), -1);
            if (i >= 0) rod->addRow({d.budgets[i].TotalOrcado, d.budgets[i].TotalGasto, d.budgets[i].TotalRestante});
        });
        Band& drod = lr.detail();
        drod.height = 0.9;
        drod.line(1.0, 0.1, 20.0, 0.1);
        // A null total prints the label with no amount after it.
        drod.expression(1.5, 0.25, [dinheiro](const BandContext& c) {
            return QStringLiteral("Total Orçado: %1").arg(dinheiro(c.value(QStringLiteral("TotalOrcado"))));
        }, kNegritoBudget);
        drod.expression(7.8, 0.25, [dinheiro](const BandContext& c) {
            return QStringLiteral("Total Gasto: %1").arg(dinheiro(c.value(QStringLiteral("TotalGasto"))));
        }, kNegritoBudget);
        drod.expression(14.0, 0.25, [dinheiro](const BandContext& c) {
            return QStringLiteral("Total Restante: %1").arg(dinheiro(c.value(QStringLiteral("TotalRestante"))));
        }, kNegritoBudget);
    }
    // Must run while fb, the shared sources and d are still alive, since the callbacks read them
    // now.
    r.generate();
    return r.takeDocument();
}

// ---- logs --------------------------------------------------------------------------------------

QList<LogRel> leLogBudget(SqlConnection& c, int EmpresaID, int BudgetID, TipoLogRel tipo) {
    // The kind of a log row is known only from the text of Comentario. A wording without the
    // matching fragment drops out of that list, so these patterns and the logged texts must agree.
    // The pattern holds a non-ASCII letter, hence the conversion from UTF-8 when it is bound.
    const char* padrao = tipo == TipoLogRel::Budget ? "%budget%" : tipo == TipoLogRel::Orcamento ? "%orç%" : "%op%";
    // The inner join checks the company and also means that log rows whose budget no longer exists
    // are not found here; leLogExclusao reads deletions another way. BudgetLogID settles the order
    // of rows with the same time.
    SqlQuery q(&c, QStringLiteral("SELECT L.DataHora, U.Nome, L.Comentario, L.Acao, L.Descricao FROM BudgetLog L "
                                  "JOIN Budget B ON B.BudgetID = L.BudgetID LEFT JOIN Usuario U ON U.UsuarioID = L.UsuarioID "
                                  "WHERE L.BudgetID = :B AND B.EmpresaID = :E AND LOWER(L.Comentario) %1 :P "
                                  "ORDER BY L.DataHora DESC, L.BudgetLogID DESC").arg(c.dialect().ilike()));
    q.bind(QStringLiteral("B"), BudgetID).bind(QStringLiteral("E"), EmpresaID).bind(QStringLiteral("P"), QString::fromUtf8(padrao));
    q.open();
    QList<LogRel> r;
    // For the Budget kind a deletion row would still be listed, but with an empty action text.
    for (; !q.eof(); q.next())
        r.append({q.value(0).toDateTime(), q.value(1).toString(), q.value(2).toString(),
                  acaoTexto(q.value(3).toString(), tipo == TipoLogRel::Budget), q.value(4).toString()});
    return r;
}

// Both keys are in the condition, so a BudgetID of another company does not match.
QString tituloBudget(SqlConnection& c, int EmpresaID, int BudgetID) {
    return c.scalar(QStringLiteral("SELECT Titulo FROM Budget WHERE BudgetID = :B AND EmpresaID = :E"),
                    {{QStringLiteral("B"), BudgetID}, {QStringLiteral("E"), EmpresaID}}).toString();
}

// Finds the company through the user who made the entry and not through Budget, because a join to
// a deleted budget's row would lose the entry. Entries without a matching user are left out by the
// inner join.
QList<LogRel> leLogExclusao(SqlConnection& c, int EmpresaID) {
    SqlQuery q(&c, QStringLiteral("SELECT L.DataHora, U.Nome, L.Comentario, L.Acao, L.Descricao FROM BudgetLog L "
                                  "JOIN Usuario U ON U.UsuarioID = L.UsuarioID WHERE L.Acao = 'E' AND U.EmpresaID = :E "
                                  "AND LOWER(L.Comentario) %1 :P ORDER BY L.DataHora DESC, L.BudgetLogID DESC")
                           .arg(c.dialect().ilike()));
    q.bind(QStringLiteral("E"), EmpresaID).bind(QStringLiteral("P"), QStringLiteral("%budget%"));
    q.open();
    QList<LogRel> r;
    for (; !q.eof(); q.next())
        r.append({q.value(0).toDateTime(), q.value(1).toString(), q.value(2).toString(), acaoTexto(q.value(3).toString(), false),
                  q.value(4).toString()});
    return r;
}

namespace {

// One titled list of log rows.
void secaoLog(BandedReport& r, MemoryRowSource* fonte, const QString& titulo, const QList<LogRel>& linhas) {
    // The order of the values is that of kCamposLog. Comentario is carried along but has no column
    // in the layout.
    for (const LogRel& l : linhas)
        fonte->addRow({l.DataHora, l.Nome, l.Comentario, l.calcAcao, l.Descricao});
    ListBand& lista = r.addList(fonte);
    // A section without rows still prints its heading, with a count of (0), so the reader sees
    // that the kind was asked for.
    lista.printWhenEmpty = true;
    lista.header.height = 1.3;
    lista.header.text(1.0, 0.1, QStringLiteral("%1 (%2)").arg(titulo).arg(linhas.size()), FontSpec(QStringLiteral("Arial"), 11, true));
    lista.header.rectangle(QRectF(1.0, 0.7, 19.0, 0.5), 0, Qt::black, QColor(225, 225, 225));
    lista.header.text(1.1, 0.75, QStringLiteral("Data e Hora"), kNegritoBudget);
    lista.header.text(4.2, 0.75, QStringLiteral("Usuário"), kNegritoBudget);
    lista.header.text(8.4, 0.75, QStringLiteral("Ação"), kNegritoBudget);
    lista.header.text(10.6, 0.75, QStringLiteral("Descrição"), kNegritoBudget);
    // Long logs run over several pages, and the column titles are needed on each.
    lista.header.repeatOnNewPage = true;
    Band& d = lista.detail();
    d.height = 0.5;
    d.field(1.1, 0.05, QStringLiteral("DataHora"), kPequeno);
    d.field(4.2, 0.05, QStringLiteral("Nome"), kPequeno, Align::Left, 4.0).wrap = true;
    d.field(8.4, 0.05, QStringLiteral("calcAcao"), kPequeno);
    d.field(10.6, 0.05, QStringLiteral("Descricao"), kPequeno, Align::Left, 9.3).wrap = true;
    lista.footer.height = 0.4;
}

// Columns of the log sources, matched by position in secaoLog and by name in its bands.
const QStringList kCamposLog{QStringLiteral("DataHora"), QStringLiteral("Nome"), QStringLiteral("Comentario"),
                             QStringLiteral("calcAcao"), QStringLiteral("Descricao")};

} // namespace

// Prints the chosen log sections of one budget. A count is set only for a section that is shown,
// so a missing parameter means not requested while 0 means requested but empty. parametros may be
// null; otherwise its former content is replaced.
Document relatorioLogBudget(const DadosLogBudget& d, const QImage& logo, QMap<QString, QVariant>* parametros) {
    QMap<QString, QVariant> p;
    p.insert(QStringLiteral("TituloBudget"), d.TituloBudget);
    if (d.exibeBudget) p.insert(QStringLiteral("TotalBudget"), d.budget.size());
    if (d.exibeOrcamento) p.insert(QStringLiteral("TotalOrcamento"), d.orcamento.size());
    if (d.exibeOperacao) p.insert(QStringLiteral("TotalOperacao"), d.operacao.size());
    if (parametros) *parametros = p;
    // Each section needs its own source, since all of them are read together in generate(). They
    // live in this function until the document is taken.
    MemoryRowSource fb(kCamposLog), fo(kCamposLog), fop(kCamposLog);
    BandedReport r;
    cabecalho(r, logo, QStringLiteral("Log de Alterações do Budget"));
    const FontSpec fonteBudget(QStringLiteral("Arial"), 12, true);
    // The text, width and font must match the title drawn below, as the line count decides the
    // band height: 3 lines need 0.9 plus two line spacings.
    const int linhasBudget = int(r.writer().wrapText(QStringLiteral("Budget: %1").arg(d.TituloBudget), 19.0, fonteBudget).size());
    r.title.height = 0.9 + r.writer().metrics(fonteBudget).lineSpacing * (linhasBudget - 1);
    r.title.text(1.0, 0.2, QStringLiteral("Budget: %1").arg(d.TituloBudget), fonteBudget, Align::Left, 19.0).wrap = true;
    // The order of these calls is the order of the sections on paper: budget, operations,
    // allocations.
    if (d.exibeBudget) secaoLog(r, &fb, QStringLiteral("Log do Budget"), d.budget);
    if (d.exibeOperacao) secaoLog(r, &fop, QStringLiteral("Log de Operações Realizadas"), d.operacao);
    if (d.exibeOrcamento) secaoLog(r, &fo, QStringLiteral("Log do Orçamento por Categoria"), d.orcamento);
    r.generate();
    return r.takeDocument();
}

// Prints the deletions as a single section. The map behind parametros, when given, is replaced and
// holds just the count.
Document relatorioLogExclusao(const QList<LogRel>& linhas, const QImage& logo, QMap<QString, QVariant>* parametros) {
    if (parametros) *parametros = {{QStringLiteral("TotalExcluido"), int(linhas.size())}};
    MemoryRowSource f(kCamposLog);
    BandedReport r;
    cabecalho(r, logo, QStringLiteral("Log de Exclusão de Budget"));
    secaoLog(r, &f, QStringLiteral("Budgets Excluídos"), linhas);
    r.generate();
    return r.takeDocument();
}

// Returns the dataset configured but still closed; the caller opens it. dono is passed on as its
// owner.
ClientDataSet* criaBudgetsPorTitulo(QObject* dono, const Sessao& s) {
    auto* ds = new ClientDataSet(dono, QStringLiteral("cdsBudgetLog"));
    ds->setObjectName(QStringLiteral("cdsBudgetLog"));
    ds->setConnection(s.conexao);
    ds->setCommandText(consultas::budgetsPorTitulo());
    ds->setReadOnly(true);
    return ds;
}

// Uses the variant of the statement whose company parameter is E, unlike the dataset above, whose
// text takes EmpresaID.
QList<QPair<int, QString>> leBudgetsPorTitulo(const Sessao& s) {
    SqlQuery q(s.conexao, consultas::budgetsPorTituloDaEmpresa());
    q.bind(QStringLiteral("E"), s.EmpresaID);
    q.open();
    QList<QPair<int, QString>> r;
    for (; !q.eof(); q.next()) r.append({q.value(0).toInt(), q.value(1).toString()});
    return r;
}

} // namespace talvane::payroll
