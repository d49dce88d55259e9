// The first run on a database without users, created by two clients at the
// same moment: the second waits for the first inside its transaction, counts
// the user the first made and is refused, so the database keeps one company
// and one administrator. The dialog of the refused client sends its user on
// to the sign-in.

#include "core/data/connection.h"
#include "controle.h"
#include "core/ui/scriptedmessages.h"
#include "schemacheck.h"
#include "session/udm.h"
#include "shell/ufrmPrimeiroUso.h"
#include "teclado.h"
#include "testdb.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <atomic>
#include <chrono>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <thread>

using namespace talvane;
using namespace talvane::data;
using talvane::test::TestDatabase;
using talvane::test::countAndClose;

namespace {

DadosPrimeiroUso dados(const QString& empresa, const QString& email) {
    return {empresa, empresa + QStringLiteral(" Ltda"), QStringLiteral("Administrador ") + empresa, email,
            QStringLiteral("Segredo-Forte-18ch")};
}

class PrimeiroUso : public ::testing::TestWithParam<Engine> {
protected:
    TestDatabase db{GetParam()};
};

TEST_P(PrimeiroUso, TwoClientsAtOnceLeaveOneAdministrator) {
    ASSERT_EQ(countAndClose(db.conn(), QStringLiteral("SELECT COUNT(*) FROM Usuario")), 0);
    const int empresasAntes = countAndClose(db.conn(), QStringLiteral("SELECT COUNT(*) FROM Empresa"));
    // Client A is inside its transaction, its rows written but not committed.
    SqlConnection& a = db.conn();
    a.begin();
    criaPrimeiroUso(a, dados(QStringLiteral("Alfa"), QStringLiteral("adm@alfa.com")));

    // Client B, on its own connection, creates at the same moment.
    enum { Esperando, Criou, Recusado, Falhou };
    std::atomic<int> resultado{Esperando};
    std::thread b([&] {
        SqlConnection conexao(QStringLiteral("clienteB"));
        conexao.setSettings(db.settings());
        try {
            criaPrimeiroUso(conexao, dados(QStringLiteral("Beta"), QStringLiteral("adm@beta.com")));
            resultado = Criou;
        } catch (const PrimeiroUsoJaFeito&) {
            resultado = Recusado;
        } catch (...) {
            resultado = Falhou;
        }
    });
    if (GetParam() == Engine::PostgreSQL) {
        // The server shows B's session waiting for a lock A holds.
        SqlConnection observador(QStringLiteral("observador"));
        observador.setSettings(db.settings());
        EXPECT_TRUE(QTest::qWaitFor([&] {
            return resultado.load() != Esperando ||
                   observador.scalar(QStringLiteral("SELECT COUNT(*) FROM pg_stat_activity WHERE datname = current_database() "
                                                    "AND wait_event_type = 'Lock'")).toInt() > 0;
        }, 30000));
        observador.forceClose();
    } else {
        // SQLite shows no waiting session: B is given the time to finish.
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
    }
    EXPECT_EQ(resultado.load(), Esperando);   // B waits for A's transaction
    a.commit();
    b.join();
    EXPECT_EQ(resultado.load(), Recusado);

    EXPECT_EQ(countAndClose(db.conn(), QStringLiteral("SELECT COUNT(*) FROM Usuario")), 1);
    EXPECT_EQ(countAndClose(db.conn(), QStringLiteral("SELECT COUNT(*) FROM Empresa")), empresasAntes + 1);
    EXPECT_EQ(db.conn().scalar(QStringLiteral("SELECT Email FROM Usuario")).toString(), QStringLiteral("adm@alfa.com"));
    db.conn().forceClose();
}

TEST_P(PrimeiroUso, TheDialogOfTheLateClientSendsItsUserToTheSignIn) {
    criaPrimeiroUso(db.conn(), dados(QStringLiteral("Alfa"), QStringLiteral("adm@alfa.com")));
    db.conn().forceClose();
    auto modulo = std::make_unique<Tdm>(db.settings(), ConnectionSettings(Engine::MySQL));
    ui::ScriptedMessages msgs;
    TfrmPrimeiroUso w(modulo->sessao);
    w.show();
    using talvane::test::substituiNoCampo;
    substituiNoCampo(test::controle<QLineEdit>(w, "edtNomeFantasia"), QStringLiteral("Beta"));
    substituiNoCampo(test::controle<QLineEdit>(w, "edtNome"), QStringLiteral("Bia Lima"));
    substituiNoCampo(test::controle<QLineEdit>(w, "edtEmail"), QStringLiteral("bia@beta.com"));
    substituiNoCampo(test::controle<QLineEdit>(w, "edtSenha"), QStringLiteral("Abc-12345"));
    substituiNoCampo(test::controle<QLineEdit>(w, "edtConfirmaSenha"), QStringLiteral("Abc-12345"));
    QTest::mouseClick(test::controle<QPushButton>(w, "btnCriar"), Qt::LeftButton);
    EXPECT_EQ(msgs.texts(), QStringList{PrimeiroUsoJaFeito().message()});
    EXPECT_EQ(w.result(), int(QDialog::Accepted));
    modulo.reset();
    EXPECT_EQ(countAndClose(db.conn(), QStringLiteral("SELECT COUNT(*) FROM Usuario")), 1);
    EXPECT_EQ(countAndClose(db.conn(), QStringLiteral("SELECT COUNT(*) FROM Colaborador")), 1);
}

// Giving up the dialog by "Cancelar" (a click or its key Alt+C, a guess for
// "Criar") or by Esc asks first when something was typed: "Não" keeps the
// dialog open with every field as typed, "Sim" ends it. Nothing typed, it
// ends at once with no question.
TEST_P(PrimeiroUso, GivingUpAsksFirstWhenSomethingWasTyped) {
    auto modulo = std::make_unique<Tdm>(db.settings(), ConnectionSettings(Engine::MySQL));
    const QString pergunta = QStringLiteral(
        "Tem certeza que deseja cancelar a operação?\n\nAtenção: Os dados serão perdidos.");
    struct Modo {
        const char* nome;
        std::function<void(TfrmPrimeiroUso&)> desiste;
    };
    const Modo modos[] = {
        {"clique em Cancelar",
         [](TfrmPrimeiroUso& w) { QTest::mouseClick(test::controle<QPushButton>(w, "btnCancelar"), Qt::LeftButton); }},
        {"Alt+C", [](TfrmPrimeiroUso&) { test::teclaDeAcesso(QApplication::focusWidget(), Qt::Key_C); }},
        {"Esc", [](TfrmPrimeiroUso&) { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape); }},
    };
    for (const Modo& modo : modos) {
        SCOPED_TRACE(modo.nome);
        {
            ui::ScriptedMessages msgs;
            TfrmPrimeiroUso w(modulo->sessao);
            w.show();
            QApplication::setActiveWindow(&w);
            test::clicaNoCampo(test::controle<QLineEdit>(w, "edtNomeFantasia"));
            test::teclas(test::controle<QLineEdit>(w, "edtNomeFantasia"), QStringLiteral("Beta"));
            test::clicaNoCampo(test::controle<QLineEdit>(w, "edtEmail"));
            test::teclas(test::controle<QLineEdit>(w, "edtEmail"), QStringLiteral("bia@beta.com"));
            msgs.answers.enqueue(false);
            modo.desiste(w);
            QCoreApplication::processEvents();
            EXPECT_EQ(msgs.texts(), QStringList{pergunta});
            EXPECT_TRUE(w.isVisible());
            EXPECT_EQ(test::controle<QLineEdit>(w, "edtNomeFantasia")->text(), QStringLiteral("Beta"));
            EXPECT_EQ(test::controle<QLineEdit>(w, "edtEmail")->text(), QStringLiteral("bia@beta.com"));
            msgs.clear();
            msgs.answers.enqueue(true);
            modo.desiste(w);
            QCoreApplication::processEvents();
            EXPECT_EQ(msgs.texts(), QStringList{pergunta});
            EXPECT_FALSE(w.isVisible());
            EXPECT_EQ(w.result(), int(QDialog::Rejected));
        }
        {
            ui::ScriptedMessages msgs;
            TfrmPrimeiroUso w(modulo->sessao);
            w.show();
            QApplication::setActiveWindow(&w);
            test::clicaNoCampo(test::controle<QLineEdit>(w, "edtNomeFantasia"));
            modo.desiste(w);
            QCoreApplication::processEvents();
            EXPECT_TRUE(msgs.recorded.isEmpty()) << msgs.texts().join(QLatin1Char('|')).toStdString();
            EXPECT_FALSE(w.isVisible());
            EXPECT_EQ(w.result(), int(QDialog::Rejected));
        }
    }
    modulo.reset();
    EXPECT_EQ(countAndClose(db.conn(), QStringLiteral("SELECT COUNT(*) FROM Usuario")), 0);
}

INSTANTIATE_TEST_SUITE_P(Engines, PrimeiroUso, ::testing::ValuesIn(talvane::test::testEngines()),
                         talvane::test::engineParamName);

} // namespace
