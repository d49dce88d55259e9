// The first session of a new customer, through the windows: the sign-in that
// follows the first-run dialog offers the administrator's e-mail just created
// (the password is all that is left to type), and the dashboard's team
// counters follow the team window as soon as it closes.

#include "fixtureprincipal.h"
#include "controle.h"
#include "core/data/connection.h"
#include "core/ui/scriptedmessages.h"
#include "schemacheck.h"
#include "session/udm.h"
#include "moduletest.h"
#include "shell/AtualizacaoCliente.h"
#include "shell/ufraPainel.h"
#include "shell/ufrmLogin.h"
#include "shell/ufrmPrimeiroUso.h"
#include "shell/ufrmPrincipal.h"
#include "teams/equipes/ufrmEquipe.h"
#include "teclado.h"
#include "testdb.h"
#include "texto.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace talvane;
using namespace talvane::data;
using talvane::test::TestDatabase;
using talvane::test::dm;

namespace {

// Every modal dialog is answered by a handler registered under its object name, so the session
// runs on with nobody at the screen.
class PrimeiraSessao : public test::FixtureJanelaPrincipal {
protected:
    // Looks the label up under the dashboard by object name. The name must exist there, since the
    // text is read straight from the lookup's result.
    QString painel(const char* rotulo) {
        return janela->painel()->findChild<QLabel*>(QString::fromLatin1(rotulo))->text();
    }

    TestDatabase db;
    ui::ScriptedMessages msgs;
};

TEST_F(PrimeiraSessao, TheSignInOffersTheNewAdministratorAndTheTeamCountersFollowTheTeamWindow) {
    // The test's own connection lets go of the database before the module opens one from the same
    // settings.
    db.conn().forceClose();
    module = std::make_unique<Tdm>(db.settings(), ConnectionSettings(Engine::MySQL));
    dm = module.get();
    janela = new TfrmPrincipal(*dm);

    // No user has been created, so IniciaSessao has to pass through this dialog before the
    // sign-in. The value returned is the dialog's own result, set by "btnCriar".
    msgs.dialogs[u("frmPrimeiroUso")] = [](QDialog* d) {
        auto* p = static_cast<TfrmPrimeiroUso*>(d);
        talvane::test::clicaNoCampo(test::controle<QLineEdit>(p, "edtNomeFantasia"));
        QTest::keyClicks(test::controle<QLineEdit>(p, "edtNomeFantasia"), u("Loja Nova"));
        talvane::test::clicaNoCampo(test::controle<QLineEdit>(p, "edtNome"));
        QTest::keyClicks(test::controle<QLineEdit>(p, "edtNome"), u("Bia Lima"));
        talvane::test::clicaNoCampo(test::controle<QLineEdit>(p, "edtEmail"));
        QTest::keyClicks(test::controle<QLineEdit>(p, "edtEmail"), u("Bia@LojaNova.com.br "));
        talvane::test::clicaNoCampo(test::controle<QLineEdit>(p, "edtSenha"));
        QTest::keyClicks(test::controle<QLineEdit>(p, "edtSenha"), u("Bia-Senha-1"));
        talvane::test::clicaNoCampo(test::controle<QLineEdit>(p, "edtConfirmaSenha"));
        QTest::keyClicks(test::controle<QLineEdit>(p, "edtConfirmaSenha"), u("Bia-Senha-1"));
        QTest::mouseClick(test::controle<QPushButton>(p, "btnCriar"), Qt::LeftButton);
        return p->result();
    };
    // The e-mail is there and the cursor waits in "Senha": the password typed
    // at once goes where it belongs.
    QString emailMostrado;
    bool focoNaSenha = false;
    // Captures by reference work here because the handler runs inside IniciaSessao, while the two
    // locals above are still alive.
    msgs.dialogs[u("frmLogin")] = [&](QDialog* d) {
        auto* l = static_cast<TfrmLogin*>(d);
        d->show();
        QApplication::setActiveWindow(d);
        emailMostrado = test::controle<QLineEdit>(l, "edtEmail")->text();
        focoNaSenha = l->focusWidget() == test::controle<QLineEdit>(l, "edtSenha");
        // The keys go to whichever field holds the focus, not to "edtSenha" by name. With the
        // cursor elsewhere the password would land there and the sign-in would fail.
        QTest::keyClicks(l->focusWidget(), u("Bia-Senha-1"));
        QTest::mouseClick(test::controle<QPushButton>(l, "btnConfirmar"), Qt::LeftButton);
        // A refused sign-in leaves the dialog without an answer. Cancelling gives it one, so the
        // test fails at the assertion with the recorded messages.
        if (l->result() != QDialog::Accepted)
            QTest::mouseClick(test::controle<QPushButton>(l, "btnCancelar"), Qt::LeftButton);
        return l->result();
    };
    ASSERT_TRUE(janela->IniciaSessao()) << msgs.texts().join(u(" | ")).toStdString();
    EXPECT_EQ(emailMostrado, u("bia@lojanova.com.br"));
    EXPECT_TRUE(focoNaSenha);
    EXPECT_GT(dm->UsuarioID, 0) << msgs.texts().join(u(" | ")).toStdString();
    // The starting point for the team step: a new company has no team yet.
    EXPECT_EQ(painel("lblEquipes"), u("Total Equipes: 0"));

    // A team created in the team window counts as the window closes.
    msgs.dialogs[u("frmEquipe")] = [](QDialog* d) {
        auto* f = static_cast<TfrmEquipe*>(d);
        d->show();
        QApplication::setActiveWindow(d);
        QTest::mouseClick(test::controle<QToolButton>(f, "spdNovo"), Qt::LeftButton);
        talvane::test::clicaNoCampo(test::controle<QLineEdit>(f, "edtNome"));
        QTest::keyClicks(test::controle<QLineEdit>(f, "edtNome"), u("Vendas"));
        QTest::mouseClick(test::controle<QToolButton>(f, "spdSalvar"), Qt::LeftButton);
        talvane::test::clicaComando(f, f->findChild<QAction*>(u("actFechar")));
        return d->result();
    };
    // The handler above runs to its end within this call, so the label read afterwards shows what
    // the closing of the window did by itself.
    pressionaComando(u("actEquipe"));
    // The database is checked before the label, which tells a team that was not saved from a
    // counter that was not refreshed.
    EXPECT_EQ(db.conn().scalar(u("SELECT COUNT(*) FROM Equipe")).toInt(), 1) << msgs.texts().join(u(" | ")).toStdString();
    EXPECT_EQ(painel("lblEquipes"), u("Total Equipes: 1"));
}

} // namespace
