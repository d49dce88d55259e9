// Loans: the instalment checks, the generator (month steps from the previous
// due date, the down payment, quantity 0), numbering by due date, generation
// in one transaction, and the loan window with its generation dialog.

#include "core/data/clientdataset.h"
#include "controle.h"
#include "core/data/connection.h"
#include "core/data/relogio.h"
#include "core/ui/dbgrid.h"
#include "core/ui/janelaaberta.h"
#include "core/ui/scriptedmessages.h"
#include "moduletest.h"
#include "payroll/emprestimo/emprestimo.h"
#include "payroll/emprestimo/ufrmEmprestimoConfigParcelas.h"
#include "payroll/emprestimo/ufrmGestaoEmprestimo.h"
#include "teclado.h"
#include "testdata.h"
#include "texto.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>

using talvane::test::marca;
using talvane::test::clicaAba;
using namespace talvane;
using namespace talvane::payroll;
using talvane::test::dm;

namespace {

// Keeps only the due dates, in list order, so one list comparison checks the dates and their
// sequence together.
QList<QDate> vencimentos(const QList<ParcelaNova>& ps) {
    QList<QDate> r;
    for (const auto& p : ps) r << p.DataVencimento;
    return r;
}

TEST(EmprestimoRegras, GeneratorSteps) {
    // 31 January: the end of February, then that shorter day onwards.
    for (int ano : {2026, 2028}) {
        // A fresh configuration each year that never touches considerarEntrada: the ten rows
        // expected below show that a down payment is off unless asked for.
        ConfigParcelas c;
        c.valorParcela = u("100");
        c.quantidade = u("10");
        c.inicio = QDate(ano, 1, 31);
        const QList<ParcelaNova> ps = geraParcelas(c);
        ASSERT_EQ(ps.size(), 10);
        // The two years differ only here: February has 28 days in 2026 and 29 in 2028, a leap
        // year.
        const int fev = QDate(ano, 2, 1).daysInMonth();
        QList<QDate> esperado{QDate(ano, 1, 31), QDate(ano, 2, fev)};
        // From March on the expected day stays that of February, because each date steps from the
        // one before it. For 2026 that is 31/01, 28/02, 28/03 and so on to 28/10; a generator
        // stepping from inicio each time would give 31/03 and fail.
        for (int m = 3; m <= 10; ++m) esperado << QDate(ano, m, fev);
        EXPECT_EQ(vencimentos(ps), esperado) << ano;
        // Index 3 is the April row, taken as a sample from the middle: every step carries the same
        // value.
        EXPECT_DOUBLE_EQ(ps[3].Valor.toDouble(), 100);
    }
    // A down payment comes first; 500 + 10 x 100 = 1500 in 11 instalments.
    ConfigParcelas c;
    // The down payment falls one month before inicio, and it comes on top of the ten instalments
    // instead of replacing one of them, hence 11 rows.
    c.considerarEntrada = true;
    c.valorEntrada = u("500");
    c.dataEntrada = QDate(2026, 4, 10);
    c.valorParcela = u("100");
    c.quantidade = u("10");
    c.inicio = QDate(2026, 5, 10);
    QList<ParcelaNova> ps = geraParcelas(c);
    // The size is asserted, not merely expected, because ps[0] is read below and indexing an empty
    // list is undefined.
    ASSERT_EQ(ps.size(), 11);
    double total = 0;
    for (const auto& p : ps) total += p.Valor.toDouble();
    EXPECT_DOUBLE_EQ(total, 1500);
    // Row 0 has to carry dataEntrada and valorEntrada, not inicio and valorParcela.
    EXPECT_EQ(ps[0].DataVencimento, QDate(2026, 4, 10));
    EXPECT_DOUBLE_EQ(ps[0].Valor.toDouble(), 500);
    // Quantity 0 with a down payment: the down payment alone.
    c.quantidade = u("0");
    // Only quantidade has changed since the previous call, so the down payment of 500 is still
    // configured and a quantity of 0 is not treated as an error by the generator.
    ps = geraParcelas(c);
    ASSERT_EQ(ps.size(), 1);
    EXPECT_DOUBLE_EQ(ps[0].Valor.toDouble(), 500);
}

TEST(EmprestimoRegras, ChecksInOrder) {
    // One configuration and the refusal it must draw; an empty recusa means the configuration has
    // to be accepted.
    struct Caso {
        ConfigParcelas c;
        const char* recusa;
    };
    // The accepted baseline. Each variant below copies it and spoils one thing, so the refusal
    // text shows which check spoke.
    ConfigParcelas ok;
    ok.valorParcela = u("100");
    ok.quantidade = u("3");
    ConfigParcelas semEntrada = ok;
    // Switching the down payment on while valorEntrada is still unset is what makes this variant
    // invalid.
    semEntrada.considerarEntrada = true;
    ConfigParcelas semValor = ok;
    semValor.valorParcela.clear();
    ConfigParcelas semQtd = ok;
    // A single blank, not an empty text: a quantity made only of spaces has to count as missing.
    semQtd.quantidade = u(" ");
    const Caso casos[] = {{semEntrada, "Necessário informar um valor de entrada."},
                          {semValor, "Necessário informar o valor da parcela."},
                          {semQtd, "Necessário informar a quantidade de parcelas."},
                          {ok, ""}};
    // Both functions return an optional refusal. value_or turns "no refusal" into a default
    // Recusa, so accepted and refused cases can be compared as plain texts in one loop.
    for (const Caso& k : casos) EXPECT_EQ(verificaConfigParcelas(k.c).value_or(data::Recusa{}).texto, u(k.recusa));

    // A valid date, so that in the next checks only the amount can be at fault.
    const QDate d(2026, 1, 5);
    EXPECT_EQ(verificaParcela(QDate(), 10.0).value_or(data::Recusa{}).texto,
              u("Necessário informar uma Data do Vencimento da Parcela."));
    // A null amount and an amount of zero are separate refusals with their own texts, so the null
    // QVariant must not be read as 0.
    EXPECT_EQ(verificaParcela(d, QVariant()).value_or(data::Recusa{}).texto, u("Necessário informar um Valor da Parcela."));
    EXPECT_EQ(verificaParcela(d, 0.0).value_or(data::Recusa{}).texto,
              u("Necessário informar um Valor da Parcela maior que zero."));
    // One cent passes: the limit is strictly above zero, with no larger minimum.
    EXPECT_FALSE(verificaParcela(d, 0.01).has_value());
    // The blank title comes with a valid collaborator number, and the missing collaborator (0)
    // with a valid title, so each call can fail for one reason only.
    EXPECT_EQ(verificaEmprestimo(u(" "), 3).value_or(data::Recusa{}).texto, u("Necessário informar um título."));
    EXPECT_EQ(verificaEmprestimo(u("Carro"), 0).value_or(data::Recusa{}).texto, u("Necessário selecionar um colaborador."));
}

TEST(EmprestimoRegras, NumberingFollowsDueDates) {
    // An instalment added later with an earlier due date takes the lower number.
    const QList<ParcelaOrdem> ps{{1, QDate(2026, 3, 1)}, {2, QDate(2026, 4, 1)}, {3, QDate(2026, 2, 1)}, {4, QDate(2026, 4, 1)}};
    // The result gives the numbers in the order of the input. Id 3, due 01/02, takes 1; id 1, due
    // 01/03, takes 2; ids 2 and 4 are both due 01/04 and take 3 and 4 in their given order. Read
    // back along the input that is 2, 3, 1, 4.
    EXPECT_EQ(numeraParcelas(ps), (QList<int>{2, 3, 1, 4}));
}

// Gives each test a signed-in user, Ana, and a collaborator, Caio, and holds the one loan window
// the test opens. The helpers work on that window through janela, so abreDetalhes(), or an
// assignment by the test itself, has to come before any of them is used.
class EmprestimoJanela : public test::SignedInCompanyTest {
protected:
    void SetUp() override {
        // The base class goes first: the rows created below need its company and connection.
        SignedInCompanyTest::SetUp();
        data::SqlConnection& cn = c();
        const int grupo = int(testdata::grupoAcesso(cn, empresa).cria());
        const int p = int(testdata::pessoa(cn, empresa).nome(u("Ana Gestora")).cria());
        usuario = int(testdata::usuario(cn, empresa, p, grupo).nome(u("Ana Gestora")).email(u("ana@x.com")).cria());
        // Makes Ana the acting user before any window is built, so the tests can look for her id
        // in UsuarioIDAlteracao after a save.
        dm->UsuarioID = usuario;
        colaborador = int(testdata::pessoa(cn, empresa).nome(u("Caio")).cria());
        testdata::vinculo(cn, empresa, colaborador).cria();
    }
    void TearDown() override {
        // The window goes before the base class tears down what it works on. If the test opened
        // none, or the window is already destroyed, the QPointer is null and delete does nothing.
        delete janela.data();
        SignedInCompanyTest::TearDown();
    }
    // Reads a single value for one loan; the statement has to name its parameter :E.
    QVariant valor(const QString& sql, int id) { return c().scalar(sql, {{u("E"), id}}); }
    // A loan of Caio's with one instalment, last changed long ago.
    int emprestimoComParcela() {
        // Both stamps are set explicitly to kAntes, so a test can tell a stamp written by a later
        // save from the one the row started with.
        const int e = int(testdata::linha(c(), u("Emprestimo")).com(u("EmpresaID"), empresa)
                              .com(u("ColaboradorID"), colaborador).com(u("Titulo"), u("Moto"))
                              .com(u("DataCadastro"), kAntes).com(u("UltimaAlteracao"), kAntes).cria());
        testdata::linha(c(), u("EmprestimoParcela")).com(u("EmprestimoID"), e).com(u("Valor"), 100.0)
            .com(u("DataVencimento"), QDate(2026, 2, 1)).cria();
        return e;
    }
    // Opens the window and double-clicks the first row of the loan list, which is how a user
    // reaches the details page. A loan has to be in the database before the call, otherwise there
    // is no row 0 to hit.
    TfrmGestaoEmprestimo* abreDetalhes() {
        janela = new TfrmGestaoEmprestimo(dm->sessao, nullptr);
        janela->show();
        // Keyboard focus goes to widgets of the active window only, and the helpers that follow
        // type and use access keys.
        QApplication::setActiveWindow(janela);
        QTest::mouseDClick(
            test::controle<talvane::ui::DBGrid>(janela, "dbgEmprestimo")->viewport(), Qt::LeftButton, {},
            test::controle<talvane::ui::DBGrid>(janela, "dbgEmprestimo")
                ->visualRect(test::controle<talvane::ui::DBGrid>(janela, "dbgEmprestimo")->model()->index(0, 0))
                .center());
        return janela;
    }
    void digitaTitulo(const QString& t) {
        test::controle<QLineEdit>(janela, "edtTitulo")->setFocus();
        test::digitaSobre(test::controle<QLineEdit>(janela, "edtTitulo"), t);
    }
    // Types into a cell of the instalment grid and confirms with Enter.
    void digitaCelula(const char* campo, const QString& texto) {
        // The cell is found from the dataset's current row and the column showing the field, so
        // the tests do not depend on the order of the grid's columns.
        ui::DBGrid* g = test::controle<talvane::ui::DBGrid>(janela, "dbgParcela");
        const QModelIndex i = g->model()->index(g->dataModel()->currentRow(), g->columnOfField(u(campo)));
        // An ASSERT leaves only the function it stands in: on failure this helper returns early,
        // the test is marked failed, and the caller carries on.
        ASSERT_TRUE(test::digitaNaCelula(g, i, texto, test::Teclas::PorTecla)) << campo;
    }
    // An access key: its button clicks itself a moment later.
    void teclaAlt(Qt::Key k) { test::teclaDeAcesso(janela, k); }
    // Gives nullptr when the window has no button of that name.
    QAbstractButton* botao(const char* nome) { return janela->findChild<QAbstractButton*>(u(nome)); }
    // A click on the tool button of the window's command, its page brought forward.
    void aperta(QAction* a) {
        QAbstractButton* b = test::botaoDaAcao(janela, a);
        ASSERT_NE(b, nullptr) << a->objectName().toStdString();
        test::trazPagina(b);
        QTest::mouseClick(b, Qt::LeftButton);
    }
    // Looks through everything recorded since the last clear(). A test that expects a second
    // conflict has to clear the recorder first, or the earlier one would satisfy the check.
    bool conflitoMostrado(const ui::ScriptedMessages& msgs) {
        for (const auto& m : msgs.recorded)
            if (m.kind == u("dialog") && m.text == u("UpdateErrorDialog")) return true;
        return false;
    }

    // A fixed moment in the past: a save made while the test runs must leave a later stamp than
    // this.
    const QDateTime kAntes{QDate(2026, 1, 5), QTime(8, 0)};
    // Not an owning pointer: it becomes null by itself if the window is destroyed, which keeps the
    // delete in TearDown from running twice on the same object.
    QPointer<TfrmGestaoEmprestimo> janela;
    int usuario = 0, colaborador = 0;
};

TEST_P(EmprestimoJanela, GenerationInOneTransaction) {
    const int e = int(testdata::linha(c(), u("Emprestimo")).com(u("EmpresaID"), empresa).com(u("ColaboradorID"), colaborador)
                          .com(u("Titulo"), u("Moto")).cria());
    // A down payment of 0 is refused and none of the rows stays.
    QList<ParcelaNova> ps{{QString(), 0.0, QDate(2026, 1, 1)}, {QString(), 100.0, QDate(2026, 2, 1)}};
    // Puts the valid row of 100 first and the refused 0 second. With the refused row first nothing
    // would have been inserted before it, and the empty table below would say nothing about
    // undoing the earlier insert.
    std::swap(ps[0], ps[1]);
    const std::optional<data::Recusa> r = insereParcelas(c(), e, ps, usuario, QDateTime(QDate(2026, 1, 1), QTime(9, 0)));
    ASSERT_TRUE(r.has_value());
    EXPECT_EQ(r->texto, u("Necessário informar um Valor da Parcela maior que zero."));
    // The valid first row must be gone as well, not just the refused one.
    EXPECT_EQ(conta(u("SELECT COUNT(*) FROM EmprestimoParcela")), 0);
    // Accepted rows are written with the loan's stamp.
    EXPECT_FALSE(
        insereParcelas(c(), e, {{QString(), 100.0, QDate(2026, 2, 1)}}, usuario, QDateTime(QDate(2026, 1, 2), QTime(10, 0)))
            .has_value());
    EXPECT_EQ(conta(u("SELECT COUNT(*) FROM EmprestimoParcela WHERE EmprestimoID = :E"), {{u("E"), e}}), 1);
    // The user is stamped on the loan's own row, although only an instalment was inserted.
    EXPECT_EQ(conta(u("SELECT UsuarioIDAlteracao FROM Emprestimo WHERE EmprestimoID = :E"), {{u("E"), e}}), usuario);
}

TEST_P(EmprestimoJanela, NewLoanAndItsGeneratedInstalments) {
    ui::ScriptedMessages msgs;
    janela = new TfrmGestaoEmprestimo(dm->sessao, nullptr);
    // A short name for the same window; janela keeps it so that TearDown can delete it.
    TfrmGestaoEmprestimo* w = janela;
    w->show();
    EXPECT_EQ(ui::janelaAberta<TfrmGestaoEmprestimo>(), w);
    // "Detalhes" needs a loan.
    clicaAba(test::controle<QTabWidget>(w, "pgcEmprestimo"), TfrmGestaoEmprestimo::AbaDetalhes);
    // With no loan in the list the click on the tab must be turned back, leaving the listing in
    // front.
    EXPECT_EQ(test::controle<QTabWidget>(w, "pgcEmprestimo")->currentIndex(), TfrmGestaoEmprestimo::AbaListagem);

    aperta(test::controle<QAction>(w, "actInsert"));
    EXPECT_EQ(test::controle<QTabWidget>(w, "pgcEmprestimo")->currentIndex(), TfrmGestaoEmprestimo::AbaDetalhes);
    // Both the title and the collaborator are missing here; the title is reported first, and the
    // collaborator only once the title has been typed.
    aperta(test::controle<QAction>(w, "dsSalvar"));
    // Calling last() on an empty list is undefined, so the test stops here if no message came.
    ASSERT_FALSE(msgs.texts().isEmpty());
    EXPECT_EQ(msgs.texts().last(), u("Necessário informar um título."));
    test::clicaNoCampo(test::controle<QLineEdit>(w, "edtTitulo"));
    QTest::keyClicks(test::controle<QLineEdit>(w, "edtTitulo"), u("Notebook"));
    aperta(test::controle<QAction>(w, "dsSalvar"));
    EXPECT_EQ(msgs.texts().last(), u("Necessário selecionar um colaborador."));
    test::escolheNaLista(test::controle<QComboBox>(w, "cbxColaborador"), u("Caio"));
    // Drops the two refusals, so the empty list after the next save proves that this save had
    // nothing to report.
    msgs.clear();
    aperta(test::controle<QAction>(w, "dsSalvar"));
    EXPECT_TRUE(msgs.texts().isEmpty()) << msgs.texts().join(u(" | ")).toStdString();
    // The saved loan's id, used by the count that follows to prove the row reached the database
    // and not just the window.
    const int e = w->emprestimoAtual();
    ASSERT_GT(e, 0);
    EXPECT_EQ(conta(u("SELECT COUNT(*) FROM Emprestimo WHERE EmprestimoID = :E AND Titulo = 'Notebook'"), {{u("E"), e}}), 1);

    // The generator: a down payment on 10/01 and three instalments from 31/01.
    msgs.dialogs[u("frmEmprestimoConfigParcelas")] = [&](QDialog* d) {
        // The cast is unchecked: it relies on the key above naming this dialog class.
        auto* f = static_cast<TfrmEmprestimoConfigParcelas*>(d);
        EXPECT_EQ(test::controle<QLineEdit>(f, "edtQtdParcelas")->text(), u("10"));
        EXPECT_FALSE(test::controle<QCheckBox>(f, "chkEntrada")->isChecked());
        marca(test::controle<QCheckBox>(f, "chkEntrada"));
        // The box is ticked but the amount still empty, so the first refusal is about the down
        // payment.
        QTest::mouseClick(test::controle<QPushButton>(f, "btnAplicar"), Qt::LeftButton);
        EXPECT_EQ(msgs.texts().last(), u("Necessário informar um valor de entrada."));
        // An amount of 0 gets past the check for a missing down payment; the next complaint is
        // about the instalment value. The 0 is refused only later, when the rows themselves are
        // checked.
        test::substituiNoCampo(test::controle<QLineEdit>(f, "edtValorEntrada"), u("0"));
        QTest::mouseClick(test::controle<QPushButton>(f, "btnAplicar"), Qt::LeftButton);
        EXPECT_EQ(msgs.texts().last(), u("Necessário informar o valor da parcela."));
        test::substituiNoCampo(test::controle<QLineEdit>(f, "edtValorParcela"), u("100"));
        test::substituiNoCampo(test::controle<QLineEdit>(f, "edtQtdParcelas"), u("3"));
        // The digits are day, month and year without separators: 31012026 is 31/01/2026.
        test::digitaData(test::controle<QDateEdit>(f, "dtpIniciarEm"), u("31012026"));
        test::digitaData(test::controle<QDateEdit>(f, "dtpDataEntrada"), u("10012026"));
        QTest::mouseClick(test::controle<QPushButton>(f, "btnAplicar"),
                          Qt::LeftButton); // a down payment of 0: nothing written
        EXPECT_EQ(msgs.texts().last(), u("Necessário informar um Valor da Parcela maior que zero."));
        // The three valid instalments must not have been written without their down payment.
        EXPECT_EQ(conta(u("SELECT COUNT(*) FROM EmprestimoParcela")), 0);
        // Only the amount is corrected. The dialog is still open after the refusals and has kept
        // the dates, value and quantity typed before.
        test::substituiNoCampo(test::controle<QLineEdit>(f, "edtValorEntrada"), u("500"));
        QTest::mouseClick(test::controle<QPushButton>(f, "btnAplicar"), Qt::LeftButton);
        return f->result();
    };
    aperta(test::controle<QAction>(w, "actConfigurarPag"));
    // One down payment and three instalments.
    ASSERT_EQ(test::controle<talvane::data::ClientDataSet>(w, "cdsParcela")->recordCount(), 4);
    QStringList linhas;
    // Reads the rows in the dataset's own order, so the comparison below checks the sorting by due
    // date as well as the numbers.
    for (test::controle<talvane::data::ClientDataSet>(w, "cdsParcela")->first();
         !test::controle<talvane::data::ClientDataSet>(w, "cdsParcela")->eof();
         test::controle<talvane::data::ClientDataSet>(w, "cdsParcela")->next())
        linhas << u("%1 %2 %3")
                      .arg(test::controle<talvane::data::ClientDataSet>(w, "cdsParcela")
                               ->fieldByName(u("calcNumParcela"))
                               .asInteger())
                      .arg(test::controle<talvane::data::ClientDataSet>(w, "cdsParcela")
                               ->fieldByName(u("DataVencimento"))
                               .asDate()
                               .toString(u("dd/MM")))
                      .arg(test::controle<talvane::data::ClientDataSet>(w, "cdsParcela")->fieldByName(u("Valor")).asFloat());
    // The month steps show again here: 31/01 shortens to 28/02, and March then keeps day 28. The
    // amounts add up to 500 + 3 x 100 = 800.
    EXPECT_EQ(linhas, (QStringList{u("1 10/01 500"), u("2 31/01 100"), u("3 28/02 100"), u("4 28/03 100")}));
    EXPECT_EQ(test::controle<QLabel>(w, "lblNumParcelas")->text(), u("Nº de Parcelas: 4"));
    EXPECT_EQ(test::controle<QLabel>(w, "lblValorTotal")->text(), u("Valor Total: R$ 800,00"));

    // An instalment typed with an earlier due date takes number 1.
    aperta(test::controle<QAction>(w, "actNovaParcela"));
    // The new row is not saved yet and already shows a provisional number, one past the four
    // existing ones.
    ASSERT_EQ(test::controle<talvane::data::ClientDataSet>(w, "cdsParcela")->state(), data::DataSetState::Insert);
    EXPECT_EQ(test::controle<talvane::data::ClientDataSet>(w, "cdsParcela")->fieldByName(u("calcNumParcela")).asInteger(),
              5);
    // Only the amount is typed, so the save must fail on the missing date and leave the row in
    // insert state with nothing lost.
    digitaCelula("Valor", u("20"));
    aperta(test::controle<QAction>(w, "actSalvarParcela"));
    EXPECT_EQ(msgs.texts().last(), u("Necessário informar uma Data do Vencimento da Parcela."));
    EXPECT_EQ(test::controle<talvane::data::ClientDataSet>(w, "cdsParcela")->state(), data::DataSetState::Insert);
    // 02/01 lies before the down payment of 10/01, so the row has to move from number 5 to number
    // 1 when it is saved.
    digitaCelula("DataVencimento", u("02012026"));
    msgs.clear();
    aperta(test::controle<QAction>(w, "actSalvarParcela"));
    EXPECT_TRUE(msgs.texts().isEmpty()) << msgs.texts().join(u(" | ")).toStdString();
    // Lets pending events run before the rows are read again.
    QApplication::processEvents();
    ASSERT_EQ(test::controle<talvane::data::ClientDataSet>(w, "cdsParcela")->recordCount(), 5);
    test::controle<talvane::data::ClientDataSet>(w, "cdsParcela")->first();
    EXPECT_EQ(test::controle<talvane::data::ClientDataSet>(w, "cdsParcela")->fieldByName(u("calcNumParcela")).asInteger(),
              1);
    EXPECT_DOUBLE_EQ(test::controle<talvane::data::ClientDataSet>(w, "cdsParcela")->fieldByName(u("Valor")).asFloat(), 20);
    // The total follows the new row: 800 + 20.
    EXPECT_EQ(test::controle<QLabel>(w, "lblValorTotal")->text(), u("Valor Total: R$ 820,00"));

    // Deleting the loan asks first.
    msgs.answers.enqueue(false);
    aperta(test::controle<QAction>(w, "dsExcluir"));
    EXPECT_EQ(conta(u("SELECT COUNT(*) FROM Emprestimo")), 1);
    msgs.answers.enqueue(true);
    aperta(test::controle<QAction>(w, "dsExcluir"));
    EXPECT_EQ(conta(u("SELECT COUNT(*) FROM Emprestimo")), 0);
    // Deleting the loan takes its five instalments with it.
    EXPECT_EQ(conta(u("SELECT COUNT(*) FROM EmprestimoParcela")), 0);
    EXPECT_EQ(test::controle<QTabWidget>(w, "pgcEmprestimo")->currentIndex(), TfrmGestaoEmprestimo::AbaListagem);
}

// A new title typed for the loan, then an instalment changed in the grid and
// saved: the loan's stamp the instalment writes does not turn the loan's own
// save into a conflict, and the title reaches the database with the stamp.
TEST_P(EmprestimoJanela, InstalmentSavedWhileTheLoanIsEditedKeepsTheLoansTitle) {
    // Created before the window opens, so the list already holds it when abreDetalhes()
    // double-clicks row 0.
    const int e = emprestimoComParcela();
    ui::ScriptedMessages msgs;
    abreDetalhes();
    // Confirms that the double-click really reached the details page; everything typed below
    // depends on it.
    ASSERT_EQ(test::controle<QTabWidget>(janela, "pgcEmprestimo")->currentIndex(), TfrmGestaoEmprestimo::AbaDetalhes);
    ASSERT_EQ(test::controle<talvane::data::ClientDataSet>(janela, "cdsParcela")->recordCount(), 1);
    digitaTitulo(u("Moto Nova"));
    // The title is still unsaved at this point, so the loan and the instalment are being edited at
    // the same time.
    digitaCelula("Valor", u("150"));
    QTest::mouseClick(botao("spdSalvarParcela"), Qt::LeftButton);
    QCoreApplication::processEvents();
    teclaAlt(Qt::Key_S);   // "&Salvar"
    EXPECT_FALSE(conflitoMostrado(msgs));
    // By now both edits should be saved, so closing has nothing left to write. The second look for
    // a conflict catches a save that closing itself might start.
    janela->close();
    EXPECT_FALSE(janela->isVisible());
    EXPECT_FALSE(conflitoMostrado(msgs));
    EXPECT_EQ(valor(u("SELECT Titulo FROM Emprestimo WHERE EmprestimoID = :E"), e).toString(), u("Moto Nova"));
    EXPECT_DOUBLE_EQ(valor(u("SELECT Valor FROM EmprestimoParcela WHERE EmprestimoID = :E"), e).toDouble(), 150);
    // The loan started with kAntes, so a later stamp can only come from the saves made in this
    // test.
    EXPECT_GT(valor(u("SELECT UltimaAlteracao FROM Emprestimo WHERE EmprestimoID = :E"), e).toDateTime(), kAntes);
    EXPECT_EQ(valor(u("SELECT UsuarioIDAlteracao FROM Emprestimo WHERE EmprestimoID = :E"), e).toInt(), usuario);
}

// A title whose save meets another user's change of the loan is still held
// after the conflict is dismissed: closing does not drop it; the window stays
// until the user saves or cancels it.
TEST_P(EmprestimoJanela, ClosingKeepsALoanChangeTheDatabaseRefused) {
    const int e = emprestimoComParcela();
    ui::ScriptedMessages msgs;
    abreDetalhes();
    // Changes the row behind the window's back, after it has loaded the loan. The window still
    // holds the stamp of 05/01 while the database now has 06/01. The other user touches Obs and
    // not the title, so the clash is over the row and not over the same field.
    c().execute(u("UPDATE Emprestimo SET Obs = 'outro usuário', UltimaAlteracao = :D WHERE EmprestimoID = :E"),
                {{u("D"), kAntes.addDays(1)}, {u("E"), e}});
    digitaTitulo(u("Moto Nova"));
    teclaAlt(Qt::Key_S);   // "&Salvar": the conflict, dismissed
    ASSERT_TRUE(conflitoMostrado(msgs));
    // Without this the conflict just seen would also satisfy the check after close().
    msgs.clear();
    janela->close();
    EXPECT_TRUE(janela->isVisible());
    EXPECT_TRUE(conflitoMostrado(msgs));               // closing tried to save it again
    // The typed title is still in the dataset, so the user loses nothing by the refused close.
    EXPECT_EQ(test::controle<talvane::data::ClientDataSet>(janela, "cdsEmprestimo")->fieldByName(u("Titulo")).asString(),
              u("Moto Nova"));
    // Cancelling is the user's choice: then the window closes.
    teclaAlt(Qt::Key_C);   // "&Cancelar"
    janela->close();
    EXPECT_FALSE(janela->isVisible());
    // The original title is still stored: neither of the two refused saves, nor the cancel, wrote
    // the new one.
    EXPECT_EQ(valor(u("SELECT Titulo FROM Emprestimo WHERE EmprestimoID = :E"), e).toString(), u("Moto"));
}

// Runs each TEST_P of the fixture once for every engine testEngines() returns.
INSTANTIATE_TEST_SUITE_P(Engines, EmprestimoJanela, ::testing::ValuesIn(talvane::test::testEngines()),
                         talvane::test::engineParamName);

} // namespace
