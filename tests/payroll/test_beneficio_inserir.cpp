// The employee-benefit dialog: the rounding rule that keeps one kind of
// deduction and the checks in their order, the defaults a chosen benefit
// copies, and a health-plan row whose benefit and cost stay fixed.

#include "core/data/connection.h"
#include "controle.h"
#include "core/data/sqlquery.h"
#include "core/ui/scriptedmessages.h"
#include "moduletest.h"
#include "payroll/beneficio/udmBeneficioInserir.h"
#include "payroll/beneficio/ufrmBeneficioInserir.h"
#include "testdata.h"
#include "teclado.h"
#include "texto.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

using namespace talvane;
using namespace talvane::payroll;
using talvane::test::dm;

namespace {

// An invalid QVariant, standing for a field left empty. Two invalid QVariants compare equal, so
// the same constant serves as input and as the expected result of a deduction that was emptied.
const QVariant vazio;

// preparaBeneficioColaborador rewrites the struct it is given, so each row checks the message and
// also both deductions as the call leaves them. With both filled, the side that rounds to zero is
// dropped: 0.4 with 10.0 leaves the value, 5.0 with 10.0 leaves the percentage. 0.2 with 0.3 both
// round to zero, so neither gives way and the pair is refused.
TEST(BeneficioColaboradorRegras, RoundingRuleThenChecksInOrder) {
    // An empty recusa means the row is accepted. descFinal and valorFinal are the deductions after
    // the call, also where the row is refused.
    struct Caso { const char* tipo; QVariant desc; QVariant valor; QVariant custo; const char* recusa; QVariant descFinal; QVariant valorFinal; };
    const Caso casos[] = {
        {"Mensal", 0.4, 10.0, 5.0, "", vazio, 10.0},                 // 0,4 rounds to 0: the value stays
        {"Mensal", 0.4, vazio, 5.0, "", 0.4, vazio},                 // alone it is a percentage
        {"Mensal", 5.0, 10.0, 5.0, "", 5.0, vazio},                  // a percentage empties the value
        {"Semanal", 5.0, vazio, 5.0, "Necessário selecionar um valor válido para tipo de valor.", 5.0, vazio},
        {"Mensal", -2.0, vazio, 5.0, "Necessário informar desconto maior que zero.", -2.0, vazio},
        {"Diário", vazio, -3.0, 5.0, "Necessário informar valor de desconto maior que zero.", vazio, -3.0},
        {"Mensal", vazio, vazio, 5.0, "Necessário informar uma % de desconto ou um valor de desconto.", vazio, vazio},
        {"Mensal", 0.2, 0.3, 5.0, "Só é possível preencher uma % de desconto ou um valor de desconto, remova um dos valores.", 0.2, 0.3},
        {"Mensal", 5.0, vazio, vazio, "Necessário informar custo para empresa.", 5.0, vazio},
        {"Mensal", 5.0, vazio, -1.0, "Necessário informar custo para empresa maior que zero.", 5.0, vazio},
    };
    for (const Caso& c : casos) {
        // A fresh struct for each row, because the call below changes it in place.
        ValoresBeneficio v;
        v.TipoValor = u(c.tipo);
        v.Desconto = c.desc;
        v.ValorDesconto = c.valor;
        v.CustoEmpresa = c.custo;
        // This call has to come before the two field checks, since they read what it left in v.
        // For the accepted rows the label printed on failure is empty, so the compared values
        // identify the row.
        EXPECT_EQ(preparaBeneficioColaborador(v), u(c.recusa)) << c.recusa;
        EXPECT_EQ(v.Desconto, c.descFinal) << c.recusa;
        EXPECT_EQ(v.ValorDesconto, c.valorFinal) << c.recusa;
    }
}

// One company with three benefits and one employee, shared by the dialog tests. Two benefits carry
// opposite kinds of deduction and the third belongs to a health plan, so that choosing, saving and
// locking can each be told apart by the values on screen.
class BeneficioInserir : public test::SignedInCompanyTest {
protected:
    // The order follows the keys: the base class comes first because the connection and empresa
    // are used at once, the type before the benefits that store its key, and the health benefit
    // before the plan line that points to it.
    void SetUp() override {
        SignedInCompanyTest::SetUp();
        tipo = int(testdata::linha(c(), QStringLiteral("BeneficioTipo")).com(QStringLiteral("EmpresaID"), empresa)
                       .com(QStringLiteral("Titulo"), QStringLiteral("Alimentação")).cria());
        // A percentage of 2 and no value, added to the salary and daily; the next one has a value
        // of 15 and no percentage, not added and monthly. Changing from one to the other therefore
        // changes each copied field.
        vale = beneficio("Vale Refeição", 150, 2, vazio, true, "Diário");
        cesta = beneficio("Cesta Básica", 90, vazio, 15, false, "Mensal");
        // Has neither cost nor deduction of its own; the price of 300 is on the plan line below.
        saude = beneficio("Saúde", vazio, vazio, vazio, false, "Mensal");
        linhaPlano = int(testdata::linha(c(), QStringLiteral("PlanoSaude")).com(QStringLiteral("BeneficioID"), saude)
                             .com(QStringLiteral("Plano"), QStringLiteral("Basico")).com(QStringLiteral("Acomodacao"), QStringLiteral("Enf"))
                             .com(QStringLiteral("IdadeInicio"), 0).com(QStringLiteral("IdadeFim"), 99)
                             .com(QStringLiteral("Valor"), 300.0).cria());
        colaborador = int(testdata::pessoa(c(), empresa).nome(u("Lia Rocha")).cria());
    }
    // The dialog goes before the base class tears down the session it was built with. If it has
    // already been destroyed the QPointer is null, and deleting null does nothing.
    void TearDown() override {
        delete frm.data();
        SignedInCompanyTest::TearDown();
    }
    // Inserts a benefit directly, past the program's checks, and returns its key. It needs tipo to
    // be set already; cost, percentage and value may be vazio.
    int beneficio(const char* nome, const QVariant& custo, const QVariant& desc, const QVariant& valor, bool agregar,
                  const char* tipoValor) {
        return int(testdata::linha(c(), QStringLiteral("Beneficio")).com(QStringLiteral("BeneficioTipoID"), tipo)
                       .com(QStringLiteral("Nome"), u(nome)).com(QStringLiteral("CustoEmpresa"), custo)
                       .com(QStringLiteral("Desconto"), desc).com(QStringLiteral("ValorDesconto"), valor)
                       .com(QStringLiteral("AgregarSalario"), agregar).com(QStringLiteral("TipoValor"), u(tipoValor)).cria());
    }
    // Newest row first, so reading a value without moving gives the row saved last. recordCount
    // covers the whole table, which lets the tests also check that nothing was written or that an
    // edit added no row.
    data::SqlQuery linhaGravada() {
        data::SqlQuery q(&c(), QStringLiteral("SELECT * FROM ColaboradorBeneficio ORDER BY ColaboradorBeneficioID DESC"));
        q.open();
        return q;
    }

    // "&Salvar e Fechar" pressed: the row saved, the dialog closed.
    void salvaEFecha() {
        QTest::mouseClick(test::controle<QPushButton>(frm, "btnSalvar"), Qt::LeftButton);
        // The dialog may be destroyed or just hidden, and both count as closed. On failure the
        // messages shown are printed, so a refusal explains itself. ASSERT leaves this helper but
        // not the test that called it.
        ASSERT_TRUE(!frm || !frm->isVisible()) << msgs.texts().join(QStringLiteral(" | ")).toStdString();
    }

    ui::ScriptedMessages msgs;
    // Becomes null when the dialog is destroyed by someone else, which salvaEFecha and TearDown
    // rely on. It does not own the dialog.
    QPointer<TfrmBeneficioInserir> frm;
    int tipo = 0, vale = 0, cesta = 0, saude = 0, linhaPlano = 0, colaborador = 0;
};

TEST_P(BeneficioInserir, NewRowCopiesDefaultsAndKeepsOneDeduction) {
    // The last two arguments are the key of the row to edit and of the health-plan line; 0 and 0
    // open a new row without a plan.
    frm = new TfrmBeneficioInserir(dm->sessao, nullptr, colaborador, 0, 0);
    frm->show();
    EXPECT_EQ(frm->windowTitle(), u("Beneficio"));
    ASSERT_EQ(test::controle<QComboBox>(frm, "cbBeneficio")->count(), 2); // the health plan is not offered
    // Nothing was chosen yet: the dialog opens on the first benefit of the list, although Vale
    // Refeição was inserted before it, and has already copied its defaults.
    EXPECT_EQ(test::controle<QComboBox>(frm, "cbBeneficio")->currentText(), u("Cesta Básica"));
    EXPECT_EQ(test::controle<QLineEdit>(frm, "edtCustoEmpresa")->text(), u("90"));
    EXPECT_EQ(test::controle<QLineEdit>(frm, "edtValorDesconto")->text(), u("15"));
    EXPECT_TRUE(test::controle<QLineEdit>(frm, "edtDesconto")->text().isEmpty());
    // The item is found by the benefit's key and then chosen by its text, so the test does not
    // depend on its position in the list.
    talvane::test::escolheNaLista(test::controle<QComboBox>(frm, "cbBeneficio"),
                                  test::controle<QComboBox>(frm, "cbBeneficio")
                                      ->itemText(test::controle<QComboBox>(frm, "cbBeneficio")->findData(vale)));
    EXPECT_EQ(test::controle<QComboBox>(frm, "cbTipoValor")->currentText(), u("Diário"));
    EXPECT_TRUE(test::controle<QCheckBox>(frm, "ckAgregar")->isChecked());
    EXPECT_EQ(test::controle<QLineEdit>(frm, "edtDesconto")->text(), u("2"));
    // 0,4 % with a value of 10: the percentage goes, the value is saved.
    talvane::test::substituiNoCampo(test::controle<QLineEdit>(frm, "edtDesconto"), QStringLiteral("0,4"));
    talvane::test::substituiNoCampo(test::controle<QLineEdit>(frm, "edtValorDesconto"), QStringLiteral("10"));
    salvaEFecha();
    // Read from the database, since the dialog may no longer exist after closing.
    auto q = linhaGravada();
    EXPECT_TRUE(q.value(QStringLiteral("Desconto")).isNull());
    EXPECT_DOUBLE_EQ(q.value(QStringLiteral("ValorDesconto")).toDouble(), 10);
    EXPECT_EQ(q.value(QStringLiteral("BeneficioID")).toInt(), vale);
    EXPECT_EQ(q.value(QStringLiteral("TipoValor")).toString(), u("Diário"));

    // Edited again: 0,4 % alone is a percentage deduction.
    const int id = q.value(QStringLiteral("ColaboradorBeneficioID")).toInt();
    // The closed dialog may still be alive and the QPointer does not own it, so it is deleted
    // before the pointer takes the next one.
    delete frm.data();
    frm = new TfrmBeneficioInserir(dm->sessao, nullptr, colaborador, id, 0);
    frm->show();
    EXPECT_EQ(test::controle<QLineEdit>(frm, "edtValorDesconto")->text(), u("10"));
    talvane::test::substituiNoCampo(test::controle<QLineEdit>(frm, "edtDesconto"), QStringLiteral("0,4"));
    talvane::test::substituiNoCampo(test::controle<QLineEdit>(frm, "edtValorDesconto"), QString());
    salvaEFecha();
    q = linhaGravada();
    // Still one row: the second save updated the row and did not insert another.
    EXPECT_EQ(q.recordCount(), 1);
    EXPECT_DOUBLE_EQ(q.value(QStringLiteral("Desconto")).toDouble(), 0.4);
    EXPECT_TRUE(q.value(QStringLiteral("ValorDesconto")).isNull());
}

// The rounding rule runs before the cost check. 3 with 0.2 empties the value, then the missing
// cost refuses the save, so the dialog stays open with the value already gone from its field.
TEST_P(BeneficioInserir, RefusalKeepsTheDialogAndWritesNothing) {
    frm = new TfrmBeneficioInserir(dm->sessao, nullptr, colaborador, 0, 0);
    frm->show();
    talvane::test::substituiNoCampo(test::controle<QLineEdit>(frm, "edtDesconto"), QStringLiteral("3"));
    talvane::test::substituiNoCampo(test::controle<QLineEdit>(frm, "edtValorDesconto"),
                                    QStringLiteral("0,2")); // the percentage wins: value emptied
    talvane::test::substituiNoCampo(test::controle<QLineEdit>(frm, "edtCustoEmpresa"), QString());
    // Clicked directly, because salvaEFecha would fail on a dialog that stays open.
    QTest::mouseClick(test::controle<QPushButton>(frm, "btnSalvar"), Qt::LeftButton);
    EXPECT_EQ(msgs.recorded.last().text, u("Necessário informar custo para empresa."));
    EXPECT_EQ(msgs.recorded.last().caption, u("Atenção"));
    EXPECT_TRUE(test::controle<QLineEdit>(frm, "edtValorDesconto")->text().isEmpty());
    EXPECT_TRUE(frm->isVisible());
    EXPECT_EQ(linhaGravada().recordCount(), 0);
}

TEST_P(BeneficioInserir, HealthPlanRowKeepsBenefitAndCost) {
    const int dep = int(testdata::dependente(c(), colaborador).nome(u("Davi Rocha")).cria());
    // The row as a health plan leaves it: the cost equals the plan line's price and the percentage
    // is 0.0 rather than empty.
    const int id = int(testdata::linha(c(), QStringLiteral("ColaboradorBeneficio")).com(QStringLiteral("ColaboradorID"), colaborador)
                           .com(QStringLiteral("BeneficioID"), saude).com(QStringLiteral("PlanoSaudeID"), linhaPlano)
                           .com(QStringLiteral("ColaboradorDependenteID"), dep).com(QStringLiteral("Desconto"), 0.0)
                           .com(QStringLiteral("CustoEmpresa"), 300.0).com(QStringLiteral("TipoValor"), QStringLiteral("Mensal"))
                           .com(QStringLiteral("Obs"), u("Plano de Saúde")).cria());
    frm = new TfrmBeneficioInserir(dm->sessao, nullptr, colaborador, id, linhaPlano);
    frm->show();
    EXPECT_EQ(test::controle<QComboBox>(frm, "cbBeneficio")->count(), 3); // every benefit of the company
    EXPECT_EQ(test::controle<QComboBox>(frm, "cbBeneficio")->currentText(), u("Saúde"));
    EXPECT_FALSE(test::controle<QComboBox>(frm, "cbBeneficio")->isEnabled());
    EXPECT_FALSE(test::controle<QLineEdit>(frm, "edtCustoEmpresa")->isEnabled());
    EXPECT_EQ(test::controle<QLabel>(frm, "lblDependente")->text(), u("Dependente: Davi Rocha"));
    // The stored percentage of 0 gives way to the value, as 0.4 does in the first test, so 25 is
    // accepted without touching the percentage field.
    talvane::test::substituiNoCampo(test::controle<QLineEdit>(frm, "edtValorDesconto"), QStringLiteral("25"));
    salvaEFecha();
    auto q = linhaGravada();
    // The disabled cost field must still save the 300 it had, not an empty cost.
    EXPECT_DOUBLE_EQ(q.value(QStringLiteral("CustoEmpresa")).toDouble(), 300);
    EXPECT_DOUBLE_EQ(q.value(QStringLiteral("ValorDesconto")).toDouble(), 25);
    EXPECT_EQ(q.value(QStringLiteral("PlanoSaudeID")).toInt(), linhaPlano);
}

INSTANTIATE_TEST_SUITE_P(Engines, BeneficioInserir, ::testing::ValuesIn(talvane::test::testEngines()),
                         talvane::test::engineParamName);

} // namespace
