// The admission window and the employee record's admission and raise
// sub-tabs, driven through their fields, buttons and commands: a new
// admission typed in with the 30/30 periods, a termination with its type
// dialog and the teams question, the raise lock, and the sub-tabs' lists,
// button states, new admission and adjustment deletion.

#include "botoes.h"
#include "controle.h"
#include "core/access/direitos.h"
#include "core/data/clientdataset.h"
#include "core/data/connection.h"
#include "core/data/relogio.h"
#include "core/ui/dbgrid.h"
#include "core/ui/scriptedmessages.h"
#include "people/admissao/AdmissaoRescisao.h"
#include "people/financeiro/udmAdmissaoReajuste.h"
#include "people/financeiro/ufraGestaoFinanceira.h"
#include "people/admissao/ufrmAdmissaoRescisao.h"
#include "people/colaborador/ufrmColaboradores.h"
#include "people/admissao/ufrmTipoDemissao.h"
#include "payroll/folha/ufrmFolhaPagamento.h"
#include "session/udm.h"
#include "moduletest.h"
#include "testdata.h"
#include "schemacheck.h"
#include "testdb.h"
#include "imagens.h"
#include "lista_colaboradores.h"
#include "teclado.h"
#include "fechamento.h"
#include "texto.h"

#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>

using talvane::test::clicaAba;
using namespace talvane;
using namespace talvane::data;
using namespace talvane::ui;
using talvane::test::retrato;
using talvane::test::TestDatabase;
using talvane::test::countAndClose;
namespace msg = talvane::people::msg;

namespace {

using talvane::test::substituiEConfirma;
using talvane::test::dm;

// The entry chosen in the list box as the user chooses it; whether it is shown.
bool escolhe(QComboBox* c, const QString& texto) {
    // An entry that is not in the list gives false before the list is touched, so a missing text
    // reads as a failed choice. The text is read back at the end because the window may answer a
    // choice by showing another entry.
    if (c->findText(texto) < 0) return false;
    talvane::test::escolheNaLista(c, texto);
    return c->currentText() == texto;
}

// One company, one position, one access group and one person without any employment, with the data
// module signed in as that group. Tests add the employment they need with vinculo() and open the
// window with janela(), so each one starts from the same person.
class AdmissaoJanela : public ::testing::Test {
protected:
    void SetUp() override {
        db = std::make_unique<TestDatabase>(TestDatabase::defaultEngine());
        empresa = db->createCompany(QStringLiteral("Matriz Ltda"));
        const qint64 familia = testdata::familia(db->conn(), empresa).nome(QStringLiteral("Adm")).exibir(true).cria();
        titulo = int(testdata::cargo(db->conn(), empresa, familia).nome(QStringLiteral("Analista")).cria());
        grupo = int(testdata::grupoAcesso(db->conn(), empresa).nome(QStringLiteral("RH")).cria());
        pessoa = int(testdata::pessoa(db->conn(), empresa).nome(QStringLiteral("Rita Souza")).cargo(titulo).cria());
        // The rows were written through the test's own connection. It is closed here so that the
        // module opens its own on settled data, and the helpers below close it again after use for
        // the same reason.
        db->conn().forceClose();
        ConnectionSettings web;
        web.engine = Engine::MySQL;
        module = test::novoModulo(db->settings(), web);
        dm->EmpresaID = empresa;
        dm->GrupoAcessoID = grupo;
        // The rights are loaded last, once the session already names the company and the group.
        dm->CarregaDireitos();
        // Today comes from the database server and not from the machine running the test, because
        // the expected vacation start below is worked out from the server's clock too. The two
        // could differ around midnight.
        hoje = dataHoraServidor(db->conn()).date();
        db->conn().forceClose();
    }
    void TearDown() override {
        // The employee record was built on the module's session, so it must go before the module
        // does. It is null in the tests that open the admission window alone, and the database
        // follows when the fixture itself is destroyed.
        if (registro) delete registro.data();
        module.reset();
    }
    // Gives the person an employment at 2000 and returns its id. Without a termination date the
    // employment is open, which is what most of the window's commands are tested on.
    int vinculo(const QDate& admissao, const QDate& rescisao = QDate()) {
        const int id = int(testdata::vinculo(db->conn(), empresa, pessoa).salario(2000).admissao(admissao).rescisao(rescisao).cria());
        db->conn().forceClose();
        return id;
    }
    // The person bound as :c.
    QVariantMap daPessoa() const { return {{QStringLiteral("c"), pessoa}}; }
    // An id of 0 opens the window on a new admission; another id opens that employment. Both ids
    // are set before show(), so the window has them when it first appears. The caller keeps the
    // result in a QPointer, since closing the window deletes it.
    TfrmAdmissaoRescisao* janela(int id) {
        auto* w = new TfrmAdmissaoRescisao(dm->sessao);
        w->ColaboradorID = pessoa;
        w->AdmissaoRescisaoID = id;
        w->show();
        return w;
    }
    // Fills the admission window as a user does: the admission date, the
    // salary type and the salary, then 30/30.
    static void preencheAdmissao(TfrmAdmissaoRescisao* w, const QString& data, ScriptedMessages& msgs) {
        substituiEConfirma(test::controle<QLineEdit>(w, "dbedtDataAdmissao"), data);
        EXPECT_TRUE(escolhe(test::controle<QComboBox>(w, "cbTipo"), QStringLiteral("Horista")));
        substituiEConfirma(test::controle<QLineEdit>(w, "dbedtSalario"), QStringLiteral("25,50"));
        // The click does not return until the confirmation has been answered, so the Yes has to be
        // waiting in the queue before the button is pressed.
        msgs.answers.enqueue(true);
        QTest::mouseClick(w->findChild<QPushButton*>(QStringLiteral("btn3030")), Qt::LeftButton);
    }

    // Members are destroyed in reverse order, so the database outlives the module and the messages
    // even when a test ends early.
    std::unique_ptr<TestDatabase> db;
    std::unique_ptr<Tdm> module;
    ScriptedMessages msgs;
    // Held by the fixture and not by the test, so TearDown still deletes the window when an ASSERT
    // leaves the test halfway.
    QPointer<TfrmColaboradores> registro;
    int empresa = 0, titulo = 0, grupo = 0, pessoa = 0;
    QDate hoje;
};

// Follows a new admission from the empty window to the stored rows: what the window shows before
// anything is typed, what the date, type and salary change on screen, then the save, checked in
// the database and not in the window, which is gone by then.
TEST_F(AdmissaoJanela, NovaAdmissaoDigitadaComExperiencia3030) {
    QPointer<TfrmAdmissaoRescisao> w = janela(0);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Admissão / Rescisão"));
    // Nothing makes the window active here, and Qt gives the focus only inside the active window,
    // so an enabled field is accepted as well.
    EXPECT_TRUE(test::controle<QLineEdit>(w, "dbedtDataAdmissao")->hasFocus() ||
                test::controle<QLineEdit>(w, "dbedtDataAdmissao")->isEnabled());
    // Opened without the employee record: no advance box.
    EXPECT_FALSE(test::controle<QCheckBox>(w, "chkVale")->isVisibleTo(w));
    // With no vacation start yet there is no date to add the 365 days to, and the label holds a
    // dash.
    EXPECT_EQ(test::controle<QLabel>(w, "lblPrimeiraFerias")->text(), QStringLiteral(" - "));
    // The termination cost opens the payroll window.
    EXPECT_TRUE(test::controle<QAction>(w, "actFolhaPagamento")->isEnabled());

    // Dates are typed as eight digits without separators and shown with them: 5 March 2025 goes in
    // as 05032025 and reads 05/03/2025.
    const QDate admissao = hoje.addDays(-10);
    preencheAdmissao(w, admissao.toString(QStringLiteral("ddMMyyyy")), msgs);
    EXPECT_EQ(test::controle<QLabel>(w, "lblSalario")->text(), QStringLiteral("Valor Hora:"));
    // The expected date is asked from the same rule the program has, with the server's time, so
    // this line checks that the typed admission reaches the field. The next test compares the
    // start with a date of its own.
    EXPECT_EQ(test::controle<talvane::data::ClientDataSet>(w, "cdsAdmissaoRescisao")
                  ->fieldByName(QStringLiteral("DataInicioFerias"))
                  .asDate(),
              people::inicioFeriasPadrao(admissao, dataHoraServidor(db->conn())));
    // The label adds 365 days, not a calendar year. From 01/01/2024, a leap year, it gives
    // 31/12/2024 and not 01/01/2025, so an expectation built with addYears would fail now and
    // then.
    EXPECT_EQ(test::controle<QLabel>(w, "lblPrimeiraFerias")->text(),
              test::controle<talvane::data::ClientDataSet>(w, "cdsAdmissaoRescisao")
                  ->fieldByName(QStringLiteral("DataInicioFerias"))
                  .asDate()
                  .addDays(365)
                  .toString(QStringLiteral("dd/MM/yyyy")));
    // One confirmed click makes both periods, 30 days and 30 days, which the save must later store
    // as two rows.
    EXPECT_EQ(test::controle<talvane::data::ClientDataSet>(w, "cdsExperiencia")->recordCount(), 2)
        << msgs.texts().join(QLatin1Char('|')).toStdString();
    // Transport voucher: "Desconta em Folha" only while it is ticked.
    EXPECT_FALSE(test::controle<QCheckBox>(w, "dbchkDescontaVTFolha")->isVisibleTo(w));
    talvane::test::marca(test::controle<QCheckBox>(w, "dbchkTemValeTransporte"));
    // isVisibleTo(w) tells whether the box would be seen with the window shown, so the result does
    // not depend on the window really being on screen.
    EXPECT_TRUE(test::controle<QCheckBox>(w, "dbchkDescontaVTFolha")->isVisibleTo(w));
    retrato(w, QStringLiteral("admissao-nova"));

    // A termination date that is no date empties the field, with no message.
    msgs.clear();
    // The digits read as 31 February 2025, a day that does not exist. The field has to end up
    // null, so that the save below stores an open employment and not a termination.
    substituiEConfirma(test::controle<QLineEdit>(w, "dbedtDataRescisao"), QStringLiteral("31022025"));
    EXPECT_TRUE(test::controle<talvane::data::ClientDataSet>(w, "cdsAdmissaoRescisao")
                    ->fieldByName(QStringLiteral("DataRescisao"))
                    .isNull());
    EXPECT_TRUE(msgs.recorded.isEmpty()) << msgs.texts().join(QLatin1Char('|')).toStdString();

    QTest::mouseClick(test::controle<QPushButton>(w, "btnSalvar"), Qt::LeftButton);
    // A window that closes itself is deleted by a posted event, which Qt holds back until control
    // returns to an event loop. The test has none running, so the event is sent by hand; without
    // this the QPointer would still be set on the next line.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(test::fechadaELiberada(w)) << msgs.texts().join(QLatin1Char('|')).toStdString();
    // The choices are checked in their stored form: "Horista" as H and the typed 25,50 as 25.5.
    // The termination column proves that the impossible date left nothing behind.
    EXPECT_EQ(
        countAndClose(db->conn(),
                      QStringLiteral("SELECT COUNT(*) FROM ColaboradorAdmissaoRescisao WHERE ColaboradorID = :c AND Tipo = 'H' "
                                     "AND Salario = 25.5 AND DataRescisao IS NULL AND TemValeTransporte = TRUE"),
                      daPessoa()),
        1);
    // The periods are reached through their admission, so the count is 2 only if both rows were
    // saved with the id that the new admission received.
    EXPECT_EQ(countAndClose(
                  db->conn(),
                  QStringLiteral("SELECT COUNT(*) FROM ColaboradorAdmissaoRescisaoExp e JOIN ColaboradorAdmissaoRescisao a ON "
                                 "a.ColaboradorAdmissaoRescisaoID = e.ColaboradorAdmissaoRescisaoID WHERE a.ColaboradorID = :c"),
                  daPessoa()),
              2);
    // A wait cursor set during the save must have been taken off again, or the whole application
    // would keep it.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

// A person hired a week before the first day of work: "Dt. Ínicio Contagem
// Férias" takes the admission itself (not the day a year before it), and the
// saved admission has its first period start then, none due on the first day.
TEST_F(AdmissaoJanela, ContagemDeFeriasDeUmaAdmissaoAdianteComecaNaAdmissao) {
    QPointer<TfrmAdmissaoRescisao> w = janela(0);
    // With today at 10/03/2025 the admission is 17/03/2025. The vacation count must start on that
    // same 17/03/2025, and the label must show 17/03/2026, 365 days later.
    const QDate admissao = hoje.addDays(7);
    preencheAdmissao(w, admissao.toString(QStringLiteral("ddMMyyyy")), msgs);
    EXPECT_EQ(test::controle<QLineEdit>(w, "dbedtDataInicioFerias")->text(),
              admissao.toString(QStringLiteral("dd/MM/yyyy")));
    EXPECT_EQ(test::controle<QLabel>(w, "lblPrimeiraFerias")->text(),
              admissao.addDays(365).toString(QStringLiteral("dd/MM/yyyy")));
    QTest::mouseClick(test::controle<QPushButton>(w, "btnSalvar"), Qt::LeftButton);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(test::fechadaELiberada(w)) << msgs.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(countAndClose(db->conn(),
                            QStringLiteral("SELECT COUNT(*) FROM ColaboradorAdmissaoRescisao WHERE ColaboradorID = :c AND "
                                           "DataInicioFerias = :d"),
                            {{QStringLiteral("c"), pessoa}, {QStringLiteral("d"), admissao}}),
              1);
    // A count begun a year before the admission would have left a period here that starts before
    // the first day of work.
    EXPECT_EQ(countAndClose(db->conn(),
                            QStringLiteral("SELECT COUNT(*) FROM ColaboradorFerias WHERE ColaboradorID = :c AND "
                                           "PeriodoAquisitivoInicio < :d"),
                            {{QStringLiteral("c"), pessoa}, {QStringLiteral("d"), admissao}}),
              0);
}

// A period being typed stays on screen when 30/30 or 45/45 is answered
// "Não" or refused ("Remova o período..."): only generated periods replace it.
TEST_F(AdmissaoJanela, PeriodoDigitadoFicaAoRecusarOuResponderNaoAoGerar) {
    QPointer<TfrmAdmissaoRescisao> w = janela(0);
    // The cells are edited with the keyboard, and Qt delivers the focus to widgets of the active
    // window.
    QApplication::setActiveWindow(w);
    const QDate admissao = hoje.addDays(-10);
    // The fields are filled one by one and not with preencheAdmissao, because that helper ends by
    // generating the 30/30 periods, and this test needs the list empty.
    substituiEConfirma(test::controle<QLineEdit>(w, "dbedtDataAdmissao"), admissao.toString(QStringLiteral("ddMMyyyy")));
    ASSERT_TRUE(escolhe(test::controle<QComboBox>(w, "cbTipo"), QStringLiteral("Horista")));
    substituiEConfirma(test::controle<QLineEdit>(w, "dbedtSalario"), QStringLiteral("25,50"));
    auto* g = test::controle<talvane::ui::DBGrid>(w, "grdExperiencia");
    // The row is looked up at each call because the current row can move when a period is inserted
    // or saved. The column is found by its field, so the order of the grid's columns does not
    // matter.
    auto celula = [g](const char* campo) { return g->model()->index(g->currentIndex().row(), g->columnOfField(QString::fromLatin1(campo))); };
    auto mostrado = [g, &celula](const char* campo) { return celula(campo).data().toString(); };
    auto botao = [&w](const char* nome) { return w->findChild<QPushButton*>(QString::fromLatin1(nome)); };

    // A new period typed, then 30/30 answered "Não".
    QTest::mouseClick(botao("btnNovaExperiencia"), Qt::LeftButton);
    // Insert means that the new row exists on screen but has not been posted. The rest of this
    // part is about keeping it in exactly that state.
    ASSERT_EQ(test::controle<talvane::data::ClientDataSet>(w, "cdsExperiencia")->state(), DataSetState::Insert);
    const QString inicio = admissao.toString(QStringLiteral("dd/MM/yyyy"));
    // Both ends belong to the period, so 30 days end 29 days after the start: from 1 March to 30
    // March.
    const QString termino = admissao.addDays(29).toString(QStringLiteral("dd/MM/yyyy"));
    ASSERT_TRUE(talvane::test::digitaNaCelula(g, celula("DataInicio"), admissao.toString(QStringLiteral("ddMMyyyy"))));
    ASSERT_TRUE(talvane::test::digitaNaCelula(g, celula("DataTermino"), admissao.addDays(29).toString(QStringLiteral("ddMMyyyy"))));
    msgs.clear();
    // This false is the "Não" to the question that 30/30 asks before it generates.
    msgs.answers.enqueue(false);
    QTest::mouseClick(botao("btn3030"), Qt::LeftButton);
    // An ASSERT, because the next line reads the first recorded message and would go past the end
    // of an empty list.
    ASSERT_EQ(msgs.recorded.size(), 1);
    EXPECT_EQ(msgs.recorded[0].kind, QStringLiteral("ask"));
    // The row still being inserted already counts as a record, so 1 means that it was neither
    // dropped nor joined by generated ones.
    EXPECT_EQ(test::controle<talvane::data::ClientDataSet>(w, "cdsExperiencia")->recordCount(), 1);
    EXPECT_EQ(test::controle<talvane::data::ClientDataSet>(w, "cdsExperiencia")->state(), DataSetState::Insert);
    EXPECT_EQ(mostrado("DataInicio"), inicio);
    EXPECT_EQ(mostrado("DataTermino"), termino);

    // Kept as the one period, typed over, then 45/45: refused, the typing stays.
    QTest::mouseClick(botao("btnSalvarExperiencia"), Qt::LeftButton);
    // Browse shows that the period was really posted. Otherwise the typing below would go on with
    // the insert and the second case, a change to a saved period, would not be tested.
    ASSERT_EQ(test::controle<talvane::data::ClientDataSet>(w, "cdsExperiencia")->state(), DataSetState::Browse)
        << msgs.texts().join(QLatin1Char('|')).toStdString();
    // A 45-day period, both ends counted, ends 44 days after its start. Typing over a saved row
    // takes the dataset from Browse to Edit, the state that must survive the refusal.
    ASSERT_TRUE(talvane::test::digitaNaCelula(g, celula("DataTermino"), admissao.addDays(44).toString(QStringLiteral("ddMMyyyy"))));
    msgs.clear();
    msgs.answers.enqueue(true);   // would confirm, but is never asked
    QTest::mouseClick(botao("btn4040"), Qt::LeftButton);
    // Comparing the whole list, and not just looking for the text, proves that the refusal is the
    // one message given and that no question came before it.
    EXPECT_EQ(msgs.texts(), QStringList{msg::kRemovaPeriodo});
    EXPECT_EQ(test::controle<talvane::data::ClientDataSet>(w, "cdsExperiencia")->recordCount(), 1);
    EXPECT_EQ(test::controle<talvane::data::ClientDataSet>(w, "cdsExperiencia")->state(), DataSetState::Edit);
    EXPECT_EQ(mostrado("DataTermino"), admissao.addDays(44).toString(QStringLiteral("dd/MM/yyyy")));
    // Deleted directly instead of closed: the window holds typed changes, and closing it would ask
    // whether to save them.
    delete w.data();
}

// Terminates the same employment twice, first with the teams question answered No and then Yes.
// The first run must leave the database as it was, which is also what lets the second start from
// the same rows.
TEST_F(AdmissaoJanela, DemissaoPeloTipoEPelaPerguntaDasEquipes) {
    const int id = vinculo(hoje.addDays(-300));
    const qint64 equipe = testdata::equipe(db->conn(), empresa).nome(QStringLiteral("Vendas")).cria();
    // The membership gives the save its reason to ask about teams, and it is the second thing,
    // besides the termination date, that the two answers must treat differently.
    testdata::membro(db->conn(), equipe, pessoa).cria();
    db->conn().forceClose();
    // The handler is registered under the dialog's name and drives the dialog as the user would.
    // It stays registered, so it serves both saves of this test.
    msgs.dialogs[QStringLiteral("frmTipoDemissao")] = [](QDialog* d) {
        auto* t = static_cast<TfrmTipoDemissao*>(d);
        EXPECT_EQ(t->windowTitle(), QStringLiteral("Selecionar Tipo da Demissão"));
        // button(2) looks up the id given to the button in its group, not its position on screen.
        // This choice is stored as P, which the last query of the test relies on.
        talvane::test::clicaCaixa(test::controle<QButtonGroup>(t, "opcoes")->button(2)); // "Pediu a Conta"
        QTest::mouseClick(test::controle<QPushButton>(t, "btnConfirmar"), Qt::LeftButton);
        return t->result();
    };

    // No to the teams question: the window closes and nothing changed.
    QPointer<TfrmAdmissaoRescisao> w = janela(id);
    EXPECT_TRUE(test::controle<QLineEdit>(w, "dbedtDataAdmissao")->isEnabled());
    // No answer is queued for this save, and the scripted messages then take the teams question as
    // a No.
    substituiEConfirma(test::controle<QLineEdit>(w, "dbedtDataRescisao"), hoje.toString(QStringLiteral("ddMMyyyy")));
    QTest::mouseClick(test::controle<QPushButton>(w, "btnSalvar"), Qt::LeftButton);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(test::fechadaELiberada(w));
    EXPECT_TRUE(msgs.saw(msg::kEquipes));
    EXPECT_EQ(
        countAndClose(
            db->conn(),
            QStringLiteral("SELECT COUNT(*) FROM ColaboradorAdmissaoRescisao WHERE ColaboradorID = :c AND DataRescisao IS NULL"),
            daPessoa()),
        1);
    // The membership is checked together with the date because a termination changes both, and a
    // No must not leave one of them changed without the other.
    EXPECT_EQ(countAndClose(db->conn(), QStringLiteral("SELECT COUNT(*) FROM EquipeMembro WHERE ColaboradorID = :c"), daPessoa()),
              1);

    // Yes: terminated, told after the commit.
    msgs.clear();
    // The first window has been deleted and w is null, so the same pointer can follow a second
    // window on the same employment.
    w = janela(id);
    substituiEConfirma(test::controle<QLineEdit>(w, "dbedtDataRescisao"), hoje.toString(QStringLiteral("ddMMyyyy")));
    // Queued after msgs.clear() and before the save, so that the teams question of this second run
    // finds the Yes.
    msgs.answers.enqueue(true);
    QTest::mouseClick(test::controle<QPushButton>(w, "btnSalvar"), Qt::LeftButton);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(test::fechadaELiberada(w));
    EXPECT_TRUE(msgs.saw(msg::kDemitido)) << msgs.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(countAndClose(db->conn(),
                            QStringLiteral("SELECT COUNT(*) FROM ColaboradorAdmissaoRescisao WHERE ColaboradorID = :c AND "
                                           "TipoDemissao = 'P' AND DataRescisao IS NOT NULL"),
                            daPessoa()),
              1);
    // The termination also takes the person out of the team: the one row counted after the No is
    // gone now.
    EXPECT_EQ(countAndClose(db->conn(), QStringLiteral("SELECT COUNT(*) FROM EquipeMembro WHERE ColaboradorID = :c"), daPessoa()),
              0);
}

// An employment with an adjustment in its history must not have its salary type, salary or
// position changed here, since the adjustment recorded the step from the earlier values. The test
// checks those locks and, with a vacation already taken, that of the admission date.
TEST_F(AdmissaoJanela, ReajusteTravaTipoSalarioECargo) {
    const int id = vinculo(hoje.addDays(-300));
    // The adjustment goes from 1800 to 2000, and 2000 is the salary that vinculo() stored, so the
    // history agrees with the employment.
    testdata::linha(db->conn(), QStringLiteral("ColaboradorReajuste"))
        .com(QStringLiteral("ColaboradorAdmissaoRescisaoID"), id)
        .com(QStringLiteral("ColaboradorID"), pessoa)
        .com(QStringLiteral("SalarioAnterior"), 1800.0)
        .com(QStringLiteral("SalarioPosterior"), 2000.0)
        .cria();
    // A departure 30 days ago makes this vacation one that was already taken.
    testdata::periodoFerias(db->conn(), pessoa).com(QStringLiteral("DataSaida"), hoje.addDays(-30)).cria();
    db->conn().forceClose();
    QPointer<TfrmAdmissaoRescisao> w = janela(id);
    // The notice is given as the window opens, before anything is clicked.
    EXPECT_TRUE(msgs.saw(msg::kReajustes));
    EXPECT_FALSE(test::controle<QComboBox>(w, "cbTipo")->isEnabled());
    EXPECT_FALSE(test::controle<QComboBox>(w, "dblkTitulo")->isEnabled());
    EXPECT_FALSE(test::controle<QCheckBox>(w, "chkPlanoCarreira")->isEnabled());
    // The salary is read-only and not disabled like the lists, so the check looks at another
    // property.
    EXPECT_TRUE(test::controle<QLineEdit>(w, "dbedtSalario")->isReadOnly());
    // A vacation already taken locks the admission date; the focus goes to the termination date.
    EXPECT_FALSE(test::controle<QLineEdit>(w, "dbedtDataAdmissao")->isEnabled());
    QTest::mouseClick(test::controle<QPushButton>(w, "btnCancelar"), Qt::LeftButton);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(test::fechadaELiberada(w));
}

// The salary type is written by its list's choice, not by a bound editor: at
// consultation the choice goes through the command path, so the refusal of the
// locked record is told ("Nível de acesso insuficiente.") instead of leaving
// the event handler, the record keeps its type and the list shows it again.
TEST_F(AdmissaoJanela, TipoDeSalarioEscolhidoNaConsultaERecusadoSemEscapar) {
    const int id = vinculo(hoje.addDays(-300));
    // Level 1 is consultation. It is set before the window is built, so the window opens at that
    // level.
    test::permiteComando(dm->sessao, "actTeste", "frmAdmissaoRescisao", 1);
    QPointer<TfrmAdmissaoRescisao> w = janela(id);
    QApplication::setActiveWindow(w);
    // Drops whatever was said while opening, so that the refusal found below can only come from
    // the choice.
    msgs.clear();
    // The person has one employment, of type M. If the refused choice reached the table, this
    // count would fall from 1 to 0.
    const QString mensalistas =
        QStringLiteral("SELECT COUNT(*) FROM ColaboradorAdmissaoRescisao WHERE ColaboradorID = :c AND Tipo = 'M'");
    const int mensalistasAntes = countAndClose(db->conn(), mensalistas, daPessoa());
    // The list has to be enabled at this level: the test is about a choice that can be made and is
    // then refused, not about a locked control.
    ASSERT_TRUE(test::controle<QComboBox>(w, "cbTipo")->isEnabled());
    ASSERT_EQ(test::controle<talvane::data::ClientDataSet>(w, "cdsAdmissaoRescisao")
                  ->fieldByName(QStringLiteral("Tipo"))
                  .asString(),
              QStringLiteral("M"));
    // "Horista" chosen by the keyboard (the last entry).
    test::controle<QComboBox>(w, "cbTipo")->setFocus();
    // On a closed list the End key goes straight to the last entry and counts as a choice by the
    // user, so the window's handler runs without the popup being opened.
    QTest::keyClick(test::controle<QComboBox>(w, "cbTipo"), Qt::Key_End);
    EXPECT_TRUE(msgs.saw(QStringLiteral("Nível de acesso insuficiente."))) << msgs.texts().join(QStringLiteral(" | ")).toStdString();
    // Nothing was stored: the list shows the record's type, not the refused choice.
    EXPECT_EQ(test::controle<QComboBox>(w, "cbTipo")->currentText(), QStringLiteral("Mensalista"));
    // The label follows the type, so it must go back along with the list. "Valor Hora:" over a
    // monthly salary would mean that only half of the choice was undone.
    EXPECT_EQ(test::controle<QLabel>(w, "lblSalario")->text(), QStringLiteral("Salário Bruto Mensal:"));
    EXPECT_EQ(test::controle<talvane::data::ClientDataSet>(w, "cdsAdmissaoRescisao")
                  ->fieldByName(QStringLiteral("Tipo"))
                  .asString(),
              QStringLiteral("M"));
    // The refused choice must not leave the record in edit, where a later step could still post
    // it.
    EXPECT_FALSE(test::controle<talvane::data::ClientDataSet>(w, "cdsAdmissaoRescisao")->isEditing());
    EXPECT_EQ(countAndClose(db->conn(), mensalistas, daPessoa()), mensalistasAntes);
    delete w.data();
}

// Opened at consultation level, the window shows the admission as stored and
// says nothing: the hourly type in its list, its salary label, the record not
// put in edit and its fields read-only.
TEST_F(AdmissaoJanela, AbertaNaConsultaMostraOGuardadoSemAvisar) {
    // Built here and not with vinculo(), which has no parameter for the salary type: the stored
    // type must be H to show that the window displays the record and not a default.
    const int id = int(testdata::vinculo(db->conn(), empresa, pessoa)
                           .salario(25.5)
                           .tipo(QStringLiteral("H"))
                           .admissao(hoje.addDays(-300))
                           .cria());
    db->conn().forceClose();
    test::permiteComando(dm->sessao, "actTeste", "frmAdmissaoRescisao", 1);
    msgs.clear();
    QPointer<TfrmAdmissaoRescisao> w = janela(id);
    QApplication::setActiveWindow(w);
    // Filling the list with the stored type must not pass for a choice by the user. If it did,
    // opening at this level would give the same refusal as in the test above.
    EXPECT_TRUE(msgs.recorded.isEmpty()) << msgs.texts().join(QStringLiteral(" | ")).toStdString();
    EXPECT_EQ(test::controle<QComboBox>(w, "cbTipo")->currentText(), QStringLiteral("Horista"));
    EXPECT_EQ(test::controle<QLabel>(w, "lblSalario")->text(), QStringLiteral("Valor Hora:"));
    auto* ds = test::controle<talvane::data::ClientDataSet>(w, "cdsAdmissaoRescisao");
    EXPECT_FALSE(ds->isEditing());
    // No pending change means that opening the window wrote nothing into the record, not even a
    // value equal to the stored one.
    EXPECT_EQ(ds->changeCount(), 0);
    EXPECT_TRUE(test::controle<QLineEdit>(w, "dbedtDataAdmissao")->isReadOnly());
    delete w.data();
}

// Covers what depends on the position and on the employee record: the career level with its salary
// range, the advance worked out from the typed salary, and the termination cost, which is typed in
// the payroll window and comes back as one sum. The window is cancelled at the end.
TEST_F(AdmissaoJanela, PlanoDeCarreiraValeECustoDaRescisao) {
    // A position with two levels; the person holds the lower one.
    const qint64 familia = testdata::familia(db->conn(), empresa).nome(QStringLiteral("Gestão")).exibir(true).cria();
    const int gerente = int(testdata::cargo(db->conn(), empresa, familia).nome(QStringLiteral("Gerente")).cria());
    // Adds one level to the position and returns its id, which the person's row needs to point at
    // the level it holds.
    auto nivel = [&](const char* nome, int ordem, double inicio, double fim) {
        return int(testdata::linha(db->conn(), QStringLiteral("TituloPlanoCarreira"))
                       .com(QStringLiteral("TituloID"), gerente)
                       .com(QStringLiteral("Titulo"), QString::fromLatin1(nome))
                       .com(QStringLiteral("Ordem"), ordem)
                       .com(QStringLiteral("SalarioInicio"), inicio)
                       .com(QStringLiteral("SalarioFim"), fim)
                       .cria());
    };
    nivel("Gerente II", 1, 5000, 8000);
    const int baixo = nivel("Gerente I", 2, 3000, 5000);
    // The level ties the person to Gerente I, and SalarioVale makes the advance box open ticked.
    db->conn().execute(QStringLiteral("UPDATE Colaborador SET TituloID = :t, TituloPlanoCarreiraID = :p, SalarioVale = TRUE "
                                      "WHERE ColaboradorID = :c"),
                       {{QStringLiteral("t"), gerente}, {QStringLiteral("p"), baixo}, {QStringLiteral("c"), pessoa}});
    // Admitted and leaving on dates whose payroll tables are delivered.
    const int id = vinculo(QDate(2024, 6, 3));
    // Fixed dates, not days counted from today, so the payroll uses the same tables whatever day
    // the test runs.
    const QDate rescisao(2025, 12, 15);
    db->conn().forceClose();
    // The employee record's person row, for the advance box.
    ClientDataSet pessoaRegistro(nullptr, QStringLiteral("cdsPadrao"));
    // This dataset plays the part of the employee record's own row. The window receives a pointer
    // to it, so it is declared before the window and must stay open until the window has been
    // deleted.
    pessoaRegistro.setConnection(dm->sqlConnMSSQL);
    pessoaRegistro.setCommandText(QStringLiteral("SELECT ColaboradorID, SalarioVale FROM Colaborador WHERE ColaboradorID = :c"));
    pessoaRegistro.setParam(QStringLiteral("c"), pessoa);
    pessoaRegistro.open();

    // The payroll window the termination cost opens, as its user fills it: the
    // month's termination payroll with three of its costs typed, then saved.
    // The group may open it.
    std::vector<access::DireitoItem> direitos = dm->sessao.direitos.itens();
    // The rights are copied out, given one more item and put back as a new set. This is done
    // before the window is built, so the payroll command is already allowed when it opens.
    access::DireitoItem folha;
    folha.ItemID = 90001;
    folha.Nome = QStringLiteral("actFolhaPagamento");
    folha.FormularioPai = QStringLiteral("frmFolhaPagamento");
    folha.TipoSys = QStringLiteral("T");
    folha.NivelAcesso = 4;
    direitos.push_back(folha);
    dm->sessao.direitos = access::DireitosAcesso(std::move(direitos));
    int chamadas = 0;
    // The handler keeps references to locals of this test, while msgs belongs to the fixture and
    // lives longer. The payroll window must therefore not be opened again after the test body
    // ends.
    msgs.dialogs[QStringLiteral("frmFolhaPagamento")] = [&](QDialog* d) {
        ++chamadas;
        auto* f = static_cast<TfrmFolhaPagamento*>(d);
        // The payroll window has to arrive already marked as a termination, with that group of
        // costs visible, because the user reached it from the termination cost.
        EXPECT_TRUE(test::controle<QCheckBox>(f, "dbckDemissao")->isChecked());
        EXPECT_TRUE(test::controle<QGroupBox>(f, "pnlDemissao")->isVisibleTo(f));
        // The three costs are 1000,00 + 250,50 + 49,50 = 1300,00, the sum expected in the
        // admission window afterwards.
        for (const auto& [campo, valor] : {std::pair{"edtAvisoPrevio", "1000,00"}, {"edtMultaFGTS", "250,50"},
                                          {"edtMulta", "49,50"}}) {
            auto* e = f->findChild<QLineEdit*>(QString::fromLatin1(campo));
            // An ASSERT would leave with a plain return, which does not compile in a lambda that
            // returns a value. The failure is added by hand and the loop goes on to the next
            // field.
            if (!e) {
                ADD_FAILURE() << campo;
                continue;
            }
            substituiEConfirma(e, QString::fromLatin1(valor));
        }
        // Queued before the click, since the save asks its question inside it.
        msgs.answers.enqueue(true);   // "Tem certeza que deseja salvar?"
        QTest::mouseClick(f->findChild<QPushButton*>(QStringLiteral("btnSalvar")), Qt::LeftButton);
        return d->result();
    };
    // This constructor takes the ids and the person's row at once. janela() passes no such row,
    // and without it the advance box is not shown.
    auto* w = new TfrmAdmissaoRescisao(dm->sessao, nullptr, pessoa, id, &pessoaRegistro);
    // w stays a plain pointer for the lookups below and would dangle after the deletion, so the
    // guard is what tells at the end that the window is gone.
    QPointer<TfrmAdmissaoRescisao> guarda(w);
    w->show();

    // The person holds a level, so the box opens ticked and the list shows that level, Gerente I,
    // with its own range of 3.000,00 to 5.000,00 in the labels.
    EXPECT_TRUE(test::controle<QCheckBox>(w, "chkPlanoCarreira")->isChecked());
    EXPECT_TRUE(test::controle<QComboBox>(w, "dblkPlanoCarreira")->isEnabled());
    EXPECT_EQ(test::controle<QComboBox>(w, "dblkPlanoCarreira")->currentText(), QStringLiteral("Gerente I"));
    EXPECT_EQ(test::controle<QLabel>(w, "lblSalarioInicio")->text(), QStringLiteral("Salário Inicio: 3.000,00"));
    EXPECT_EQ(test::controle<QLabel>(w, "lblSalarioFim")->text(), QStringLiteral("Salário Final: 5.000,00"));
    EXPECT_FALSE(test::controle<QLabel>(w, "lblNotaPlano")->isVisibleTo(w));
    // 3000,00 is the lower end of the level's range. The note was hidden with the stored salary
    // and appears once this one is typed, and the advance below is worked out from it.
    substituiEConfirma(test::controle<QLineEdit>(w, "dbedtSalario"), QStringLiteral("3000,00"));
    EXPECT_TRUE(test::controle<QLabel>(w, "lblNotaPlano")->isVisibleTo(w));
    // The advance: 40 % of the salary while ticked.
    EXPECT_TRUE(test::controle<QCheckBox>(w, "chkVale")->isChecked());
    // 3000,00 x 0,40 = 1200,00. The stored salary of 2000 would have given 800,00, so the label
    // follows what was typed, before any save.
    EXPECT_EQ(test::controle<QLabel>(w, "lblValorVale")->text(), QStringLiteral("R$ 1.200,00"));
    talvane::test::marca(test::controle<QCheckBox>(w, "chkVale"), false);
    EXPECT_EQ(test::controle<QLabel>(w, "lblValorVale")->text(), QStringLiteral("R$ -"));

    // The termination cost needs a termination date; then the payroll window's costs come back summed.
    EXPECT_TRUE(test::controle<QAction>(w, "actFolhaPagamento")->isEnabled());
    // The button is enabled even without a termination date. The date is checked when it is
    // pressed, so the user is told what is missing, and the counter proves that the payroll window
    // did not open.
    talvane::test::pressiona(test::controle<QAction>(w, "actFolhaPagamento"));
    EXPECT_TRUE(msgs.saw(msg::kDataRescisaoCusto));
    EXPECT_EQ(chamadas, 0);
    substituiEConfirma(test::controle<QLineEdit>(w, "dbedtDataRescisao"), rescisao.toString(QStringLiteral("ddMMyyyy")));
    talvane::test::pressiona(test::controle<QAction>(w, "actFolhaPagamento"));
    // One opening in all: none from the press without a date and one from the press with it.
    EXPECT_EQ(chamadas, 1) << msgs.texts().join(QStringLiteral(" | ")).toStdString();
    // The payroll is stored by its own window, so its row is already there while the admission
    // window is still open and unsaved.
    EXPECT_EQ(countAndClose(db->conn(),
                            QStringLiteral("SELECT COUNT(*) FROM FolhaPagamento WHERE ColaboradorAdmissaoRescisaoID = :a "
                                           "AND Demissao = TRUE"),
                            {{QStringLiteral("a"), id}}),
              1);
    // The sum of the three typed costs goes into the admission's field, where a save of this
    // window would store it.
    EXPECT_EQ(test::controle<talvane::data::ClientDataSet>(w, "cdsAdmissaoRescisao")
                  ->fieldByName(QStringLiteral("ValorDemissao"))
                  .asFloat(),
              1300.0);
    // Cancel closes the window although the salary, the advance and the termination date were
    // changed.
    QTest::mouseClick(test::controle<QPushButton>(w, "btnCancelar"), Qt::LeftButton);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(test::fechadaELiberada(guarda));
}

// "Editar" in the employee record for a person without a career level, on a
// position that has levels: "Incluir Plano de Carreira?" opens unticked and a
// save stores no level. Ticked by the clerk, the list offers the highest
// level, and the save stores it.
TEST_F(AdmissaoJanela, NivelDoPlanoSoQuandoOEscolhem) {
    // The levels go to the position that SetUp gave the person, so she has a position with levels
    // but no level of her own.
    auto nivel = [&](const char* nome, int ordem, double inicio, double fim) {
        return int(testdata::linha(db->conn(), QStringLiteral("TituloPlanoCarreira"))
                       .com(QStringLiteral("TituloID"), titulo)
                       .com(QStringLiteral("Titulo"), QString::fromLatin1(nome))
                       .com(QStringLiteral("Ordem"), ordem)
                       .com(QStringLiteral("SalarioInicio"), inicio)
                       .com(QStringLiteral("SalarioFim"), fim)
                       .cria());
    };
    nivel("Analista I", 1, 1000, 1500);
    // Here order and pay rise together, so Analista II, with Ordem 2 and 1500 to 2500, is the
    // highest level by either reckoning.
    const int alto = nivel("Analista II", 2, 1500, 2500);
    // "Editar" needs an employment to open; without one the command is disabled.
    vinculo(hoje.addDays(-300));
    // Reads the level from the database at each call and keeps it as a QVariant, so that "no
    // level" stays distinct from a number.
    auto nivelGuardado = [&] {
        const QVariant v = db->conn().scalar(
            QStringLiteral("SELECT TituloPlanoCarreiraID FROM Colaborador WHERE ColaboradorID = :c"), daPessoa());
        db->conn().forceClose();
        return v;
    };
    // The person must start without a level, or the first round would prove nothing when it finds
    // none stored.
    ASSERT_TRUE(nivelGuardado().isNull());

    registro = new TfrmColaboradores(dm->sessao);
    registro->show();
    QApplication::setActiveWindow(registro);
    // The record has to be on this person before the tabs are opened, since "Editar" works on the
    // person shown.
    ASSERT_EQ(registro->cdsPadraoColaboradorID().asInteger(), pessoa);
    clicaAba(test::controle<QTabWidget>(registro, "pgcPadrao"), test::controle<QWidget>(registro, "tabDetalhe"));
    clicaAba(test::controle<QTabWidget>(registro, "pgcDetalhe"), test::controle<QWidget>(registro, "tabGestaoCusto"));
    auto* fin = registro->findChild<TfraGestaoFinanceira*>();
    ASSERT_NE(fin, nullptr);
    clicaAba(test::controle<QTabWidget>(fin, "pgcGestaoCusto"), test::controle<QWidget>(fin, "tabAdmissaoRescisao"));
    auto* editar = fin->findChild<QPushButton*>(QStringLiteral("btnEditarDetalheAdmissaoRescisao"));
    ASSERT_NE(editar, nullptr);

    // The order of the two rounds matters. The ticked one stores a level, and a person with a
    // level opens the window with the box ticked, which would break what the other round expects.
    for (const bool marcar : {false, true}) {
        SCOPED_TRACE(marcar ? "ticked by the clerk" : "left as opened");
        ASSERT_TRUE(editar->isEnabled());
        bool aberta = false;
        // Registered again in each round because the handler refers to that round's own `aberta`,
        // which no longer exists once the round is over.
        msgs.dialogs[QStringLiteral("frmAdmissaoRescisao")] = [&](QDialog* d) {
            aberta = true;
            auto* w = static_cast<TfrmAdmissaoRescisao*>(d);
            EXPECT_TRUE(test::controle<QCheckBox>(w, "chkPlanoCarreira")->isEnabled());
            EXPECT_FALSE(test::controle<QCheckBox>(w, "chkPlanoCarreira")->isChecked());
            EXPECT_FALSE(test::controle<QComboBox>(w, "dblkPlanoCarreira")->isEnabled());
            if (marcar) {
                test::marca(test::controle<QCheckBox>(w, "chkPlanoCarreira"));
                EXPECT_TRUE(test::controle<QComboBox>(w, "dblkPlanoCarreira")->isEnabled());
                // Nothing is picked from the list: ticking the box is enough for it to offer the
                // highest level, and the save must store the level offered.
                EXPECT_EQ(test::controle<QComboBox>(w, "dblkPlanoCarreira")->currentText(), QStringLiteral("Analista II"));
            }
            QTest::mouseClick(test::controle<QPushButton>(w, "btnSalvar"), Qt::LeftButton);
            return w->result();
        };
        QTest::mouseClick(editar, Qt::LeftButton);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // The checks on the box are inside the handler. If the window had not opened they would
        // not have run, and the round could pass without testing anything.
        ASSERT_TRUE(aberta);
        if (marcar) {
            EXPECT_EQ(nivelGuardado().toInt(), alto) << msgs.texts().join(QLatin1Char('|')).toStdString();
        } else {
            // A save with the box left alone must not write the level that the list would have
            // offered.
            EXPECT_TRUE(nivelGuardado().isNull()) << msgs.texts().join(QLatin1Char('|')).toStdString();
        }
    }
}

// A new person saved in "Processo de Seleção", admitted through the finance
// tab, then changed and saved again: the person no longer belongs to the
// candidates' list, so the list turns to "Contratados" and the record on
// screen stays the person saved. The other candidate (Rita) is left as she was.
TEST_F(AdmissaoJanela, PessoaAdmitidaSalvaFicaNaTela) {
    registro = new TfrmColaboradores(dm->sessao);
    registro->show();
    QApplication::setActiveWindow(registro);
    TfrmColaboradores* f = registro.data();
    // A new person has no employment, so starting one takes the list to the selection process, the
    // mode the record must leave again after the admission.
    QTest::mouseClick(test::controle<QToolButton>(f, "spdNovo"), Qt::LeftButton);
    ASSERT_EQ(test::controle<talvane::data::ClientDataSet>(f, "cdsColaborador")->state(), DataSetState::Insert);
    EXPECT_EQ(f->modoLista(), TfrmColaboradores::ProcessoSelecao);
    talvane::test::clicaNoCampo(test::controle<QLineEdit>(f, "dbedtNome"));
    QTest::keyClicks(test::controle<QLineEdit>(f, "dbedtNome"), QStringLiteral("Bruno Novo"));
    test::escolheNaLista(test::controle<QComboBox>(f, "dblkTitulo"), QStringLiteral("Analista"));
    QTest::mouseClick(test::controle<QToolButton>(f, "spdSalvar"), Qt::LeftButton);
    ASSERT_FALSE(test::controle<talvane::data::ClientDataSet>(f, "cdsColaborador")->isEditing())
        << msgs.texts().join(QLatin1Char('|')).toStdString();
    // The id is kept from the first save. Everything afterwards is compared with it and not with
    // the name, because the name is changed on purpose further down.
    const int bruno = f->cdsPadraoColaboradorID().asInteger();
    ASSERT_GT(bruno, 0);
    ASSERT_NE(bruno, pessoa);

    // The admission, typed into the window the finance tab's "Novo" opens.
    clicaAba(test::controle<QTabWidget>(f, "pgcDetalhe"), test::controle<QWidget>(f, "tabGestaoCusto"));
    auto* fin = f->findChild<TfraGestaoFinanceira*>();
    ASSERT_NE(fin, nullptr);
    clicaAba(test::controle<QTabWidget>(fin, "pgcGestaoCusto"), test::controle<QWidget>(fin, "tabAdmissaoRescisao"));
    auto* novo = fin->findChild<QPushButton*>(QStringLiteral("btnNovoDetalheAdmissaoRescisao"));
    ASSERT_NE(novo, nullptr);
    ASSERT_TRUE(novo->isEnabled());
    bool aberta = false;
    msgs.dialogs[QStringLiteral("frmAdmissaoRescisao")] = [&](QDialog* d) {
        aberta = true;
        auto* w = static_cast<TfrmAdmissaoRescisao*>(d);
        // Rita is also without an employment, so this makes sure that the admission is opened for
        // the person on screen and not for the other candidate.
        EXPECT_EQ(w->ColaboradorID, bruno);
        // 1 March 2023, a fixed date in the past, so he counts as already hired when the record is
        // saved again.
        test::digitaData(test::controle<QLineEdit>(w, "dbedtDataAdmissao"), QStringLiteral("01032023"));
        test::escolheNaLista(test::controle<QComboBox>(w, "cbTipo"), QStringLiteral("Mensalista"));
        test::substitui(test::controle<QLineEdit>(w, "dbedtSalario"), QStringLiteral("1800,50"));
        QTest::mouseClick(test::controle<QPushButton>(w, "btnSalvar"), Qt::LeftButton);
        return w->result();
    };
    QTest::mouseClick(novo, Qt::LeftButton);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_TRUE(aberta);
    const QString admissoes = QStringLiteral(
        "SELECT COUNT(*) FROM ColaboradorAdmissaoRescisao WHERE ColaboradorID = :c AND Salario = 1800.5");
    // Stops here if the admission was not stored, since the second save would then have no reason
    // to change the list. The salary typed as 1800,50 is looked for as 1800.5.
    ASSERT_EQ(countAndClose(db->conn(), admissoes, {{QStringLiteral("c"), bruno}}), 1)
        << msgs.texts().join(QLatin1Char('|')).toStdString();

    // Something changed on the personal data, then "Salvar".
    clicaAba(test::controle<QTabWidget>(f, "pgcDetalhe"), test::controle<QWidget>(f, "tabDados"));
    // Without a change there would be nothing to save. The change is also what the screen must
    // still show after the list has been loaded in another mode.
    test::substitui(test::controle<QLineEdit>(f, "dbedtNome"), QStringLiteral("Bruno Novo Silva"));
    ASSERT_TRUE(test::controle<QToolButton>(f, "spdSalvar")->isEnabled());
    msgs.clear();
    QTest::mouseClick(test::controle<QToolButton>(f, "spdSalvar"), Qt::LeftButton);
    ASSERT_FALSE(test::controle<talvane::data::ClientDataSet>(f, "cdsColaborador")->isEditing())
        << msgs.texts().join(QLatin1Char('|')).toStdString();
    // Reloading the list could put the record on its first row, so the id, the name, the list mode
    // and the open page are checked one after the other.
    EXPECT_EQ(f->cdsPadraoColaboradorID().asInteger(), bruno);
    EXPECT_EQ(test::controle<QLineEdit>(f, "dbedtNome")->text(), QStringLiteral("Bruno Novo Silva"));
    EXPECT_EQ(f->modoLista(), TfrmColaboradores::Contratados);
    EXPECT_EQ(test::controle<QTabWidget>(f, "pgcPadrao")->currentWidget(), test::controle<QWidget>(f, "tabDetalhe"));
    // The admissions shown are his.
    clicaAba(test::controle<QTabWidget>(f, "pgcDetalhe"), test::controle<QWidget>(f, "tabGestaoCusto"));
    clicaAba(test::controle<QTabWidget>(fin, "pgcGestaoCusto"), test::controle<QWidget>(fin, "tabAdmissaoRescisao"));
    // Rita has no admission at all, so 1 means that the sub-tab follows the person on screen.
    EXPECT_EQ(test::controle<TdmAdmissaoReajuste>(fin, "dmAdmissaoReajuste")->cdsAdmissaoRescisao->recordCount(), 1);
    EXPECT_EQ(countAndClose(db->conn(),
                            QStringLiteral("SELECT COUNT(*) FROM Colaborador WHERE ColaboradorID = :c AND Nome = "
                                           "'Rita Souza'"),
                            daPessoa()),
              1);
    // The admission must not have been stored under the candidate who was listed beside him.
    EXPECT_EQ(countAndClose(db->conn(),
                            QStringLiteral("SELECT COUNT(*) FROM ColaboradorAdmissaoRescisao WHERE ColaboradorID = :c"),
                            daPessoa()),
              0);
}

// ---- the sub-tabs in the employee record ------------------------------------------------------------

TEST_F(AdmissaoJanela, SubAbasDaGestaoFinanceira) {
    // Takes one person through the sub-tabs in order: no employment, an admission, an adjustment
    // added and undone, and the admission deleted. Each part needs what the one before it left, so
    // the steps cannot be rearranged. She has no employment at first, which is why the list is put
    // in the selection process mode before she is looked for.
    registro = new TfrmColaboradores(dm->sessao);
    registro->show();
    test::marcaModoLista(registro, TfrmColaboradores::ProcessoSelecao);
    test::escolhePessoa(registro, pessoa);
    clicaAba(test::controle<QTabWidget>(registro, "pgcPadrao"), test::controle<QWidget>(registro, "tabDetalhe"));
    clicaAba(test::controle<QTabWidget>(registro, "pgcDetalhe"), test::controle<QWidget>(registro, "tabGestaoCusto"));
    auto* fin = registro->findChild<TfraGestaoFinanceira*>();
    ASSERT_NE(fin, nullptr);
    // The first sub-tab is the bank data; the admissions come next.
    EXPECT_EQ(test::controle<QTabWidget>(fin, "pgcGestaoCusto")->currentWidget(), test::controle<QWidget>(fin, "TabBanco"));
    // The visibility of a tab is asked by index, so each page is turned into its index first. This
    // does not depend on the order of the tabs.
    for (QWidget* w : {test::controle<QWidget>(fin, "TabBanco"), test::controle<QWidget>(fin, "tabBeneficio"),
                       test::controle<QWidget>(fin, "tabFerias"), test::controle<QWidget>(fin, "tabPontos"),
                       test::controle<QWidget>(fin, "tabSalario")})
        EXPECT_TRUE(test::controle<QTabWidget>(fin, "pgcGestaoCusto")
                        ->isTabVisible(test::controle<QTabWidget>(fin, "pgcGestaoCusto")->indexOf(w)));
    EXPECT_TRUE(
        test::controle<QTabWidget>(fin, "pgcGestaoCusto")
            ->isTabVisible(
                test::controle<QTabWidget>(fin, "pgcGestaoCusto")->indexOf(test::controle<QWidget>(fin, "tabReajuste"))));
    clicaAba(test::controle<QTabWidget>(fin, "pgcGestaoCusto"), test::controle<QWidget>(fin, "tabAdmissaoRescisao"));
    // No employment yet: only "new".
    EXPECT_TRUE(test::controle<QAction>(fin, "actNovoDetalheAdmissaoRescisao")->isEnabled());
    EXPECT_FALSE(test::controle<QAction>(fin, "actEditarDetalheAdmissaoRescisao")->isEnabled());
    EXPECT_TRUE(test::controle<QAction>(registro, "actRelDesligamento")->isEnabled());
    // A new adjustment opens the adjustment dialog.
    EXPECT_TRUE(test::controle<QAction>(fin, "actNovoReajuste")->isEnabled());

    // The probation analysis needs probation periods.
    talvane::test::pressiona(test::controle<QAction>(fin, "actExperienciaAnalise"));
    // There are no probation periods yet, so the command answers with a message naming the person.
    // It is pressed again after the admission, when the 30/30 periods exist.
    EXPECT_TRUE(msgs.saw(QStringLiteral("Impossível gerar formulário, pois o colaborador(a) \"Rita Souza\" não possui registro "
                                        "de experiência cadastrado.")));

    // A new admission through the admission window.
    const QDate admissao = hoje.addDays(-5);
    // preencheAdmissao queues the Yes for the 30/30 question itself, so the handler has no other
    // answer to prepare.
    msgs.dialogs[QStringLiteral("frmAdmissaoRescisao")] = [&](QDialog* d) {
        auto* w = static_cast<TfrmAdmissaoRescisao*>(d);
        EXPECT_TRUE(test::controle<QCheckBox>(w, "chkVale")->isVisibleTo(w)); // the record's person row holds the advance
        preencheAdmissao(w, admissao.toString(QStringLiteral("ddMMyyyy")), msgs);
        QTest::mouseClick(test::controle<QPushButton>(w, "btnSalvar"), Qt::LeftButton);
        return w->result();
    };
    talvane::test::pressiona(test::controle<QAction>(fin, "actNovoDetalheAdmissaoRescisao"));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // This points at the data module's own dataset, not at a copy, so the later checks on it see
    // the rows after each command.
    ClientDataSet* lista = test::controle<TdmAdmissaoReajuste>(fin, "dmAdmissaoReajuste")->cdsAdmissaoRescisao;
    ASSERT_EQ(lista->recordCount(), 1) << msgs.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(lista->fieldByName(QStringLiteral("calcTipo")).asString(), QStringLiteral("Horista"));
    EXPECT_EQ(lista->fieldByName(QStringLiteral("calcCargo")).asString(), QStringLiteral("Analista"));
    // An open employment turns the commands round: no second admission can be started, the
    // existing one can be edited, and the person can no longer be rejected as a candidate.
    EXPECT_FALSE(test::controle<QAction>(fin, "actNovoDetalheAdmissaoRescisao")->isEnabled());
    EXPECT_TRUE(test::controle<QAction>(fin, "actEditarDetalheAdmissaoRescisao")->isEnabled());
    EXPECT_FALSE(test::controle<QAction>(registro, "actRejeitarColaborador")->isEnabled());
    registro->resize(1280, 860);
    retrato(registro, QStringLiteral("subaba-admissao"));
    // The admission also created the first vacation period. This row is what will stop the
    // deletion of the admission at the end of the test.
    EXPECT_EQ(
        countAndClose(db->conn(), QStringLiteral("SELECT COUNT(*) FROM ColaboradorFerias WHERE ColaboradorID = :c"), daPessoa()),
        1);

    // The analysis form now prints (its preview is a recorded dialog).
    msgs.clear();
    talvane::test::pressiona(test::controle<QAction>(fin, "actExperienciaAnalise"));
    EXPECT_FALSE(msgs.saw(QStringLiteral("Impossível gerar formulário")));

    // The raise sub-tab lists the open record's adjustments; the latest is deleted and reverted.
    const int car = lista->fieldByName(QStringLiteral("ColaboradorAdmissaoRescisaoID")).asInteger();
    // The numbers fit together: from 20.0 to 25.5 is 5.5 more, and 5.5 / 20 = 27.5 %. The new
    // salary is the 25,50 typed in the admission, so deleting the adjustment has a real earlier
    // value, 20, to go back to.
    testdata::linha(db->conn(), QStringLiteral("ColaboradorReajuste"))
        .com(QStringLiteral("ColaboradorAdmissaoRescisaoID"), car)
        .com(QStringLiteral("ColaboradorID"), pessoa)
        .com(QStringLiteral("DataReajuste"), hoje)
        .com(QStringLiteral("SalarioAnterior"), 20.0)
        .com(QStringLiteral("TipoAnterior"), QStringLiteral("H"))
        .com(QStringLiteral("SalarioPosterior"), 25.5)
        .com(QStringLiteral("PorcentReajuste"), 27.5)
        .cria();
    db->conn().forceClose();
    clicaAba(test::controle<QTabWidget>(fin, "pgcGestaoCusto"), test::controle<QWidget>(fin, "tabReajuste"));
    // The row was written straight to the table, so it appears because opening the sub-tab reads
    // the adjustments.
    ASSERT_EQ(test::controle<TdmAdmissaoReajuste>(fin, "dmAdmissaoReajuste")->cdsReajuste->recordCount(), 1)
        << msgs.texts().join(QLatin1Char('|')).toStdString();
    // "% Reajuste" with its two decimals.
    {
        auto* g = test::controle<ui::DBGrid>(fin, "grdReajuste");
        EXPECT_EQ(g->model()->index(0, g->columnOfField(QStringLiteral("PorcentReajuste"))).data().toString(),
                  QStringLiteral("27,50"));
    }
    retrato(registro, QStringLiteral("subaba-reajuste"));
    // The Yes to the question that the deletion asks.
    msgs.answers.enqueue(true);
    talvane::test::pressiona(test::controle<QAction>(fin, "actDeletarReajuste"));
    EXPECT_EQ(test::controle<TdmAdmissaoReajuste>(fin, "dmAdmissaoReajuste")->cdsReajuste->recordCount(), 0);
    // Deleting the adjustment is more than removing its row: the employment's salary must return
    // to SalarioAnterior, 20.
    EXPECT_EQ(countAndClose(
                  db->conn(),
                  QStringLiteral("SELECT COUNT(*) FROM ColaboradorAdmissaoRescisao WHERE ColaboradorID = :c AND Salario = 20"),
                  daPessoa()),
              1);

    // Back on the admissions: the admission created the first vacation
    // period, which keeps the row; without it the row is deleted after the question.
    clicaAba(test::controle<QTabWidget>(fin, "pgcGestaoCusto"), test::controle<QWidget>(fin, "tabAdmissaoRescisao"));
    msgs.answers.enqueue(true);
    talvane::test::pressiona(test::controle<QAction>(fin, "actExcluirDetalheAdmissaoRescisao"));
    EXPECT_TRUE(msgs.saw(QStringLiteral("Não é possível excluir, poís existem registro de férias deste colaborador.")));
    EXPECT_EQ(lista->recordCount(), 1);
    // Taken out directly in the table, with the record still open, so that the second attempt
    // meets the same admission with nothing holding it. The command must look at the database
    // again and not remember its first refusal.
    db->conn().execute(QStringLiteral("DELETE FROM ColaboradorFerias WHERE ColaboradorID = :c"), {{QStringLiteral("c"), pessoa}});
    db->conn().forceClose();
    msgs.answers.enqueue(true);
    talvane::test::pressiona(test::controle<QAction>(fin, "actExcluirDetalheAdmissaoRescisao"));
    EXPECT_EQ(lista->recordCount(), 0) << msgs.texts().join(QLatin1Char('|')).toStdString();
    // With its last admission gone the person is back where the test began, and a new one may be
    // started.
    EXPECT_TRUE(test::controle<QAction>(fin, "actNovoDetalheAdmissaoRescisao")->isEnabled());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

} // namespace

// What is typed in the window is not dropped by the title bar's button:
// closing asks whether to save; Cancel keeps the window with the text, Yes
// saves. Opened and closed untouched, it asks nothing.
TEST_F(AdmissaoJanela, FecharPelaBarraPerguntaAntesDePerderODigitado) {
    const int id = vinculo(hoje.addDays(-300));
    QPointer<TfrmAdmissaoRescisao> w = janela(id);
    QApplication::setActiveWindow(w);
    // The text goes into a field that the person may always retype, and it is not saved, so the
    // window has something to lose when it is closed.
    talvane::test::clicaNoCampo(test::controle<QPlainTextEdit>(w, "dbmmObservacao"));
    QTest::keyClicks(test::controle<QPlainTextEdit>(w, "dbmmObservacao"), QStringLiteral("Contrato revisto"));
    // The question with three answers has a queue of its own, apart from the one for Yes and No:
    // -1 is Cancel and 1 is Yes.
    msgs.answers3.enqueue(-1);   // Cancel
    w->close();
    // An ASSERT, because the lines that follow use the window and must not run if Cancel let it be
    // deleted.
    ASSERT_FALSE(w.isNull());
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(test::controle<QPlainTextEdit>(w, "dbmmObservacao")->toPlainText(), QStringLiteral("Contrato revisto"));
    msgs.answers3.enqueue(1);    // Yes
    w->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(test::fechadaELiberada(w));
    EXPECT_TRUE(msgs.saw(QStringLiteral("Deseja salvar as alterações?")));
    // The Yes has to go through a real save: a window that merely closes would pass the checks
    // above but leave no such row.
    EXPECT_EQ(countAndClose(db->conn(),
                            QStringLiteral("SELECT COUNT(*) FROM ColaboradorAdmissaoRescisao WHERE ColaboradorID = :c AND "
                                           "Observacao = 'Contrato revisto'"),
                            daPessoa()),
              1)
        << msgs.texts().join(QLatin1Char('|')).toStdString();

    // Forgets the questions of the first window, so that the loop at the end looks at the second
    // one alone.
    msgs.clear();
    w = janela(id);
    w->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(test::fechadaELiberada(w));
    // Other kinds of message are let through here; the one ruled out is the question about saving,
    // which an untouched window has no reason to ask.
    for (const auto& r : msgs.recorded) EXPECT_NE(r.kind, QStringLiteral("askYesNoCancel")) << r.text.toStdString();
}
