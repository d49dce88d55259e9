// Salary adjustment of one employee: rounding to cents with ties away from
// zero, the monthly/hourly conversion, the percentage read back from a typed
// salary, the career-level indicator and the level proposal, and the dialog
// writing salary, level and history in one transaction.

#include "core/data/connection.h"
#include "controle.h"
#include "core/ui/scriptedmessages.h"
#include "moduletest.h"
#include "payroll/reajuste/reajuste.h"
#include "payroll/reajuste/udmColaboradorReajuste.h"
#include "payroll/reajuste/ufrmColaboradorReajuste2.h"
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

namespace {

using talvane::test::substituiEConfirma;
using talvane::test::dm;

// The values 1.005 and 2.675 have no exact double and are stored just below the half, so arredonda
// must absorb that representation error to give 1.01 and 2.68. The tolerance has to stay small:
// 123456.78499 lies only 0.00001 under its half and must still go down. The -0.125 case pins the
// direction for negative amounts, which is away from zero and not upwards.
TEST(ReajusteRegras, RoundsToCentsWithTiesAwayFromZero) {
    struct Caso { double valor; double esperado; };
    const Caso casos[] = {{1.005, 1.01}, {0.125, 0.13}, {-0.125, -0.13}, {2.675, 2.68}, {1050.105, 1050.11},
                          {9.5454545, 9.55}, {2.994, 2.99}, {0, 0},
                          // 1.045,00 x 7,5 % (held as 78,37499...); a large amount a thousandth of a cent below the half.
                          {0.075 * 1045.0, 78.38}, {123456.78499, 123456.78}};
    for (const Caso& c : casos) EXPECT_DOUBLE_EQ(arredonda(c.valor), c.esperado) << c.valor;
}

TEST(ReajusteRegras, SalaryAndPercentageFeedEachOther) {
    const auto M = TipoSalario::Mensal, H = TipoSalario::Horista;
    EXPECT_DOUBLE_EQ(salarioReajustado(2000, M, M, 5), 2100.00);
    // The conversion and the percentage are applied to unrounded figures and only the result goes
    // to cents. Rounding the hourly base first would give 9.09 x 1.05 = 9.5445, hence 9.54 instead
    // of 9.55.
    EXPECT_DOUBLE_EQ(salarioReajustado(2000, M, H, 5), 9.55);       // 2000 / 220 x 1,05
    EXPECT_DOUBLE_EQ(salarioReajustado(10, H, M, 0), 2200.00);      // 10 x 220
    EXPECT_DOUBLE_EQ(salarioReajustado(1000.10, M, M, 5), 1050.11); // tie 1050,105
    EXPECT_DOUBLE_EQ(porcentagemReajuste(2000, M, M, 2200), 10.00);
    // The new salary is compared with the old one converted to the new type: 10 / 9.0909... =
    // 1.10, so 10 %. A base already rounded to 9.09 would read back as 10.01 %.
    EXPECT_DOUBLE_EQ(porcentagemReajuste(2000, M, H, 10), 10.00);   // base 9,0909...
    // With a current salary of zero there is nothing to divide by; the percentage is defined as 0.
    EXPECT_DOUBLE_EQ(porcentagemReajuste(0, M, M, 100), 0);
    EXPECT_DOUBLE_EQ(equivalenteMensal(10, H), 2200);
    EXPECT_EQ(tipoSalario(QStringLiteral("M")), M);
    EXPECT_EQ(tipoSalario(QStringLiteral("X")), H);   // anything but M is hourly
}

TEST(ReajusteRegras, IndicatorFollowsTheLevel) {
    // mensal is compared with fim, the upper end of the level. ordem ranks the level, with 1 as
    // the top, and nivel tells whether the employee has a level at all; when it is false the other
    // figures do not matter.
    struct Caso { double mensal; double fim; int ordem; bool nivel; Motivo m; Indicador esperado; };
    const Caso casos[] = {
        {2100, 0, 0, false, Motivo::Meritismo, Indicador::Cinza},     // no level
        {2100, 2000, 3, true, Motivo::Dissidio, Indicador::Cinza},    // an agreement never moves a level
        {2100, 2100, 3, true, Motivo::Meritismo, Indicador::Verde},   // up to the end of the level
        {2100.01, 2100, 1, true, Motivo::Outros, Indicador::Azul},    // above the top level
        {2100.01, 2100, 2, true, Motivo::Outros, Indicador::Vermelho},
    };
    // The cases fix the precedence: a missing level or a Dissidio gives grey before the amounts
    // are looked at. After that fim is inclusive, so 2100 against 2100 is green, and one cent more
    // is blue at ordem 1 and red at ordem 2.
    for (const Caso& c : casos)
        EXPECT_EQ(indicadorNivel(c.mensal, c.fim, c.ordem, c.nivel, c.m), c.esperado) << c.mensal << " " << c.ordem;
    // The colours are bare hexadecimal digits without a leading #, so whoever builds a style sheet
    // from them has to add it.
    EXPECT_EQ(corIndicador(Indicador::Verde), QStringLiteral("33FF99"));
    EXPECT_EQ(corIndicador(Indicador::Azul), QStringLiteral("6699FF"));
    EXPECT_EQ(corIndicador(Indicador::Vermelho), QStringLiteral("FA7883"));
}

TEST(ReajusteRegras, NextLevelAndProposedLevel) {
    // Levels of one position, lowest first (Ordem descending), and one of another position.
    const std::vector<NivelCarreira> niveis = {{30, 1, "Junior", 0, 0, 5, 0}, {20, 1, "Pleno", 0, 0, 3, 0},
                                               {10, 1, "Senior", 0, 0, 1, 0}, {99, 2, "Outro", 0, 0, 2, 0}};
    // The Ordem values 5, 3 and 1 have gaps on purpose: the next level is found by comparison, and
    // looking for Ordem 4 would find nothing.
    EXPECT_EQ(proximoNivelAcima(niveis, niveis[0])->id, 20);   // largest Ordem below 5
    // The level of the other position has Ordem 2, which is closer to Pleno's 3 than Senior's 1.
    // Getting id 10 here proves that the search stays within the same position.
    EXPECT_EQ(proximoNivelAcima(niveis, niveis[1])->id, 10);
    EXPECT_EQ(proximoNivelAcima(niveis, niveis[2]), nullptr);  // already at the top

    // indiceNivelProposto returns an index into the list it is given, so the list holds the levels
    // of one position only, lowest first.
    const std::vector<NivelCarreira> tres(niveis.begin(), niveis.begin() + 3);
    EXPECT_EQ(indiceNivelProposto(tres, 30), 1);   // the one after the current
    EXPECT_EQ(indiceNivelProposto(tres, 10), 2);   // the last stays
    EXPECT_EQ(indiceNivelProposto(tres, 77), 1);   // not among them: the second
    // The usual fallback is index 1, but a list with a single level has no second entry, so index
    // 0 is proposed.
    EXPECT_EQ(indiceNivelProposto({niveis[0]}, 77), 0);
    // An empty list yields -1, which callers must check before indexing.
    EXPECT_EQ(indiceNivelProposto({}, 30), -1);
}

// ---- the dialog -------------------------------------------------------------------

class ColaboradorReajuste : public test::SignedInCompanyTest {
protected:
    // The ranges of neighbouring levels touch: 2050 is both the end of Junior and the start of
    // Pleno. The default 5 % on 2000 gives 2100, just past Junior and inside Pleno, and several
    // tests depend on that. The position Auxiliar is left without levels deliberately.
    void SetUp() override {
        SignedInCompanyTest::SetUp();
        const QVariant familia = testdata::familia(c(), empresa).nome(QStringLiteral("Geral")).exibir(true).cria();
        cargo = int(testdata::cargo(c(), empresa, familia).nome(QStringLiteral("Analista")).cria());
        outroCargo = int(testdata::cargo(c(), empresa, familia).nome(QStringLiteral("Gerente")).cria());
        semNiveis = int(testdata::cargo(c(), empresa, familia).nome(QStringLiteral("Auxiliar")).cria());
        junior = nivel(cargo, "Analista Junior", 3, 1500, 2050);
        pleno = nivel(cargo, "Analista Pleno", 2, 2050, 3000);
        senior = nivel(cargo, "Analista Senior", 1, 3000, 4000);
        gerente2 = nivel(outroCargo, "Gerente II", 2, 5000, 7000);
        gerente1 = nivel(outroCargo, "Gerente I", 1, 7000, 9000);
    }
    // The window is built on the session, so it goes before the base class tears its part down.
    // The QPointer is null when the test already deleted the window or never got one, and deleting
    // null does nothing.
    void TearDown() override {
        delete frm.data();
        SignedInCompanyTest::TearDown();
    }
    int nivel(int titulo, const char* nome, int ordem, double inicio, double fim) {
        return int(testdata::linha(c(), QStringLiteral("TituloPlanoCarreira"))
                       .com(QStringLiteral("TituloID"), titulo)
                       .com(QStringLiteral("Titulo"), u(nome))
                       .com(QStringLiteral("Ordem"), ordem)
                       .com(QStringLiteral("SalarioInicio"), inicio)
                       .com(QStringLiteral("SalarioFim"), fim)
                       .cria());
    }
    // Creates an employee in the position Analista together with an employment, and returns the
    // employee's id. The employment's id is left in vinculo, so that member refers to the latest
    // call. With nivelID 0 the level column is not set at all.
    int pessoa(double salario, const QString& tipo = QStringLiteral("M"), int nivelID = 0) {
        auto p = testdata::pessoa(c(), empresa).nome(u("Bruno Lima")).cargo(cargo);
        if (nivelID > 0) p.com(QStringLiteral("TituloPlanoCarreiraID"), nivelID);
        const int id = int(p.cria());
        vinculo = int(testdata::vinculo(c(), empresa, id).salario(salario).tipo(tipo).cria());
        return id;
    }
    // The window is shown without a modal loop, so the test keeps control and reads result()
    // afterwards. frm is simply overwritten: a test that opens several windows deletes each one
    // first. If the constructor throws, the assignment does not take place and frm remains null.
    TfrmColaboradorReajuste2* abre(int colaborador) {
        frm = new TfrmColaboradorReajuste2(dm->sessao, nullptr, colaborador);
        frm->show();
        return frm.data();
    }
    QVariant valor(const QString& sql) { return c().scalar(sql); }
    // The entry at `indice` chosen with the keys (the list opened with
    // Alt+Down, the arrows, Enter), whatever the window then makes of it: a
    // choice it refuses puts the list back.
    static void escolhe(QComboBox* c, int indice) {
        // A failing ASSERT only leaves this helper; the calling test goes on with its next line.
        ASSERT_TRUE(c->isVisible() && c->isEnabled()) << c->objectName().toStdString();
        // When the entry is already current, no key is sent and the window sees no change.
        if (c->currentIndex() == indice) return;
        c->setFocus(Qt::TabFocusReason);
        QTest::keyClick(c, Qt::Key_Down, Qt::AltModifier);
        QAbstractItemView* lista = c->view();
        ASSERT_TRUE(QTest::qWaitFor([lista] { return lista->isVisible(); }, 5000));
        // The highlighted row is read again before each key, which decides the direction. The
        // count limits the number of keys, so a row that cannot be reached ends the loop instead
        // of hanging the test.
        for (int n = c->count(); n > 0 && lista->currentIndex().row() != indice; --n)
            QTest::keyClick(lista, lista->currentIndex().row() < indice ? Qt::Key_Down : Qt::Key_Up);
        QTest::keyClick(lista, Qt::Key_Return);
        (void)QTest::qWaitFor([lista] { return !lista->isVisible(); }, 5000);
    }
    static void escolhe(QComboBox* c, const QString& texto) { escolhe(c, c->findText(texto)); }
    // "Aplicar" pressed.
    void aplica() { QTest::mouseClick(test::controle<QPushButton>(frm, "btnAplicar"), Qt::LeftButton); }

    // Stands in for the message boxes: it records each message and takes the replies from answers
    // in the order they were queued. A question that finds the queue empty counts as refused.
    ui::ScriptedMessages msgs;
    QPointer<TfrmColaboradorReajuste2> frm;
    int cargo = 0, outroCargo = 0, semNiveis = 0, vinculo = 0;
    int junior = 0, pleno = 0, senior = 0, gerente2 = 0, gerente1 = 0;
};

TEST_P(ColaboradorReajuste, FiguresOfTheFieldsAndTheTypeChange) {
    // A monthly employee without a level; the window opens with 5 % already filled in and the
    // salary computed from it.
    abre(pessoa(2000));
    EXPECT_EQ(frm->windowTitle(), u("Reajuste Salarial"));
    EXPECT_EQ(test::controle<QLabel>(frm, "lblSalarioAtual")->text(), u("R$ 2.000,00"));
    EXPECT_EQ(test::controle<QLabel>(frm, "lblTipoAtual")->text(), u("Mensalista"));
    EXPECT_EQ(test::controle<QLineEdit>(frm, "edtPorcentagem")->text(), u("5,00"));
    EXPECT_EQ(test::controle<QLineEdit>(frm, "edtNovoSalario")->text(), u("R$ 2.100,00"));
    EXPECT_EQ(test::controle<QLabel>(frm, "lblCargoAtual")->text(), u("Analista"));
    EXPECT_EQ(test::controle<QLabel>(frm, "lblPlanoAtual")->text(), u("Nenhum"));

    // A typed salary gives the percentage back.
    substituiEConfirma(test::controle<QLineEdit>(frm, "edtNovoSalario"), QStringLiteral("2200"));
    EXPECT_EQ(test::controle<QLineEdit>(frm, "edtNovoSalario")->text(), u("R$ 2.200,00"));
    EXPECT_EQ(test::controle<QLineEdit>(frm, "edtPorcentagem")->text(), u("10,00"));

    // Back to 5 %, then hourly: asked once, 2000 / 220 x 1,05.
    substituiEConfirma(test::controle<QLineEdit>(frm, "edtPorcentagem"), QStringLiteral("5"));
    EXPECT_EQ(test::controle<QLineEdit>(frm, "edtNovoSalario")->text(), u("R$ 2.100,00"));
    escolhe(test::controle<QComboBox>(frm, "cbTipoNovo"), 1); // refused: stays monthly
    EXPECT_EQ(msgs.recorded.last().text,
              u("Atualmente o colaborador esta cadastrado como 'Mensalista'\n\nDeseja mesmo torna-lo 'Horista'?"));
    EXPECT_EQ(test::controle<QComboBox>(frm, "cbTipoNovo")->currentIndex(), 0);
    msgs.answers.enqueue(true);
    escolhe(test::controle<QComboBox>(frm, "cbTipoNovo"), 1);
    EXPECT_EQ(test::controle<QLineEdit>(frm, "edtNovoSalario")->text(), u("R$ 9,55"));
    // The number of messages so far; it must not grow while the type is switched back and forth
    // after the confirmation.
    const int perguntas = int(msgs.recorded.size());
    escolhe(test::controle<QComboBox>(frm, "cbTipoNovo"), 0);
    escolhe(test::controle<QComboBox>(frm, "cbTipoNovo"), 1); // confirmed once: not asked again
    EXPECT_EQ(int(msgs.recorded.size()), perguntas);

    // Bad texts: the message and the previous value back.
    substituiEConfirma(test::controle<QLineEdit>(frm, "edtPorcentagem"), QStringLiteral("abc"));
    EXPECT_EQ(msgs.recorded.last().text, u("Informe uma Porcentagem válida."));
    // The 5 % survived the type changes: it was the salary that was recalculated, from 2.100,00 to
    // 9,55.
    EXPECT_EQ(test::controle<QLineEdit>(frm, "edtPorcentagem")->text(), u("5,00"));
}

TEST_P(ColaboradorReajuste, TieRoundsUpWhenApplied) {
    const int id = pessoa(1000.10);
    abre(id);
    EXPECT_EQ(test::controle<QLineEdit>(frm, "edtNovoSalario")->text(), u("R$ 1.050,11")); // 1050,105
    // One answer is enough here, because an employee without a level gets no question about
    // levels.
    msgs.answers.enqueue(true);
    aplica();
    ASSERT_EQ(frm->result(), QDialog::Accepted) << msgs.texts().join(u(" | ")).toStdString();
    EXPECT_TRUE(msgs.saw(u("Reajuste realizado com sucesso.")));
    EXPECT_DOUBLE_EQ(valor(QStringLiteral("SELECT Salario FROM ColaboradorAdmissaoRescisao")).toDouble(), 1050.11);
    EXPECT_DOUBLE_EQ(valor(QStringLiteral("SELECT SalarioPosterior FROM ColaboradorReajuste")).toDouble(), 1050.11);
    // The reason list was not touched, so its first entry, Dissídio, is stored as the letter D.
    EXPECT_EQ(valor(QStringLiteral("SELECT Motivo FROM ColaboradorReajuste")).toString(), u("D"));
    EXPECT_EQ(frm->result(), QDialog::Accepted);
}

TEST_P(ColaboradorReajuste, IndicatorColoursThroughTheWindow) {
    // The ids of the levels exist only after SetUp, so the table uses markers in nivel: -1 for
    // Junior, -2 for Pleno and 0 for none. motivo is the row in cbMotivo, 0 for Dissídio and 1 for
    // Meritismo.
    struct Caso { int nivel; int motivo; Indicador esperado; };
    // 2000 + 5 % = 2100 against each level's end.
    const Caso casos[] = {
        {0, 1, Indicador::Cinza},          // no level
        {-1, 0, Indicador::Cinza},         // Dissídio at a level it exceeds
        {-1, 1, Indicador::Vermelho},      // Junior ends at 2050
        {-2, 1, Indicador::Verde},         // Pleno ends at 3000
    };
    for (const Caso& k : casos) {
        const int nivelID = k.nivel == -1 ? junior : k.nivel == -2 ? pleno : 0;
        abre(pessoa(2000, QStringLiteral("M"), nivelID));
        escolhe(test::controle<QComboBox>(frm, "cbMotivo"), k.motivo);
        EXPECT_EQ(frm->indicador(), k.esperado) << k.nivel << " " << k.motivo;
        EXPECT_EQ(test::controle<QLabel>(frm, "shpIndicador")->toolTip(), dicaIndicador(k.esperado));
        // Each pass opens its own window, and abre would lose track of this one if it were not
        // deleted here.
        delete frm.data();
    }
    // The top level: blue, confirmed, the level stays.
    const int id = pessoa(3900, QStringLiteral("M"), senior);
    abre(id);
    escolhe(test::controle<QComboBox>(frm, "cbMotivo"), 1);
    // 3900 x 1.05 = 4095 exceeds Senior's end of 4000, and Senior has Ordem 1, so the indicator is
    // blue and not red.
    EXPECT_EQ(frm->indicador(), Indicador::Azul);
    EXPECT_TRUE(test::controle<QLabel>(frm, "shpIndicador")->styleSheet().contains(QStringLiteral("6699FF")));
    msgs.answers.enqueue(true);
    msgs.answers.enqueue(true);
    aplica();
    ASSERT_EQ(frm->result(), QDialog::Accepted) << msgs.texts().join(u(" | ")).toStdString();
    EXPECT_TRUE(msgs.saw(u("Com este reajuste o colaborador atinge o topo do plano de carreira.")));
    EXPECT_EQ(valor(QStringLiteral("SELECT TituloPlanoCarreiraID FROM Colaborador WHERE ColaboradorID = %1").arg(id)).toInt(),
              senior);
}

TEST_P(ColaboradorReajuste, RedIndicatorMovesToTheNextHigherLevel) {
    const int id = pessoa(2000, QStringLiteral("M"), junior);
    abre(id);
    escolhe(test::controle<QComboBox>(frm, "cbMotivo"), 1); // Meritismo
    ASSERT_EQ(frm->indicador(), Indicador::Vermelho);
    msgs.answers.enqueue(true);
    msgs.answers.enqueue(false);         // the level question refused: nothing written
    aplica();
    // The refusal leaves the window open and usable, so the same window is applied again below
    // with fresh answers.
    EXPECT_NE(frm->result(), QDialog::Accepted);
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM ColaboradorReajuste")).toInt(), 0);
    msgs.answers.enqueue(true);
    msgs.answers.enqueue(true);
    aplica();
    ASSERT_EQ(frm->result(), QDialog::Accepted) << msgs.texts().join(u(" | ")).toStdString();
    EXPECT_EQ(valor(QStringLiteral("SELECT TituloPlanoCarreiraID FROM Colaborador WHERE ColaboradorID = %1").arg(id)).toInt(),
              pleno);
    data::SqlQuery q(&c(), QStringLiteral("SELECT * FROM ColaboradorReajuste"));
    q.open();
    // Exactly one row: the refused attempt left no history behind.
    ASSERT_EQ(q.recordCount(), 1);
    EXPECT_EQ(q.value(QStringLiteral("ColaboradorAdmissaoRescisaoID")).toInt(), vinculo);
    EXPECT_DOUBLE_EQ(q.value(QStringLiteral("SalarioAnterior")).toDouble(), 2000);
    EXPECT_DOUBLE_EQ(q.value(QStringLiteral("PorcentReajuste")).toDouble(), 5);
    EXPECT_EQ(q.value(QStringLiteral("Motivo")).toString(), u("M"));
    EXPECT_EQ(q.value(QStringLiteral("TipoAnterior")).toString(), u("M"));
    EXPECT_EQ(q.value(QStringLiteral("TipoPosterior")).toString(), u("M"));
    // Only the level moves, from Junior to Pleno; the position is the same on both sides of the
    // history row.
    EXPECT_EQ(q.value(QStringLiteral("TituloIDDe")).toInt(), cargo);
    EXPECT_EQ(q.value(QStringLiteral("TituloIDPara")).toInt(), cargo);
    EXPECT_EQ(q.value(QStringLiteral("TituloPlanoCarreiraIDDe")).toInt(), junior);
    EXPECT_EQ(q.value(QStringLiteral("TituloPlanoCarreiraIDPara")).toInt(), pleno);
}

TEST_P(ColaboradorReajuste, PositionChangeProposesALevelAndChecksItsRange) {
    const int id = pessoa(2000, QStringLiteral("M"), junior);
    abre(id);
    EXPECT_FALSE(test::controle<QComboBox>(frm, "cbCargo")->isEnabled());
    EXPECT_FALSE(test::controle<QComboBox>(frm, "cbPlano")->isEnabled());
    // Own position: the level after Junior.
    EXPECT_EQ(test::controle<QComboBox>(frm, "cbPlano")->currentData().toInt(), pleno);
    talvane::test::clicaCaixa(test::controle<QCheckBox>(frm, "ckAlterarCargo"));
    EXPECT_TRUE(test::controle<QComboBox>(frm, "cbCargo")->isEnabled());
    EXPECT_TRUE(test::controle<QComboBox>(frm, "cbPlano")->isEnabled());
    // Another position: the current level is not among its levels, the second is proposed.
    escolhe(test::controle<QComboBox>(frm, "cbCargo"), QStringLiteral("Gerente"));
    EXPECT_EQ(test::controle<QComboBox>(frm, "cbPlano")->currentData().toInt(), gerente1);
    EXPECT_EQ(test::controle<QLabel>(frm, "lblPlanoInicio")->text(), u("R$ 7.000,00"));
    msgs.answers.enqueue(true);
    msgs.answers.enqueue(false);   // below the range: not applied
    aplica();
    EXPECT_NE(frm->result(), QDialog::Accepted);
    EXPECT_TRUE(msgs.saw(u("O salário informado é abaixo da tabela do Plano de Carreira \"Gerente I\".")));
    EXPECT_EQ(test::controle<QLineEdit>(frm, "edtNovoSalario")->text(), u("2100,00"));
    // A position without levels: the level is emptied, no range asked.
    escolhe(test::controle<QComboBox>(frm, "cbCargo"), QStringLiteral("Auxiliar"));
    EXPECT_FALSE(test::controle<QComboBox>(frm, "cbPlano")->isEnabled());
    // Without this the range message recorded by the first attempt would still be found by the
    // saw() check below.
    msgs.clear();
    msgs.answers.enqueue(true);
    aplica();
    ASSERT_EQ(frm->result(), QDialog::Accepted) << msgs.texts().join(u(" | ")).toStdString();
    EXPECT_FALSE(msgs.saw(u("tabela do Plano de Carreira")));
    EXPECT_EQ(valor(QStringLiteral("SELECT TituloID FROM Colaborador WHERE ColaboradorID = %1").arg(id)).toInt(), semNiveis);
    // The level is stored as NULL and not as 0, both for the employee and in the history row.
    EXPECT_TRUE(valor(QStringLiteral("SELECT TituloPlanoCarreiraID FROM Colaborador WHERE ColaboradorID = %1").arg(id)).isNull());
    EXPECT_TRUE(valor(QStringLiteral("SELECT TituloPlanoCarreiraIDPara FROM ColaboradorReajuste")).isNull());
}

TEST_P(ColaboradorReajuste, FailureWritesNothing) {
    const int id = pessoa(2000, QStringLiteral("M"), junior);
    abre(id);
    escolhe(test::controle<QComboBox>(frm, "cbMotivo"), 1);
    // The history row cannot be written: the salary and level written before it go back.
    c().execute(QStringLiteral("DROP TABLE ColaboradorReajuste"));
    // Meritismo on 2100 is red for Junior, so both the adjustment and the move to Pleno are
    // confirmed. That way the salary and the level both have a change to undo when the history row
    // fails.
    msgs.answers.enqueue(true);
    msgs.answers.enqueue(true);
    aplica();
    EXPECT_NE(frm->result(), QDialog::Accepted);
    EXPECT_EQ(msgs.recorded.last().caption, u("Aviso"));
    EXPECT_EQ(msgs.recorded.last().icon, ui::Icon::Error);
    EXPECT_TRUE(frm->isVisible());
    EXPECT_DOUBLE_EQ(valor(QStringLiteral("SELECT Salario FROM ColaboradorAdmissaoRescisao")).toDouble(), 2000);
    EXPECT_EQ(valor(QStringLiteral("SELECT TituloPlanoCarreiraID FROM Colaborador WHERE ColaboradorID = %1").arg(id)).toInt(),
              junior);
}

TEST_P(ColaboradorReajuste, EmployeeWithoutActiveEmploymentIsRefused) {
    const int id = int(testdata::pessoa(c(), empresa).nome(u("Sem Vínculo")).cria());
    testdata::vinculo(c(), empresa, id).rescisao(QDate(2023, 5, 1)).cria();
    // The refusal happens in the constructor, before abre assigns frm, which is why the pointer is
    // still null afterwards.
    EXPECT_THROW(abre(id), data::Abort);
    EXPECT_TRUE(msgs.saw(u("O colaborador não possui um vínculo ativo")));
    EXPECT_TRUE(frm.isNull());
}

// Runs each TEST_P above once for every database engine that testEngines() returns; the plain TEST
// cases on the rules need no database and run once.
INSTANTIATE_TEST_SUITE_P(Engines, ColaboradorReajuste, ::testing::ValuesIn(talvane::test::testEngines()),
                         talvane::test::engineParamName);

} // namespace
