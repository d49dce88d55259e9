// Variable benefits: the month checks in their order, the months window
// writing each save and delete at once and the benefit's name and flag on
// closing, and the picker giving a variable benefit to the employee named.

#include "core/access/controle.h"
#include "controle.h"
#include "core/access/direitos.h"
#include "core/data/connection.h"
#include "core/data/sqlquery.h"
#include "core/ui/scriptedmessages.h"
#include "moduletest.h"
#include "payroll/beneficio/udmBeneficioVariavel.h"
#include "payroll/beneficio/ufrmBeneficioVariavel.h"
#include "teclado.h"
#include "testdata.h"
#include "texto.h"

#include <QCheckBox>
#include <QDialog>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <gtest/gtest.h>

using talvane::test::marca;
using talvane::test::clicaCelula;
using namespace talvane;
using namespace talvane::payroll;
using talvane::test::substitui;
using talvane::test::dm;

namespace {

// An invalid QVariant, for a field the user left empty.
const QVariant emBranco;

// Each refused row has a single fault, placed in a month that is otherwise valid, so its message
// can come from one check alone. The rows also fix the limits: months 1 and 12 pass, 0 and 13 do
// not, and a cost of exactly 0 is accepted while -1 is refused.
TEST(BeneficioVariavelRegras, MonthChecksInOrder) {
    // An empty recusa means the month is accepted. custo, desc and valor are QVariant so that an
    // empty field can be told from a zero.
    struct Caso { int mes; int ano; QVariant custo; QVariant desc; QVariant valor; const char* recusa; };
    const Caso casos[] = {
        {0, 2024, 10.0, 5.0, emBranco, "Favor informar um mês válido."},
        {13, 2024, 10.0, 5.0, emBranco, "Favor informar um mês válido."},
        {12, 0, 10.0, 5.0, emBranco, "Favor informar um Ano válido."},
        {12, 2024, emBranco, 5.0, emBranco, "Necessário informar um custo para empresa."},
        {12, 2024, -1.0, 5.0, emBranco, "Necessário informar um custo para a empresa maior que zero."},
        {12, 2024, 10.0, emBranco, emBranco, "Necessário informar uma % de desconto ou um valor de desconto."},
        {12, 2024, 10.0, 5.0, 3.0, "Só é possível preencher uma % de desconto ou um valor de desconto, remova um dos valores."},
        {12, 2024, 10.0, -5.0, emBranco, "Necessário informar uma % de desconto maior que zero."},
        {12, 2024, 10.0, emBranco, -3.0, "Necessário informar um valor de desconto maior que zero."},
        {1, 2024, 0.0, emBranco, 3.0, ""},
    };
    for (const Caso& c : casos) {
        MesVariavel m;
        m.Mes = c.mes;
        m.Ano = c.ano;
        m.CustoEmpresa = c.custo;
        m.Desconto = c.desc;
        m.ValorDesconto = c.valor;
        // Unlike the rule for an employee's benefit, a percentage of 5 with a value of 3 is
        // refused here, not reduced to one of them.
        EXPECT_EQ(verificaMesVariavel(m), u(c.recusa)) << c.recusa;
    }
}

// One monthly benefit called PLR and one employee, with no months yet. Each test adds the months
// it needs, by typing them in the window or by inserting them directly.
class BeneficioVariavel : public test::SignedInCompanyTest {
protected:
    // The base class comes first for the connection and empresa, then the type whose key the
    // benefit stores.
    void SetUp() override {
        SignedInCompanyTest::SetUp();
        const int tipo = int(testdata::linha(c(), QStringLiteral("BeneficioTipo")).com(QStringLiteral("EmpresaID"), empresa)
                                 .com(QStringLiteral("Titulo"), QStringLiteral("Bônus")).cria());
        beneficio = int(testdata::linha(c(), QStringLiteral("Beneficio")).com(QStringLiteral("BeneficioTipoID"), tipo)
                            .com(QStringLiteral("Nome"), QStringLiteral("PLR")).com(QStringLiteral("TipoValor"), QStringLiteral("Mensal"))
                            .cria());
        colaborador = int(testdata::pessoa(c(), empresa).nome(u("Ivo Reis")).cria());
    }
    // The window is deleted before the base class ends the session it uses; a null QPointer makes
    // the delete do nothing.
    void TearDown() override {
        delete frm.data();
        SignedInCompanyTest::TearDown();
    }

    // Records the messages shown and supplies the queued answers to questions. A question with no
    // answer queued counts as refused, which the tests use to check that nothing happens without a
    // yes.
    ui::ScriptedMessages msgs;
    QPointer<TfrmBeneficioVariavel> frm;
    int beneficio = 0, colaborador = 0;
};

// Follows one window through a refused month, two saved ones, a deletion and the closing. The
// months are checked in the database while the window is still open, because they do not wait for
// it to close.
TEST_P(BeneficioVariavel, MonthsAreWrittenAtOnceAndTheNameOnClosing) {
    // A benefit's key with false opens the window to edit that benefit's months. The picker is
    // opened with key 0, true and the employee.
    frm = new TfrmBeneficioVariavel(dm->sessao, nullptr, beneficio, false);
    frm->show();
    EXPECT_EQ(frm->windowTitle(), u("Configurar Benficio Varíavel"));
    EXPECT_EQ(test::controle<QLineEdit>(frm, "edtNome")->text(), u("PLR"));
    substitui(test::controle<QLineEdit>(frm, "edtMes"), QStringLiteral("13"));
    substitui(test::controle<QLineEdit>(frm, "edtAno"), QStringLiteral("2024"));
    substitui(test::controle<QLineEdit>(frm, "edtCusto"), QStringLiteral("100"));
    substitui(test::controle<QLineEdit>(frm, "edtDesconto"), QStringLiteral("5"));
    substitui(test::controle<QLineEdit>(frm, "edtValorDesconto"), QString());
    // Salvar is called directly here, so its result tells a refusal from a save: false with the
    // message recorded and nothing in the table.
    EXPECT_FALSE(frm->Salvar());
    EXPECT_EQ(msgs.recorded.last().text, u("Favor informar um mês válido."));
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM BeneficioVariavel")), 0);
    // All five fields are typed again, so this save does not depend on what the refused one left
    // in the editor.
    substitui(test::controle<QLineEdit>(frm, "edtMes"), QStringLiteral("3"));
    substitui(test::controle<QLineEdit>(frm, "edtAno"), QStringLiteral("2024"));
    substitui(test::controle<QLineEdit>(frm, "edtCusto"), QStringLiteral("100"));
    substitui(test::controle<QLineEdit>(frm, "edtDesconto"), QStringLiteral("5"));
    substitui(test::controle<QLineEdit>(frm, "edtValorDesconto"), QString());
    ASSERT_TRUE(frm->Salvar());
    // Starts an empty month after the saved one. Without it the next fields would overwrite March.
    frm->Novo();
    substitui(test::controle<QLineEdit>(frm, "edtMes"), QStringLiteral("1"));
    substitui(test::controle<QLineEdit>(frm, "edtAno"), QStringLiteral("2024"));
    // Typed with a decimal comma; the grid shows it back as 80,5 below.
    substitui(test::controle<QLineEdit>(frm, "edtCusto"), QStringLiteral("80,5"));
    substitui(test::controle<QLineEdit>(frm, "edtDesconto"), QString());
    substitui(test::controle<QLineEdit>(frm, "edtValorDesconto"), QStringLiteral("20"));
    ASSERT_TRUE(frm->Salvar());
    ASSERT_EQ(test::controle<QTableWidget>(frm, "grdMeses")->rowCount(), 2);
    // January was saved after March and still comes first. Column 0 holds the month and column 2
    // the cost.
    EXPECT_EQ(test::controle<QTableWidget>(frm, "grdMeses")->item(0, 0)->text(), u("1")); // by year and month
    EXPECT_EQ(test::controle<QTableWidget>(frm, "grdMeses")->item(0, 2)->text(), u("80,5"));
    // Delete asks first.
    clicaCelula(test::controle<QTableWidget>(frm, "grdMeses"),
                test::controle<QTableWidget>(frm, "grdMeses")->model()->index(1, 0));
    // No answer is queued, so the question counts as a no and March stays in place for the next
    // attempt.
    EXPECT_FALSE(frm->Excluir());
    EXPECT_EQ(msgs.recorded.last().text, u("Tem certeza que deseja excluír?"));
    // Queued before the call, because the question is asked and answered inside Excluir.
    msgs.answers.enqueue(true);
    ASSERT_TRUE(frm->Excluir());
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM BeneficioVariavel WHERE Mes = 3")), 0);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM BeneficioVariavel WHERE Mes = 1")), 1);
    // Closing writes the name and the flag.
    substitui(test::controle<QLineEdit>(frm, "edtNome"), QStringLiteral("PLR Anual"));
    marca(test::controle<QCheckBox>(frm, "ckAgregar"));
    // Closes the window as accepted, which is what writes the new name and the ticked flag.
    frm->accept();
    EXPECT_EQ(c().scalar(QStringLiteral("SELECT Nome FROM Beneficio WHERE BeneficioID = %1").arg(beneficio)).toString(),
              u("PLR Anual"));
    EXPECT_TRUE(c().scalar(QStringLiteral("SELECT AgregarSalario FROM Beneficio WHERE BeneficioID = %1").arg(beneficio)).toBool());
}

// What was typed for a month is not lost: choosing another month, "&Novo"
// and "&Sair" save it first; a refused save keeps it in the editor.
TEST_P(BeneficioVariavel, TypedMonthIsSavedBeforeMovingStartingAnotherOrClosing) {
    // Two months inserted directly, both costing 50, so a change in either can only come from the
    // window.
    for (int mes : {1, 2})
        testdata::linha(c(), QStringLiteral("BeneficioVariavel")).com(QStringLiteral("BeneficioID"), beneficio)
            .com(QStringLiteral("Ano"), 2024).com(QStringLiteral("Mes"), mes)
            .com(QStringLiteral("CustoEmpresa"), 50.0).com(QStringLiteral("Desconto"), 1.0).cria();
    // Reads a month's cost from the database rather than from the editor. The month alone
    // identifies the row, because a single benefit and year are used here.
    const auto custo = [this](int mes) {
        return c().scalar(QStringLiteral("SELECT CustoEmpresa FROM BeneficioVariavel WHERE Mes = %1").arg(mes)).toDouble();
    };
    frm = new TfrmBeneficioVariavel(dm->sessao, nullptr, beneficio, false);
    frm->show();
    ASSERT_EQ(test::controle<QTableWidget>(frm, "grdMeses")->rowCount(), 2);
    // The window opens with the first month already in the editor, so typing below changes
    // January.
    ASSERT_EQ(test::controle<QLineEdit>(frm, "edtMes")->text(), u("1"));

    substitui(test::controle<QLineEdit>(frm, "edtCusto"), QStringLiteral("77"));
    // The click on February must first save the 77 typed for January and then load February. The
    // three checks below cover the saved row, the editor and the grid's current row.
    clicaCelula(test::controle<QTableWidget>(frm, "grdMeses"),
                test::controle<QTableWidget>(frm, "grdMeses")->model()->index(1, 0));
    EXPECT_DOUBLE_EQ(custo(1), 77.0);
    EXPECT_EQ(test::controle<QLineEdit>(frm, "edtMes")->text(), u("2"));
    EXPECT_EQ(test::controle<QTableWidget>(frm, "grdMeses")->currentRow(), 1);

    // A refused save keeps the month typed in the editor and the grid on it.
    substitui(test::controle<QLineEdit>(frm, "edtMes"), QStringLiteral("13"));
    clicaCelula(test::controle<QTableWidget>(frm, "grdMeses"),
                test::controle<QTableWidget>(frm, "grdMeses")->model()->index(0, 0));
    EXPECT_EQ(msgs.recorded.last().text, u("Favor informar um mês válido."));
    // Back on row 1 after the click on row 0: the grid has to match the month still held in the
    // editor, otherwise the next save would appear to belong to January.
    EXPECT_EQ(test::controle<QTableWidget>(frm, "grdMeses")->currentRow(), 1);
    EXPECT_EQ(test::controle<QLineEdit>(frm, "edtMes")->text(), u("13"));

    // Puts a valid month back, so the save made by the button below can succeed.
    substitui(test::controle<QLineEdit>(frm, "edtMes"), QStringLiteral("2"));
    substitui(test::controle<QLineEdit>(frm, "edtCusto"), QStringLiteral("66"));
    QTest::mouseClick(test::controle<QPushButton>(frm, "btnNovo"), Qt::LeftButton);
    EXPECT_DOUBLE_EQ(custo(2), 66.0);
    EXPECT_TRUE(test::controle<QLineEdit>(frm, "edtMes")->text().isEmpty());

    // Closing with a refused month stays open; with a valid one it saves it.
    substitui(test::controle<QLineEdit>(frm, "edtMes"), QStringLiteral("3"));
    // Year 0 is the only fault, so the refusal on closing is about the year and the rest of the
    // month can stay as typed.
    substitui(test::controle<QLineEdit>(frm, "edtAno"), QStringLiteral("0"));
    substitui(test::controle<QLineEdit>(frm, "edtCusto"), QStringLiteral("10"));
    substitui(test::controle<QLineEdit>(frm, "edtDesconto"), QStringLiteral("5"));
    substitui(test::controle<QLineEdit>(frm, "edtValorDesconto"), QString());
    // Drops the earlier refusals, so the message looked for below can only come from this click.
    msgs.clear();
    QTest::mouseClick(test::controle<QPushButton>(frm, "btnSair"), Qt::LeftButton);
    EXPECT_TRUE(msgs.saw(u("Favor informar um Ano válido.")));
    EXPECT_TRUE(frm->isVisible());
    substitui(test::controle<QLineEdit>(frm, "edtAno"), QStringLiteral("2024"));
    QTest::mouseClick(test::controle<QPushButton>(frm, "btnSair"), Qt::LeftButton);
    EXPECT_FALSE(frm->isVisible());
    EXPECT_DOUBLE_EQ(custo(3), 10.0);
    // The two inserted months and the one saved on closing. The refused attempts with month 13 and
    // year 0 added no row.
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM BeneficioVariavel")), 3);
}

// What the employee receives is a link to the month, not a copy of its figures: the new row has
// the month's key, the benefit's name and type, and no cost of its own.
TEST_P(BeneficioVariavel, PickerGivesTheBenefitToTheEmployeeNamed) {
    const int mes = int(testdata::linha(c(), QStringLiteral("BeneficioVariavel")).com(QStringLiteral("BeneficioID"), beneficio)
                            .com(QStringLiteral("Ano"), 2024).com(QStringLiteral("Mes"), 5)
                            .com(QStringLiteral("CustoEmpresa"), 50.0).com(QStringLiteral("Desconto"), 1.0).cria());
    // Key 0 with true opens the picker over the company's variable benefits, and the last argument
    // names who will receive the one chosen.
    frm = new TfrmBeneficioVariavel(dm->sessao, nullptr, 0, true, colaborador);
    frm->show();
    ASSERT_EQ(test::controle<QTableWidget>(frm, "grdBeneficios")->rowCount(), 1);
    ASSERT_EQ(test::controle<QTableWidget>(frm, "grdMeses")->rowCount(), 1);
    // No row is clicked first: the window already stands on its single benefit and month. Without
    // a queued answer the question counts as a no.
    EXPECT_FALSE(frm->SelecionarBeneficio());
    EXPECT_EQ(msgs.recorded.last().text, u("Confirma a seleção do Benefício \"PLR\" para o Colaborador \"Ivo Reis\"?"));
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM ColaboradorBeneficio")), 0);
    msgs.answers.enqueue(true);
    ASSERT_TRUE(frm->SelecionarBeneficio());
    EXPECT_EQ(msgs.recorded.last().text, u("Inserido com sucesso!"));
    data::SqlQuery q(&c(), QStringLiteral("SELECT * FROM ColaboradorBeneficio"));
    q.open();
    ASSERT_EQ(q.recordCount(), 1);
    EXPECT_EQ(q.value(QStringLiteral("ColaboradorID")).toInt(), colaborador);
    EXPECT_EQ(q.value(QStringLiteral("BeneficioVariavelID")).toInt(), mes);
    EXPECT_EQ(q.value(QStringLiteral("Obs")).toString(), u("PLR"));
    EXPECT_EQ(q.value(QStringLiteral("TipoValor")).toString(), u("Mensal"));
    // The month costs 50, but the cost stays null here and is reached through BeneficioVariavelID.
    EXPECT_TRUE(q.value(QStringLiteral("CustoEmpresa")).isNull());
}

// Opened from a window the user may only consult (the employee record), the
// picker gives no benefit, neither by its button nor by a double click on the
// benefit; opened from one the user may write in, it does.
TEST_P(BeneficioVariavel, PickerFromAConsultOnlyWindowGivesNothing) {
    testdata::linha(c(), QStringLiteral("BeneficioVariavel")).com(QStringLiteral("BeneficioID"), beneficio)
        .com(QStringLiteral("Ano"), 2024).com(QStringLiteral("Mes"), 5).com(QStringLiteral("CustoEmpresa"), 50.0).cria();
    // Level 1 may only consult and level 4 may write. insere tells whether the picker is expected
    // to give the benefit.
    const struct {
        int nivel;
        bool insere;
    } casos[] = {{1, false}, {4, true}};
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.nivel);
        // Starts from empty rights, so the second level is not added to the first.
        dm->sessao.direitos = access::DireitosAcesso();
        test::permiteComando(dm->sessao, "actColaborador", "frmOrigem", caso.nivel);
        QDialog origem;
        // Must be the same name the right was granted for above, and must be set before the access
        // control is applied to the window.
        origem.setObjectName(QStringLiteral("frmOrigem"));
        AplicaControleAcesso(&origem, dm->sessao.direitos);
        // Counted in each round, so the check at the end measures what this round added.
        const int antes = conta(QStringLiteral("SELECT COUNT(*) FROM ColaboradorBeneficio"));
        // The originating window is the parent, and the picker takes its limits from it.
        frm = new TfrmBeneficioVariavel(dm->sessao, &origem, 0, true, colaborador);
        frm->show();
        ASSERT_EQ(test::controle<QTableWidget>(frm, "grdMeses")->rowCount(), 1);
        msgs.clear();
        // A yes is waiting even where nothing may be given. If the picker asked by mistake, the
        // benefit would be inserted and the count below would show it.
        msgs.answers.enqueue(true);
        EXPECT_EQ(test::alcancavel(test::controle<QPushButton>(frm, "btnSelecionar")),
                  caso.insere); // hidden from consultation
        if (caso.insere) QTest::mouseClick(test::controle<QPushButton>(frm, "btnSelecionar"), Qt::LeftButton);
        if (!caso.insere) {
            msgs.answers.enqueue(true);
            QTableWidget* g = test::controle<QTableWidget>(frm, "grdBeneficios");
            // Sent to the viewport, which is the widget that receives the mouse in an item view,
            // at the centre of the first cell.
            QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, g->visualItemRect(g->item(0, 0)).center());
            EXPECT_FALSE(msgs.saw(u("Confirma a seleção do Benefício")));
        }
        EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM ColaboradorBeneficio")), antes + (caso.insere ? 1 : 0));
        // Deleted while its parent still exists, so the next round starts with no picker open.
        delete frm.data();
    }
}

INSTANTIATE_TEST_SUITE_P(Engines, BeneficioVariavel, ::testing::ValuesIn(talvane::test::testEngines()),
                         talvane::test::engineParamName);

} // namespace
