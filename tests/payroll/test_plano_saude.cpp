// Health plans: the checks of a price line (exact duplicates refused,
// overlapping brackets allowed), the line a price-table cell designates,
// the register's delete and save rules, the wizard's dependant refusals and
// the plan it gives, and the expired-plan report read from its pages.

#include "core/access/controle.h"
#include "controle.h"
#include "core/access/direitos.h"
#include "core/data/clientdataset.h"
#include "core/data/connection.h"
#include "core/ui/dbgrid.h"
#include "core/ui/scriptedmessages.h"
#include "moduletest.h"
#include "payroll/planosaude/planosaude.h"
#include "payroll/planosaude/ufrmPlanoSaude.h"
#include "payroll/planosaude/ufrmPlanoSaudeInserir.h"
#include "payroll/planosaude/ufrmPlanoSaudeSeleciona.h"
#include "payroll/planosaude/ufrmRelatorioPlanoSaudeVencido.h"
#include "testdata.h"
#include "texto.h"
#include "teclado.h"

#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTest>
#include <gtest/gtest.h>

using talvane::test::clicaCelula;
using namespace talvane;
using namespace talvane::payroll;
using talvane::test::dm;

namespace {

// Shortens the tables of cases below. The id stays 0 unless given, as for a line not yet stored;
// the tests that look lines up pass one.
LinhaPlano linhaDoPlano(const char* plano, const char* acomodacao, int inicio, int fim, double valor, int id = 0) {
    LinhaPlano l;
    l.PlanoSaudeID = id;
    l.Plano = u(plano);
    l.Acomodacao = u(acomodacao);
    l.IdadeInicio = inicio;
    l.IdadeFim = fim;
    l.Valor = valor;
    return l;
}

// Runs candidate lines against one stored line (ages 0 to 18, price 100) and compares the refusal
// text; an empty text means the line is accepted.
TEST(PlanoSaudeRegras, LineChecksInOrder) {
    const std::vector<LinhaPlano> existentes = {linhaDoPlano("Basico", "Enfermaria", 0, 18, 100, 1)};
    struct Caso { LinhaPlano l; const char* recusa; };
    // A line whose price was left blank: valorVazio marks the blank, which must be refused with
    // the same text as a price of zero.
    LinhaPlano semValor = linhaDoPlano("Basico", "Enfermaria", 19, 30, 0);
    semValor.valorVazio = true;
    // The order of the checks shows in the first case, where plan, accommodation, price and final
    // age are all wrong and the plan is the one reported. A blank accommodation counts as none,
    // and 30 to 30 is refused because the final age must be above the first. The duplicate is
    // refused at price 120 against the stored 100, so the price takes no part in the comparison.
    const Caso casos[] = {
        {linhaDoPlano("", "", 0, 0, 0), "Necessário informar um Plano."},
        {linhaDoPlano("Basico", " ", 0, 18, 10), "Necessário informar uma Acomodação."},
        {linhaDoPlano("Basico", "Enfermaria", 0, 18, 0), "Necessário informar um Valor para o Plano."},
        {semValor, "Necessário informar um Valor para o Plano."},
        {linhaDoPlano("Basico", "Enfermaria", -1, 18, 10), "Necessário informar uma Idade de Início."},
        {linhaDoPlano("Basico", "Enfermaria", 0, 0, 10), "Necessário informar uma Idade Final válida."},
        {linhaDoPlano("Basico", "Enfermaria", 30, 30, 10), "Necessário informar uma Idade Final válida."},
        {linhaDoPlano("Basico", "Enfermaria", 0, 18, 120), "Impossível inserir, poís ja existe um plano com os mesmos valores."},
        {linhaDoPlano("Basico", "Enfermaria", 10, 30, 120), ""},    // overlaps: allowed
        {linhaDoPlano("Basico", "Apartamento", 0, 18, 120), ""},
    };
    // The expected text is added to a failure so that the case can be recognised.
    for (const Caso& c : casos) EXPECT_EQ(verificaLinhaPlano(c.l, existentes), u(c.recusa)) << c.recusa;
}

// Covers the bracket key, its readable form, the search for the line behind a cell and the age on
// a given day.
TEST(PlanoSaudeRegras, CellDesignatesOneLine) {
    // The key joins both ages with two digits each: 0 and 18 give 0018, 59 and 99 give 5999. The
    // table rows are found by this key.
    EXPECT_EQ(chaveFaixa(0, 18), u("0018"));
    EXPECT_EQ(chaveFaixa(59, 99), u("5999"));
    EXPECT_EQ(textoFaixa(u("0018")), u("00 a 18"));
    // Two plans of one bracket with the same price: each cell its own line.
    const std::vector<LinhaPlano> ls = {linhaDoPlano("Basico", "Enfermaria", 0, 18, 100, 1),
                                        linhaDoPlano("Basico", "Apartamento", 0, 18, 100, 2),
                                        linhaDoPlano("Basico", "Enfermaria", 0, 18, 90, 3)};
    EXPECT_EQ(linhaDesignada(ls, u("Basico - Apartamento"), u("0018"))->PlanoSaudeID, 2);
    EXPECT_EQ(linhaDesignada(ls, u("Basico - Enfermaria"), u("0018"))->PlanoSaudeID, 3);   // the later one is shown
    // The label exists but has no line in that bracket, so the result is null and callers must
    // check before using it.
    EXPECT_EQ(linhaDesignada(ls, u("Basico - Enfermaria"), u("1999")), nullptr);
    // The 70th birthday falls on 16 June 2024, one day after the reference date, so the age is
    // still 69; born on the 14th, the person has already turned 70.
    EXPECT_EQ(idadePlano(QDate(1954, 6, 16), QDate(2024, 6, 15)), 69);
    EXPECT_EQ(idadePlano(QDate(1954, 6, 14), QDate(2024, 6, 15)), 70);
}

// Gives the tests a signed-in company with one plan benefit, three price lines in two brackets and
// one employee, and runs them once per database engine. The helpers create further rows, find and
// click cells of the price table and fill in the line dialog; tests keep their windows in reg and
// wiz so that TearDown can remove them.
class PlanoSaude : public test::SignedInCompanyTest {
protected:
    // The base class goes first because the connection and the company used below come from it.
    // The rows follow their references: benefit type, benefit, price lines, then the employee and
    // the employment.
    void SetUp() override {
        SignedInCompanyTest::SetUp();
        tipo = testdata::linha(c(), QStringLiteral("BeneficioTipo")).com(QStringLiteral("EmpresaID"), empresa)
                   .com(QStringLiteral("Titulo"), QStringLiteral("Saúde")).cria();
        beneficio = testdata::linha(c(), QStringLiteral("Beneficio")).com(QStringLiteral("BeneficioTipoID"), tipo)
                        .com(QStringLiteral("Nome"), QStringLiteral("Plano Vida")).com(QStringLiteral("VidasInicio"), 1)
                        .com(QStringLiteral("VidasFim"), 30).com(QStringLiteral("TipoValor"), QStringLiteral("Mensal"))
                        .cria();
        // The two lines for 0 to 18 have the same price on purpose: a test that picks the wrong
        // accommodation cannot be told by the amount, just by the line's id.
        enf0018 = preco("Basico", "Enfermaria", 0, 18, 100.5);
        enf1999 = preco("Basico", "Enfermaria", 19, 99, 250);
        apt0018 = preco("Basico", "Apartamento", 0, 18, 100.5);
        // Born in 1954, so of the two brackets the employee's age fits 19 to 99.
        colaborador = int(testdata::pessoa(c(), empresa).nome(u("Rui Gomes")).nascimento(QDate(1954, 1, 1)).cria());
        testdata::vinculo(c(), empresa, colaborador).cria();
    }
    // The windows go before the base class ends the session they were opened with. A window that
    // has already destroyed itself leaves the pointer null, and deleting null does nothing.
    void TearDown() override {
        delete reg.data();
        delete wiz.data();
        SignedInCompanyTest::TearDown();
    }
    // Adds a price line to the fixture's benefit and returns its id, by which the tests tell lines
    // apart.
    int preco(const char* plano, const char* acomodacao, int inicio, int fim, double valor) {
        return testdata::linha(c(), QStringLiteral("PlanoSaude")).com(QStringLiteral("BeneficioID"), beneficio)
            .com(QStringLiteral("Plano"), u(plano)).com(QStringLiteral("Acomodacao"), u(acomodacao))
            .com(QStringLiteral("IdadeInicio"), inicio).com(QStringLiteral("IdadeFim"), fim)
            .com(QStringLiteral("Valor"), valor).cria();
    }
    // Gives a person the price line linhaID. Without dependente the plan is the employee's own;
    // with it, pessoa remains the employee and the dependant is recorded beside.
    int plano(int pessoa, int linhaID, const QVariant& dependente = QVariant()) {
        auto l = testdata::linha(c(), QStringLiteral("ColaboradorBeneficio")).com(QStringLiteral("ColaboradorID"), pessoa)
                     .com(QStringLiteral("BeneficioID"), beneficio).com(QStringLiteral("PlanoSaudeID"), linhaID)
                     .com(QStringLiteral("CustoEmpresa"), 10.0);
        // The column is left out when there is no dependant. The result of com is dropped, so this
        // relies on com changing l itself.
        if (dependente.isValid()) l.com(QStringLiteral("ColaboradorDependenteID"), dependente);
        return int(l.cria());
    }
    // Makes the cell of `rotulo` in the row of `chave` current; false when there is none.
    bool celula(ui::DBGrid* g, data::ClientDataSet* t, const QString& rotulo, const QString& chave) {
        // The register's table has no data set while the benefit has no lines, and that counts as
        // not found.
        if (!t) return false;
        // Stays -1 when no column has the label, which makes the search below fail without
        // clicking.
        int coluna = -1;
        for (int k = 0; k < g->model()->columnCount(); ++k) {
            data::Field* f = g->fieldAt(k);
            // Price columns are found by their label "plan - accommodation"; the age column may
            // also be found by its field name, whatever its label.
            if (f && (f->displayLabel == rotulo || (rotulo == u("Idade") && f->fieldName() == u("Idade")))) coluna = k;
        }
        // This field holds the bracket key, such as 0018, and is read from the data set by
        // position.
        const int idx = t->fieldByName(QStringLiteral("IdadeProcessamento")).index();
        for (int r = 0; r < t->recordCount(); ++r)
            if (t->valueAt(r, idx).toString() == chave && coluna >= 0) {
                // A click is used, and not a direct change of the current cell, so that the window
                // reacts as it does for a user.
                clicaCelula(g, g->model()->index(r, coluna));
                return true;
            }
        return false;
    }

    // The line dialog filled in as the user types it, then "Inserir" pressed.
    static int preencheLinha(TfrmPlanoSaudeInserir* d, int inicio, int fim, const QString& valor) {
        // The fields are filled by typing, so the dialog's own handling of input runs as well.
        test::substituiNoCampo(test::controle<QComboBox>(d, "cbPlano"), QStringLiteral("Basico"));
        test::substituiNoCampo(test::controle<QComboBox>(d, "cbAcomodacao"), QStringLiteral("Enfermaria"));
        test::digitaNoNumero(test::controle<QSpinBox>(d, "edtIdadeInicio"), QString::number(inicio));
        test::digitaNoNumero(test::controle<QSpinBox>(d, "edtIdadeFim"), QString::number(fim));
        test::substituiNoCampo(test::controle<QLineEdit>(d, "edtValor"), valor);
        QTest::mouseClick(test::controle<QPushButton>(d, "btnInserir"), Qt::LeftButton);
        // A refused line leaves the dialog open with its result at Rejected, so a caller may fill
        // it in again with other ages.
        return d->result();
    }

    // Stands in for the user at message boxes: it records the texts shown, takes replies from
    // answers and runs the function stored in dialogs under a dialog's object name.
    ui::ScriptedMessages msgs;
    // QPointer turns null when the window is destroyed, which the tests rely on after a window
    // closes.
    QPointer<TfrmPlanoSaude> reg;
    QPointer<TfrmPlanoSaudeSeleciona> wiz;
    // Ids of the rows made by SetUp, new for each test.
    int tipo = 0, beneficio = 0, enf0018 = 0, enf1999 = 0, apt0018 = 0, colaborador = 0;
};

// Opens the register, reads prices from its table and then adds a line through the dialog, first
// with a duplicate and then with a valid bracket.
TEST_P(PlanoSaude, RegisterShowsThePriceTableAndAddsLines) {
    reg = new TfrmPlanoSaude(dm->sessao, nullptr, beneficio);
    reg->show();
    EXPECT_EQ(reg->windowTitle(), u("Configurar Plano de Saúde"));
    EXPECT_EQ(test::controle<QLineEdit>(reg, "edtNome")->text(), u("Plano Vida"));
    ASSERT_NE(test::controle<talvane::ui::DBGrid>(reg, "grdPlanos")->dataSet(), nullptr);
    // Three lines give two rows, because a row is a bracket and plan and accommodation form the
    // columns.
    EXPECT_EQ(test::controle<talvane::ui::DBGrid>(reg, "grdPlanos")->dataSet()->recordCount(), 2);
    ASSERT_TRUE(celula(test::controle<talvane::ui::DBGrid>(reg, "grdPlanos"),
                       test::controle<talvane::ui::DBGrid>(reg, "grdPlanos")->dataSet(), u("Basico - Apartamento"),
                       u("0018")));
    // The click made this cell current, so its text is the price of the apartment line, 100.5.
    EXPECT_EQ(test::controle<talvane::ui::DBGrid>(reg, "grdPlanos")->currentIndex().data().toString(), u("R$ 100,50"));
    // No apartment line exists for 19 to 99. The cell may be absent, or present and empty because
    // the ward line has that row; a price shown there is the failure.
    EXPECT_FALSE(celula(test::controle<talvane::ui::DBGrid>(reg, "grdPlanos"),
                        test::controle<talvane::ui::DBGrid>(reg, "grdPlanos")->dataSet(), u("Basico - Apartamento"),
                        u("1999")) &&
                 !test::controle<talvane::ui::DBGrid>(reg, "grdPlanos")->currentIndex().data().toString().isEmpty());

    // The line dialog: an exact duplicate refused, an overlapping bracket saved.
    auto preenche = [](TfrmPlanoSaudeInserir* d, int inicio, int fim) {
        // The price differs from the stored 100.50, so the refusal of 0 to 18 below does not
        // depend on equal prices.
        return preencheLinha(d, inicio, fim, QStringLiteral("80,00"));
    };
    // Must be set before the button is clicked, since the function runs while the dialog is open
    // and its return value becomes the outcome of the dialog.
    msgs.dialogs[QStringLiteral("frmPlanoSaudeInserir")] = [&](QDialog* d) {
        auto* ins = static_cast<TfrmPlanoSaudeInserir*>(d);
        // The lists offer distinct values: the three lines share one plan name and have two
        // accommodations.
        EXPECT_EQ(test::controle<QComboBox>(ins, "cbPlano")->count(), 1); // the plans already used
        EXPECT_EQ(test::controle<QComboBox>(ins, "cbAcomodacao")->count(), 2);
        // The first attempt repeats a stored line; the dialog stays open and the same one is
        // filled in again below.
        EXPECT_EQ(preenche(ins, 0, 18), int(QDialog::Rejected));
        EXPECT_EQ(msgs.recorded.last().text, u("Impossível inserir, poís ja existe um plano com os mesmos valores."));
        // 10 to 30 crosses both stored brackets and is still accepted, as it equals neither.
        return preenche(ins, 10, 30);
    };
    QTest::mouseClick(test::controle<QPushButton>(reg, "btnInserir"), Qt::LeftButton);
    // The line is already stored when the click returns; the table on screen follows later.
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM PlanoSaude WHERE IdadeInicio = 10 AND IdadeFim = 30")), 1);
    // The new bracket adds a third row. QTRY_COMPARE keeps processing events until the count
    // matches or its time runs out, which gives the reload the chance to finish.
    QTRY_COMPARE(test::controle<talvane::ui::DBGrid>(reg, "grdPlanos")->dataSet()->recordCount(),
                 3); // read again behind the loading panel
}

// After a line is added or deleted the register reads its table again behind
// the panel "C A R R E G A N D O    P L A N O S . . .": shown over the table
// while it reads, gone once the new table is there.
TEST_P(PlanoSaude, RegisterShowsTheLoadingPanelWhileItReloads) {
    // An event filter notes each time the panel is shown, because it may come and go before a
    // plain check of its visibility could see it.
    reg = new TfrmPlanoSaude(dm->sessao, nullptr, beneficio);
    reg->show();
    auto* painel = reg->findChild<QLabel*>(QStringLiteral("pnlCarregando"));
    ASSERT_NE(painel, nullptr);
    EXPECT_FALSE(painel->isVisible());
    // What the panel covered each time it was shown.
    struct Vigia : QObject {
        // Both pointers must be set before the filter is installed, since eventFilter uses them
        // without a check.
        QLabel* painel;
        QWidget* grade;
        QStringList vistos;
        bool eventFilter(QObject* o, QEvent* e) override {
            // The note is taken at the moment of showing. geometry() is relative to the parent
            // widget, so the overlap means something while panel and table share a parent.
            if (o == painel && e->type() == QEvent::Show)
                vistos << painel->text() +
                              (painel->geometry().intersects(grade->geometry()) ? u(" sobre a tabela") : QString());
            return false;
        }
    } vigia;
    vigia.painel = painel;
    vigia.grade = test::controle<talvane::ui::DBGrid>(reg, "grdPlanos");
    painel->installEventFilter(&vigia);
    // The suffix is added by the filter when the panel overlaps the table, so this one text checks
    // wording and place together.
    const QString esperado = u("C A R R E G A N D O    P L A N O S . . . sobre a tabela");

    // Ages 40 to 50 form a new bracket, found later by its key 4050.
    msgs.dialogs[QStringLiteral("frmPlanoSaudeInserir")] = [&](QDialog* d) {
        return preencheLinha(static_cast<TfrmPlanoSaudeInserir*>(d), 40, 50, QStringLiteral("90,00"));
    };
    QTest::mouseClick(test::controle<QPushButton>(reg, "btnInserir"), Qt::LeftButton);
    // A list with a single entry: the panel has to appear once for the added line, not twice.
    QTRY_COMPARE(vigia.vistos, QStringList{esperado});
    QTRY_COMPARE(test::controle<talvane::ui::DBGrid>(reg, "grdPlanos")->dataSet()->recordCount(), 3);
    EXPECT_FALSE(painel->isVisible());

    ASSERT_TRUE(celula(test::controle<talvane::ui::DBGrid>(reg, "grdPlanos"),
                       test::controle<talvane::ui::DBGrid>(reg, "grdPlanos")->dataSet(), u("Basico - Enfermaria"),
                       u("4050")));
    // The reply to the confirmation has to be queued before the click, because the question is
    // asked while the click is being handled.
    msgs.answers.enqueue(true);
    QTest::mouseClick(test::controle<QPushButton>(reg, "btnExcluir"), Qt::LeftButton);
    // Checked without waiting: after a deletion the panel has been shown and the table read by the
    // time the click returns, unlike after an insertion.
    EXPECT_EQ(vigia.vistos, (QStringList{esperado, esperado}));
    EXPECT_EQ(test::controle<talvane::ui::DBGrid>(reg, "grdPlanos")->dataSet()->recordCount(), 2);
    EXPECT_FALSE(painel->isVisible());
    // vigia ends with this function while the panel lives until TearDown, so the filter is taken
    // off first.
    painel->removeEventFilter(&vigia);
}

// A name and range of lives typed before adding or deleting a line are not
// replaced by the stored ones when the table is read again.
TEST_P(PlanoSaude, RegisterKeepsTheTypedHeaderWhenLinesChange) {
    // Types a new name and number of lives, adds and deletes a line, and looks at the header after
    // both reloads before saving it.
    reg = new TfrmPlanoSaude(dm->sessao, nullptr, beneficio);
    reg->show();
    // Neither value is stored yet; the database still has "Plano Vida" and 30, which is what a
    // careless reload would bring back.
    test::substituiNoCampo(test::controle<QLineEdit>(reg, "edtNome"), u("Plano Vida Plus"));
    test::digitaNoNumero(test::controle<QSpinBox>(reg, "edtVidasFim"), u("80"));
    msgs.dialogs[QStringLiteral("frmPlanoSaudeInserir")] = [&](QDialog* d) {
        return preencheLinha(static_cast<TfrmPlanoSaudeInserir*>(d), 40, 50, QStringLiteral("90,00"));
    };
    QTest::mouseClick(test::controle<QPushButton>(reg, "btnInserir"), Qt::LeftButton);
    // Waits for the reload to end, since a header overwritten by it could not be seen earlier.
    QTRY_COMPARE(test::controle<talvane::ui::DBGrid>(reg, "grdPlanos")->dataSet()->recordCount(), 3);
    EXPECT_EQ(test::controle<QLineEdit>(reg, "edtNome")->text(), u("Plano Vida Plus"));
    EXPECT_EQ(test::controle<QSpinBox>(reg, "edtVidasFim")->value(), 80);
    ASSERT_TRUE(celula(test::controle<talvane::ui::DBGrid>(reg, "grdPlanos"),
                       test::controle<talvane::ui::DBGrid>(reg, "grdPlanos")->dataSet(), u("Basico - Enfermaria"),
                       u("4050")));
    msgs.answers.enqueue(true);
    // The deletion reads the table again as well, so the name is compared a second time below.
    QTest::mouseClick(test::controle<QPushButton>(reg, "btnExcluir"), Qt::LeftButton);
    EXPECT_EQ(test::controle<talvane::ui::DBGrid>(reg, "grdPlanos")->dataSet()->recordCount(), 2);
    EXPECT_EQ(test::controle<QLineEdit>(reg, "edtNome")->text(), u("Plano Vida Plus"));
    QTest::mouseClick(test::controle<QPushButton>(reg, "btnSalvar"), Qt::LeftButton);
    // After a successful save the window may be hidden or already destroyed; the pointer is tested
    // first to allow for both.
    EXPECT_FALSE(reg && reg->isVisible());
    // The typed values must also reach the database, which shows that saving used the fields as
    // they stood on screen.
    EXPECT_EQ(c().scalar(QStringLiteral("SELECT Nome FROM Beneficio WHERE BeneficioID = %1").arg(beneficio)).toString(),
              u("Plano Vida Plus"));
    EXPECT_EQ(c().scalar(QStringLiteral("SELECT VidasFim FROM Beneficio WHERE BeneficioID = %1").arg(beneficio)).toInt(), 80);
}

// Tries three cells in turn: one that names no plan, one whose line is in use, and one that can be
// deleted.
TEST_P(PlanoSaude, RegisterDeletesTheDesignatedLineOnly) {
    // Makes the line for 19 to 99 one that an employee holds, which blocks its deletion below.
    plano(colaborador, enf1999);
    reg = new TfrmPlanoSaude(dm->sessao, nullptr, beneficio);
    reg->show();
    // The age column designates nothing.
    ASSERT_TRUE(celula(test::controle<talvane::ui::DBGrid>(reg, "grdPlanos"),
                       test::controle<talvane::ui::DBGrid>(reg, "grdPlanos")->dataSet(), u("Idade"), u("0018")));
    // The row is valid but the age column belongs to no plan, so the register asks for a
    // selection.
    QTest::mouseClick(test::controle<QPushButton>(reg, "btnExcluir"), Qt::LeftButton);
    // last() may not be called on an empty list, so the test stops here if nothing was recorded.
    ASSERT_FALSE(msgs.recorded.isEmpty());
    EXPECT_EQ(msgs.recorded.last().text, u("Selecione um plano para excluir."));
    // A line an employee holds.
    ASSERT_TRUE(celula(test::controle<talvane::ui::DBGrid>(reg, "grdPlanos"),
                       test::controle<talvane::ui::DBGrid>(reg, "grdPlanos")->dataSet(), u("Basico - Enfermaria"),
                       u("1999")));
    QTest::mouseClick(test::controle<QPushButton>(reg, "btnExcluir"), Qt::LeftButton);
    // The refusal comes without a confirmation, so no reply is queued for it.
    EXPECT_EQ(msgs.recorded.last().text, u("Impossível excluír pois existe colaborador vínculado ao plano."));
    // Same price, same bracket, other plan: only that line goes.
    ASSERT_TRUE(celula(test::controle<talvane::ui::DBGrid>(reg, "grdPlanos"),
                       test::controle<talvane::ui::DBGrid>(reg, "grdPlanos")->dataSet(), u("Basico - Apartamento"),
                       u("0018")));
    // The one reply of this test, for the one deletion that gets as far as the question.
    msgs.answers.enqueue(true);
    QTest::mouseClick(test::controle<QPushButton>(reg, "btnExcluir"), Qt::LeftButton);
    // The question names the column label and the readable bracket, so the user sees exactly which
    // line is meant.
    EXPECT_TRUE(msgs.saw(u("Tem certeza que deseja excluir o plano \"Basico - Apartamento\" de idade de 00 a 18?")));
    // The ward line with the same bracket and price must survive, which shows that the deletion
    // goes by the id of the line.
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM PlanoSaude WHERE PlanoSaudeID = %1").arg(apt0018)), 0);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM PlanoSaude WHERE PlanoSaudeID = %1").arg(enf0018)), 1);
}

// Saving is refused first for the name and then for the lives, and the window stays open both
// times; the last part covers cancelling an unfinished benefit.
TEST_P(PlanoSaude, RegisterSaveAndCancelRules) {
    reg = new TfrmPlanoSaude(dm->sessao, nullptr, beneficio);
    reg->show();
    test::substituiNoCampo(test::controle<QLineEdit>(reg, "edtNome"), QString());
    QTest::mouseClick(test::controle<QPushButton>(reg, "btnSalvar"), Qt::LeftButton);
    ASSERT_FALSE(msgs.recorded.isEmpty());
    EXPECT_EQ(msgs.recorded.last().text, u("Necessário preencher o título do Plano de Saúde."));
    EXPECT_TRUE(reg->isVisible());
    test::substituiNoCampo(test::controle<QLineEdit>(reg, "edtNome"), QStringLiteral("Plano Novo"));
    // The name is valid now, so the check of the number of lives is reached, and zero is refused.
    test::digitaNoNumero(test::controle<QSpinBox>(reg, "edtVidasFim"), u("0"));
    QTest::mouseClick(test::controle<QPushButton>(reg, "btnSalvar"), Qt::LeftButton);
    EXPECT_EQ(msgs.recorded.last().text, u("Necessário preencher o número de Vidas/Beneficiários do Plano de Saúde."));
    EXPECT_TRUE(reg->isVisible());
    test::digitaNoNumero(test::controle<QSpinBox>(reg, "edtVidasFim"), u("50"));
    QTest::mouseClick(test::controle<QPushButton>(reg, "btnSalvar"), Qt::LeftButton);
    // Accepts a hidden window as well as one that has destroyed itself.
    EXPECT_FALSE(reg && reg->isVisible());
    EXPECT_EQ(c().scalar(QStringLiteral("SELECT Nome FROM Beneficio WHERE BeneficioID = %1").arg(beneficio)).toString(),
              u("Plano Novo"));
    // A benefit made only to configure a plan, left without name and lines, goes on cancel.
    const int vazio = testdata::linha(c(), QStringLiteral("Beneficio")).com(QStringLiteral("BeneficioTipoID"), tipo).cria();
    // reg can follow one window at a time. The old one goes before the next is assigned, or
    // TearDown would no longer reach it.
    delete reg.data();
    reg = new TfrmPlanoSaude(dm->sessao, nullptr, vazio);
    reg->show();
    // A benefit without lines leaves the table without a data set, the case in which celula
    // returns false.
    EXPECT_EQ(test::controle<talvane::ui::DBGrid>(reg, "grdPlanos")->dataSet(), nullptr);
    // Cancelling asks for confirmation, answered yes here.
    msgs.answers.enqueue(true);
    QTest::mouseClick(test::controle<QPushButton>(reg, "btnCancelar"), Qt::LeftButton);
    // The whole benefit row is gone, not just the changes made in the window.
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM Beneficio WHERE BeneficioID = %1").arg(vazio)), 0);
}

// Goes through the three steps for a dependant: two are refused at the first step, the third gets
// the line chosen at the last, and the stored row is checked field by field.
TEST_P(PlanoSaude, WizardRefusesDependantsAndGivesTheChosenLine) {
    const int semData = int(testdata::dependente(c(), colaborador).nome(u("Ana Sem Data")).parentesco(u("Filha")).cria());
    const int comPlano = int(testdata::dependente(c(), colaborador).nome(u("Bia Com Plano")).parentesco(u("Filha"))
                                 .nascimento(QDate(2015, 1, 1)).cria());
    const int livre = int(testdata::dependente(c(), colaborador).nome(u("Caio Livre")).parentesco(u("Filho"))
                              .nascimento(QDate(2016, 1, 1)).cria());
    // Gives Bia a plan as a dependant of the employee, the state that the second refusal needs.
    plano(colaborador, enf0018, comPlano);
    // The last argument selects the form for dependants, whose first step lists them; the test for
    // the employee passes false.
    wiz = new TfrmPlanoSaudeSeleciona(dm->sessao, nullptr, colaborador, true);
    wiz->show();
    EXPECT_EQ(test::controle<QLabel>(wiz, "lblTitulo")->text(), u("Adicionar Plano de Saúde a Dependente"));
    EXPECT_EQ(test::controle<QLabel>(wiz, "lblEtapa")->text(), u(" Etapa 1 - Selecione um dependente"));
    // The cases below address rows 0, 1 and 2 as Ana, Bia and Caio, so the list must have just
    // these three.
    ASSERT_EQ(wiz->dependentes.size(), 3u);
    struct Caso { int linha; const char* recusa; };
    const Caso casos[] = {
        {0, "Impossível selecionar dependente, pois o mesmo não possui data de nascimento."},
        {1, "Impossível selecionar dependente, pois o mesmo já possuí Plano de Saúde vínculado."}};
    // Selects a dependant by clicking the first cell of the row.
    auto dependente = [&](int linha) {
        test::clicaCelula(test::controle<QTableWidget>(wiz, "grdDependentes"),
                          test::controle<QTableWidget>(wiz, "grdDependentes")->model()->index(linha, 0));
    };
    for (const Caso& k : casos) {
        dependente(k.linha);
        QTest::mouseClick(test::controle<QPushButton>(wiz, "btnProxima"), Qt::LeftButton);
        ASSERT_FALSE(msgs.recorded.isEmpty());
        EXPECT_EQ(msgs.recorded.last().text, u(k.recusa));
        // A refusal keeps the wizard at the first step, so the next case can start from there.
        EXPECT_EQ(wiz->etapa(), 0);
    }
    (void)semData;
    dependente(2);
    QTest::mouseClick(test::controle<QPushButton>(wiz, "btnProxima"), Qt::LeftButton);
    // etapa() counts from 0 while the label on screen counts from 1, so 1 here goes with "Etapa
    // 2".
    ASSERT_EQ(wiz->etapa(), 1);
    EXPECT_EQ(test::controle<QLabel>(wiz, "lblPessoa")->text(), u("Caio Livre"));
    EXPECT_EQ(test::controle<QLabel>(wiz, "lblEtapa")->text(), u(" Etapa 2 - Selecione um Plano de Saúde"));
    // No benefit is clicked at this step; with the fixture's single benefit the button leads
    // straight on.
    QTest::mouseClick(test::controle<QPushButton>(wiz, "btnProxima"), Qt::LeftButton);
    ASSERT_EQ(wiz->etapa(), 2);
    EXPECT_EQ(test::controle<QLabel>(wiz, "lblEtapa")->text(), u(" Etapa 3 - Escolha o Plano"));
    // A cell of the age column is current but stands for no plan, so finishing must be refused.
    ASSERT_TRUE(celula(test::controle<talvane::ui::DBGrid>(wiz, "grdPlanos"),
                       test::controle<talvane::data::ClientDataSet>(wiz, "cdsPSExibe"), u("Idade"), u("0018")));
    QTest::mouseClick(test::controle<QPushButton>(wiz, "btnFinalizar"), Qt::LeftButton);
    EXPECT_EQ(msgs.recorded.last().text, u("Necessário selecionar um plano."));
    ASSERT_TRUE(celula(test::controle<talvane::ui::DBGrid>(wiz, "grdPlanos"),
                       test::controle<talvane::data::ClientDataSet>(wiz, "cdsPSExibe"), u("Basico - Apartamento"),
                       u("0018")));
    // The text follows the click at once and shows label, bracket and price of the line that
    // finishing will store.
    EXPECT_EQ(test::controle<QLabel>(wiz, "lblSelecionado")->text(),
              u("Plano Selecionado: Basico - Apartamento | idade de 00 a 18 | Valor R$ 100,50"));
    QTest::mouseClick(test::controle<QPushButton>(wiz, "btnFinalizar"), Qt::LeftButton);
    // Searched by the dependant's id, so that the plan given to Bia is not counted.
    data::SqlQuery q(&c(), QStringLiteral("SELECT * FROM ColaboradorBeneficio WHERE ColaboradorDependenteID = :D"));
    q.bind(QStringLiteral("D"), livre);
    q.open();
    ASSERT_EQ(q.recordCount(), 1);
    // The ward line has the same bracket and price, so the id is what proves that the clicked
    // column was used.
    EXPECT_EQ(q.value(QStringLiteral("PlanoSaudeID")).toInt(), apt0018);
    // The company bears the full price of the line and the employee's deduction starts at zero.
    EXPECT_DOUBLE_EQ(q.value(QStringLiteral("CustoEmpresa")).toDouble(), 100.5);
    EXPECT_DOUBLE_EQ(q.value(QStringLiteral("Desconto")).toDouble(), 0);
    EXPECT_EQ(q.value(QStringLiteral("Obs")).toString(), u("Plano de Saúde"));
    // Taken from the benefit, which the fixture creates as "Mensal".
    EXPECT_EQ(q.value(QStringLiteral("TipoValor")).toString(), u("Mensal"));
}

// Opened from a window the user may only consult (the employee record), the
// wizard leads through its steps but gives no plan; opened from one the user
// may write in, it gives the plan chosen.
TEST_P(PlanoSaude, WizardFromAConsultOnlyWindowGivesNoPlan) {
    // Pairs an access level with whether a plan may be given: level 1 leads to no new row, level 4
    // to one.
    const struct {
        int nivel;
        bool insere;
    } casos[] = {{1, false}, {4, true}};
    for (const auto& caso : casos) {
        // Adds the level to a failure message, as both rounds run the same lines.
        SCOPED_TRACE(caso.nivel);
        // The rights are emptied in each round so that the level of the previous one does not
        // remain.
        dm->sessao.direitos = access::DireitosAcesso();
        test::permiteComando(dm->sessao, "actColaborador", "frmOrigem", caso.nivel);
        QDialog origem;
        // The object name must be the one the right was granted for just above, as that is how
        // window and right are matched.
        origem.setObjectName(QStringLiteral("frmOrigem"));
        // The rights are applied to the opening window before the wizard is made, because the
        // wizard takes its permission from there.
        AplicaControleAcesso(&origem, dm->sessao.direitos);
        // Counted anew in each round, since the rows of an earlier round stay in the table.
        const qint64 antes = conta(QStringLiteral("SELECT COUNT(*) FROM ColaboradorBeneficio"));
        wiz = new TfrmPlanoSaudeSeleciona(dm->sessao, &origem, colaborador, false);
        wiz->show();
        // For the employee there is no dependant to choose, so one click is enough to reach the
        // price table.
        QTest::mouseClick(test::controle<QPushButton>(wiz, "btnProxima"), Qt::LeftButton);
        ASSERT_TRUE(celula(test::controle<talvane::ui::DBGrid>(wiz, "grdPlanos"),
                           test::controle<talvane::data::ClientDataSet>(wiz, "cdsPSExibe"), u("Basico - Apartamento"),
                           u("0018")));
        // Clicks the current cell once more with the mouse; the items of a view receive their
        // clicks through its viewport, hence the centre of the cell's rectangle there.
        QTest::mouseClick(test::controle<talvane::ui::DBGrid>(wiz, "grdPlanos")->viewport(), Qt::LeftButton, {},
                          test::controle<talvane::ui::DBGrid>(wiz, "grdPlanos")
                              ->visualRect(test::controle<talvane::ui::DBGrid>(wiz, "grdPlanos")->currentIndex())
                              .center());
        // The choice is shown at both levels: consultation limits the finishing and not the steps
        // before it.
        EXPECT_TRUE(
            test::controle<QLabel>(wiz, "lblSelecionado")->text().startsWith(u("Plano Selecionado: Basico - Apartamento")));
        EXPECT_EQ(test::alcancavel(test::controle<QPushButton>(wiz, "btnFinalizar")),
                  caso.insere); // disabled from consultation
        // The button is clicked just where it can be reached; the count below must then grow by
        // one, and otherwise stay the same.
        if (caso.insere) QTest::mouseClick(test::controle<QPushButton>(wiz, "btnFinalizar"), Qt::LeftButton);
        EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM ColaboradorBeneficio")), antes + (caso.insere ? 1 : 0));
        // The wizard is removed before origem, which it was given at construction, leaves scope,
        // and before wiz is assigned in the next round.
        delete wiz.data();
    }
}

// Three plans are set up, of which one belongs in the report; the result is checked in the
// collected lines and again in the printed text.
TEST_P(PlanoSaude, ExpiredReportListsAgesOutsideTheirBracket) {
    // Rui (about 70) holds 0-18: listed with the 19-99 line; Sara (about 70) holds 19-99: not listed.
    plano(colaborador, enf0018);
    // Sara has the same birth date as Rui, so the bracket of the plan is the sole reason for their
    // different outcomes.
    const int sara = int(testdata::pessoa(c(), empresa).nome(u("Sara Melo")).nascimento(QDate(1954, 1, 1)).cria());
    plano(sara, enf1999);
    // A dependant's plan is not the employee's.
    const int dep = int(testdata::dependente(c(), sara).nome(u("Teo")).nascimento(QDate(1950, 1, 1)).cria());
    // Teo, born in 1950, is far outside 0 to 18. Were dependants counted, Sara's name would appear
    // through this row.
    plano(sara, enf0018, dep);
    // Creating the window is enough to collect the lines and lay out the pages; it is not shown.
    TfrmRelatorioPlanoSaudeVencido rel(dm->sessao, nullptr);
    ASSERT_EQ(rel.linhas.size(), 1u);
    EXPECT_EQ(rel.linhas[0].Nome, u("Rui Gomes"));
    EXPECT_EQ(rel.linhas[0].Faixa, u("De 0 a 18 anos"));
    // The line offered instead has the same plan and accommodation in the bracket that fits the
    // age, at 250, which the printed text confirms below.
    EXPECT_EQ(rel.linhas[0].NovaFaixa, u("De 19 a 99 anos"));
    const QString t = rel.doc.allText();
    EXPECT_TRUE(t.contains(u("Colaboradores com Plano de Saúde Vencido")));
    EXPECT_TRUE(t.contains(u("Rui Gomes")));
    EXPECT_TRUE(t.contains(u("Basico-Enfermaria")));
    EXPECT_TRUE(t.contains(u("R$ 250,00")));
    EXPECT_FALSE(t.contains(u("Sara Melo")));
    // The fixture's company has no logo, so building the report also raises this notice.
    EXPECT_TRUE(msgs.saw(u("Adicione um logotipo à empresa")));
}

// Repeats the fixture's tests for each engine that testEngines returns and names them after it;
// the two PlanoSaudeRegras tests need no database and run once.
INSTANTIATE_TEST_SUITE_P(Engines, PlanoSaude, ::testing::ValuesIn(talvane::test::testEngines()),
                         talvane::test::engineParamName);

} // namespace
