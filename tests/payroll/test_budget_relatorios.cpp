// The budget reports and the loan instalment report, read from the texts
// their pages record: the selection windows' refusals, the detail options,
// the log kinds and parameters, the deletion log, and the instalment filters
// with their "n/m" numbering and full loan totals.

#include "core/data/connection.h"
#include "gerarelatorio.h"
#include "controle.h"
#include "core/data/relogio.h"
#include "core/report/document.h"
#include "core/ui/dbgrid.h"
#include "core/ui/scriptedmessages.h"
#include "moduletest.h"
#include "payroll/budget/budget.h"
#include "payroll/budget/relatoriobudget.h"
#include "payroll/emprestimo/relatorioemprestimo.h"
#include "payroll/budget/ufrmRelatorioBudget.h"
#include "payroll/budget/ufrmRelatorioBudgetSeleciona.h"
#include "payroll/emprestimo/ufrmRelatorioEmprestimoParcelasData.h"
#include "testdata.h"
#include "texto.h"
#include "teclado.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <gtest/gtest.h>

using talvane::test::marca;
using talvane::test::clicaCelula;
using talvane::test::clicaCaixa;
using namespace talvane;
using namespace talvane::payroll;
using talvane::test::dm;

namespace {

// Flattens the texts of the pages into one list, in page order. A search in this list must match
// an entire entry, which is how the test below can tell a bare "Total Restante: " from the same
// label followed by an amount.
QStringList itens(const report::Document& d) {
    QStringList r;
    for (int i = 0; i < d.pageCount(); ++i) r << d.pageTexts(i);
    return r;
}

// The line break between entries keeps a searched phrase from matching across two neighbouring
// texts. Searches in this string are substring searches, so use itens() where the end of a text
// matters.
QString textos(const report::Document& d) { return itens(d).join(u("\n")); }

// Fixture run once per database engine. Alfa has a team, allocations of 1000 (Viagens) and 300
// (Cursos) and operations of 200 and 50 in Viagens; Beta has no team, one allocation of 80 and no
// operation. The expected amounts in the tests follow from these rows, so changing one means
// recomputing them.
class RelatoriosBudget : public test::SignedInCompanyTest {
protected:
    // The base set-up comes first because the rows below use its connection and company. After
    // that the order follows the keys: the person before the user, the user before the operations
    // that store it, and the categories and team before the budgets and allocations.
    void SetUp() override {
        SignedInCompanyTest::SetUp();
        data::SqlConnection& cn = c();
        const int grupo = int(testdata::grupoAcesso(cn, empresa).cria());
        const int p = int(testdata::pessoa(cn, empresa).nome(u("Ana Gestora")).cria());
        usuario = int(testdata::usuario(cn, empresa, p, grupo).nome(u("Ana Gestora")).email(u("ana@x.com")).cria());
        dm->UsuarioID = usuario;
        viagens = categoria("Viagens");
        cursos = categoria("Cursos");
        const int eq = int(testdata::equipe(cn, empresa).nome(u("Vendas")).cria());
        alfa = budget("Alfa", eq);
        beta = budget("Beta", QVariant());
        orcamento(alfa, viagens, 1000);
        orcamento(alfa, cursos, 300);
        operacao(alfa, viagens, 200, QDate(2026, 3, 2), "Hotel");
        operacao(alfa, viagens, 50, QDate(2026, 3, 5), "Taxi");
        orcamento(beta, cursos, 80);
    }
    // The windows go before the base class tears down the session they were built with. A test
    // that opened just one of them leaves the other pointer null, and deleting null does nothing.
    void TearDown() override {
        delete sel.data();
        delete parc.data();
        SignedInCompanyTest::TearDown();
    }
    int categoria(const char* t) {
        return int(testdata::linha(c(), u("Categoria")).com(u("EmpresaID"), empresa).com(u("Titulo"), u(t)).com(u("Tipo"), u("B")).cria());
    }
    // Both budgets run through March 2026. An invalid `eq` leaves EquipeID out of the insert,
    // which is how Beta ends up under "Sem vínculo de Equipe" in the report.
    int budget(const char* t, const QVariant& eq) {
        auto l = testdata::linha(c(), u("Budget")).com(u("EmpresaID"), empresa).com(u("Titulo"), u(t))
                     .com(u("DataInicio"), QDate(2026, 3, 1)).com(u("DataTermino"), QDate(2026, 3, 31));
        if (eq.isValid()) l.com(u("EquipeID"), eq);
        return int(l.cria());
    }
    void orcamento(int b, int cat, double v) {
        testdata::linha(c(), u("BudgetCategoria")).com(u("BudgetID"), b).com(u("CategoriaID"), cat).com(u("Orcamento"), v).cria();
    }
    // Stores the fixture's `usuario`, so it must not be called before SetUp has created that user.
    void operacao(int b, int cat, double v, const QDate& d, const char* t) {
        testdata::linha(c(), u("BudgetOperacao")).com(u("BudgetID"), b).com(u("CategoriaID"), cat).com(u("Valor"), v)
            .com(u("Data"), d).com(u("Titulo"), u(t)).com(u("UsuarioID"), usuario).cria();
    }
    // QPointer becomes null if the window is destroyed on its own, so the delete in TearDown
    // cannot run twice on the same object.
    QPointer<TfrmRelatorioBudgetSeleciona> sel;
    QPointer<TfrmRelatorioEmprestimoParcelasData> parc;
    int usuario = 0, viagens = 0, cursos = 0, alfa = 0, beta = 0;
};

// One window serves the whole test, so ticks and options carry over from one generation to the
// next until a step changes them.
TEST_P(RelatoriosBudget, DetailReportOptions) {
    ui::ScriptedMessages msgs;
    sel = new TfrmRelatorioBudgetSeleciona(dm->sessao, nullptr);
    sel->show();
    // Nothing has been ticked yet, so generation must stop at the refusal; geraRelatorio answers
    // false when no report comes out.
    EXPECT_FALSE(talvane::test::geraRelatorio(test::controle<QPushButton>(sel, "btnGerar"), msgs));
    EXPECT_EQ(msgs.texts().last(), u("Necessário selecionar ao menos um Budget."));
    // A click on a row ticks it; both rows chosen.
    QTest::mouseClick(test::controle<QPushButton>(sel, "btnSelecionaTodos"), Qt::LeftButton);
    // An assertion rather than an expectation, since the steps after it read the document. The
    // recorded messages are printed because a refusal would explain the failure.
    ASSERT_TRUE(talvane::test::geraRelatorio(test::controle<QPushButton>(sel, "btnGerar"), msgs))
        << msgs.texts().join(u(" | ")).toStdString();
    EXPECT_EQ(sel->nomeRelatorio, u("rpBudgetDetalhe"));
    // The company has no logo: the notice, and the report goes on.
    EXPECT_TRUE(msgs.saw(u("Adicione um logotipo à empresa para que o relatório exiba um cabeçalho.")));
    const QString t = textos(sel->documento);
    EXPECT_TRUE(t.contains(u("Equipe: Vendas")));
    EXPECT_TRUE(t.contains(u("Equipe: Sem vínculo de Equipe")));
    EXPECT_TRUE(t.contains(u("Orçamentos: 2   Operações: 2")));
    // Alfa's allocations: spending and remainder; Cursos without operations.
    const QStringList esperado{u("Cursos"), u("R$ 300,00"), u("R$ 0,00"), u("R$ 300,00"),
                               u("Viagens"), u("R$ 1.000,00"), u("R$ 250,00"), u("R$ 750,00"), u("Taxi"), u("Hotel"),
                               u("Total Orçado: R$ 1.300,00"), u("Total Gasto: R$ 250,00"), u("Total Restante: R$ 1.050,00")};
    // Searching forward from Alfa checks order as well as presence. Viagens spent 200 + 50 = 250
    // of 1000, leaving 750; with Cursos the totals are 1300, 250 and 1050. Taxi (5 March) is
    // expected before Hotel (2 March). Were Alfa missing, pos would be -1, which makes indexOf
    // start at the last character, and the entries would fail too.
    qsizetype pos = t.indexOf(u("Alfa"));
    for (const QString& e : esperado) {
        const qsizetype p = t.indexOf(e, pos);
        EXPECT_GE(p, 0) << e.toStdString();
        // A missing entry leaves the position where it was, so one failure does not drag the
        // following entries down with it.
        if (p >= 0) pos = p;
    }
    // Beta has allocations but no operation: the spending sum is empty, so is the remainder.
    EXPECT_TRUE(itens(sel->documento).contains(u("Total Restante: ")));
    EXPECT_TRUE(itens(sel->documento).contains(u("Total Orçado: R$ 80,00")));

    // Only allocations: no operation lines.
    clicaCaixa(test::controle<QButtonGroup>(sel, "rdgOpcaoDetalhes")->button(1));
    // Both budgets are still ticked from the first generation. The allocation total of 1300 must
    // survive although the operations are left out.
    ASSERT_TRUE(talvane::test::geraRelatorio(test::controle<QPushButton>(sel, "btnGerar"), msgs));
    QString t1 = textos(sel->documento);
    EXPECT_TRUE(t1.contains(u("Viagens")));
    EXPECT_FALSE(t1.contains(u("Hotel")));
    EXPECT_TRUE(t1.contains(u("Total Orçado: R$ 1.300,00")));
    // No details: budgets alone.
    clicaCaixa(test::controle<QButtonGroup>(sel, "rdgOpcaoDetalhes")->button(2));
    ASSERT_TRUE(talvane::test::geraRelatorio(test::controle<QPushButton>(sel, "btnGerar"), msgs));
    t1 = textos(sel->documento);
    EXPECT_TRUE(t1.contains(u("Alfa")));
    EXPECT_FALSE(t1.contains(u("Viagens")));
    // The totals belong to the allocation block, so they disappear together with the categories.
    EXPECT_FALSE(t1.contains(u("Total Orçado")));

    // One budget chosen by a click on its row (the click ticks it).
    QTest::mouseClick(test::controle<QPushButton>(sel, "btnRemoveSelecao"), Qt::LeftButton);
    // Back to full details, so that the absence of Alfa below comes from the selection and not
    // from a reduced level of detail.
    clicaCaixa(test::controle<QButtonGroup>(sel, "rdgOpcaoDetalhes")->button(0));
    // Rows count from 0, so index 1 is the second budget, Beta. The earlier ticks were removed
    // first; otherwise Alfa would still be in the report.
    clicaCelula(test::controle<talvane::ui::DBGrid>(sel, "dbgDetalhe"),
                test::controle<talvane::ui::DBGrid>(sel, "dbgDetalhe")->model()->index(1, 1));
    ASSERT_TRUE(talvane::test::geraRelatorio(test::controle<QPushButton>(sel, "btnGerar"), msgs));
    t1 = textos(sel->documento);
    EXPECT_TRUE(t1.contains(u("Beta")));
    EXPECT_FALSE(t1.contains(u("Alfa")));
}

// The entries are written straight through BudgetLog: one for the budget, one for an allocation
// and two for operations. The totals of 1, 1 and 2 checked below come from these four calls.
TEST_P(RelatoriosBudget, ChangeAndDeletionLogs) {
    data::SqlConnection& cn = c();
    BudgetLog(cn, alfa, usuario, TipoLogBudget::Budget, QLatin1Char('I'), u("Título: Alfa"));
    BudgetLog(cn, alfa, usuario, TipoLogBudget::Orcamento, QLatin1Char('I'), u("Categoria: Viagens"));
    BudgetLog(cn, alfa, usuario, TipoLogBudget::Operacao, QLatin1Char('I'), u("Título: Hotel"));
    BudgetLog(cn, alfa, usuario, TipoLogBudget::Operacao, QLatin1Char('E'), u("Título: Taxi"));

    ui::ScriptedMessages msgs;
    sel = new TfrmRelatorioBudgetSeleciona(dm->sessao, nullptr);
    sel->show();
    clicaCaixa(test::controle<QButtonGroup>(sel, "rdgTipoRelatorio")->button(TfrmRelatorioBudgetSeleciona::Log));
    // Clears the three kinds whatever their initial state, so the refusal that follows is due to
    // the empty choice.
    for (QCheckBox* b :
         {test::controle<QCheckBox>(sel, "chkExibeBudget"), test::controle<QCheckBox>(sel, "chkExibeOperacao"),
          test::controle<QCheckBox>(sel, "chkExibeOrcamento")})
        marca(b, false);
    EXPECT_FALSE(talvane::test::geraRelatorio(test::controle<QPushButton>(sel, "btnGerar"), msgs));
    EXPECT_EQ(msgs.texts().last(), u("Necessário selecionar ao menos uma opção para exibir no relatório."));
    // Only the budget's own log: only "TotalBudget" is set.
    marca(test::controle<QCheckBox>(sel, "chkExibeBudget"));
    // No budget row is clicked in this test; the log is expected for Alfa, as the title parameter
    // confirms.
    ASSERT_TRUE(talvane::test::geraRelatorio(test::controle<QPushButton>(sel, "btnGerar"), msgs));
    EXPECT_EQ(sel->nomeRelatorio, u("rpvLogBudget"));
    // Comparing the complete key list also proves that the unticked kinds add no total of their
    // own.
    EXPECT_EQ(sel->parametros.keys(), (QStringList{u("TituloBudget"), u("TotalBudget")}));
    EXPECT_EQ(sel->parametros.value(u("TotalBudget")).toInt(), 1);
    EXPECT_EQ(sel->parametros.value(u("TituloBudget")).toString(), u("Alfa"));
    // Every kind.
    marca(test::controle<QCheckBox>(sel, "chkExibeOperacao"));
    marca(test::controle<QCheckBox>(sel, "chkExibeOrcamento"));
    ASSERT_TRUE(talvane::test::geraRelatorio(test::controle<QPushButton>(sel, "btnGerar"), msgs));
    // Hotel's 'I' entry and Taxi's 'E' entry make 2; the 'E' one is shown as "Exclusão" further
    // down.
    EXPECT_EQ(sel->parametros.value(u("TotalOperacao")).toInt(), 2);
    EXPECT_EQ(sel->parametros.value(u("TotalOrcamento")).toInt(), 1);
    const QString t = textos(sel->documento);
    EXPECT_TRUE(t.contains(u("Log de Operações Realizadas (2)")));
    EXPECT_TRUE(t.contains(u("Exclusão")));
    EXPECT_TRUE(t.contains(u("Título: Taxi")));
    EXPECT_TRUE(t.contains(u("Ana Gestora")));

    // The deletion log: none yet, then the budget deleted.
    clicaCaixa(test::controle<QButtonGroup>(sel, "rdgTipoLog")->button(1));
    // The deletion log depends neither on the kinds nor on a chosen budget, so the option group is
    // hidden and the grid disabled.
    EXPECT_FALSE(test::controle<QGroupBox>(sel, "gbOpcoes")->isVisible());
    EXPECT_FALSE(test::controle<talvane::ui::DBGrid>(sel, "dbgLog")->isEnabled());
    // Taxi's 'E' entry concerns an operation inside a budget, so it must not count as a deleted
    // budget.
    EXPECT_FALSE(talvane::test::geraRelatorio(test::controle<QPushButton>(sel, "btnGerar"), msgs));
    EXPECT_EQ(msgs.texts().last(), u("Não existem log de exclusão de budget."));
    // Nothing was logged for Beta by this test; the entry found afterwards is written by the
    // deletion itself. The window stays open, so the log has to be read again on generation.
    ASSERT_TRUE(excluiBudget(cn, beta, usuario));
    ASSERT_TRUE(talvane::test::geraRelatorio(test::controle<QPushButton>(sel, "btnGerar"), msgs));
    EXPECT_EQ(sel->nomeRelatorio, u("rvpLogExclusao"));
    EXPECT_EQ(sel->parametros.value(u("TotalExcluido")).toInt(), 1);
    EXPECT_TRUE(textos(sel->documento).contains(u("Título: Beta")));
}

// ---- loan instalments ----------------------------------------------------------------------

TEST_P(RelatoriosBudget, InstalmentReportFilters) {
    // The first half calls the reading function directly with filters; the second drives the
    // window over the same rows.
    data::SqlConnection& cn = c();
    const int caio = int(testdata::pessoa(cn, empresa).nome(u("Caio")).cria());
    const int duda = int(testdata::pessoa(cn, empresa).nome(u("Duda")).cria());
    const auto emprestimo = [&](int p, const char* t) {
        return int(testdata::linha(cn, u("Emprestimo")).com(u("EmpresaID"), empresa).com(u("ColaboradorID"), p)
                       .com(u("Titulo"), u(t)).cria());
    };
    // Without a payment date the column is left out of the insert, and the instalment counts as
    // still to be received.
    const auto parcela = [&](int e, const QDate& venc, double v, const QDate& pago = QDate()) {
        auto l = testdata::linha(cn, u("EmprestimoParcela")).com(u("EmprestimoID"), e).com(u("DataVencimento"), venc).com(u("Valor"), v);
        if (pago.isValid()) l.com(u("DataPagamento"), pago);
        l.cria();
    };
    const int carro = emprestimo(caio, "Carro");
    // Ten instalments of 100 fall due on the 10th from January to October 2026, and the first two
    // are paid on their due dates. That gives 1000 in total, 200 paid and 800 open.
    for (int k = 0; k < 10; ++k) parcela(carro, QDate(2026, 1, 10).addMonths(k), 100, k < 2 ? QDate(2026, 1, 10).addMonths(k) : QDate());
    const int moto = emprestimo(duda, "Moto");
    // Moto has one paid instalment in January and one open in August, so it has nothing in March
    // under either situation.
    parcela(moto, QDate(2026, 1, 5), 70, QDate(2026, 1, 5));
    parcela(moto, QDate(2026, 8, 5), 70);

    // "A receber" in March: Carro's third instalment only, with Carro's full totals.
    FiltroRelatorioParcelas f;
    f.inicio = QDate(2026, 3, 1);
    f.termino = QDate(2026, 3, 31);
    f.situacao = FiltroParcelas::AReceber;
    QList<EmprestimoRel> r = leRelatorioParcelas(cn, empresa, f);
    ASSERT_EQ(r.size(), 1);
    EXPECT_EQ(r[0].Titulo, u("Carro"));
    EXPECT_EQ(r[0].calcCol, u("Caio"));
    EXPECT_EQ(r[0].TotalParcelas, 10);
    EXPECT_EQ(r[0].TotalPagas, 2);
    // The filter lets one instalment of 100 through, yet the totals must cover the whole loan: 10
    // x 100, 2 x 100 paid and the difference of 800.
    EXPECT_DOUBLE_EQ(r[0].TotalEmprestimo, 1000);
    EXPECT_DOUBLE_EQ(r[0].TotalEmprestimoPago, 200);
    EXPECT_DOUBLE_EQ(r[0].TotalEmprestimoFalta, 800);
    ASSERT_EQ(r[0].parcelas.size(), 1);
    // The position is counted within the entire loan and not among the filtered rows: January is
    // 1, February 2, March 3, of 10.
    EXPECT_EQ(r[0].parcelas[0].calcNum, u("3/10"));
    // Received ones of the whole period: both loans.
    f.situacao = FiltroParcelas::JaRecebido;
    // The dates of March stay in the filter and must be disregarded: the paid instalments are
    // Carro's of January and February and Moto's of January.
    f.ignorarPeriodo = true;
    r = leRelatorioParcelas(cn, empresa, f);
    ASSERT_EQ(r.size(), 2);
    EXPECT_EQ(r[0].parcelas.size(), 2);
    EXPECT_EQ(r[1].parcelas.size(), 1);
    // Chosen loans only.
    f.situacao = FiltroParcelas::Ambas;
    f.especificos = true;
    // The period is still being ignored from the previous step, so both of Moto's instalments
    // appear, the January and the August one.
    f.emprestimos = {moto};
    r = leRelatorioParcelas(cn, empresa, f);
    ASSERT_EQ(r.size(), 1);
    EXPECT_EQ(r[0].parcelas.size(), 2);
    EXPECT_EQ(r[0].parcelas[1].calcNum, u("2/2"));

    // Through the window.
    ui::ScriptedMessages msgs;
    parc = new TfrmRelatorioEmprestimoParcelasData(dm->sessao, nullptr);
    parc->show();
    // The expected defaults are built from the database server's date, not the local clock. For 15
    // April they would be 1 April and 15 May.
    const QDate hoje = data::dataHoraServidor(cn).date();
    EXPECT_EQ(test::controle<QDateEdit>(parc, "dtpInicio")->date(), QDate(hoje.year(), hoje.month(), 1));
    EXPECT_EQ(test::controle<QDateEdit>(parc, "dtpTermino")->date(), hoje.addDays(30));
    EXPECT_FALSE(test::controle<QGroupBox>(parc, "pnlEmprestimos")->isVisible());
    EXPECT_EQ(parc->height(), 227);
    // Ticking the option must disable both pickers. It is unticked again because the steps below
    // type into them and need the period to apply.
    marca(test::controle<QCheckBox>(parc, "chkIgnorarPeriodo"));
    EXPECT_FALSE(test::controle<QDateEdit>(parc, "dtpInicio")->isEnabled());
    EXPECT_FALSE(test::controle<QDateEdit>(parc, "dtpTermino")->isEnabled());
    marca(test::controle<QCheckBox>(parc, "chkIgnorarPeriodo"), false);
    EXPECT_TRUE(test::controle<QDateEdit>(parc, "dtpInicio")->isEnabled());
    // The pickers keep start <= end. Each date is typed into its picker and
    // finished with Tab, as the clerk leaves it.
    const auto digitaData = [](QDateEdit* d, const char* digitos) {
        // The qualified name reaches the shared helper; the lambda has the same name, so an
        // unqualified call would refer to the lambda itself.
        talvane::test::digitaData(d, u(digitos));
        QTest::keyClick(d, Qt::Key_Tab);
        EXPECT_FALSE(d->hasFocus()) << d->objectName().toStdString();
    };
    digitaData(test::controle<QDateEdit>(parc, "dtpInicio"), "01032026");
    EXPECT_EQ(test::controle<QDateEdit>(parc, "dtpInicio")->date(), QDate(2026, 3, 1));
    // An end of 1 February is earlier than the start of 1 March, so the start must be pulled back
    // to 1 February. Typing the later start again pushes the end forward to 1 March.
    digitaData(test::controle<QDateEdit>(parc, "dtpTermino"), "01022026");
    EXPECT_EQ(test::controle<QDateEdit>(parc, "dtpTermino")->date(), QDate(2026, 2, 1));
    EXPECT_EQ(test::controle<QDateEdit>(parc, "dtpInicio")->date(), QDate(2026, 2, 1));
    digitaData(test::controle<QDateEdit>(parc, "dtpInicio"), "01032026");
    EXPECT_EQ(test::controle<QDateEdit>(parc, "dtpTermino")->date(), QDate(2026, 3, 1));
    // A valid order moves nothing. This also leaves the whole of March as the period for the
    // generations below.
    digitaData(test::controle<QDateEdit>(parc, "dtpTermino"), "31032026");
    EXPECT_EQ(test::controle<QDateEdit>(parc, "dtpInicio")->date(), QDate(2026, 3, 1));
    EXPECT_EQ(test::controle<QDateEdit>(parc, "dtpTermino")->date(), QDate(2026, 3, 31));
    // The long dates name the day and the month in Portuguese, whatever the machine's locale.
    EXPECT_EQ(test::controle<QDateEdit>(parc, "dtpInicio")->text(), u("domingo, 1 de março de 2026"));
    EXPECT_EQ(test::controle<QDateEdit>(parc, "dtpTermino")->text(), u("terça-feira, 31 de março de 2026"));

    clicaCaixa(test::controle<QButtonGroup>(parc, "rdgColaboradores")->button(1));
    EXPECT_TRUE(test::controle<QGroupBox>(parc, "pnlEmprestimos")->isVisible());
    EXPECT_EQ(parc->height(), 610);
    EXPECT_FALSE(talvane::test::geraRelatorio(test::controle<QPushButton>(parc, "btnGerar"), msgs));
    EXPECT_EQ(msgs.texts().last(), u("Necessário selecionar ao menos um colaborador."));
    // Both loans are ticked from here on, so what is missing from the report is missing because of
    // the period or the situation.
    QTest::mouseClick(test::controle<QPushButton>(parc, "btnSelecionarTodos"), Qt::LeftButton);
    clicaCaixa(test::controle<QButtonGroup>(parc, "rdgParcelas")->button(2)); // received, in March: none
    EXPECT_FALSE(talvane::test::geraRelatorio(test::controle<QPushButton>(parc, "btnGerar"), msgs));
    EXPECT_EQ(msgs.texts().last(), u("Não foi encontrado nenhum registro com as configurações selecionadas."));
    clicaCaixa(test::controle<QButtonGroup>(parc, "rdgParcelas")->button(1));
    ASSERT_TRUE(talvane::test::geraRelatorio(test::controle<QPushButton>(parc, "btnGerar"), msgs));
    const QString t = textos(parc->documento);
    EXPECT_TRUE(t.contains(u("3/10")));
    EXPECT_TRUE(t.contains(u("Caio")));
    // Moto was selected too, but it has no instalment in March, so the loan is left out entirely.
    EXPECT_FALSE(t.contains(u("Moto")));
    EXPECT_TRUE(t.contains(u("Total: R$ 1.000,00   Recebido: R$ 200,00   A receber: R$ 800,00")));
}

// Runs the fixture's tests once for each engine returned by testEngines(); engineParamName
// supplies the suffix that tells the runs apart.
INSTANTIATE_TEST_SUITE_P(Engines, RelatoriosBudget, ::testing::ValuesIn(talvane::test::testEngines()),
                         talvane::test::engineParamName);

} // namespace
