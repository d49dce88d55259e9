// Team budgets and loans on the benchmark company of 10,000 employees, with
// 500 budgets of 50 operations each and 2,000 loans of 12 instalments: the
// budget window's list first shown, one budget's detail with its burn-down and
// pie charts drawn, and the detail report of every budget written to PDF; on
// SQLite and, when a server is given, PostgreSQL. Each figure has a baseline
// doing the plainest form of the same work in the same run.

#include "benchcompany.h"
#include "controle.h"
#include "benchdata.h"
#include "benchsessao.h"
#include "core/data/clientdataset.h"
#include "core/data/sqlquery.h"
#include "core/report/output.h"
#include "core/ui/scriptedmessages.h"
#include "payroll/budget/relatoriobudget.h"
#include "payroll/budget/ufrmBudget.h"
#include "session/udm.h"
#include "testdata.h"

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QTabWidget>
#include <QTemporaryDir>
#include <cstdio>

using namespace talvane;
using namespace talvane::bench;
using namespace talvane::data;

namespace {

// The counts set the row volume: 2,500 allocations, 25,000 operations and 24,000 instalments.
// Operations are dealt to the categories in turn, so 50 over 5 gives each category ten in each
// budget; a count that doesn't divide evenly would leave the pie slices with unequal numbers of
// operations.
constexpr int kBudgets = 500, kOperacoes = 50, kCategorias = 5, kEmprestimos = 2000, kParcelas = 12;

// Fills the tables in one transaction. Keys of budgets and loans are reserved as a block first, so
// child rows can carry their parent's key while the parents are still waiting in a batch. The
// company must already have people, because the loans pick their borrower by a remainder over that
// list.
void criaBudgets(SqlConnection& c, int empresa, const QDate& hoje) {
    const QList<int> pessoas = colaboradoresDaEmpresa(c, empresa);
    Transaction t(c);
    QList<int> categorias;
    // Categories are created one by one because cria() hands back the key that the allocations and
    // operations below store.
    for (int k = 0; k < kCategorias; ++k)
        categorias << int(testdata::linha(c, QStringLiteral("Categoria")).com(QStringLiteral("EmpresaID"), empresa)
                              .com(QStringLiteral("Titulo"), QStringLiteral("Categoria %1").arg(k + 1))
                              .com(QStringLiteral("Tipo"), QStringLiteral("B")).cria());
    const qint64 primeiroBudget = testdata::reservaChaves(c, QStringLiteral("Budget"), kBudgets);
    testdata::Lote budgets(c), alocacoes(c), operacoes(c);
    alocacoes.depoisDe(budgets);
    operacoes.depoisDe(budgets);
    for (int b = 0; b < kBudgets; ++b) {
        const qint64 id = primeiroBudget + b;
        // Starts fall 20 to 79 days before today and each budget lasts 90 days, so all of them are
        // running today: for b = 59 the start is 79 days ago and the end 11 days ahead.
        const QDate inicio = hoje.addDays(-(b % 60) - 20);
        // The number is padded to four digits so that sorting by title, as the baseline query
        // does, gives the numeric order: "Budget 0002" comes before "Budget 0010".
        budgets.add(testdata::linha(c, QStringLiteral("Budget")).com(QStringLiteral("BudgetID"), id)
                        .com(QStringLiteral("EmpresaID"), empresa)
                        .com(QStringLiteral("Titulo"), QStringLiteral("Budget %1").arg(b + 1, 4, 10, QLatin1Char('0')))
                        .com(QStringLiteral("DataInicio"), inicio).com(QStringLiteral("DataTermino"), inicio.addDays(90)));
        // Allocations rise from 10,000 to 14,000 by category, 60,000 for the whole budget.
        for (int k = 0; k < kCategorias; ++k)
            alocacoes.add(testdata::linha(c, QStringLiteral("BudgetCategoria")).com(QStringLiteral("BudgetID"), id)
                              .com(QStringLiteral("CategoriaID"), categorias[k]).com(QStringLiteral("Orcamento"), 10000.0 + k * 1000));
        // One operation a day from the start. The values vary without a random generator and stay
        // between 100 and 599: o = 13 gives 100 + 481 = 581, and o = 14 wraps to 100 + 18 = 118.
        // In the budget that began 20 days ago the last operation is dated 29 days ahead.
        for (int o = 0; o < kOperacoes; ++o)
            operacoes.add(testdata::linha(c, QStringLiteral("BudgetOperacao")).com(QStringLiteral("BudgetID"), id)
                              .com(QStringLiteral("CategoriaID"), categorias[o % kCategorias])
                              .com(QStringLiteral("Valor"), 100.0 + (o * 37) % 500).com(QStringLiteral("Data"), inicio.addDays(o))
                              .com(QStringLiteral("Titulo"), QStringLiteral("Operação %1").arg(o + 1)));
    }
    // The parent batch is closed before the two that refer to it, the same order that depoisDe()
    // ties them to.
    budgets.fecha();
    alocacoes.fecha();
    operacoes.fecha();
    const qint64 primeiroEmprestimo = testdata::reservaChaves(c, QStringLiteral("Emprestimo"), kEmprestimos);
    testdata::Lote emprestimos(c), parcelas(c);
    parcelas.depoisDe(emprestimos);
    for (int e = 0; e < kEmprestimos; ++e) {
        // Borrowers are taken in turn and start again at the first when the list is shorter than
        // the loans; with 2,000 people or more nobody has two loans.
        const qint64 id = primeiroEmprestimo + e;
        emprestimos.add(testdata::linha(c, QStringLiteral("Emprestimo")).com(QStringLiteral("EmprestimoID"), id)
                            .com(QStringLiteral("EmpresaID"), empresa).com(QStringLiteral("ColaboradorID"), pessoas[e % pessoas.size()])
                            .com(QStringLiteral("Titulo"), QStringLiteral("Empréstimo %1").arg(e + 1)));
        // Due dates run from six months before today (p = 0) to five months after (p = 11), so
        // each loan has both past and coming instalments.
        for (int p = 0; p < kParcelas; ++p)
            parcelas.add(testdata::linha(c, QStringLiteral("EmprestimoParcela")).com(QStringLiteral("EmprestimoID"), id)
                             .com(QStringLiteral("Valor"), 250.0).com(QStringLiteral("DataVencimento"), hoje.addMonths(p - 6)));
    }
    emprestimos.fecha();
    parcelas.fecha();
    t.commit();
}

// Measures one engine from an empty start: data first, then a session on the same settings, then
// the three figures in turn. Each plain baseline is timed just before the work it is compared
// with.
void run(Engine engine, int empregados) {
    std::printf("%s, %d employees\n", engine == Engine::SQLite ? "SQLite" : "PostgreSQL", empregados);
    BenchDatabase db(engine);
    const QDate hoje = QDate::currentDate();
    const BenchCompany empresa = createBenchCompany(db.conn(), empregados, hoje);
    criaBudgets(db.conn(), empresa.empresaId, hoje);
    std::printf("  (%d budgets of %d operations, %d loans of %d instalments ready)\n", kBudgets, kOperacoes, kEmprestimos,
                kParcelas);
    // The generating connection is closed before the session starts, so the figures come from the
    // session's own connection.
    db.conn().forceClose();

    BenchSessao principal(db.settings(), empresa.empresaId);
    ui::ScriptedMessages msgs;
    {
        // Baseline: the budgets alone, without totals.
        Stopwatch base;
        SqlQuery lista(dm->sqlConnMSSQL, QStringLiteral("SELECT BudgetID, Titulo FROM Budget WHERE EmpresaID = :E ORDER BY Titulo"));
        lista.bind(QStringLiteral("E"), empresa.empresaId);
        lista.open();
        const double tBase = base.seconds();
        // Only the window and its opening time come back; the window belongs to this function,
        // which deletes it before the report is timed.
        const auto [frm, tJanela] = mostraJanela<TfrmBudget>(dm->sessao, nullptr);
        std::printf("  (%d budgets listed with their totals, %d by the plain query)\n",
                    test::controle<talvane::data::ClientDataSet>(frm, "cdsB")->recordCount(), lista.recordCount());
        benchFigura("Budget window list", engine, tJanela, tBase, 0.5, "<=0.5 s");

        // One budget: its detail tab, then both charts.
        test::controle<talvane::data::ClientDataSet>(frm, "cdsB")->setRecNo(kBudgets / 2);
        // Read after the move to record 250, so the baseline below fetches the operations of the
        // very budget the window then shows.
        const int id = frm->budgetAtual();
        Stopwatch baseDet;
        {
            SqlQuery ops(dm->sqlConnMSSQL, QStringLiteral("SELECT Data, Valor, CategoriaID FROM BudgetOperacao WHERE BudgetID = :B"));
            ops.bind(QStringLiteral("B"), id);
            ops.open();
        }
        const double tBaseDet = baseDet.seconds();
        Stopwatch detalhe;
        // From here to the stop of the clock, both tab changes, both charts and the painting count
        // towards one figure.
        test::controle<QTabWidget>(frm, "pgcBudget")->setCurrentIndex(TfrmBudget::AbaDetalhes);
        test::controle<QTabWidget>(frm, "pgcDetalhe")->setCurrentIndex(TfrmBudget::SubGraficos);
        test::controle<QButtonGroup>(frm, "rdgTipoGrafico")->button(TfrmBudget::GraficoBurndown)->click();
        // Processar() is called directly after each click so that the chart just chosen is worked
        // out inside the timed span, before the next click replaces the choice.
        frm->Processar();
        test::controle<QButtonGroup>(frm, "rdgTipoGrafico")->button(TfrmBudget::GraficoPizza)->click();
        frm->Processar();
        // Pending paint events are handled before the clock is read; otherwise the drawing would
        // fall outside the figure.
        QApplication::processEvents();
        const double tDetalhe = detalhe.seconds();
        std::printf("  (%d operations in the budget's detail)\n",
                    test::controle<talvane::data::ClientDataSet>(frm, "cdsOP")->recordCount());
        benchFigura("Budget detail with both charts", engine, tDetalhe, tBaseDet, 0.5, "<=0.5 s");
        delete frm;

        // The detail report of every budget to PDF.
        QList<int> ids;
        SqlQuery q(dm->sqlConnMSSQL, QStringLiteral("SELECT BudgetID FROM Budget WHERE EmpresaID = :E"));
        q.bind(QStringLiteral("E"), empresa.empresaId);
        q.open();
        for (; !q.eof(); q.next()) ids << q.value(0).toInt();
        // The directory and the PDF in it are removed when this object goes out of scope.
        QTemporaryDir pasta;
        Stopwatch baseRel;
        {
            // The floor for the report is a single join over the operations of all budgets, with
            // no totals, layout or file.
            SqlQuery ops(dm->sqlConnMSSQL, QStringLiteral(
                "SELECT O.BudgetID, O.Data, O.Titulo, O.Valor FROM BudgetOperacao O JOIN Budget B ON B.BudgetID = O.BudgetID "
                "WHERE B.EmpresaID = :E ORDER BY O.Data DESC"));
            ops.bind(QStringLiteral("E"), empresa.empresaId);
            ops.open();
        }
        const double tBaseRel = baseRel.seconds();
        Stopwatch rel;
        // The timed span covers reading, building the document and writing the PDF; the page count
        // is asked for only after the clock has been read.
        const payroll::DadosBudgetDetalhe dados = payroll::leBudgetDetalhe(*dm->sqlConnMSSQL, empresa.empresaId, ids);
        const report::Document doc = payroll::relatorioBudgetDetalhe(dados, payroll::ExibeTudo, QImage());
        report::writePdf(doc, pasta.filePath(QStringLiteral("budgets.pdf")));
        const double tRel = rel.seconds();
        std::printf("  (%d budgets, %d operations, %d pages)\n", int(dados.budgets.size()), int(dados.operacoes.size()),
                    doc.pageCount());
        benchFigura("Budget detail report of all budgets to PDF", engine, tRel, tBaseRel, 5.0, "<=5 s");
    }
}

} // namespace

int main(int argc, char** argv) {
    const int empregados = 10000;
    // The headcount is fixed here and captured by the lambda, which benchJanelas() calls with an
    // engine.
    return benchJanelas(argc, argv, [&](Engine e) { run(e, empregados); });
}
