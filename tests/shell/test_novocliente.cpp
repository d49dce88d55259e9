// The first hour of a new customer, through the windows, on an empty database
// of each engine: the first-run dialog, the sign-in, the first access with the
// example families, a new employee with a position and a dependant, an
// account for that employee once hired, and that employee signing in. No window the user
// works in shows under the hourglass.

#include "core/data/clientdataset.h"
#include "controle.h"
#include "fixtureprincipal.h"
#include "core/data/connection.h"
#include "core/ui/scriptedmessages.h"
#include "people/financeiro/udmAdmissaoReajuste.h"
#include "people/financeiro/ufraGestaoFinanceira.h"
#include "people/admissao/ufrmAdmissaoRescisao.h"
#include "people/colaborador/ufrmColaboradores.h"
#include "people/dependentes/ufrmDependentes.h"
#include "schemacheck.h"
#include "session/udm.h"
#include "moduletest.h"
#include "shell/AtualizacaoCliente.h"
#include "shell/ufrmCadastroUsuario.h"
#include "shell/ufrmLogin.h"
#include "shell/ufrmPrimeiroUso.h"
#include "shell/ufrmPrincipal.h"
#include "testdb.h"
#include "imagens.h"
#include "teclado.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

using namespace talvane;
using namespace talvane::data;
using talvane::test::TestDatabase;

namespace {

using talvane::test::countAndClose;

using talvane::test::clicaAba;
using talvane::test::clicaComando;
using talvane::test::clicaNoCampo;
using talvane::test::pressionaComando;
using talvane::test::substituiNoCampo;
using talvane::test::digitaData;
using talvane::test::escolheNaLista;
using talvane::test::dm;

// Returns the texts in list order, and an empty list for an empty box. A copy is needed because
// the test looks at the positions again after the window that showed them has closed.
QStringList itens(const QComboBox* c) {
    QStringList v;
    for (int i = 0; i < c->count(); ++i) v << c->itemText(i);
    return v;
}

// Each run gets its own empty database on the engine given as parameter, and nobody is signed in.
// SetUp stops at the database: the module and the main window are made in the test body, once the
// initial rows have been counted. Two globals are replaced for the run, dm and the object behind
// localAtualizacao(), so both are saved first and put back in TearDown.
class NovoCliente : public talvane::test::EngineTest {
protected:
    void SetUp() override {
        // This copy must be taken before the two assignments below, which write straight into the
        // shared object.
        localAnterior = localAtualizacao();
        localAtualizacao().pastaCliente = pasta.path();
        localAtualizacao().executavelCliente = QStringLiteral("talvane");
        anterior = dm;
        db = std::make_unique<TestDatabase>(GetParam());
    }
    void TearDown() override {
        // The order matters. The window was built on the module, so it goes first. The global then
        // returns to its former value before the module is destroyed, so that it never points at a
        // deleted one, and the database goes after the module that used its settings. If the test
        // stopped before creating the window, janela is still null and the delete does nothing.
        delete janela;
        dm = anterior;
        module.reset();
        db.reset();
        localAtualizacao() = localAnterior;
    }
    // The hourglass is off while a window the user works in is open.
    void semAmpulheta(const char* janela) {
        // Qt returns null here when no override cursor is set. The parameter hides the member
        // janela: it is only the name of the window, printed on failure. A failed check does not
        // end the calling handler.
        EXPECT_EQ(QApplication::overrideCursor(), nullptr) << janela;
    }

    std::unique_ptr<TestDatabase> db;
    QTemporaryDir pasta;
    LocalAtualizacao localAnterior;
    std::unique_ptr<Tdm> module;
    // A QPointer turns null if the earlier module is deleted meanwhile, so TearDown cannot bring
    // back a dangling pointer.
    QPointer<Tdm> anterior;
    TfrmPrincipal* janela = nullptr;
    // Plays the user in modal dialogs. A handler is stored under the dialog's object name,
    // receives the dialog, works its controls and returns the result. It has to be stored before
    // the command that opens the dialog.
    ui::ScriptedMessages msgs;
};

// One long test, because each step works on what the earlier ones stored: the sign-in needs the
// account from the first run, the hire needs the saved employee, and the second account needs the
// hire. ASSERT guards what later steps cannot do without; the other checks let the run go on and
// report more.
TEST_P(NovoCliente, FromTheFirstRunToASecondUserSigningIn) {
    ASSERT_EQ(countAndClose(db->conn(), QStringLiteral("SELECT COUNT(*) FROM Usuario")), 0);
    // The shipped example families are offered ones.
    EXPECT_EQ(countAndClose(db->conn(), QStringLiteral("SELECT COUNT(*) FROM Familia WHERE EmpresaID IS NULL AND flag_Exibir = TRUE "
                                   "AND FamiliaID IN (405, 406, 560, 791)")),
              4);
    // The test's own connection is closed before the module starts to work on the same database
    // through its own settings.
    db->conn().forceClose();
    module = std::make_unique<Tdm>(db->settings(), ConnectionSettings(Engine::MySQL));
    // Set before the window is created, since the window is built from the module that dm points
    // to.
    dm = module.get();
    janela = new TfrmPrincipal(*dm);

    // 1. The first-run dialog: the company and its administrator.
    msgs.dialogs[QStringLiteral("frmPrimeiroUso")] = [this](QDialog* d) {
        // Nothing runs yet at this point: this handler and the sign-in one below are called from
        // within IniciaSessao, when the dialogs open.
        semAmpulheta("frmPrimeiroUso");
        // The cast is unchecked. It relies on the object name under which the handler is stored
        // belonging to this class only.
        auto* p = static_cast<TfrmPrimeiroUso*>(d);
        talvane::test::clicaNoCampo(test::controle<QLineEdit>(p, "edtNomeFantasia"));
        QTest::keyClicks(test::controle<QLineEdit>(p, "edtNomeFantasia"), QStringLiteral("Loja Nova"));
        talvane::test::clicaNoCampo(test::controle<QLineEdit>(p, "edtRazaoSocial"));
        QTest::keyClicks(test::controle<QLineEdit>(p, "edtRazaoSocial"), QStringLiteral("Loja Nova Ltda"));
        talvane::test::clicaNoCampo(test::controle<QLineEdit>(p, "edtNome"));
        QTest::keyClicks(test::controle<QLineEdit>(p, "edtNome"), QStringLiteral("Bia Lima"));
        talvane::test::clicaNoCampo(test::controle<QLineEdit>(p, "edtEmail"));
        QTest::keyClicks(test::controle<QLineEdit>(p, "edtEmail"), QStringLiteral("bia@lojanova.com.br"));
        talvane::test::clicaNoCampo(test::controle<QLineEdit>(p, "edtSenha"));
        QTest::keyClicks(test::controle<QLineEdit>(p, "edtSenha"), QStringLiteral("Bia-Senha-1"));
        talvane::test::clicaNoCampo(test::controle<QLineEdit>(p, "edtConfirmaSenha"));
        QTest::keyClicks(test::controle<QLineEdit>(p, "edtConfirmaSenha"), QStringLiteral("Bia-Senha-1"));
        QTest::mouseClick(test::controle<QPushButton>(p, "btnCriar"), Qt::LeftButton);
        // The click on the button has already ended the dialog or left it open, so the dialog's
        // own result is passed on instead of a fixed Accepted.
        return p->result();
    };
    // 2. The sign-in.
    msgs.dialogs[QStringLiteral("frmLogin")] = [this](QDialog* d) {
        semAmpulheta("frmLogin");
        auto* l = static_cast<TfrmLogin*>(d);
        // The same address and password as typed in the first-run dialog, so this sign-in depends
        // on the account that dialog stored.
        substituiNoCampo(test::controle<QLineEdit>(l, "edtEmail"), QStringLiteral("bia@lojanova.com.br"));
        substituiNoCampo(test::controle<QLineEdit>(l, "edtSenha"), QStringLiteral("Bia-Senha-1"));
        QTest::mouseClick(test::controle<QPushButton>(l, "btnConfirmar"), Qt::LeftButton);
        return l->result();
    };
    // 3. The first access copies the example family of the company's market.
    ASSERT_TRUE(janela->IniciaSessao()) << msgs.texts().join(QStringLiteral(" | ")).toStdString();
    // A true result alone would not show an error that was reported to the user and then passed
    // over, so the recorded messages are searched too.
    EXPECT_FALSE(msgs.saw(QStringLiteral("Erro"))) << msgs.texts().join(QStringLiteral(" | ")).toStdString();
    const int empresa = dm->EmpresaID;
    ASSERT_GT(empresa, 0);
    // The shipped families counted earlier have a null EmpresaID. Exactly one row with the
    // company's own key shows that a single family was copied, not all four that are offered.
    EXPECT_EQ(countAndClose(db->conn(), QStringLiteral("SELECT COUNT(*) FROM Familia WHERE EmpresaID = :E AND flag_Exibir = TRUE"),
                    {{QStringLiteral("E"), empresa}}),
              1);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);

    // 4. The employee record: a new person with name, birth date and a
    //    position, then a dependant through its dialog.
    int colaborador = 0;
    // Like colaborador, filled in by the handler below and read after the window has closed. If
    // the handler gives up early, colaborador is still 0 and the ASSERT_GT after the command ends
    // the test.
    QStringList cargos;
    msgs.dialogs[QStringLiteral("frmColaboradores")] = [&](QDialog* d) {
        semAmpulheta("frmColaboradores");
        auto* f = static_cast<TfrmColaboradores*>(d);
        clicaComando(f, test::controle<QAction>(f, "dsNovo"));
        // The new record must bring the detail page and its data tab to the front, because the
        // fields typed into next are on them.
        EXPECT_EQ(test::controle<QTabWidget>(f, "pgcPadrao")->currentWidget(), test::controle<QWidget>(f, "tabDetalhe"));
        EXPECT_EQ(test::controle<QTabWidget>(f, "pgcDetalhe")->currentWidget(), test::controle<QWidget>(f, "tabDados"));
        clicaNoCampo(test::controle<QLineEdit>(f, "dbedtNome"));
        QTest::keyClicks(test::controle<QLineEdit>(f, "dbedtNome"), QStringLiteral("Carlos Pereira"));
        auto* nascimento = f->findChild<QLineEdit*>(QStringLiteral("dbedtDataNascimento"));
        // The ASSERT macros return without a value, which does not compile in a handler that
        // returns int. A failure is therefore added by hand and the handler leaves with Rejected.
        if (!nascimento) {
            ADD_FAILURE() << "no birth date field";
            return int(QDialog::Rejected);
        }
        // Day, month and year as bare digits: 15041990 must be stored as 15 April 1990, which the
        // query on DataNascimento checks further down.
        digitaData(nascimento, QStringLiteral("15041990"));
        QTest::keyClick(nascimento, Qt::Key_Return);
        cargos = itens(test::controle<QComboBox>(f, "dblkTitulo"));
        {
            // If the choice below fails, the message lists the positions that were offered. The
            // braces end the trace right after it.
            SCOPED_TRACE(cargos.join(QLatin1Char('|')).toStdString());
            escolheNaLista(test::controle<QComboBox>(f, "dblkTitulo"), QStringLiteral("Exemplo: Atendente"));
        }
        clicaComando(f, test::controle<QAction>(f, "dsSalvar"));
        // A dataset still in editing means the save was refused. The dependant and the hire need a
        // stored employee, so the handler stops here and shows the messages.
        if (test::controle<talvane::data::ClientDataSet>(f, "cdsColaborador")->isEditing()) {
            ADD_FAILURE() << "not saved: " << msgs.texts().join(QStringLiteral(" | ")).toStdString();
            return int(QDialog::Rejected);
        }
        // Read only after the save has been confirmed; the queries after the window closes find
        // the employee by this key.
        colaborador = f->cdsPadraoColaboradorID().asInteger();

        clicaAba(test::controle<QTabWidget>(f, "pgcDetalhe"), test::controle<QWidget>(f, "tabDadosSec"));
        clicaAba(test::controle<QTabWidget>(f, "pgcDadosSec"), test::controle<QWidget>(f, "tabDependentes"));
        // Stored while the employee window's handler is still running, and called from inside the
        // command below that opens the dependant's dialog.
        msgs.dialogs[QStringLiteral("frmDependentes")] = [this](QDialog* dd) {
            semAmpulheta("frmDependentes");
            auto* dep = static_cast<TfrmDependentes*>(dd);
            talvane::test::clicaNoCampo(test::controle<QLineEdit>(dep, "dbedtNome"));
            QTest::keyClicks(test::controle<QLineEdit>(dep, "dbedtNome"), QStringLiteral("Lia Pereira"));
            escolheNaLista(test::controle<QComboBox>(dep, "dbcbParentesco"), QStringLiteral("Filho(a)"));
            QTest::mouseClick(test::controle<QPushButton>(dep, "btnSalvar"), Qt::LeftButton);
            return dep->result();
        };
        clicaComando(f, test::controle<QAction>(f, "actNovoDependente"));
        // Carries out the deletions queued with deleteLater now, instead of leaving them until
        // control returns to an event loop.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(test::controle<talvane::data::ClientDataSet>(f, "cdsDependente")->recordCount(), 1);

        // The hire: a new admission in the finance tab's admission sub-tab.
        clicaAba(test::controle<QTabWidget>(f, "pgcDetalhe"), test::controle<QWidget>(f, "tabGestaoCusto"));
        auto* financeiro = f->findChild<TfraGestaoFinanceira*>();
        if (!financeiro) {
            ADD_FAILURE() << "no finance tab";
            return int(QDialog::Rejected);
        }
        // The finance tab opens on the bank data; the admissions are the next sub-tab.
        EXPECT_EQ(test::controle<QTabWidget>(financeiro, "pgcGestaoCusto")->currentWidget(),
                  test::controle<QWidget>(financeiro, "TabBanco"));
        clicaAba(test::controle<QTabWidget>(financeiro, "pgcGestaoCusto"),
                 test::controle<QWidget>(financeiro, "tabAdmissaoRescisao"));
        msgs.dialogs[QStringLiteral("frmAdmissaoRescisao")] = [this](QDialog* dd) {
            semAmpulheta("frmAdmissaoRescisao");
            auto* a = static_cast<TfrmAdmissaoRescisao*>(dd);
            // Nobody picks a position in this dialog: it must already show the one saved with the
            // employee.
            EXPECT_EQ(test::controle<QComboBox>(a, "dblkTitulo")->currentText(), QStringLiteral("Exemplo: Atendente"));
            // Today as eight digits, with leading zeros: 5 March 2024 would be typed as 05032024.
            digitaData(test::controle<QLineEdit>(a, "dbedtDataAdmissao"),
                       QDate::currentDate().toString(QStringLiteral("ddMMyyyy")));
            QTest::keyClick(test::controle<QLineEdit>(a, "dbedtDataAdmissao"), Qt::Key_Return);
            // Picked with the keyboard rather than the mouse. The list shows the full word, while
            // the row is stored with 'M', as the query on the admission expects.
            escolheNaLista(test::controle<QComboBox>(a, "cbTipo"), QStringLiteral("Mensalista"),
                           talvane::test::Escolha::Teclas);
            clicaNoCampo(test::controle<QLineEdit>(a, "dbedtSalario"));
            QTest::keyClicks(test::controle<QLineEdit>(a, "dbedtSalario"), QStringLiteral("1800"));
            QTest::keyClick(test::controle<QLineEdit>(a, "dbedtSalario"), Qt::Key_Return);
            QTest::mouseClick(test::controle<QPushButton>(a, "btnSalvar"), Qt::LeftButton);
            return a->result();
        };
        clicaComando(financeiro, test::controle<QAction>(financeiro, "actNovoDetalheAdmissaoRescisao"));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(test::controle<TdmAdmissaoReajuste>(financeiro, "dmAdmissaoReajuste")->cdsAdmissaoRescisao->recordCount(),
                  1)
            << msgs.texts().join(QStringLiteral(" | ")).toStdString();
        // With one open admission the command to add another must be off.
        EXPECT_FALSE(test::controle<QAction>(financeiro, "actNovoDetalheAdmissaoRescisao")->isEnabled());
        clicaComando(f, f->findChild<QAction*>(QStringLiteral("actFechar")));
        return d->result();
    };
    ASSERT_TRUE(janela->ComandoDisponivel(QStringLiteral("actColaborador")));
    // The whole employee visit, with its nested dialogs, happens inside this call, so cargos and
    // colaborador can be checked right after it.
    pressionaComando(janela, QStringLiteral("actColaborador"));
    EXPECT_TRUE(cargos.contains(QStringLiteral("Exemplo: Supervisor de loja"))) << cargos.join(QLatin1Char('|')).toStdString();
    ASSERT_GT(colaborador, 0) << msgs.texts().join(QStringLiteral(" | ")).toStdString();
    // Both values are bound together for the queries that name :c and :E; those that name only :c
    // get a map of their own.
    const QVariantMap p{{QStringLiteral("c"), colaborador}, {QStringLiteral("E"), empresa}};
    // The condition on t.EmpresaID shows that the employee's position belongs to the company's
    // copied family and not to a shipped row.
    EXPECT_EQ(countAndClose(db->conn(), QStringLiteral("SELECT COUNT(*) FROM Colaborador c JOIN Titulo t ON t.TituloID = c.TituloID "
                                   "WHERE c.ColaboradorID = :c AND c.EmpresaID = :E AND c.Nome = 'Carlos Pereira' "
                                   "AND t.EmpresaID = :E AND t.Titulo = 'Exemplo: Atendente'"), p),
              1);
    // Compared as a date and not as text, so the way an engine writes dates does not matter.
    EXPECT_EQ(db->conn().scalar(QStringLiteral("SELECT DataNascimento FROM Colaborador WHERE ColaboradorID = :c"),
                                {{QStringLiteral("c"), colaborador}}).toDate(),
              QDate(1990, 4, 15));
    EXPECT_EQ(countAndClose(db->conn(), QStringLiteral("SELECT COUNT(*) FROM ColaboradorDependente WHERE ColaboradorID = :c AND Nome = 'Lia Pereira' "
                                   "AND Parentesco = 'Filho(a)'"),
                    {{QStringLiteral("c"), colaborador}}),
              1);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);

    // The hire went through the admission window: an account needs an admitted person.
    EXPECT_EQ(countAndClose(db->conn(), QStringLiteral("SELECT COUNT(*) FROM ColaboradorAdmissaoRescisao WHERE ColaboradorID = :c AND "
                                   "DataRescisao IS NULL AND Salario = 1800 AND Tipo = 'M' AND DataInicioFerias IS NOT NULL"),
                    {{QStringLiteral("c"), colaborador}}),
              1);

    // 5. An account for the new employee in the account window.
    msgs.dialogs[QStringLiteral("frmCadastroUsuario")] = [this](QDialog* d) {
        semAmpulheta("frmCadastroUsuario");
        auto* f = static_cast<TfrmCadastroUsuario*>(d);
        clicaComando(f, test::controle<QAction>(f, "actNovo"));
        clicaNoCampo(test::controle<QLineEdit>(f, "edtEmail"));
        QTest::keyClicks(test::controle<QLineEdit>(f, "edtEmail"), QStringLiteral("carlos@lojanova.com.br"));
        clicaNoCampo(test::controle<QLineEdit>(f, "edtSenha"));
        QTest::keyClicks(test::controle<QLineEdit>(f, "edtSenha"), QStringLiteral("Carlos-Senha9"));
        {
            SCOPED_TRACE(itens(test::controle<QComboBox>(f, "cbbColaborador")).join(QLatin1Char('|')).toStdString());
            escolheNaLista(test::controle<QComboBox>(f, "cbbColaborador"), QStringLiteral("Carlos Pereira"));
        }
        {
            SCOPED_TRACE(itens(test::controle<QComboBox>(f, "cbbGrupoAcesso")).join(QLatin1Char('|')).toStdString());
            escolheNaLista(test::controle<QComboBox>(f, "cbbGrupoAcesso"), QStringLiteral("Administradores"));
        }
        // The result of the save is not checked inside the handler; the count of Usuario rows
        // after the command shows whether the account was stored with the right person and
        // company.
        clicaComando(f, test::controle<QAction>(f, "actSalvar"));
        clicaComando(f, test::controle<QAction>(f, "actFechar"));
        return d->result();
    };
    pressionaComando(janela, QStringLiteral("actCadastrarUsuario"));
    EXPECT_EQ(countAndClose(db->conn(), QStringLiteral("SELECT COUNT(*) FROM Usuario WHERE Email = 'carlos@lojanova.com.br' AND ColaboradorID = :c "
                                   "AND EmpresaID = :E"), p),
              1)
        << msgs.texts().join(QStringLiteral(" | ")).toStdString();

    // 6. That employee signs in.
    msgs.clear();
    // Built and shown directly, without waiting for a result, so the test works it itself. The
    // stored frmLogin handler, which types the administrator's details, has no part in this
    // sign-in.
    TfrmLogin login(*dm);
    login.show();
    substituiNoCampo(test::controle<QLineEdit>(login, "edtEmail"), QStringLiteral("carlos@lojanova.com.br"));
    substituiNoCampo(test::controle<QLineEdit>(login, "edtSenha"), QStringLiteral("Carlos-Senha9"));
    QTest::mouseClick(test::controle<QPushButton>(login, "btnConfirmar"), Qt::LeftButton);
    // A QDialog's result starts as Rejected, so Accepted can only come from the click having
    // completed the sign-in.
    EXPECT_EQ(login.result(), QDialog::Accepted) << msgs.texts().join(QStringLiteral(" | ")).toStdString();
    // The module that held the administrator's session must now hold the second user's, with the
    // company unchanged.
    EXPECT_EQ(dm->NomeColaborador, QStringLiteral("Carlos Pereira"));
    EXPECT_EQ(dm->EmpresaID, empresa);

    // For a look at the saved employee.
    if (talvane::test::imagensLigadas()) {
        auto* f = new TfrmColaboradores(dm->sessao, janela);
        f->resize(1280, 860);
        f->show();
        // Lets the pending layout and paint events run, here and after the tab change, so that the
        // picture shows the finished window.
        QApplication::processEvents();
        clicaAba(test::controle<QTabWidget>(f, "pgcPadrao"), test::controle<QWidget>(f, "tabDetalhe"));
        QApplication::processEvents();
        // The engine is part of the picture's name, so the runs on different engines do not
        // overwrite each other's.
        talvane::test::retrato(f, QStringLiteral("colaborador-novo-%1").arg(talvane::test::engineTestName(GetParam())));
        delete f;
    }
}

// Runs the whole story once for each engine that testEngines() returns; the fixture reads it with
// GetParam().
INSTANTIATE_TEST_SUITE_P(Engines, NovoCliente, ::testing::ValuesIn(talvane::test::testEngines()),
                         talvane::test::engineParamName);

} // namespace
