// Dates typed into the vacation reports and the exam dialog: a click into the
// date's text and its digits, as a user types them, reach the report's range
// and the saved exam (the arrows and the calendar are not needed).

#include "core/data/clientdataset.h"
#include "controle.h"
#include "ferias_fixture.h"
#include "teclado.h"
#include "leave/ocupacional/ufrmGestaoOcupacional.h"
#include "leave/ocupacional/ufrmGestaoOcupacionalInserir.h"
#include "leave/ferias/ufrmFeriasGozar.h"
#include "leave/ferias/ufrmRelatorioFerias2.h"
#include "leave/ferias/ufrmRelatorioFeriasProgramacao.h"
#include "moduletest.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

using talvane::test::clicaAba;
using namespace talvane;
using namespace talvane::leave;
using talvane::test::d;
using talvane::test::digitaData;
using talvane::test::dm;

namespace {

class DatasDigitadas : public talvane::test::FeriasJanelaTest {
protected:
    // The vacation-taking window of the period, shown and active.
    QPointer<TfrmFeriasGozar> abreGozo(int pessoaID, int periodoID) {
        QPointer<TfrmFeriasGozar> frm = new TfrmFeriasGozar(dm->sessao, nullptr, pessoaID, periodoID, 0);
        frm->show();
        frm->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(frm));
        return frm;
    }
};

TEST_P(DatasDigitadas, ScheduleReportRangeTyped) {
    const int ana = pessoa(u("Ana"));
    gozo(periodo(ana, d("2024-01-10")), 10, d("2024-07-31"));
    membro(equipe(u("Vendas")), ana);

    TfrmRelatorioFeriasProgramacao frm(dm->sessao, nullptr);
    frm.show();
    ASSERT_EQ(test::controle<QDateEdit>(frm, "dtpInicio")->date(), QDate::currentDate());
    digitaData(test::controle<QDateEdit>(frm, "dtpInicio"), u("01072024"));
    digitaData(test::controle<QDateEdit>(frm, "dtpFim"), u("31072024"));
    EXPECT_EQ(test::controle<QDateEdit>(frm, "dtpInicio")->date(), d("2024-07-01"));
    EXPECT_EQ(test::controle<QDateEdit>(frm, "dtpFim")->date(), d("2024-07-31"));
    ASSERT_TRUE(frm.Gerar());
    EXPECT_EQ(frm.parametroPeriodo, u("Período de 01/07/2024 até 31/07/2024"));
    EXPECT_TRUE(frm.documento().allText().contains(u("Ana")));
}

TEST_P(DatasDigitadas, TeamPrintoutRangeTyped) {
    TfrmRelatorioFerias2 frm(dm->sessao, nullptr);
    frm.show();
    digitaData(test::controle<QDateEdit>(frm, "dtpDe"), u("01022025"));
    digitaData(test::controle<QDateEdit>(frm, "dtpAte"), u("28022025"));
    EXPECT_EQ(test::controle<QDateEdit>(frm, "dtpDe")->date(), d("2025-02-01"));
    EXPECT_EQ(test::controle<QDateEdit>(frm, "dtpAte")->date(), d("2025-02-28"));
    // A date that does not exist is refused as the masked fields refuse it; the date stays.
    msgs.clear();
    digitaData(test::controle<QDateEdit>(frm, "dtpAte"), u("31022025"));
    EXPECT_EQ(test::controle<QDateEdit>(frm, "dtpAte")->date(), d("2025-02-28"));
    EXPECT_EQ(msgs.recorded.size(), 1);
    EXPECT_TRUE(msgs.saw(u("'31/02/2025' não é uma data válida.")));
}

TEST_P(DatasDigitadas, ExamDateTypedInTheInsertDialog) {
    testdata::tipoExame(c(), empresa).titulo(u("Audiometria")).validade(180).cria();
    const int ana = pessoa(u("Ana"));

    TfrmGestaoOcupacional frm(dm->sessao, nullptr);
    frm.show();
    clicaAba(test::controle<QTabWidget>(frm, "pgcGestao"), test::controle<QWidget>(frm, "tabDetalhes"));
    msgs.dialogs[u("frmGestaoOcupacionalInserir")] = [&](QDialog* janela) {
        auto* dlg = static_cast<TfrmGestaoOcupacionalInserir*>(janela);
        talvane::test::escolheNaLista(test::controle<QComboBox>(dlg, "cbxExame"), u("Audiometria"));
        EXPECT_EQ(test::controle<QDateEdit>(dlg, "dtpRealizado")->date(), QDate::currentDate());
        digitaData(test::controle<QDateEdit>(dlg, "dtpRealizado"), u("05022024"));
        EXPECT_EQ(test::controle<QDateEdit>(dlg, "dtpRealizado")->date(), d("2024-02-05"));
        QTest::mouseClick(test::controle<QPushButton>(dlg, "btnSalvar"), Qt::LeftButton);
        return int(dlg->result());
    };
    QTest::mouseClick(test::controle<QPushButton>(frm, "btnInserir"), Qt::LeftButton);
    EXPECT_EQ(talvane::test::count(c(), u("SELECT COUNT(*) FROM MedicinaOcupacionalExam WHERE ColaboradorID = :C "
                                          "AND DataRealizado = :D"),
                                   {{u("C"), ana}, {u("D"), d("2024-02-05")}}),
              1);
}

// "31022024" typed from the day of the payment date (17/12/2026, say): its
// first digits made 31/12/2026 on the way; the refusal names the field and
// leaves the date as it was before the typing. The command pressed to end
// the typing runs nothing, by its access key or a click: no question, no
// second box, no booking; the date typed again is the one "Efetivar" stores.
TEST_P(DatasDigitadas, APaymentDateRefusedStopsTheCommandThatEndedTheTyping) {
    enum class Como { TeclaDeAcesso, Clique };
    const int carla = pessoa(u("Carla Souza"));
    const int periodoID = periodo(carla, d("2024-01-05"));
    modulo();
    for (const Como como : {Como::TeclaDeAcesso, Como::Clique}) {
        SCOPED_TRACE(int(como));
        msgs.clear();
        QPointer<TfrmFeriasGozar> frm = abreGozo(carla, periodoID);
        ASSERT_TRUE(frm && frm->isActiveWindow());
        auto* pagamento = test::controle<QDateEdit>(frm, "dtpDataPagamento");
        const QDate antes = pagamento->date();
        ASSERT_EQ(antes, QDate::currentDate());
        talvane::test::substitui(test::controle<QLineEdit>(frm, "edtDiasAConceder"), u("10"));
        digitaData(pagamento, QString());
        QTest::keyClick(pagamento, Qt::Key_Home);
        QTest::keyClicks(pagamento, u("31022024"));
        const QStringList recusa{u("Campo Data do Pagamento: '31/02/2024' não é uma data válida.")};
        EXPECT_EQ(msgs.texts(), recusa);
        EXPECT_EQ(pagamento->date(), antes);
        msgs.answers << true << true;
        switch (como) {
        case Como::TeclaDeAcesso: talvane::test::teclaDeAcesso(pagamento, Qt::Key_E); break;
        case Como::Clique: QTest::mouseClick(test::controle<QPushButton>(frm, "btnEfetivar"), Qt::LeftButton); break;
        }
        QCoreApplication::processEvents();
        ASSERT_TRUE(frm);
        EXPECT_TRUE(frm->isVisible());
        EXPECT_EQ(msgs.texts(), recusa);
        EXPECT_EQ(msgs.recorded.size(), 1);
        EXPECT_TRUE(pagamento->hasFocus());
        EXPECT_EQ(talvane::test::count(c(), u("SELECT COUNT(*) FROM ColaboradorFeriasGozo")), 0);
        delete frm.data();
    }

    // The date typed again ends the refusal: the command runs on it.
    msgs.clear();
    QPointer<TfrmFeriasGozar> frm = abreGozo(carla, periodoID);
    ASSERT_TRUE(frm && frm->isActiveWindow());
    auto* pagamento = test::controle<QDateEdit>(frm, "dtpDataPagamento");
    talvane::test::substitui(test::controle<QLineEdit>(frm, "edtDiasAConceder"), u("10"));
    digitaData(pagamento, QString());
    QTest::keyClick(pagamento, Qt::Key_Home);
    QTest::keyClicks(pagamento, u("31022024"));
    QTest::keyClick(pagamento, Qt::Key_Home);
    QTest::keyClicks(pagamento, u("29022024"));
    msgs.answers << true << true;
    talvane::test::teclaDeAcesso(pagamento, Qt::Key_E);
    EXPECT_TRUE(msgs.saw(u("Gozo de Férias Efetivado com Sucesso!"))) << msgs.texts().join(u("|")).toStdString();
    EXPECT_EQ(talvane::test::count(c(), u("SELECT COUNT(*) FROM ColaboradorFeriasGozo WHERE DataPagamento = :D"),
                                   {{u("D"), d("2024-02-29")}}),
              1);
    delete frm.data();
}

// Enter after a date of the exam refused presses the dialog's default
// button, "Salvar e sair": it saves nothing and the dialog stays, the keys
// in the date; the date typed again is saved by the next Enter.
TEST_P(DatasDigitadas, AnExamDateRefusedStopsTheSaveThatEnterPresses) {
    testdata::tipoExame(c(), empresa).titulo(u("Audiometria")).validade(180).cria();
    const int ana = pessoa(u("Ana"));
    TfrmGestaoOcupacional frm(dm->sessao, nullptr);
    frm.show();
    clicaAba(test::controle<QTabWidget>(frm, "pgcGestao"), test::controle<QWidget>(frm, "tabDetalhes"));
    auto exames = [&] {
        return talvane::test::count(c(), u("SELECT COUNT(*) FROM MedicinaOcupacionalExam WHERE ColaboradorID = :C"),
                                    {{u("C"), ana}});
    };
    msgs.dialogs[u("frmGestaoOcupacionalInserir")] = [&](QDialog* janela) {
        auto* dlg = static_cast<TfrmGestaoOcupacionalInserir*>(janela);
        talvane::test::escolheNaLista(test::controle<QComboBox>(dlg, "cbxExame"), u("Audiometria"));
        auto* realizado = test::controle<QDateEdit>(dlg, "dtpRealizado");
        EXPECT_TRUE(test::controle<QPushButton>(dlg, "btnSalvar")->isDefault());
        digitaData(realizado, u("31022024"));
        EXPECT_EQ(msgs.texts(), QStringList{u("Campo Data que foi Realizado: '31/02/2024' não é uma data válida.")});
        QTest::keyClick(realizado, Qt::Key_Return);
        QCoreApplication::processEvents();
        EXPECT_TRUE(dlg->isVisible());
        EXPECT_EQ(msgs.recorded.size(), 2) << msgs.texts().join(u("|")).toStdString(); // the dialog and the refusal
        EXPECT_TRUE(realizado->hasFocus());
        EXPECT_EQ(exames(), 0);
        QTest::keyClick(realizado, Qt::Key_Home);
        QTest::keyClicks(realizado, u("05022024"));
        QTest::keyClick(realizado, Qt::Key_Return);
        return int(dlg->result());
    };
    QTest::mouseClick(test::controle<QPushButton>(frm, "btnInserir"), Qt::LeftButton);
    EXPECT_EQ(talvane::test::count(c(),
                                   u("SELECT COUNT(*) FROM MedicinaOcupacionalExam WHERE ColaboradorID = :C "
                                     "AND DataRealizado = :D"),
                                   {{u("C"), ana}, {u("D"), d("2024-02-05")}}),
              1);
}

// Tab into "até" selects its day: the date typed over it is the date stored,
// not what its first digits made on the way (07/12/2026 once).
TEST_P(DatasDigitadas, ARangeEndTypedOverItsSelectionIsTheDateTyped) {
    TfrmRelatorioFeriasProgramacao frm(dm->sessao, nullptr);
    frm.show();
    digitaData(test::controle<QDateEdit>(frm, "dtpInicio"), u("01062027"));
    QTest::keyClick(test::controle<QDateEdit>(frm, "dtpInicio"), Qt::Key_Tab);
    ASSERT_TRUE(test::controle<QDateEdit>(frm, "dtpFim")->hasFocus());
    QTest::keyClicks(test::controle<QDateEdit>(frm, "dtpFim"), u("30062027"));
    QTest::keyClick(test::controle<QDateEdit>(frm, "dtpFim"), Qt::Key_Tab);
    EXPECT_EQ(test::controle<QDateEdit>(frm, "dtpInicio")->date(), d("2027-06-01"));
    EXPECT_EQ(test::controle<QDateEdit>(frm, "dtpFim")->date(), d("2027-06-30"));
    EXPECT_TRUE(msgs.recorded.isEmpty()) << msgs.texts().join(u("|")).toStdString();
}

INSTANTIATE_TEST_SUITE_P(Engines, DatasDigitadas, ::testing::ValuesIn(talvane::test::testEngines()),
                         talvane::test::engineParamName);

} // namespace
