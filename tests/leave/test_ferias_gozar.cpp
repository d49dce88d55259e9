// Booking a vacation: the date rules (return after Friday and Saturday, the
// allowance before the rest across February), the balance while typing and
// its refusals, the colleague warning for overlapping rests, the balance read
// again when the booking is written, and the dialog's texts and amounts.

#include "ferias_fixture.h"
#include "controle.h"
#include "leave/ferias/gozoferias.h"
#include "leave/ferias/ufrmFeriasGozar.h"
#include "teclado.h"
#include "moduletest.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>

using namespace talvane;
using namespace talvane::leave;
using talvane::test::d;

namespace {

using talvane::test::substitui;
using talvane::test::dm;

// The function gets the last day of the rest and whether the person may come back on a Saturday.
// The result is the following day unless that falls on a weekend day the flag does not allow, so a
// rest ending on Friday 08/03 gives Monday 11/03, or Saturday 09/03 with the flag set.
TEST(GozoFeriasRegras, ReturnDaySkipsTheWeekend) {
    struct Caso { const char* fim; bool sabado; const char* retorno; };
    const Caso casos[] = {
        {"2024-03-07", false, "2024-03-08"},   // Thursday: Friday
        {"2024-03-08", false, "2024-03-11"},   // Friday: Monday
        {"2024-03-09", false, "2024-03-11"},   // Saturday: Monday
        {"2024-03-10", false, "2024-03-11"},   // Sunday: Monday
        {"2024-03-08", true, "2024-03-09"},    // Friday, may return on Saturday
        {"2024-03-09", true, "2024-03-11"},    // Saturday: never on Sunday
    };
    // The end date and the flag go into the failure text because the loop checks the rows under
    // one line number, which alone would not tell them apart.
    for (const Caso& c : casos)
        EXPECT_EQ(dataRetornoFerias(d(c.fim), c.sabado), d(c.retorno)) << c.fim << " " << c.sabado;
}

// The rest and the ten allowance days are counted with both ends included, which is where the
// "minus one" in the expected dates comes from. The same base is passed again with one field
// changed, and the result is read from the returned copy.
TEST(GozoFeriasRegras, DatesFollowTheDaysAndTheAllowance) {
    DatasGozo base;
    base.inicio = d("2023-03-10");
    // "No Início" across February of a common year: 28/02 to 09/03.
    DatasGozo r = calculaDatasGozo(base, 20, Abono::NoInicio, false);
    EXPECT_EQ(r.abonoInicio, d("2023-02-28"));
    EXPECT_EQ(r.abonoFim, d("2023-03-09"));
    // The first day counts as a day of rest: 10/03 plus 20 days minus 1 is 29/03.
    EXPECT_EQ(r.fim, d("2023-03-29"));
    // ... and of a leap year.
    base.inicio = d("2024-03-10");
    // Ten days back from 10/03 are the nine days from 01/03 to 09/03 plus the last day of
    // February, so the leap year moves the start from the 28th to the 29th.
    EXPECT_EQ(calculaDatasGozo(base, 20, Abono::NoInicio, false).abonoInicio, d("2024-02-29"));

    // "No Final": from the day after the rest, ten days.
    base.inicio = d("2024-07-01");
    r = calculaDatasGozo(base, 20, Abono::NoFinal, false);
    // 01/07 plus 19 is 20/07. The allowance takes the ten days right after it, 21/07 to 30/07,
    // while the return depends on the rest alone and so falls inside the allowance.
    EXPECT_EQ(r.fim, d("2024-07-20"));
    EXPECT_EQ(r.abonoInicio, d("2024-07-21"));
    EXPECT_EQ(r.abonoFim, d("2024-07-30"));
    EXPECT_EQ(r.retorno, d("2024-07-22"));   // the 20th is a Saturday

    // "Sem Abono" leaves the allowance dates alone.
    base.abonoInicio = d("2024-01-01");
    // These dates have no relation to the July rest, so if the calculation wrote to them without
    // an allowance the two checks below would show it.
    base.abonoFim = d("2024-01-10");
    r = calculaDatasGozo(base, 10, Abono::Sem, false);
    EXPECT_EQ(r.abonoInicio, d("2024-01-01"));
    EXPECT_EQ(r.abonoFim, d("2024-01-10"));

    // A typed allowance start: the end follows by nine days, or ends the day
    // before the rest when the allowance comes first.
    EXPECT_EQ(abonoFimDigitado(d("2024-05-02"), Abono::NoFinal, false, d("2024-06-01")), d("2024-05-11"));
    // Here the end is tied to the rest and not to the length: the day before 01/06 is 31/05,
    // although that makes 30 days from 02/05. The line above has the flag off and gets 02/05 plus
    // 9, 11/05.
    EXPECT_EQ(abonoFimDigitado(d("2024-05-02"), Abono::NoInicio, true, d("2024-06-01")), d("2024-05-31"));
}

TEST(GozoFeriasRegras, AmountsInTheBrazilianFormat) {
    struct Caso { const char* texto; double valor; };
    const Caso casos[] = {{"1234,5", 1234.5}, {"1.234,50", 1234.5}, {" 10 ", 10}, {"abc", 0}, {"", 0}, {"0,99", 0.99}};
    for (const Caso& c : casos) EXPECT_DOUBLE_EQ(valorDigitado(u(c.texto)), c.valor) << c.texto;
}

// One rule decides what a booking may store, whoever writes it.
TEST(GozoFeriasRegras, TheBookingRuleRefusesNoDaysAndMoreThanTheBalance) {
    // One row holds the days of rest, of allowance and of deduction, then the balance they are
    // taken from. The last two fields describe the refusal and stay null for a booking that is
    // accepted.
    struct Caso {
        int conceder, abono, descontar, saldo;
        const char* campo; // nullptr: stored
        const char* inicio;
    };
    // The three kinds of days are added up and compared with the balance: 20 + 10 + 0 of 30 just
    // fits, 10 + 0 + 1 of 10 does not. The last row breaks both rules, with no days and a balance
    // of -1, and fixes their order: the balance is reported first.
    const Caso casos[] = {
        {30, 0, 0, 30, nullptr, nullptr},
        {20, 10, 0, 30, nullptr, nullptr},
        {0, 0, 5, 5, nullptr, nullptr},
        {0, 10, 0, 10, nullptr, nullptr},
        {31, 0, 0, 30, "DiasConceder",
         "Impossível efetivar férias:\n\n - O saldo de férias precisa ser maior ou igual a zero."},
        {10, 0, 1, 10, "DiasConceder", "Impossível efetivar férias:\n\n - O saldo"},
        {0, 0, 0, 30, "DiasConceder", "Impossível efetivar férias:\n\n- É preciso informar Dias de Férias a Conceder"},
        {0, 0, 0, -1, "DiasConceder", "Impossível efetivar férias:\n\n - O saldo"},
    };
    for (const Caso& k : casos) {
        NovoGozo g;
        g.DiasConceder = k.conceder;
        g.DiasAbonoPecuniario = k.abono;
        g.DiasDescontar = k.descontar;
        const std::optional<data::Recusa> r = recusaGozo(g, k.saldo);
        // The trace adds the row, such as "31+0+0 de 30", to a failure inside the loop, including
        // one from the ASSERT below.
        SCOPED_TRACE(testing::Message() << k.conceder << "+" << k.abono << "+" << k.descontar << " de " << k.saldo);
        // An accepted row must leave here, since the checks below read through the optional and
        // there is no refusal in it.
        if (!k.campo) {
            EXPECT_FALSE(r.has_value());
            continue;
        }
        ASSERT_TRUE(r.has_value());
        EXPECT_EQ(r->campo, QString::fromLatin1(k.campo));
        // Only the beginning is compared, because some rows give just enough of the text to tell
        // the two refusals apart.
        EXPECT_TRUE(r->texto.startsWith(QString::fromUtf8(k.inicio))) << r->texto.toStdString();
    }
}

// The rows come as person, name and team, so somebody in two teams arrives twice. Ana is listed
// once by her id, and the heading carries the team of the first row, so "Loja" does not appear. No
// rows give an empty text.
TEST(GozoFeriasRegras, ColleagueWarningNamesEachColleagueOnce) {
    EXPECT_TRUE(avisoColegasEmFerias({}).isEmpty());
    EXPECT_EQ(avisoColegasEmFerias({{1, u("Ana"), u("Vendas")}, {1, u("Ana"), u("Loja")}, {2, u("Bia"), u("Vendas")}}),
              u("As férias irá conflitar com os seguintes membros da equipe \"Vendas:\n\n-Ana\n-Bia\n\n"
                "Tem certeza que deseja continuar?"));
}

// Each test runs once per database engine and starts with one employee, Carla Souza, who has one
// period of 30 days and no team. Without a team the colleague question does not come up, so in
// most tests the confirmation is the first message to expect.
class FeriasGozar : public talvane::test::FeriasJanelaTest {
protected:
    void TearDown() override {
        // The dialog was built on the fixture's session, so it has to go before the base class
        // takes that down. The QPointer turns null if a test has already deleted the dialog, and
        // deleting null does nothing.
        delete frm.data();
        FeriasJanelaTest::TearDown();
    }
    void SetUp() override {
        // The base set-up comes first because the person and the period below are written to the
        // database it prepares.
        FeriasJanelaTest::SetUp();
        colaborador = pessoa(u("Carla Souza"));
        periodoID = periodo(colaborador, d("2024-01-05"));   // period from 05/01/2023 to 04/01/2024
        // Called once the rows are in place. Tests that add rows before opening the dialog call it
        // again.
        modulo();
    }
    // The dialog is shown without exec(), so the call returns and the test can type and click. It
    // has no parent, and frm follows just the latest one: a test that wants a second dialog must
    // delete the first.
    TfrmFeriasGozar* abre() {
        frm = new TfrmFeriasGozar(dm->sessao, nullptr, colaborador, periodoID, 0);
        frm->show();
        return frm.data();
    }
    // Counts the whole table, not just this employee, so bookings made for colleagues are part of
    // the number.
    qint64 gozos() { return conta(QStringLiteral("SELECT COUNT(*) FROM ColaboradorFeriasGozo")); }
    // "&Efetivar Férias" pressed; true when the booking was written and the dialog accepted.
    bool efetiva() {
        QTest::mouseClick(test::controle<QPushButton>(frm, "btnEfetivar"), Qt::LeftButton);
        // A QDialog's result starts at 0, the value of Rejected, so a dialog that is still open
        // gives false here too. Tests that care about the difference also check isVisible().
        return frm->result() == QDialog::Accepted;
    }

    int colaborador = 0, periodoID = 0;
    QPointer<TfrmFeriasGozar> frm;
};

TEST_P(FeriasGozar, OpensOnThePeriodWithItsBalance) {
    // Ten days already booked out of 30 leave the 20 expected below.
    gozo(periodoID, 10, d("2024-02-01"));
    modulo();
    abre();
    EXPECT_EQ(frm->windowTitle(), u("Configuração de Férias"));
    EXPECT_EQ(test::controle<QLabel>(frm, "lblNome")->text(), u("Carla Souza"));
    EXPECT_EQ(test::controle<QLabel>(frm, "lblPeriodoAquisitivo")->text(), u("de 05/01/2023 a 04/01/2024"));
    EXPECT_EQ(test::controle<QLineEdit>(frm, "edtDiasLegislacao")->text(), u("30"));
    // SaldoOriginal is the balance before anything is typed, and the box shows what remains after
    // it. They agree here because the day boxes still hold zero.
    EXPECT_EQ(frm->SaldoOriginal, 20);
    EXPECT_EQ(test::controle<QLineEdit>(frm, "edtSaldoFerias")->text(), u("20"));
    EXPECT_EQ(test::controle<QLineEdit>(frm, "edtDiasAbono")->text(), u("0"));
    EXPECT_TRUE(test::controle<QLabel>(frm, "lblAbonoDesativado")->isVisible());
    EXPECT_FALSE(test::controle<QDateEdit>(frm, "dtpAbonoInicio")->isVisible());
    // No rest days yet: the dates wait behind the hint.
    EXPECT_TRUE(test::controle<QLabel>(frm, "lblSemDias")->isVisible());
    EXPECT_FALSE(test::controle<QDateEdit>(frm, "dtpPeriodoGozoInicio")->isVisible());
    // The hidden field already carries a date, the day after the acquisition period ends, so there
    // is a sensible start once rest days are typed.
    EXPECT_EQ(test::controle<QDateEdit>(frm, "dtpPeriodoGozoInicio")->date(), d("2024-01-05"));
    EXPECT_FALSE(test::controle<QCheckBox>(frm, "ckPodeSabado")->isVisible());
}

TEST_P(FeriasGozar, BalanceOfThirtyTakesThirtyDaysButNotThirtyOne) {
    abre();
    substitui(test::controle<QLineEdit>(frm, "edtDiasAConceder"), QStringLiteral("31"));
    // 30 minus 31. The box is allowed to go negative while typing; it is the booking that is
    // refused.
    EXPECT_EQ(test::controle<QLineEdit>(frm, "edtSaldoFerias")->text(), u("-1"));
    EXPECT_TRUE(test::controle<QToolButton>(frm, "imgSaldoNegativo")->isVisible());
    QTest::mouseClick(test::controle<QPushButton>(frm, "btnEfetivar"), Qt::LeftButton);
    // A single message means the refusal came before any confirmation was asked.
    ASSERT_EQ(msgs.recorded.size(), 1);
    EXPECT_EQ(msgs.recorded[0].text, u("Impossível efetivar férias:\n\n - O saldo de férias precisa ser maior ou igual a zero."));
    EXPECT_EQ(msgs.recorded[0].caption, u("Atenção"));
    EXPECT_EQ(gozos(), 0);

    // Emptying the record makes the indexes below start again at zero.
    msgs.clear();
    substitui(test::controle<QLineEdit>(frm, "edtDiasAConceder"), QStringLiteral("30"));
    EXPECT_EQ(test::controle<QLineEdit>(frm, "edtSaldoFerias")->text(), u("0"));
    EXPECT_FALSE(test::controle<QToolButton>(frm, "imgSaldoNegativo")->isVisible());
    // Leaving the field is part of the step, and the other dates are read after it: 01/07 plus 29
    // is 30/07, a Tuesday, so the return is simply the next day.
    talvane::test::digitaDataESai(test::controle<QDateEdit>(frm, "dtpPeriodoGozoInicio"), d("2024-07-01"));
    EXPECT_EQ(test::controle<QDateEdit>(frm, "dtpPeriodoGozoFim")->date(), d("2024-07-30"));
    EXPECT_EQ(test::controle<QDateEdit>(frm, "dtpDataRetorno")->date(), d("2024-07-31"));
    // Answers are queued before the click because the question is put and answered within it. One
    // is enough: the success message is recorded as well but needs no answer.
    msgs.answers.enqueue(true);
    QTest::mouseClick(test::controle<QPushButton>(frm, "btnEfetivar"), Qt::LeftButton);
    ASSERT_EQ(msgs.recorded.size(), 2);
    EXPECT_EQ(msgs.recorded[0].text,
              u("Confirma efetivação das férias:\n\nPeríodo de Gozo de 30 dia(s):\n - Início : 01/07/2024 (Segunda-Feira)\n"
                " - Término: 30/07/2024 (Terça-Feira)\n - Data do Retorno: 31/07/2024 (Quarta-Feira)\n\n"
                "- Dias a Descontar de Férias: 0\n- Saldo de Férias restantes: 0"));
    EXPECT_EQ(msgs.recorded[1].text, u("Gozo de Férias Efetivado com Sucesso!"));
    EXPECT_EQ(frm->result(), QDialog::Accepted);
    EXPECT_EQ(gozos(), 1);
}

TEST_P(FeriasGozar, RestWithAllowanceAtTheEndIsStoredWithEveryDate) {
    abre();
    talvane::test::clicaCaixa(test::controle<QRadioButton>(frm, "rbNoFinal"));
    EXPECT_EQ(test::controle<QLineEdit>(frm, "edtDiasAbono")->text(), u("10"));
    // Choosing the allowance takes its ten days from the balance at once, 30 - 10 = 20, before any
    // rest day is typed. The 20 days typed next bring it to zero.
    EXPECT_EQ(test::controle<QLineEdit>(frm, "edtSaldoFerias")->text(), u("20"));
    substitui(test::controle<QLineEdit>(frm, "edtDiasAConceder"), QStringLiteral("20"));
    EXPECT_EQ(test::controle<QLineEdit>(frm, "edtSaldoFerias")->text(), u("0"));
    talvane::test::digitaDataESai(test::controle<QDateEdit>(frm, "dtpPeriodoGozoInicio"), d("2024-03-04")); // a Monday
    // 04/03 plus 19 is 23/03. The allowance runs from the next day, 24/03, for ten days and
    // crosses into April, ending on 02/04.
    EXPECT_EQ(test::controle<QDateEdit>(frm, "dtpPeriodoGozoFim")->date(), d("2024-03-23"));
    EXPECT_EQ(test::controle<QDateEdit>(frm, "dtpAbonoInicio")->date(), d("2024-03-24"));
    EXPECT_EQ(test::controle<QDateEdit>(frm, "dtpAbonoFim")->date(), d("2024-04-02"));
    EXPECT_EQ(test::controle<QDateEdit>(frm, "dtpDataRetorno")->date(), d("2024-03-25")); // rest ends on a Saturday
    substitui(test::controle<QLineEdit>(frm, "edtValor"), QStringLiteral("1234,5"));
    QTest::keyClick(test::controle<QLineEdit>(frm, "edtValor"), Qt::Key_Tab); // on to the next field
    EXPECT_EQ(test::controle<QLineEdit>(frm, "edtValor")->text(), u("1.234,50"));
    // Entering and leaving the box again without typing must not change the amount: the grouping
    // dot the box itself put in has to be read back as such.
    talvane::test::clicaNoCampo(test::controle<QLineEdit>(frm, "edtValor"));
    QTest::keyClick(test::controle<QLineEdit>(frm, "edtValor"), Qt::Key_Tab); // left again as it is
    EXPECT_EQ(test::controle<QLineEdit>(frm, "edtValor")->text(), u("1.234,50"));
    talvane::test::clicaNoCampo(test::controle<QPlainTextEdit>(frm, "mObs"));
    talvane::test::digita(test::controle<QPlainTextEdit>(frm, "mObs"), u("Combinado com o gestor"));
    msgs.answers.enqueue(true);
    ASSERT_TRUE(efetiva());
    EXPECT_TRUE(msgs.recorded[0].text.contains(u("Abono Pecuniário de 10 dias:\n - Início : 24/03/2024 (Domingo)\n"
                                                 " - Término: 02/04/2024 (Terça-Feira)\n\n")));

    // The values are read by position below, so the order of the columns here and the indexes 0 to
    // 11 must be changed together.
    data::SqlQuery q(&c(), QStringLiteral("SELECT DiasConceder, DiasAbonoPecuniario, AbonoPecuniario, DiasDescontar, "
                                          "PeriodoGozoInicio, PeriodoGozoFim, AbonoPecuniarioInicio, AbonoPecuniarioFim, "
                                          "DataRetorno, ValorPagamento, obs, ColaboradorFeriasColetivaID FROM ColaboradorFeriasGozo"));
    q.open();
    ASSERT_EQ(q.recordCount(), 1);
    EXPECT_EQ(q.value(0).toInt(), 20);
    EXPECT_EQ(q.value(1).toInt(), 10);
    // The position of the allowance is stored as a number: 1 for the one at the end, while the
    // test below finds 2 for the one at the start.
    EXPECT_EQ(q.value(2).toInt(), 1);
    EXPECT_EQ(q.value(3).toInt(), 0);
    EXPECT_EQ(q.value(4).toDate(), d("2024-03-04"));
    EXPECT_EQ(q.value(5).toDate(), d("2024-03-23"));
    EXPECT_EQ(q.value(6).toDate(), d("2024-03-24"));
    EXPECT_EQ(q.value(7).toDate(), d("2024-04-02"));
    EXPECT_EQ(q.value(8).toDate(), d("2024-03-25"));
    EXPECT_DOUBLE_EQ(q.value(9).toDouble(), 1234.5);
    EXPECT_EQ(q.value(10).toString(), u("Combinado com o gestor"));
    // A booking made in this dialog leaves the column NULL, not zero.
    EXPECT_TRUE(q.value(11).isNull());
}

TEST_P(FeriasGozar, AllowanceOrDeductionAloneStoresNoRestDates) {
    abre();
    // Nothing to book.
    EXPECT_FALSE(efetiva());
    EXPECT_EQ(msgs.recorded.last().text, u("Impossível efetivar férias:\n\n- É preciso informar Dias de Férias a Conceder, "
                                           "Dias de Férias a Descontar ou Dias de Abono Pecuniário."));

    // Allowance only: its start may be typed and the end follows it.
    talvane::test::clicaCaixa(test::controle<QRadioButton>(frm, "rbNoInicio"));
    EXPECT_FALSE(test::controle<QDateEdit>(frm, "dtpAbonoInicio")->isReadOnly());
    // With no rest days there is no rest to end before, so "No Início" also uses the fixed length
    // here: 02/05 plus 9 is 11/05.
    talvane::test::digitaDataESai(test::controle<QDateEdit>(frm, "dtpAbonoInicio"), d("2024-05-02"));
    EXPECT_EQ(test::controle<QDateEdit>(frm, "dtpAbonoFim")->date(), d("2024-05-11"));
    // Drops the refusal from the first attempt, so that index 0 below is the confirmation.
    msgs.clear();
    msgs.answers.enqueue(true);
    ASSERT_TRUE(efetiva());
    // No team question without rest days: the confirmation comes first.
    EXPECT_TRUE(msgs.recorded[0].text.startsWith(u("Confirma efetivação das férias:\n\nAbono Pecuniário")));
    data::SqlQuery q(&c(), QStringLiteral("SELECT PeriodoGozoInicio, PeriodoGozoFim, DataRetorno, AbonoPecuniarioInicio, "
                                          "AbonoPecuniarioFim, AbonoPecuniario FROM ColaboradorFeriasGozo"));
    q.open();
    // The rest fields of the dialog hold dates even while hidden, so the three NULLs show that
    // they are not stored when there are no rest days.
    EXPECT_TRUE(q.value(0).isNull());
    EXPECT_TRUE(q.value(1).isNull());
    EXPECT_TRUE(q.value(2).isNull());
    EXPECT_EQ(q.value(3).toDate(), d("2024-05-02"));
    EXPECT_EQ(q.value(4).toDate(), d("2024-05-11"));
    EXPECT_EQ(q.value(5).toInt(), 2);

    // Deducted days only: no dates but the issue and payment.
    delete frm.data();
    modulo();
    abre();
    // The new dialog reads the balance again: the ten allowance days just stored leave 20 of the
    // 30.
    EXPECT_EQ(frm->SaldoOriginal, 20);
    substitui(test::controle<QLineEdit>(frm, "edtDiasDescontarFerias"), QStringLiteral("5"));
    EXPECT_EQ(test::controle<QLineEdit>(frm, "edtSaldoFerias")->text(), u("15"));
    msgs.answers.enqueue(true);
    ASSERT_TRUE(efetiva());
    // The first booking is still in the table, so the condition on the five deducted days picks
    // out the second one.
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM ColaboradorFeriasGozo WHERE DiasDescontar = 5 AND "
                                   "PeriodoGozoInicio IS NULL AND AbonoPecuniarioInicio IS NULL AND DataEmissao IS NOT NULL")),
              1);
}

TEST_P(FeriasGozar, EmptyDayBoxGoesBackToZero) {
    abre();
    // The click gives the box the focus, so that the Tab below really leaves it, which is when the
    // zero is expected back.
    talvane::test::clicaNoCampo(test::controle<QLineEdit>(frm, "edtDiasDescontarFerias"));
    substitui(test::controle<QLineEdit>(frm, "edtDiasDescontarFerias"), QString());
    QTest::keyClick(test::controle<QLineEdit>(frm, "edtDiasDescontarFerias"), Qt::Key_Tab);
    EXPECT_EQ(test::controle<QLineEdit>(frm, "edtDiasDescontarFerias")->text(), u("0"));
    EXPECT_EQ(test::controle<QLineEdit>(frm, "edtSaldoFerias")->text(), u("30"));
    // Text that is no amount ends up as zero in the money format, in line with the rule for typed
    // amounts tested above.
    substitui(test::controle<QLineEdit>(frm, "edtValor"), QStringLiteral("abc"));
    QTest::keyClick(test::controle<QLineEdit>(frm, "edtValor"), Qt::Key_Tab);
    EXPECT_EQ(test::controle<QLineEdit>(frm, "edtValor")->text(), u("0,00"));
}

TEST_P(FeriasGozar, ColleagueAwayOverTheWholeRestIsWarned) {
    const int colega = pessoa(u("Diego Lima"));
    const int outroColega = pessoa(u("Elisa Rocha"));
    const int semEquipe = pessoa(u("Fora da Equipe"));
    const int vendas = equipe(u("Vendas"));
    // The team question needs both people in the same team, so the booking employee has to be a
    // member as well.
    membro(vendas, colaborador);
    membro(vendas, colega);
    membro(vendas, outroColega);
    // Diego is away from 20/06 to 19/08, around the whole new rest; Elisa
    // returns the day before it starts; the outsider overlaps but is in no team.
    gozo(periodo(colega, d("2024-01-10")), 60, d("2024-06-20"));
    // Ten days from 21/06 end on 30/06, so Elisa's last day just misses the new rest starting on
    // 01/07.
    gozo(periodo(outroColega, d("2024-01-10")), 10, d("2024-06-21"));
    gozo(periodo(semEquipe, d("2024-01-10")), 30, d("2024-07-01"));
    modulo();
    abre();
    substitui(test::controle<QLineEdit>(frm, "edtDiasAConceder"), QStringLiteral("10"));
    talvane::test::digitaDataESai(test::controle<QDateEdit>(frm, "dtpPeriodoGozoInicio"), d("2024-07-01"));
    // Only Diego is left: his rest begins before the new one and ends after it, so a test for a
    // start or an end inside the new range would miss him.
    EXPECT_EQ(colegasEmFerias(c(), colaborador, d("2024-07-01"), d("2024-07-10")).size(), 1u);

    // Declining keeps the dialog open with nothing written.
    EXPECT_FALSE(efetiva());
    // No answer is queued, which counts as No. The team question comes before the confirmation, so
    // declining it leaves just this one message.
    ASSERT_EQ(msgs.recorded.size(), 1);
    EXPECT_EQ(msgs.recorded[0].kind, u("ask"));
    EXPECT_EQ(msgs.recorded[0].icon, ui::Icon::Warning);
    EXPECT_EQ(msgs.recorded[0].text, u("As férias irá conflitar com os seguintes membros da equipe \"Vendas:\n\n-Diego Lima\n\n"
                                       "Tem certeza que deseja continuar?"));
    // The three colleague bookings from above and no fourth.
    EXPECT_EQ(gozos(), 3);

    // The boundaries: a rest ending the day the new one starts counts.
    EXPECT_EQ(colegasEmFerias(c(), colaborador, d("2024-06-30"), d("2024-06-30")).size(), 2u);
    // Diego's 60 days are 11 in June, 31 in July and 18 in August. His last day is 18/08, so a
    // range from 19/08 finds nobody and one from 18/08 still finds him.
    EXPECT_EQ(colegasEmFerias(c(), colaborador, d("2024-08-19"), d("2024-08-25")).size(), 0u);
    EXPECT_EQ(colegasEmFerias(c(), colaborador, d("2024-08-18"), d("2024-08-25")).size(), 1u);

    msgs.clear();
    // Two answers, used in the order of the questions: first the colleague warning, then the
    // confirmation.
    msgs.answers.enqueue(true);
    msgs.answers.enqueue(true);
    EXPECT_TRUE(efetiva());
    EXPECT_EQ(gozos(), 4);
}

TEST_P(FeriasGozar, BookingWrittenMeanwhileIsCountedWhenSaving) {
    abre();
    substitui(test::controle<QLineEdit>(frm, "edtDiasAConceder"), QStringLiteral("20"));
    EXPECT_EQ(test::controle<QLineEdit>(frm, "edtSaldoFerias")->text(), u("10"));
    // Another user books 15 days of the same period in the meantime.
    gozo(periodoID, 15, d("2024-02-01"));
    // The dialog still works with the balance read on opening, where 20 of 30 fit, so it gets as
    // far as the confirmation. The refusal comes afterwards, when the balance is read again for
    // the write.
    msgs.answers.enqueue(true);
    EXPECT_FALSE(efetiva());
    EXPECT_EQ(msgs.recorded.last().text,
              u("Impossível efetivar férias:\n\n - O saldo de férias precisa ser maior ou igual a zero.\n\n"
                "O período tem agora 15 dia(s) de saldo."));
    // The one row is the other user's booking.
    EXPECT_EQ(gozos(), 1);
    EXPECT_TRUE(frm->isVisible());
    // The dialog has taken over the new balance: 15 minus the 20 days still typed.
    EXPECT_EQ(test::controle<QLineEdit>(frm, "edtSaldoFerias")->text(), u("-5"));
    // The same rule is tried without the dialog: 16 days against the 15 left must be refused by
    // the insert itself.
    NovoGozo g;
    g.ColaboradorFeriasID = periodoID;
    g.DiasConceder = 16;
    g.DataEmissao = g.DataPagamento = d("2024-01-01");
    EXPECT_THROW(insereGozo(c(), g), GozoRecusado);
    // The exception must not leave a transaction open, or later work on this connection would run
    // inside it.
    EXPECT_EQ(c().transactionDepth(), 0);
}

TEST_P(FeriasGozar, FailedInsertKeepsTheDialogOpen) {
    abre();
    substitui(test::controle<QLineEdit>(frm, "edtDiasAConceder"), QStringLiteral("5"));
    // The period goes away before the booking is saved.
    c().execute(QStringLiteral("DELETE FROM ColaboradorFerias WHERE ColaboradorFeriasID = :P"), {{QStringLiteral("P"), periodoID}});
    msgs.answers.enqueue(true);
    EXPECT_FALSE(efetiva());
    // Just the fixed opening of the message is compared; whatever detail follows it is left free.
    EXPECT_TRUE(msgs.recorded.last().text.startsWith(u("Erro ao lançar férias.\nEntre em contato com a TI.\n\n\n")));
    EXPECT_EQ(msgs.recorded.last().caption, u("Aviso"));
    EXPECT_EQ(msgs.recorded.last().icon, ui::Icon::Error);
    EXPECT_TRUE(frm->isVisible());
    EXPECT_EQ(test::controle<QLineEdit>(frm, "edtDiasAConceder")->text(), u("5"));
}

TEST_P(FeriasGozar, CancelAsksFirst) {
    abre();
    // With no answer queued the question counts as declined, so the dialog must stay open.
    frm->Cancelar();
    EXPECT_EQ(msgs.recorded.last().text, u("Tem certeza que deseja cancelar?"));
    EXPECT_TRUE(frm->isVisible());
    msgs.answers.enqueue(true);
    frm->Cancelar();
    EXPECT_EQ(frm->result(), QDialog::Rejected);
    // This is the check that proves the closing, because the result equals Rejected even before
    // the dialog is closed.
    EXPECT_FALSE(frm->isVisible());
}

// Enter presses the dialog's main command, "&Efetivar Férias" (which asks
// first), from a field, and nothing on "&Cancelar": never the question whose
// "Sim" drops what was typed.
TEST_P(FeriasGozar, EnterEffectsTheBookingAndNeverCancels) {
    abre();
    auto* dias = test::controle<QLineEdit>(frm, "edtDiasAConceder");
    substitui(dias, QStringLiteral("30"));
    talvane::test::digitaDataESai(test::controle<QDateEdit>(frm, "dtpPeriodoGozoInicio"), d("2024-07-01"));
    talvane::test::clicaNoCampo(dias);
    QTest::keyClick(dias, Qt::Key_Return);
    // The recorded texts are added to the failure output, so that a wrong question can be read
    // there.
    EXPECT_FALSE(msgs.saw(u("Tem certeza que deseja cancelar?"))) << msgs.texts().join(u("|")).toStdString();
    ASSERT_EQ(msgs.recorded.size(), 1) << msgs.texts().join(u("|")).toStdString();
    EXPECT_TRUE(msgs.recorded[0].text.startsWith(u("Confirma efetivação das férias:")))
        << msgs.recorded[0].text.toStdString();
    // Answered No: the dialog stays with what was typed, nothing written.
    EXPECT_TRUE(frm->isVisible());
    EXPECT_EQ(dias->text(), u("30"));
    EXPECT_EQ(gozos(), 0);

    msgs.clear();
    auto* cancelar = test::controle<QPushButton>(frm, "btnCancelar");
    // The window has the keyboard back after the question, as the desktop gives it.
    QCoreApplication::processEvents();
    cancelar->setFocus(Qt::TabFocusReason);
    // Without the focus on the button, an empty message list after Enter would say nothing about
    // the button.
    ASSERT_TRUE(cancelar->hasFocus());
    QTest::keyClick(cancelar, Qt::Key_Return);
    EXPECT_TRUE(msgs.recorded.isEmpty()) << msgs.texts().join(u("|")).toStdString();
    EXPECT_TRUE(frm->isVisible());

    // Yes to the question Enter brings: the booking is written.
    talvane::test::clicaNoCampo(dias);
    // One answer is enough, since Carla has no team here and the confirmation is the only
    // question.
    msgs.answers.enqueue(true);
    QTest::keyClick(dias, Qt::Key_Return);
    EXPECT_EQ(frm->result(), QDialog::Accepted);
    EXPECT_EQ(gozos(), 1);
}

// Value-parameterized tests run only through an instantiation like this one. The engine's name
// becomes part of the test name, which shows the engine a failure belongs to.
INSTANTIATE_TEST_SUITE_P(Engines, FeriasGozar, ::testing::ValuesIn(talvane::test::testEngines()),
                         talvane::test::engineParamName);

} // namespace
