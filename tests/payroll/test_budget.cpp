// Team budgets: the save and allocation checks, the burn-down points, the
// remaining-amount colours, and the budget window driven by its commands:
// the log row each write leaves (and none when a write fails), the locks
// operations put on a budget, the operation dialog, the charts and the
// interface the team register uses.

#include "core/data/clientdataset.h"
#include "controle.h"
#include "core/data/connection.h"
#include "core/data/relogio.h"
#include "core/data/sqlquery.h"
#include "core/ui/dbgrid.h"
#include "core/ui/janelaaberta.h"
#include "core/ui/recusas.h"
#include "core/ui/scriptedmessages.h"
#include "moduletest.h"
#include "payroll/budget/budget.h"
#include "payroll/budget/ufrmBudget.h"
#include "payroll/budget/ufrmBudgetOperacao.h"
#include "testdata.h"
#include "texto.h"
#include "teclado.h"

#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QLineSeries>
#include <QListWidget>
#include <QPieSeries>
#include <QPieSlice>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTabWidget>
#include <QAbstractButton>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

#include <functional>

using talvane::test::clicaAba;
using namespace talvane;
using namespace talvane::payroll;
using talvane::test::dm;

namespace {

// Each check returns an optional refusal with a text and, for allocations, the field at fault.
// value_or turns "no refusal" into an empty one, so accepted and refused rows are compared in the
// same way.
TEST(BudgetRegras, SaveAndAllocationChecks) {
    EXPECT_EQ(verificaBudget(u("  ")).value_or(data::Recusa{}).texto, u("Necessário informar um título."));
    EXPECT_FALSE(verificaBudget(u("Viagens")).has_value());

    // categoria is the category wanted and gravada the one the row was saved with, 0 for a new
    // row. An empty recusa and campo mean the allocation is accepted.
    struct Caso {
        int categoria;
        QVariant orcamento;
        int gravada;
        const char* recusa;
        const char* campo;
    };
    // The categories the budget already uses. Category 7 is refused for a new row and for the row
    // saved as 8, but accepted for the row saved as 7, which would otherwise clash with itself.
    const QList<int> doBudget{7, 8};
    const Caso casos[] = {
        {0, 100.0, 0, "Necessário informar uma categoria para investimento.", "CategoriaID"},
        {9, QVariant(), 0, "Necessário informar um valor para o orçamento maior que zero.", "Orcamento"},
        {9, 0.0, 0, "Necessário informar um valor para o orçamento maior que zero.", "Orcamento"},
        {9, -5.0, 0, "Necessário informar um valor para o orçamento maior que zero.", "Orcamento"},
        {7, 10.0, 0, "Categoria já utilizada neste budget.", "CategoriaID"},      // a new row
        {7, 10.0, 8, "Categoria já utilizada neste budget.", "CategoriaID"},      // a row changed to another's category
        {7, 10.0, 7, "", ""},                                                     // the same row unchanged
        {9, 0.01, 0, "", ""},
    };
    for (const Caso& c : casos) {
        // The field matters as much as the text, as it tells which column the refusal is about.
        const data::Recusa r = verificaOrcamento(c.categoria, c.orcamento, c.gravada, doBudget).value_or(data::Recusa{});
        EXPECT_EQ(r.texto, u(c.recusa)) << c.categoria << " " << c.orcamento.toString().toStdString();
        EXPECT_EQ(r.campo, u(c.campo));
    }

    // A valid operation, from which each case spoils one field. Its date is the budget's first
    // day, which is accepted, and the day before, 28 February 2026, is refused.
    NovaOperacao op;
    op.Titulo = u("Passagens");
    op.CategoriaID = 3;
    op.Valor = 10;
    op.Data = QDate(2026, 3, 1);
    struct CasoOp {
        std::function<void(NovaOperacao&)> muda;
        const char* recusa;
    };
    const CasoOp casosOp[] = {
        {[](NovaOperacao& o) { o.Titulo = u(" "); }, "Necessário informar um título."},
        {[](NovaOperacao& o) { o.CategoriaID = 0; }, "Necessário informar uma categoria."},
        {[](NovaOperacao& o) { o.Valor = 0; }, "Necessário informar um valor gasto maior que zero."},
        {[](NovaOperacao& o) { o.Data = QDate(2026, 2, 28); },
         "Necessário informar uma data maior ou igual a data de início do budget."},
        {[](NovaOperacao&) {}, ""},
    };
    for (const CasoOp& c : casosOp) {
        // Works on a copy, so one case's fault does not carry over to the next.
        NovaOperacao o = op;
        c.muda(o);
        EXPECT_EQ(verificaOperacao(o, QDate(2026, 3, 1)).value_or(data::Recusa{}).texto, u(c.recusa));
    }
}

// The date the user has just changed wins and the other follows it. With the end on 20 March, a
// start moved to 25 March gives 25 March for both; an end moved to 26 February pulls a start of 1
// March back to the same day. Dates already in order stay as they are.
TEST(BudgetRegras, PickersKeepStartBeforeEnd) {
    // mudouInicio tells which of the two dates was changed, and so which one is kept.
    struct Caso {
        QDate inicio, termino;
        bool mudouInicio;
        QDate inicioEsperado, terminoEsperado;
    };
    const QDate a(2026, 3, 1), b(2026, 3, 20);
    const Caso casos[] = {
        {b.addDays(5), b, true, b.addDays(5), b.addDays(5)},   // start past the end moves the end
        {a, a.addDays(-3), false, a.addDays(-3), a.addDays(-3)},  // end before the start moves the start
        {a, b, true, a, b},
        {a, b, false, a, b},
    };
    for (const Caso& c : casos) {
        // Copies, because ajustaDatasBudget changes the two dates it receives.
        QDate i = c.inicio, t = c.termino;
        ajustaDatasBudget(i, t, c.mudouInicio);
        EXPECT_EQ(i, c.inicioEsperado);
        EXPECT_EQ(t, c.terminoEsperado);
    }
}

// Days are numbered from 1, the start date being day 1, while N is the number of days from the
// start to the end or to a later last operation. The day at distance N from the start would
// therefore be day N + 1 and gets no point.
TEST(BudgetRegras, BurndownPoints) {
    const QDate inicio(2026, 3, 1);
    // Start = end and no later operation: N = 0, no point at all.
    Burndown b = calculaBurndown(inicio, inicio, 1000, {}, QDate(2026, 3, 1));
    EXPECT_EQ(b.dias, 0);
    EXPECT_TRUE(b.ideal.isEmpty());
    EXPECT_TRUE(b.real.isEmpty());
    // An end before the start (N < 0): no point either.
    EXPECT_TRUE(calculaBurndown(inicio, inicio.addDays(-2), 1000, {}, inicio).ideal.isEmpty());

    // No operation: the full ideal line and one real point, today, at the total.
    b = calculaBurndown(inicio, inicio.addDays(10), 1000, {}, inicio.addDays(4));
    // Ten points for ten days, from 1000 on day 1 down to 1000 / 10 = 100 on day 10, so the ideal
    // line does not reach zero.
    ASSERT_EQ(b.ideal.size(), 10);
    EXPECT_EQ(b.ideal.first(), QPointF(1, 1000));
    EXPECT_DOUBLE_EQ(b.ideal.last().y(), 100);          // ends at total / N on day N
    EXPECT_EQ(b.rotulosIdeal.first(), u("Dia 1"));
    ASSERT_EQ(b.real.size(), 1);
    // Four days after the start is day 5, and with nothing spent the whole total remains.
    EXPECT_EQ(b.real.first(), QPointF(5, 1000));
    // Today outside the period: no real point.
    EXPECT_TRUE(calculaBurndown(inicio, inicio.addDays(10), 1000, {}, inicio.addDays(40)).real.isEmpty());

    // An operation after the end extends the line to its day; every day up
    // to the last operation gets a real point, spending subtracted on its day.
    QMap<QDate, double> gastos{{inicio.addDays(1), 100}, {inicio.addDays(14), 50}};
    b = calculaBurndown(inicio, inicio.addDays(10), 1400, gastos, inicio.addDays(3));
    // The end is 10 days after the start but the last operation 14 days after it, so N is 14 and
    // the ideal line ends at 1400 / 14 = 100.
    EXPECT_EQ(b.dias, 14);
    ASSERT_EQ(b.ideal.size(), 14);
    EXPECT_DOUBLE_EQ(b.ideal.last().y(), 100);
    ASSERT_EQ(b.real.size(), 14);                        // days 1..14 (day 15 = the 14th day after the start is past N)
    EXPECT_EQ(b.real[0], QPointF(1, 1400));
    // The 100 spent one day after the start is subtracted on day 2: 1400 - 100 = 1300.
    EXPECT_EQ(b.real[1], QPointF(2, 1300));
    // The 50 spent 14 days after the start falls on day 15, past the last point, so day 14 still
    // shows 1300.
    EXPECT_EQ(b.real[13], QPointF(14, 1300));

    // The last operation inside the period: real points up to it, then today only.
    gastos = {{inicio.addDays(2), 200}};
    b = calculaBurndown(inicio, inicio.addDays(10), 1000, gastos, inicio.addDays(6));
    // Days 1 to 3 run up to the operation, two days after the start, and today is day 7. Days 4 to
    // 6 get no point, and both last points stand at 1000 - 200 = 800.
    ASSERT_EQ(b.real.size(), 4);
    EXPECT_EQ(b.real[2], QPointF(3, 800));
    EXPECT_EQ(b.real[3], QPointF(7, 800));
}

// The sign of the remaining amount picks the state, with a margin around zero for rounding left by
// sums of doubles: 1e-9 counts as used up, while a single cent either way does not.
TEST(BudgetRegras, RemainingColours) {
    EXPECT_EQ(situacaoRestante(-0.01), SituacaoRestante::Ultrapassou);
    EXPECT_EQ(situacaoRestante(0.0), SituacaoRestante::Atingiu);
    EXPECT_EQ(situacaoRestante(1e-9), SituacaoRestante::Atingiu);
    EXPECT_EQ(situacaoRestante(0.01), SituacaoRestante::Dentro);
}

// ---- the window ----------------------------------------------------------------------------

class BudgetJanela : public test::SignedInCompanyTest {
protected:
    // Prepares two users, two categories, and a team of two employees with a third outside it. No
    // budget is created here, so each test decides its own dates and whether there is a team.
    void SetUp() override {
        SignedInCompanyTest::SetUp();
        data::SqlConnection& cn = c();
        // A user record needs an access group and a person, so both are created before it.
        const int grupo = int(testdata::grupoAcesso(cn, empresa).cria());
        const int pessoaUsuario = int(testdata::pessoa(cn, empresa).nome(u("Ana Gestora")).cria());
        usuario = int(testdata::usuario(cn, empresa, pessoaUsuario, grupo).nome(u("Ana Gestora")).email(u("ana@x.com")).cria());
        const int pessoa2 = int(testdata::pessoa(cn, empresa).nome(u("Beto Diretor")).cria());
        // A second user, so a test can change who is signed in and see whose key each log row
        // takes.
        outroUsuario = int(testdata::usuario(cn, empresa, pessoa2, grupo).nome(u("Beto Diretor")).email(u("beto@x.com")).cria());
        // The log rows written by the window carry this key, so it must be set before the window
        // writes anything.
        dm->UsuarioID = usuario;
        viagens = categoria("Viagens");
        cursos = categoria("Cursos");
        equipe = int(testdata::equipe(cn, empresa).nome(u("Vendas")).cria());
        // Inserted out of alphabetical order on purpose of no assumption: the operation dialog is
        // expected to list Bruno before Carla.
        for (const char* nome : {"Carla", "Bruno"}) {
            const int p = int(testdata::pessoa(cn, empresa).nome(u(nome)).cria());
            testdata::vinculo(cn, empresa, p).cria();
            testdata::membro(cn, equipe, p).cria();
            membros << p;
        }
        // Has an employment link but no team: expected in the dialog of a budget without a team
        // and absent from that of a budget with one.
        const int fora = int(testdata::pessoa(cn, empresa).nome(u("Dora")).cria());
        testdata::vinculo(cn, empresa, fora).cria();
        // Taken from the database server, so that dates compared with the window's defaults do not
        // depend on the clock of the machine running the test.
        hoje = data::dataHoraServidor(cn).date();
    }
    // The window is deleted before the base class ends the session and connection it works with.
    // After a test that destroyed it the pointer is null and nothing happens.
    void TearDown() override {
        delete janela.data();
        SignedInCompanyTest::TearDown();
    }
    int categoria(const char* titulo) {
        return int(testdata::linha(c(), u("Categoria")).com(u("EmpresaID"), empresa).com(u("Titulo"), u(titulo))
                       .com(u("Tipo"), u("B")).cria());
    }
    // Inserted directly in the table, so it leaves no log row and the log checks start from an
    // empty list. Without eq the team column is not set.
    int budget(const char* titulo, const QDate& inicio, const QDate& fim, const QVariant& eq = QVariant()) {
        auto l = testdata::linha(c(), u("Budget")).com(u("EmpresaID"), empresa).com(u("Titulo"), u(titulo))
                     .com(u("DataInicio"), inicio).com(u("DataTermino"), fim);
        if (eq.isValid()) l.com(u("EquipeID"), eq);
        return int(l.cria());
    }
    // Inserted directly, past the allocation checks, and without a log row.
    int orcamento(int b, int cat, double valor) {
        return int(testdata::linha(c(), u("BudgetCategoria")).com(u("BudgetID"), b).com(u("CategoriaID"), cat)
                       .com(u("Orcamento"), valor).cria());
    }
    // Inserted directly, so an operation can also be given a category that has no allocation or a
    // date the dialog would refuse.
    int operacao(int b, int cat, double valor, const QDate& d) {
        return int(testdata::linha(c(), u("BudgetOperacao")).com(u("BudgetID"), b).com(u("CategoriaID"), cat)
                       .com(u("Valor"), valor).com(u("Data"), d).com(u("Titulo"), u("Gasto")).cria());
    }
    // A click on the button of the window's command (its tool button or the
    // push button standing for it), its page brought forward.
    void aperta(QAction* a) {
        // The tool button of the action is tried first. If there is none, the loop takes the first
        // button whose talvaneAcao property points to the same action.
        QAbstractButton* b = test::botaoDaAcao(janela, a);
        for (QAbstractButton* p : janela->findChildren<QAbstractButton*>())
            if (!b && p->property("talvaneAcao").value<QObject*>() == a) b = p;
        // ASSERT ends this helper alone and the calling test goes on, so the action's name is
        // printed to tell which button was not found.
        ASSERT_NE(b, nullptr) << a->objectName().toStdString();
        // The button may be on a tab that is not in front, and its page has to be shown before the
        // click.
        test::trazPagina(b);
        QTest::mouseClick(b, Qt::LeftButton);
    }
    // The budget chosen with a click on its row of the list.
    void escolheBudget(int b) {
        // The list is on the first tab, which must be in front for its row to be clicked.
        clicaAba(test::controle<QTabWidget>(janela, "pgcBudget"), TfrmBudget::AbaLista);
        ASSERT_TRUE(test::clicaRegistro(test::controle<talvane::ui::DBGrid>(janela, "dbgB"), u("BudgetID"), b));
    }
    // The cell of the allocations' grid in the row of `linha` and the column of `campo`.
    QModelIndex celulaBC(int linha, const char* campo) {
        // The column is looked up by field name, so the tests do not depend on the order of the
        // grid's columns. linha counts from 0.
        return test::controle<talvane::ui::DBGrid>(janela, "dbgBC")
            ->model()
            ->index(linha, test::controle<talvane::ui::DBGrid>(janela, "dbgBC")->columnOfField(u(campo)));
    }
    // The row of the allocation of category `categoria`, or -1.
    int linhaBC(int categoria) {
        // Goes through the dataset's own rows without moving its current record, so looking for a
        // category does not disturb an edit in progress.
        data::ClientDataSet* ds = test::controle<talvane::data::ClientDataSet>(janela, "cdsBC");
        const int f = ds->fieldByName(u("CategoriaID")).index();
        for (int r = 0; r < ds->recordCount(); ++r)
            if (ds->valueAt(r, f).toInt() == categoria) return r;
        return -1;
    }
    // "Novo" of the allocations opens the category's list at once: Esc closes it.
    static void fechaListaAberta() {
        // With no list open there is nothing to close and the key is not sent. The events are then
        // processed, so the popup is gone before the next click or key.
        if (QWidget* lista = QApplication::activePopupWidget()) QTest::keyClick(lista, Qt::Key_Escape);
        QCoreApplication::processEvents();
    }
    // The window has no parent, so the QPointer kept here is what lets TearDown delete it.
    TfrmBudget* abre() {
        janela = new TfrmBudget(dm->sessao, nullptr);
        janela->show();
        return janela;
    }
    // Log rows of a budget as "Comentario|Acao|UsuarioID", oldest first.
    QStringList logs(int b) {
        // The key gives the order of writing, which dates could not settle for rows written at the
        // same moment.
        data::SqlQuery q(&c(), u("SELECT Comentario, Acao, UsuarioID FROM BudgetLog WHERE BudgetID = :B ORDER BY BudgetLogID"));
        q.bind(u("B"), b);
        q.open();
        QStringList r;
        for (; !q.eof(); q.next()) r << u("%1|%2|%3").arg(q.value(0).toString(), q.value(1).toString(), q.value(2).toString());
        return r;
    }

    // Becomes null if the window is destroyed during a test, so TearDown can delete it in either
    // case.
    QPointer<TfrmBudget> janela;
    int usuario = 0, outroUsuario = 0, viagens = 0, cursos = 0, equipe = 0;
    QList<int> membros;
    QDate hoje;
};

// Two budgets use the same two categories with different amounts, so a sum that ignored the budget
// or the category would give a wrong figure. For the first, travel has 1500.25 - (200 + 50.5) =
// 1249.75 left.
TEST_P(BudgetJanela, CategoryBalanceAndCategoriesReadOneBudget) {
    const int b = budget("Feira", QDate(2025, 1, 1), QDate(2025, 12, 31));
    const int outro = budget("Outro", QDate(2025, 1, 1), QDate(2025, 12, 31));
    orcamento(b, viagens, 1500.25);
    operacao(b, viagens, 200, QDate(2025, 2, 1));
    operacao(b, viagens, 50.5, QDate(2025, 2, 2));
    operacao(b, cursos, 70, QDate(2025, 2, 3));    // spent without an allocation
    orcamento(outro, cursos, 9000);
    operacao(outro, viagens, 999, QDate(2025, 2, 1));

    struct Caso { int budget, categoria; double orcado, gasto, restante; };
    const Caso casos[] = {
        {b, viagens, 1500.25, 250.5, 1249.75},
        {b, cursos, 0, 70, -70},
        {outro, viagens, 0, 999, -999},
        {outro, cursos, 9000, 0, 9000},
    };
    for (const Caso& k : casos) {
        // A category with spending and no allocation has 0 allocated and a negative remainder, as
        // 0 - 70 = -70; one with an allocation and no spending keeps all of it.
        const SaldoCategoria s = saldoCategoriaBudget(c(), k.budget, k.categoria);
        EXPECT_DOUBLE_EQ(s.orcado, k.orcado) << k.budget << "/" << k.categoria;
        EXPECT_DOUBLE_EQ(s.gasto, k.gasto) << k.budget << "/" << k.categoria;
        EXPECT_DOUBLE_EQ(s.restante(), k.restante) << k.budget << "/" << k.categoria;
    }
    // The list comes from the allocations, not from the spending: courses have an operation in
    // this budget and are still left out.
    EXPECT_EQ(categoriasDoBudget(c(), b), QList<int>{viagens});
    EXPECT_EQ(categoriasDoBudget(c(), outro), QList<int>{cursos});
    EXPECT_TRUE(categoriasDoBudget(c(), budget("Vazio", QDate(2025, 1, 1), QDate(2025, 1, 2))).isEmpty());
}

// One budget is taken from its creation to its deletion through the window's buttons. The
// deletions go from operation to allocation to budget, because an allocation whose category has
// operations cannot be deleted.
TEST_P(BudgetJanela, EveryWriteLeavesItsLogRow) {
    ui::ScriptedMessages msgs;
    TfrmBudget* w = abre();
    // A new budget: typed, saved; its key comes from the insert.
    aperta(test::controle<QAction>(w, "actNovoBudget"));
    EXPECT_EQ(test::controle<QTabWidget>(w, "pgcBudget")->currentIndex(), TfrmBudget::AbaDetalhes);
    EXPECT_EQ(test::controle<QDateEdit>(w, "dtpInicio")->date(), hoje);
    // A new budget is proposed to start today and run for 30 days.
    EXPECT_EQ(test::controle<QDateEdit>(w, "dtpTermino")->date(), hoje.addDays(30));
    test::clicaNoCampo(test::controle<QLineEdit>(w, "edtTitulo"));
    QTest::keyClicks(test::controle<QLineEdit>(w, "edtTitulo"), u("Feira 2026"));
    aperta(test::controle<QAction>(w, "actSalvarBudget"));
    // Above zero once the insert is done. It is kept in b because the log is still read by it
    // after the budget is deleted.
    const int b = w->budgetAtual();
    ASSERT_GT(b, 0);
    EXPECT_EQ(conta(u("SELECT COUNT(*) FROM Budget WHERE Titulo = 'Feira 2026'")), 1);
    // The row itself also records who changed it last, apart from the log.
    EXPECT_EQ(conta(u("SELECT UsuarioIDAlter FROM Budget WHERE BudgetID = :B"), {{u("B"), b}}), usuario);

    // A change of its title.
    test::substitui(test::controle<QLineEdit>(w, "edtTitulo"), u("Feira 2027"));
    aperta(test::controle<QAction>(w, "actSalvarBudget"));

    // An allocation (its category chosen in the list "Novo" opens, its value
    // typed into its cell), then a change of its value.
    aperta(test::controle<QAction>(w, "actNovoBudgetOrcamento"));
    ASSERT_EQ(test::controle<talvane::data::ClientDataSet>(w, "cdsBC")->state(), data::DataSetState::Insert);
    fechaListaAberta();
    // recNo counts from 1 and the grid's model from 0, hence the subtraction.
    const int nova = test::controle<talvane::data::ClientDataSet>(w, "cdsBC")->recNo() - 1;
    ASSERT_TRUE(test::escolheNaCelula(test::controle<talvane::ui::DBGrid>(w, "dbgBC"), celulaBC(nova, "CategoriaNome"),
                                      u("Viagens")));
    ASSERT_TRUE(
        test::digitaNaCelula(test::controle<talvane::ui::DBGrid>(w, "dbgBC"), celulaBC(nova, "Orcamento"), u("1000")));
    aperta(test::controle<QAction>(w, "actSalvarBudgetOrcamento"));
    // Lets the events queued by the save run before the dataset and the total are read.
    QApplication::processEvents();
    EXPECT_EQ(test::controle<talvane::data::ClientDataSet>(w, "cdsBC")->recordCount(), 1);
    EXPECT_TRUE(test::controle<QLabel>(w, "lblTotalOrcamento")->text().contains(u("1.000,00")))
        << test::controle<QLabel>(w, "lblTotalOrcamento")->text().toStdString();
    // The budget has a single allocation, so it is on row 0.
    ASSERT_TRUE(test::digitaNaCelula(test::controle<talvane::ui::DBGrid>(w, "dbgBC"), celulaBC(0, "Orcamento"), u("1200")));
    aperta(test::controle<QAction>(w, "actSalvarBudgetOrcamento"));
    QApplication::processEvents();

    // An operation through its dialog, then its deletion by another user.
    msgs.dialogs[u("frmBudgetOperacao")] = [](QDialog* d) {
        // Runs when a dialog of this object name is opened and plays the user's part. The cast
        // relies on that name belonging to a TfrmBudgetOperacao.
        auto* f = static_cast<TfrmBudgetOperacao*>(d);
        test::clicaNoCampo(test::controle<QLineEdit>(f, "edtTitulo"));
        QTest::keyClicks(test::controle<QLineEdit>(f, "edtTitulo"), u("Estande"));
        test::substituiNoCampo(test::controle<QLineEdit>(f, "edtValor"), u("300,50"));
        QTest::mouseClick(test::controle<QPushButton>(f, "btnConfirmar"), Qt::LeftButton);
        // The dialog's own result goes back to the window, so the operation is saved because the
        // button accepted it and not because the script said so.
        return f->result();
    };
    clicaAba(test::controle<QTabWidget>(w, "pgcDetalhe"), TfrmBudget::SubDetalhes);
    aperta(test::controle<QAction>(w, "actNovaOperacao"));
    ASSERT_EQ(test::controle<talvane::data::ClientDataSet>(w, "cdsOP")->recordCount(), 1);
    // From here on the writes belong to the second user, which the last three log rows must show.
    dm->UsuarioID = outroUsuario;
    msgs.answers.enqueue(true);
    aperta(test::controle<QAction>(w, "actExcluirOPeracao"));
    EXPECT_EQ(test::controle<talvane::data::ClientDataSet>(w, "cdsOP")->recordCount(), 0);

    // The allocation and the budget deleted.
    msgs.answers.enqueue(true);
    // Possible now that the operation is gone; its category would otherwise refuse the deletion.
    aperta(test::controle<QAction>(w, "actExcluirBudgetOrcamento"));
    msgs.answers.enqueue(true);
    aperta(test::controle<QAction>(w, "actExcluirBudget"));
    EXPECT_EQ(test::controle<QTabWidget>(w, "pgcBudget")->currentIndex(), TfrmBudget::AbaLista);
    EXPECT_EQ(conta(u("SELECT COUNT(*) FROM Budget")), 0);

    const QString a = QString::number(usuario), o = QString::number(outroUsuario);
    // Five rows by the first user and three by the second. The rows survive the deletion of the
    // budget they describe, including the one that tells of that deletion.
    EXPECT_EQ(logs(b), (QStringList{u("Budget inserido|I|") + a, u("Budget alterado|A|") + a,
                                    u("Orçamento inserido|I|") + a, u("Orçamento alterado|A|") + a,
                                    u("Operação inserida|I|") + a, u("Operação excluída|E|") + o,
                                    u("Orçamento excluído|E|") + o, u("Budget excluído|E|") + o}));
    // The change's description names what changed; the deletion's the row deleted.
    EXPECT_EQ(c().scalar(u("SELECT Descricao FROM BudgetLog WHERE BudgetID = :B AND Comentario = 'Budget alterado'"), {{u("B"), b}})
                  .toString(),
              u("Título: Feira 2026 -> Feira 2027"));
    // The budget is gone by now, so the description is where its title can still be read.
    EXPECT_TRUE(c().scalar(u("SELECT Descricao FROM BudgetLog WHERE BudgetID = :B AND Acao = 'E' AND Comentario LIKE 'Budget%'"),
                           {{u("B"), b}}).toString().contains(u("Feira 2027")));
    // The allocation's insert, change and deletion and the operation's insert and deletion carry
    // the category. The three rows about the budget itself do not.
    EXPECT_EQ(conta(u("SELECT COUNT(*) FROM BudgetLog WHERE BudgetID = :B AND CategoriaID = :C"), {{u("B"), b}, {u("C"), viagens}}), 5);
}

// The write and its log row stand or fall together. The first half makes the budget's own write
// fail, the second makes the log's write fail.
TEST_P(BudgetJanela, AFailedWriteLeavesNoLogRow) {
    const int b = budget("Treinamentos", hoje, hoje.addDays(10));
    ui::ScriptedMessages msgs;
    int dialogos = 0;
    // Counts the conflict dialogs and dismisses each, so the test can tell that the user was asked
    // exactly once.
    msgs.dialogs[u("UpdateErrorDialog")] = [&](QDialog*) {
        ++dialogos;
        return int(QDialog::Rejected);
    };
    TfrmBudget* w = abre();
    escolheBudget(b);
    clicaAba(test::controle<QTabWidget>(w, "pgcBudget"), TfrmBudget::AbaDetalhes);
    // Someone else renames the budget after the window read it.
    c().execute(u("UPDATE Budget SET Titulo = 'Outro nome' WHERE BudgetID = :B"), {{u("B"), b}});
    test::substitui(test::controle<QLineEdit>(w, "edtTitulo"), u("Meu nome"));
    aperta(test::controle<QAction>(w, "actSalvarBudget"));
    // The title in the table is no longer the one the window read, so the update is taken as a
    // conflict and not written over the other user's change.
    EXPECT_EQ(dialogos, 1);
    EXPECT_EQ(test::controle<talvane::data::ClientDataSet>(w, "cdsB")->fieldByName(u("Titulo")).asString(),
              u("Meu nome")); // still held
    EXPECT_TRUE(logs(b).isEmpty());
    EXPECT_EQ(c().scalar(u("SELECT Titulo FROM Budget WHERE BudgetID = :B"), {{u("B"), b}}).toString(), u("Outro nome"));

    // A log row that cannot be written undoes the change it describes.
    data::SqlConnection& cn = c();
    // This half needs no window: a dataset of its own holds one new allocation, to be applied
    // together with its log row.
    data::ClientDataSet ds(nullptr, u("ds"));
    ds.setConnection(&cn);
    ds.setCommandText(u("SELECT BudgetCategoriaID, BudgetID, CategoriaID, Orcamento FROM BudgetCategoria WHERE BudgetID = :B"));
    ds.setParam(u("B"), b);
    ds.setUpdateTable(u("BudgetCategoria"));
    ds.open();
    ds.append();
    ds.fieldByName(u("BudgetID")).setValue(b);
    ds.fieldByName(u("CategoriaID")).setValue(viagens);
    ds.fieldByName(u("Orcamento")).setValue(10.0);
    // Posting keeps the row in the dataset; it is aplicaComLog that sends it to the database.
    ds.post();
    // Makes the log row impossible to write while the allocation's table stays usable, so the
    // failure comes from the log.
    cn.execute(u("DROP TABLE BudgetLog"));
    EXPECT_THROW(aplicaComLog(ds, cn, TipoLogBudget::Orcamento, QLatin1Char('I'), usuario), std::exception);
    // No allocation remains although its own insert was possible: the failed log row took it back
    // with it.
    EXPECT_EQ(conta(u("SELECT COUNT(*) FROM BudgetCategoria WHERE BudgetID = :B"), {{u("B"), b}}), 0);
}

// Each refusal must leave the user's work in edit and the table unchanged, so the cases check the
// dataset's state as well as the message. Each is cancelled before the next one begins.
TEST_P(BudgetJanela, SaveAndAllocationRefusals) {
    const int b = budget("Eventos", hoje, hoje.addDays(10));
    orcamento(b, viagens, 500);
    ui::ScriptedMessages msgs;
    TfrmBudget* w = abre();
    escolheBudget(b);
    clicaAba(test::controle<QTabWidget>(w, "pgcBudget"), TfrmBudget::AbaDetalhes);
    clicaAba(test::controle<QTabWidget>(w, "pgcDetalhe"), TfrmBudget::SubLista);

    // A title emptied, the other sub-page shown: refused, back on "Detalhes"/"Lista".
    test::substitui(test::controle<QLineEdit>(w, "edtTitulo"), QString(), Qt::Key_Delete);
    clicaAba(test::controle<QTabWidget>(w, "pgcDetalhe"), TfrmBudget::SubDetalhes);
    aperta(test::controle<QAction>(w, "actSalvarBudget"));
    ASSERT_FALSE(msgs.texts().isEmpty());
    EXPECT_EQ(msgs.texts().last(), u("Necessário informar um título."));
    // The test was on the other sub-page when it saved; the refusal brings back the one with the
    // title, where the user can correct it.
    EXPECT_EQ(test::controle<QTabWidget>(w, "pgcDetalhe")->currentIndex(), TfrmBudget::SubLista);
    EXPECT_TRUE(test::controle<talvane::data::ClientDataSet>(w, "cdsB")->isEditing());
    // Drops the emptied title, so the budget is not pending when the allocations are tried.
    aperta(test::controle<QAction>(w, "actCancelarBudget"));

    // An invalid categoria means none is chosen. valor is text because it goes through the cell's
    // editor as keystrokes.
    struct Caso {
        QVariant categoria;
        QString valor; // as typed
        const char* recusa;
    };
    const Caso casos[] = {
        {QVariant(), u("100"), "Necessário informar uma categoria para investimento."},
        {QVariant(cursos), u("0"), "Necessário informar um valor para o orçamento maior que zero."},
        {QVariant(viagens), u("100"), "Categoria já utilizada neste budget."},
    };
    for (const Caso& caso : casos) {
        // Cleared in each round, so the last message recorded belongs to this case.
        msgs.clear();
        SCOPED_TRACE(caso.recusa);
        aperta(test::controle<QAction>(w, "actNovoBudgetOrcamento"));
        ASSERT_EQ(test::controle<talvane::data::ClientDataSet>(w, "cdsBC")->state(), data::DataSetState::Insert);
        fechaListaAberta();
        // The new row may follow the one already there, so its place is taken from the current
        // record, less one because the model counts from 0.
        const int nova = test::controle<talvane::data::ClientDataSet>(w, "cdsBC")->recNo() - 1;
        // The first case leaves the category empty to bring about its refusal, so it skips the
        // choice.
        if (caso.categoria.isValid()) {
            ASSERT_TRUE(test::escolheNaCelula(test::controle<talvane::ui::DBGrid>(w, "dbgBC"),
                                              celulaBC(nova, "CategoriaNome"),
                                              caso.categoria.toInt() == viagens ? u("Viagens") : u("Cursos")));
        }
        ASSERT_TRUE(
            test::digitaNaCelula(test::controle<talvane::ui::DBGrid>(w, "dbgBC"), celulaBC(nova, "Orcamento"), caso.valor));
        aperta(test::controle<QAction>(w, "actSalvarBudgetOrcamento"));
        ASSERT_FALSE(msgs.recorded.isEmpty());
        EXPECT_EQ(msgs.recorded.last().text, u(caso.recusa));
        EXPECT_EQ(msgs.recorded.last().caption, u("Atenção"));
        EXPECT_TRUE(test::controle<talvane::data::ClientDataSet>(w, "cdsBC")->isEditing()); // left in edit
        // Removes the refused row, so that the next Novo starts from the saved allocation alone.
        aperta(test::controle<QAction>(w, "actCancelarBudgetOrcamento"));
    }
    // The same row saved unchanged is accepted.
    ASSERT_TRUE(test::digitaNaCelula(test::controle<talvane::ui::DBGrid>(w, "dbgBC"), celulaBC(0, "Orcamento"), u("600")));
    // The row keeps its own category, which does not count as a repeated one, so just the amount
    // changes.
    aperta(test::controle<QAction>(w, "actSalvarBudgetOrcamento"));
    EXPECT_FALSE(test::controle<talvane::data::ClientDataSet>(w, "cdsBC")->isEditing());
    // One row and with the new amount: the save updated the allocation and none of the refused
    // ones reached the table.
    EXPECT_EQ(conta(u("SELECT COUNT(*) FROM BudgetCategoria WHERE BudgetID = :B"), {{u("B"), b}}), 1);
    EXPECT_EQ(conta(u("SELECT COUNT(*) FROM BudgetCategoria WHERE BudgetID = :B AND Orcamento = 600"), {{u("B"), b}}), 1);

    // No allocation of a category with operations is deleted.
    operacao(b, viagens, 50, hoje);
    msgs.clear();
    aperta(test::controle<QAction>(w, "actExcluirBudgetOrcamento"));
    // The whole list is compared, so the refusal comes alone: no confirmation is asked for a
    // deletion that cannot be done.
    EXPECT_EQ(msgs.texts(), QStringList{u("Impossível excluir orçamento selecionado, pois a categoria já possui operações.")});
    EXPECT_EQ(conta(u("SELECT COUNT(*) FROM BudgetCategoria WHERE BudgetID = :B"), {{u("B"), b}}), 1);

    // No operation without an allocation.
    const int vazio = budget("Vazio", hoje, hoje);
    escolheBudget(vazio);
    clicaAba(test::controle<QTabWidget>(w, "pgcBudget"), TfrmBudget::AbaDetalhes);
    msgs.clear();
    aperta(test::controle<QAction>(w, "actNovaOperacao"));
    // No dialog was scripted and the message is the only one recorded, so the command stops before
    // opening the operation dialog.
    EXPECT_EQ(msgs.texts(), QStringList{u("É necessário configurar orçamentos antes de criar operações.")});
}

// An operation fixes what it was checked against: the budget's start and its team. The test sees
// both free, adds an operation through the dialog, sees them locked, deletes it and sees them free
// again. The end date stays open throughout.
TEST_P(BudgetJanela, OperationsLockStartAndTeam) {
    const int b = budget("Equipe de vendas", hoje, hoje.addDays(5), equipe);
    // Just 100, so that the operation of 150 below goes past it.
    orcamento(b, viagens, 100);
    ui::ScriptedMessages msgs;
    TfrmBudget* w = abre();
    escolheBudget(b);
    clicaAba(test::controle<QTabWidget>(w, "pgcBudget"), TfrmBudget::AbaDetalhes);
    // The state before any operation, to compare with the locks further down. With nothing to
    // delete, the operation's delete command is off as well.
    EXPECT_TRUE(test::controle<QDateEdit>(w, "dtpInicio")->isEnabled());
    EXPECT_TRUE(test::controle<QComboBox>(w, "cbxEquipe")->isEnabled());
    EXPECT_FALSE(test::controle<QLabel>(w, "lblTravaInicio")->isVisible());
    EXPECT_TRUE(test::controle<QAction>(w, "actRemoverEquipe")->isEnabled());
    EXPECT_FALSE(test::controle<QAction>(w, "actExcluirOPeracao")->isEnabled());

    // The operation dialog lists the team's members, all ticked, and books
    // the date chosen; one link per ticked employee.
    msgs.dialogs[u("frmBudgetOperacao")] = [&](QDialog* d) {
        auto* f = static_cast<TfrmBudgetOperacao*>(d);
        EXPECT_EQ(test::controle<QLabel>(f, "lblColaboradores")->text(),
                  u("   Listagem de todos colaboradores da equipe \"Vendas\": "));
        EXPECT_EQ(test::controle<QListWidget>(f, "chkColaboradores")->count(), 2);
        // Bruno comes first although Carla was inserted first. Dora is not a member, hence two
        // rows and not three.
        EXPECT_EQ(test::controle<QListWidget>(f, "chkColaboradores")->item(0)->text(), u("Bruno"));
        EXPECT_EQ(test::controle<QLabel>(f, "lblTotalOrcado")->text(), u("Total Orçado para Categoria: R$ 100,00   "));
        // Nothing was spent yet, so what remains equals what was allocated.
        EXPECT_EQ(test::controle<QLabel>(f, "lblTotalRestante")->text(), u("Total Orçamento Restante: R$ 100,00"));
        // Unticks everyone, so that the first confirmation meets an operation without employees.
        QTest::mouseClick(test::controle<QPushButton>(f, "btnRemoverSelecao"), Qt::LeftButton);
        test::clicaNoCampo(test::controle<QLineEdit>(f, "edtTitulo"));
        QTest::keyClicks(test::controle<QLineEdit>(f, "edtTitulo"), u("Jantar"));
        test::substituiNoCampo(test::controle<QLineEdit>(f, "edtValor"), u("150"));
        QTest::mouseClick(test::controle<QPushButton>(f, "btnConfirmar"), Qt::LeftButton);
        // The refusal leaves the dialog open with the title and value typed, so the script can go
        // on and confirm again.
        EXPECT_EQ(msgs.recorded.last().text, u("Necessário selecionar ao menos um colaborador."));
        // The second employee ticked: its row clicked, then the space bar.
        test::clicaCelula(test::controle<QListWidget>(f, "chkColaboradores"),
                          test::controle<QListWidget>(f, "chkColaboradores")->model()->index(1, 0));
        // The space bar toggles the current row, which the click above chose; it was unticked, so
        // it becomes ticked.
        QTest::keyClick(test::controle<QListWidget>(f, "chkColaboradores"), Qt::Key_Space);
        EXPECT_EQ(test::controle<QListWidget>(f, "chkColaboradores")->item(1)->checkState(), Qt::Checked);
        test::digitaData(test::controle<QDateEdit>(f, "dtpData"), hoje.addDays(2).toString(u("ddMMyyyy")));
        QTest::mouseClick(test::controle<QPushButton>(f, "btnConfirmar"), Qt::LeftButton);
        // Accepted by the second confirmation, which is what makes the window save the operation.
        return f->result();
    };
    clicaAba(test::controle<QTabWidget>(w, "pgcDetalhe"), TfrmBudget::SubDetalhes);
    aperta(test::controle<QAction>(w, "actNovaOperacao"));
    ASSERT_EQ(test::controle<talvane::data::ClientDataSet>(w, "cdsOP")->recordCount(), 1);
    EXPECT_EQ(test::controle<talvane::data::ClientDataSet>(w, "cdsOP")->fieldByName(u("Data")).asDate(), hoje.addDays(2));
    // One employee was ticked, so the count reads 1 and not the team's two.
    EXPECT_EQ(test::controle<talvane::data::ClientDataSet>(w, "cdsOP")->fieldByName(u("calcQtdColaborador")).asString(),
              u("1"));
    EXPECT_EQ(test::controle<talvane::data::ClientDataSet>(w, "cdsOP")->fieldByName(u("NomeUsuario")).asString(),
              u("Ana Gestora"));
    EXPECT_TRUE(test::controle<QGroupBox>(w, "pnlColaboradores")->isVisible());
    // One link row, for the single ticked employee.
    EXPECT_EQ(test::controle<talvane::data::ClientDataSet>(w, "cdsOPC")->recordCount(), 1);
    // Over the allocation: accepted, the remaining amount turns red.
    EXPECT_EQ(test::controle<talvane::data::ClientDataSet>(w, "cdsB")->fieldByName(u("calcRestante")).asFloat(), -50.0);

    // Locks.
    clicaAba(test::controle<QTabWidget>(w, "pgcDetalhe"), TfrmBudget::SubLista);
    // The same controls as before the operation, now locked, each with its label telling why.
    EXPECT_FALSE(test::controle<QDateEdit>(w, "dtpInicio")->isEnabled());
    EXPECT_TRUE(test::controle<QLabel>(w, "lblTravaInicio")->isVisible());
    EXPECT_EQ(test::controle<QLabel>(w, "lblTravaInicio")->text(),
              u("Data de Início Travada, pois já existem operações  vínculadas a este Budget"));
    EXPECT_FALSE(test::controle<QComboBox>(w, "cbxEquipe")->isEnabled());
    EXPECT_TRUE(test::controle<QLabel>(w, "lblTravaEquipe")->isVisible());
    EXPECT_FALSE(test::controle<QAction>(w, "actRemoverEquipe")->isEnabled());
    EXPECT_TRUE(test::controle<QAction>(w, "actExcluirOPeracao")->isEnabled());
    // The end may still move, as no check on an operation depends on it.
    EXPECT_TRUE(test::controle<QDateEdit>(w, "dtpTermino")->isEnabled());

    // An operation without linked employees reads "Todos".
    c().execute(u("DELETE FROM BudgetOperacaoCol"));
    // The links were deleted behind the window's back, so leaving the page and coming back is
    // needed for it to read them again.
    clicaAba(test::controle<QTabWidget>(w, "pgcBudget"),
             TfrmBudget::AbaLista); // read again when the budget's page comes back
    clicaAba(test::controle<QTabWidget>(w, "pgcBudget"), TfrmBudget::AbaDetalhes);
    // No link at all means the operation counts for everyone, so the column shows a word and not
    // 0.
    EXPECT_EQ(test::controle<talvane::data::ClientDataSet>(w, "cdsOP")->fieldByName(u("calcQtdColaborador")).asString(),
              u("Todos"));

    // Without operations the team link can be removed, which is logged.
    msgs.answers.enqueue(true);
    clicaAba(test::controle<QTabWidget>(w, "pgcDetalhe"), TfrmBudget::SubDetalhes);
    // Uses the yes queued above. With its only operation gone the budget is free again.
    aperta(test::controle<QAction>(w, "actExcluirOPeracao"));
    clicaAba(test::controle<QTabWidget>(w, "pgcDetalhe"), TfrmBudget::SubLista);
    EXPECT_TRUE(test::controle<QAction>(w, "actRemoverEquipe")->isEnabled());
    EXPECT_TRUE(test::controle<QDateEdit>(w, "dtpInicio")->isEnabled());
    aperta(test::controle<QAction>(w, "actRemoverEquipe"));
    // The button writes at once, with no separate save, and the link becomes null.
    EXPECT_TRUE(c().scalar(u("SELECT EquipeID FROM Budget WHERE BudgetID = :B"), {{u("B"), b}}).isNull());
    EXPECT_EQ(logs(b).last(), u("Budget alterado|A|%1").arg(usuario));
    // Off again, this time because there is no team left to remove and not because of a lock.
    EXPECT_FALSE(test::controle<QAction>(w, "actRemoverEquipe")->isEnabled());
}

// The list falls back to the company's employees with an employment link. Dora appears although
// she has no team, while Ana and Beto, to whom SetUp gives no such link, do not.
TEST_P(BudgetJanela, WithoutTeamTheDialogListsEmployeesInService) {
    const int b = budget("Geral", hoje, hoje.addDays(5));
    orcamento(b, cursos, 100);
    ui::ScriptedMessages msgs;
    TfrmBudget* w = abre();
    escolheBudget(b);
    clicaAba(test::controle<QTabWidget>(w, "pgcBudget"), TfrmBudget::AbaDetalhes);
    // Filled inside the script and checked after it, because the dialog no longer exists by then.
    QStringList nomes;
    QString rotulo;
    msgs.dialogs[u("frmBudgetOperacao")] = [&](QDialog* d) {
        auto* f = static_cast<TfrmBudgetOperacao*>(d);
        rotulo = test::controle<QLabel>(f, "lblColaboradores")->text();
        for (int i = 0; i < test::controle<QListWidget>(f, "chkColaboradores")->count(); ++i)
            nomes << test::controle<QListWidget>(f, "chkColaboradores")->item(i)->text();
        // The dialog is given up after its list is read, and the last check shows that this leaves
        // no operation.
        return int(QDialog::Rejected);
    };
    aperta(test::controle<QAction>(w, "actNovaOperacao"));
    EXPECT_EQ(rotulo, u("   Listagem de todos colaboradores admitidos   "));
    EXPECT_EQ(nomes, (QStringList{u("Bruno"), u("Carla"), u("Dora")}));
    EXPECT_EQ(conta(u("SELECT COUNT(*) FROM BudgetOperacao")), 0);
}

// The dates are chosen so that each point can be worked out: the budget started four days ago and
// ends in five, so N is 9 and today is day 5. The log rows are written directly, one or two of
// each kind, to be counted by the filters.
TEST_P(BudgetJanela, ChartsAndLogFilters) {
    const int b = budget("Marketing", hoje.addDays(-4), hoje.addDays(5));
    orcamento(b, viagens, 600);
    orcamento(b, cursos, 400);
    // Spending of 150 on day 2 and of 50 and 200 on day 3, which makes 200 for each category and
    // 400 in all.
    operacao(b, viagens, 150, hoje.addDays(-3));
    operacao(b, viagens, 50, hoje.addDays(-2));
    operacao(b, cursos, 200, hoje.addDays(-2));
    BudgetLog(c(), b, usuario, TipoLogBudget::Budget, QLatin1Char('I'), u("x"));
    BudgetLog(c(), b, usuario, TipoLogBudget::Orcamento, QLatin1Char('I'), u("x"));
    BudgetLog(c(), b, usuario, TipoLogBudget::Orcamento, QLatin1Char('A'), u("x"));
    BudgetLog(c(), b, usuario, TipoLogBudget::Operacao, QLatin1Char('E'), u("x"));

    // Spending per category, in the database's order of titles.
    const QList<FatiaGasto> fatias = gastoPorCategoriaBudget(c(), b);
    // The two travel operations are added into one slice, 150 + 50, hence two slices for three
    // operations.
    ASSERT_EQ(fatias.size(), 2);
    EXPECT_EQ(fatias[0].categoria, u("Cursos"));
    EXPECT_DOUBLE_EQ(fatias[0].valor, 200);
    EXPECT_EQ(fatias[1].categoria, u("Viagens"));
    EXPECT_DOUBLE_EQ(fatias[1].valor, 200);

    ui::ScriptedMessages msgs;
    TfrmBudget* w = abre();
    escolheBudget(b);
    clicaAba(test::controle<QTabWidget>(w, "pgcBudget"), TfrmBudget::AbaDetalhes);
    clicaAba(test::controle<QTabWidget>(w, "pgcDetalhe"), TfrmBudget::SubGraficos);
    aperta(test::controle<QAction>(w, "actProcessar")); // no chart chosen: nothing drawn
    EXPECT_TRUE(test::controle<QChartView>(w, "chtBurndown")->chart()->series().isEmpty());
    EXPECT_TRUE(test::controle<QChartView>(w, "chtPizza")->chart()->series().isEmpty());
    // The button is taken by its id in the group, the same constant that names the chart.
    test::clicaCaixa(test::controle<QButtonGroup>(w, "rdgTipoGrafico")->button(TfrmBudget::GraficoBurndown));
    aperta(test::controle<QAction>(w, "actProcessar"));
    EXPECT_EQ(test::controle<QStackedWidget>(w, "stkGrafico")->currentWidget(),
              test::controle<QChartView>(w, "chtBurndown"));
    const auto series = test::controle<QChartView>(w, "chtBurndown")->chart()->series();
    // The ideal line is added first and the real one second; the casts below rely on that order.
    ASSERT_EQ(series.size(), 2);
    auto* ideal = static_cast<QLineSeries*>(series[0]);
    auto* real = static_cast<QLineSeries*>(series[1]);
    EXPECT_EQ(ideal->name(), u("Projeção de Gasto Ideal"));
    // One point for each of the 9 days, starting from the two allocations together, 600 + 400 =
    // 1000.
    EXPECT_EQ(ideal->count(), 9);
    EXPECT_EQ(ideal->at(0), QPointF(1, 1000));
    EXPECT_EQ(real->name(), u("Gastos Reais"));
    ASSERT_EQ(real->count(), 4);                             // days 1..3, then today (day 5)
    // Day 3 has all the spending behind it: 1000 - 150 - 50 - 200 = 600.
    EXPECT_EQ(real->at(2), QPointF(3, 600));
    // Nothing was spent since, so today repeats the amount. Day 4 has no point.
    EXPECT_EQ(real->at(3), QPointF(5, 600));

    test::clicaCaixa(test::controle<QButtonGroup>(w, "rdgTipoGrafico")->button(TfrmBudget::GraficoPizza));
    aperta(test::controle<QAction>(w, "actProcessar"));
    EXPECT_EQ(test::controle<QStackedWidget>(w, "stkGrafico")->currentWidget(), test::controle<QChartView>(w, "chtPizza"));
    ASSERT_EQ(test::controle<QChartView>(w, "chtPizza")->chart()->series().size(), 1);
    auto* pizza = static_cast<QPieSeries*>(test::controle<QChartView>(w, "chtPizza")->chart()->series()[0]);
    ASSERT_EQ(pizza->count(), 2);
    // 200 of the 400 spent. The share is of the spending and not of the allocation, which would
    // give another figure.
    EXPECT_EQ(pizza->slices()[0]->label(), u("Cursos: 50,00%"));
    EXPECT_DOUBLE_EQ(pizza->slices()[1]->value(), 200);
    EXPECT_EQ(test::controle<QChartView>(w, "chtPizza")->chart()->title(), u("Gastos por Orçamento"));

    // Switching tabs clears the charts.
    clicaAba(test::controle<QTabWidget>(w, "pgcBudget"), TfrmBudget::AbaLista);
    // Leaves the budget's page and comes back; the pie drawn for it must not remain.
    clicaAba(test::controle<QTabWidget>(w, "pgcBudget"), TfrmBudget::AbaDetalhes);
    EXPECT_TRUE(test::controle<QChartView>(w, "chtPizza")->chart()->series().isEmpty());

    // The log tab: kind and action filters, joined.
    clicaAba(test::controle<QTabWidget>(w, "pgcDetalhe"), TfrmBudget::SubLog);
    EXPECT_EQ(test::controle<talvane::data::ClientDataSet>(w, "cdsLog")->recordCount(), 4);
    // tipo and acao are button ids and 0 means no filter. Among the rows above, kind 2 is an
    // allocation and action 2 a change, so 2 with 2 leaves one row, while action 1 alone leaves
    // the two inserts.
    struct Caso {
        int tipo, acao, linhas;
    };
    const Caso casos[] = {{2, 0, 2}, {2, 2, 1}, {1, 0, 1}, {3, 3, 1}, {3, 1, 0}, {0, 1, 2}, {0, 0, 4}};
    for (const Caso& caso : casos) {
        // Both groups are clicked in each round, as the choice left by the round before would
        // otherwise still filter. The count is read after both are set.
        test::clicaCaixa(test::controle<QButtonGroup>(w, "rdgFiltroTipo")->button(caso.tipo));
        test::clicaCaixa(test::controle<QButtonGroup>(w, "rdgFiltroAcao")->button(caso.acao));
        EXPECT_EQ(test::controle<talvane::data::ClientDataSet>(w, "cdsLog")->recordCount(), caso.linhas)
            << caso.tipo << "/" << caso.acao;
    }
}

// A title whose save meets another user's change of the budget is still held
// after the conflict is dismissed: closing does not drop it, it tries the save
// again and the window stays; cancelling is the user's choice.
TEST_P(BudgetJanela, ClosingKeepsABudgetChangeTheDatabaseRefused) {
    const int b = budget("Eventos", hoje, hoje.addDays(10));
    ui::ScriptedMessages msgs;
    TfrmBudget* w = abre();
    escolheBudget(b);
    clicaAba(test::controle<QTabWidget>(w, "pgcBudget"), TfrmBudget::AbaDetalhes);
    clicaAba(test::controle<QTabWidget>(w, "pgcDetalhe"), TfrmBudget::SubDetalhes);
    // Changes the title behind the window, so what it read is out of date and its save will
    // conflict.
    c().execute(u("UPDATE Budget SET Titulo = 'Eventos 2026' WHERE BudgetID = :B"), {{u("B"), b}});
    // True if a conflict dialog was recorded since the messages were last cleared. No script is
    // registered for it here, so it is dismissed without a choice made.
    const auto conflito = [&] {
        for (const auto& m : msgs.recorded)
            if (m.kind == u("dialog") && m.text == u("UpdateErrorDialog")) return true;
        return false;
    };
    // The title may be on the sub-page that is not in front, and it has to be visible to be typed
    // into.
    if (!test::controle<QLineEdit>(w, "edtTitulo")->isVisible())
        clicaAba(test::controle<QTabWidget>(w, "pgcDetalhe"), TfrmBudget::SubLista); // where the title is
    test::substitui(test::controle<QLineEdit>(w, "edtTitulo"), u("Feira"));
    QTest::mouseClick(w->findChild<QAbstractButton*>(u("spdSalvarBudget")), Qt::LeftButton);
    ASSERT_TRUE(conflito());
    // Forgets the first conflict, so the one found after closing proves that the save was tried
    // again.
    msgs.clear();
    w->close();
    EXPECT_TRUE(w->isVisible());
    EXPECT_TRUE(conflito());
    // The typed title is still in the dataset after two refused saves.
    EXPECT_EQ(test::controle<talvane::data::ClientDataSet>(w, "cdsB")->fieldByName(u("Titulo")).asString(), u("Feira"));
    // Gives up the pending change, after which the window has nothing to save and closes. The
    // other user's title is what stays in the table.
    QTest::mouseClick(w->findChild<QAbstractButton*>(u("spdCancelarBudget")), Qt::LeftButton);
    w->close();
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(c().scalar(u("SELECT Titulo FROM Budget WHERE BudgetID = :B"), {{u("B"), b}}).toString(), u("Eventos 2026"));
}

// The budget's tool bar and its allocations' bar both carry "&Salvar": from a
// field of the budget Alt+S saves the budget, from the allocations' grid it
// saves the allocation.
TEST_P(BudgetJanela, AltSSavesTheBudgetFromItsFieldAndTheAllocationFromItsGrid) {
    const int b = budget("Eventos", hoje, hoje.addDays(10));
    orcamento(b, viagens, 500);
    ui::ScriptedMessages msgs;
    TfrmBudget* w = abre();
    // The access keys depend on the window being the active one and on the field that has the
    // focus.
    QApplication::setActiveWindow(w);
    escolheBudget(b);
    clicaAba(test::controle<QTabWidget>(w, "pgcBudget"), TfrmBudget::AbaDetalhes);
    clicaAba(test::controle<QTabWidget>(w, "pgcDetalhe"), TfrmBudget::SubLista);

    test::substitui(test::controle<QLineEdit>(w, "edtTitulo"), u("Feira"));
    test::teclaDeAcesso(test::controle<QLineEdit>(w, "edtTitulo"), Qt::Key_S);
    // No message at all: two commands with the same letter must neither refuse nor ask which was
    // meant.
    EXPECT_EQ(msgs.texts(), QStringList());
    EXPECT_FALSE(test::controle<talvane::data::ClientDataSet>(w, "cdsB")->isEditing());
    EXPECT_EQ(c().scalar(u("SELECT Titulo FROM Budget WHERE BudgetID = :B"), {{u("B"), b}}).toString(), u("Feira"));

    // The category must have a row, because -1 would not name a cell to type into.
    ASSERT_GE(linhaBC(viagens), 0);
    ASSERT_TRUE(test::digitaNaCelula(test::controle<talvane::ui::DBGrid>(w, "dbgBC"),
                                     celulaBC(linhaBC(viagens), "Orcamento"), u("650")));
    // The amount is in the grid but not yet saved. This makes sure that the key below has
    // something to save.
    ASSERT_TRUE(test::controle<talvane::data::ClientDataSet>(w, "cdsBC")->isEditing());
    ASSERT_TRUE(test::controle<talvane::ui::DBGrid>(w, "dbgBC")->hasFocus()); // Enter left the focus on the grid
    // The same letter, now with the focus on the grid. The budget was saved above and is no longer
    // in edit, so what this saves is the allocation.
    test::teclaDeAcesso(test::controle<talvane::ui::DBGrid>(w, "dbgBC"), Qt::Key_S);
    EXPECT_EQ(msgs.texts(), QStringList());
    EXPECT_FALSE(test::controle<talvane::data::ClientDataSet>(w, "cdsBC")->isEditing());
    EXPECT_EQ(c().scalar(u("SELECT Orcamento FROM BudgetCategoria WHERE BudgetID = :B AND CategoriaID = :C"),
                         {{u("B"), b}, {u("C"), viagens}})
                  .toDouble(),
              650.0);
}

// The details page needs a budget, saved or new. A new one opens it and its cancelling returns to
// the list, without a row in the budget's table or in the log.
TEST_P(BudgetJanela, ListTabNeedsABudgetAndNewIsCancelledBackToIt) {
    ui::ScriptedMessages msgs;
    TfrmBudget* w = abre();
    clicaAba(test::controle<QTabWidget>(w, "pgcBudget"), TfrmBudget::AbaDetalhes);
    EXPECT_EQ(test::controle<QTabWidget>(w, "pgcBudget")->currentIndex(), TfrmBudget::AbaLista); // no budget yet
    aperta(test::controle<QAction>(w, "actNovoBudget"));
    EXPECT_EQ(test::controle<QTabWidget>(w, "pgcBudget")->currentIndex(), TfrmBudget::AbaDetalhes);
    // The start picker moved past the end drags the end along.
    test::digitaData(test::controle<QDateEdit>(w, "dtpInicio"), hoje.addDays(40).toString(u("ddMMyyyy")));
    QTest::keyClick(test::controle<QDateEdit>(w, "dtpInicio"), Qt::Key_Tab); // on to the next field: the date is done
    EXPECT_EQ(test::controle<QDateEdit>(w, "dtpTermino")->date(), hoje.addDays(40));
    aperta(test::controle<QAction>(w, "actCancelarBudget"));
    EXPECT_EQ(test::controle<QTabWidget>(w, "pgcBudget")->currentIndex(), TfrmBudget::AbaLista);
    EXPECT_EQ(conta(u("SELECT COUNT(*) FROM Budget")), 0);
    EXPECT_EQ(conta(u("SELECT COUNT(*) FROM BudgetLog")), 0);
}

// A new budget takes its first allocation before it was saved: Alt+N, a
// title, then the allocations' "Novo", which saves the budget first and then
// starts the allocation of the budget it saved. Without a title the save is
// refused and no allocation starts.
TEST_P(BudgetJanela, NewOfTheAllocationsSavesThePendingBudgetFirst) {
    // No budget exists at first, so the allocation's key can only come from the budget saved on
    // the way.
    ui::ScriptedMessages msgs;
    TfrmBudget* w = abre();
    QApplication::setActiveWindow(w);
    test::clicaNoCampo(test::controle<talvane::ui::DBGrid>(w, "dbgB"));
    // Sent from the list's grid, where Alt+N stands for a new budget; the same command on the
    // other page would start an allocation.
    test::teclaDeAcesso(test::controle<talvane::ui::DBGrid>(w, "dbgB"), Qt::Key_N);
    ASSERT_EQ(test::controle<talvane::data::ClientDataSet>(w, "cdsB")->state(), data::DataSetState::Insert);
    ASSERT_EQ(test::controle<QTabWidget>(w, "pgcBudget")->currentIndex(), TfrmBudget::AbaDetalhes);

    // No title: the budget's save is refused, named, and nothing starts.
    EXPECT_TRUE(test::controle<QAction>(w, "actNovoBudgetOrcamento")->isEnabled());
    aperta(test::controle<QAction>(w, "actNovoBudgetOrcamento"));
    EXPECT_EQ(msgs.texts(), QStringList{u("Necessário informar um título.")});
    EXPECT_EQ(conta(u("SELECT COUNT(*) FROM Budget")), 0);
    // The refused budget stops the command halfway: no allocation row is left waiting for a budget
    // that was not saved.
    EXPECT_NE(test::controle<talvane::data::ClientDataSet>(w, "cdsBC")->state(), data::DataSetState::Insert);
    msgs.clear();

    test::clicaNoCampo(test::controle<QLineEdit>(w, "edtTitulo"));
    QTest::keyClicks(test::controle<QLineEdit>(w, "edtTitulo"), u("Feira 2027"));
    aperta(test::controle<QAction>(w, "actNovoBudgetOrcamento"));
    // Starting the allocation opened its category list, which has to be closed before the window
    // is used further.
    fechaListaAberta();
    EXPECT_EQ(msgs.texts(), QStringList());
    const int b = w->budgetAtual();
    ASSERT_GT(b, 0);
    EXPECT_EQ(c().scalar(u("SELECT Titulo FROM Budget WHERE BudgetID = :B"), {{u("B"), b}}).toString(), u("Feira 2027"));
    data::ClientDataSet* bc = test::controle<talvane::data::ClientDataSet>(w, "cdsBC");
    ASSERT_EQ(bc->state(), data::DataSetState::Insert);
    // The allocation must carry the key the insert gave, not the empty one the budget had before
    // it was saved.
    EXPECT_EQ(bc->fieldByName(u("BudgetID")).asInteger(), b);
}

// A start date refused in a new budget stops every door that would save the
// budget with the date it had before (Esc in the picker, the title bar's X):
// nothing is written, the window stays with the title typed. Once a date is
// typed that is one, closing saves the budget with it.
TEST_P(BudgetJanela, ARefusedStartDateStopsTheBudgetsSaveAtEveryDoor) {
    ui::ScriptedMessages msgs;
    TfrmBudget* w = abre();
    aperta(test::controle<QAction>(w, "actNovoBudget"));
    test::clicaNoCampo(test::controle<QLineEdit>(w, "edtTitulo"));
    QTest::keyClicks(test::controle<QLineEdit>(w, "edtTitulo"), u("Feira 2027"));
    auto* inicio = test::controle<QDateEdit>(w, "dtpInicio");
    data::ClientDataSet* cdsB = test::controle<talvane::data::ClientDataSet>(w, "cdsB");

    // Each door is an action the user may take with the refused date still in the picker. Both are
    // expected to have the same outcome, so they share the checks below.
    const std::pair<const char*, std::function<void()>> portas[] = {
        {"Esc", [&] { QTest::keyClick(inicio, Qt::Key_Escape); }},
        {"X", [&] { w->close(); }},
    };
    // The window is not reopened between rounds: the second door also checks that the first left
    // the new budget as it was.
    for (const auto& [nome, porta] : portas) {
        msgs.clear();
        // 31 February does not exist, so the picker refuses it and keeps its earlier date
        // underneath.
        test::digitaData(inicio, u("31022027"));
        // Without an open refusal the rest of the round would check nothing, so the test stops
        // here if the date was taken.
        ASSERT_TRUE(talvane::ui::recusaAberta(inicio)) << nome;
        porta();
        EXPECT_TRUE(w->isVisible()) << nome;
        EXPECT_EQ(conta(u("SELECT COUNT(*) FROM Budget")), 0) << nome;
        EXPECT_EQ(conta(u("SELECT COUNT(*) FROM BudgetLog")), 0) << nome;
        // Still a new record with its title: the window neither saved nor dropped it.
        EXPECT_EQ(cdsB->state(), data::DataSetState::Insert) << nome;
        EXPECT_EQ(cdsB->fieldByName(u("Titulo")).asString(), u("Feira 2027")) << nome;
        // The focus stays on the date, which is what has to be corrected.
        EXPECT_TRUE(inicio->hasFocus()) << nome;
    }

    const QDate data = hoje.addDays(3);
    test::digitaData(inicio, data.toString(u("ddMMyyyy")));
    // Closing saves the pending budget on its own, with no button clicked, now that the date is
    // valid.
    w->close();
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(conta(u("SELECT COUNT(*) FROM Budget WHERE Titulo = 'Feira 2027'")), 1);
    // The date typed last is what reaches the table, not the one proposed for a new budget, which
    // was today.
    EXPECT_EQ(c().scalar(u("SELECT DataInicio FROM Budget")).toDate(), data);
}

// Runs each window test once for each engine in testEngines, with the engine in the test's name.
// The rule tests above use no database and stay outside it.
INSTANTIATE_TEST_SUITE_P(Engines, BudgetJanela, ::testing::ValuesIn(talvane::test::testEngines()),
                         talvane::test::engineParamName);

} // namespace
