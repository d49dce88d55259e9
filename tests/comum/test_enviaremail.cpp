// The e-mail request window: the company's address as the blind copy, the
// recipient required, every address checked before anything is queued, and
// the queued row.

#include "core/data/connection.h"
#include "controle.h"
#include "core/data/sqlquery.h"
#include "comum/ufrmEnviarEmail.h"
#include "testdb.h"
#include "session/udm.h"
#include "moduletest.h"
#include "core/ui/scriptedmessages.h"
#include "texto.h"

#include <QPlainTextEdit>
#include <QPointer>
#include <gtest/gtest.h>

using namespace talvane;
using namespace talvane::data;
using talvane::test::TestDatabase;
using talvane::test::dm;

namespace {

// Drives the window against a test database: a fixture test types into the memo fields by object
// name, calls Enviar(), then compares the recorded message boxes with the rows of EnviarEmail.
// SetUp() stores the company and its address first, then creates the module, then the window,
// because the window already shows that address when it opens. The two address helpers are checked
// on plain strings, without the fixture.
class EnviarEmailTest : public ::testing::Test {
protected:
    void SetUp() override {
        db = std::make_unique<TestDatabase>();
        empresa = db->createCompany();
        db->conn().execute(QStringLiteral("UPDATE Empresa SET Email = 'rh@empresa.exemplo' WHERE EmpresaID = :E"),
                           {{QStringLiteral("E"), empresa}});
        db->conn().forceClose();
        ConnectionSettings web;
        web.engine = Engine::MySQL;
        module = test::novoModulo(db->settings(), web);
        // The company has to be set before the window is constructed; the blind copy test expects
        // its address with nothing typed.
        dm->EmpresaID = empresa;
        frm = new TfrmEnviarEmail(dm->sessao);
        frm->show();
    }
    void TearDown() override {
        // The window goes before the module whose session it was built with; the QPointer is null
        // if the window is already gone.
        if (frm) delete frm.data();
        module.reset();
    }
    // Counts the queue through the module's connection and closes it again, so a check leaves no
    // connection open for the next step.
    int fila() {
        const int n = dm->sqlConnMSSQL->scalar(QStringLiteral("SELECT COUNT(*) FROM EnviarEmail")).toInt();
        dm->sqlConnMSSQL->close();
        return n;
    }

    std::unique_ptr<TestDatabase> db;
    std::unique_ptr<Tdm> module;
    int empresa = 0;
    ui::ScriptedMessages msgs;
    QPointer<TfrmEnviarEmail> frm;
};

TEST(EnviarEmailEnderecos, SplitsAtCommasAndFindsAnAddressWithALineBreak) {
    // The text splits into four pieces; the blank one and the one after the last comma are
    // dropped, and the other two are trimmed.
    EXPECT_EQ(enderecosEmail(u(" a@b.com , ,c@d.org,")), (QStringList{u("a@b.com"), u("c@d.org")}));
    // Addresses are not validated; only a line break or another control
    // character inside one is refused.
    struct Caso {
        const char* texto;
        const char* recusado;
    } casos[] = {
        {"", ""},
        {"a@b.com, c@d.com.br", ""},
        {"a@b.com, semarroba.com", ""},
        {"@b.com", ""},
        {"a@b.com c@d.com", ""},
        {"a@b.com\nc@d.com", "a@b.com\nc@d.com"},
        {"a@b.com, c@d.com\r\nBcc: x@y.com", "c@d.com\r\nBcc: x@y.com"},
        {"a@b.com\tc@d.com", "a@b.com\tc@d.com"},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.texto);
        EXPECT_EQ(primeiroEnderecoComControle(QString::fromUtf8(k.texto)), QString::fromUtf8(k.recusado));
    }
}

TEST_F(EnviarEmailTest, BlindCopyStartsWithTheCompanyAddressAndMayBeCleared) {
    EXPECT_EQ(test::controle<QPlainTextEdit>(frm, "memoCCO")->toPlainText(), u("rh@empresa.exemplo"));
    test::controle<QPlainTextEdit>(frm, "memoPara")->setPlainText(u("cliente@exemplo.com"));
    test::controle<QPlainTextEdit>(frm, "memoCCO")->clear();
    ASSERT_TRUE(frm->Enviar());
    SqlQuery q(dm->sqlConnMSSQL, QStringLiteral("SELECT EmpresaID, Para, CC, CCO, Enviado FROM EnviarEmail"));
    q.open();
    // Stops here without exactly one row, since the value checks below read that row.
    ASSERT_EQ(q.recordCount(), 1);
    EXPECT_EQ(q.value(0).toInt(), empresa);
    EXPECT_EQ(q.value(1).toString(), u("cliente@exemplo.com"));
    EXPECT_TRUE(q.value(2).toString().isEmpty());
    EXPECT_TRUE(q.value(3).toString().isEmpty());
    // Enviar() leaves the row marked 0: it queues the message and does not send it.
    EXPECT_EQ(q.value(4).toInt(), 0);
    EXPECT_EQ(msgs.recorded.last().text, u("Registro Realizado com Sucesso.\nE-mail Será Enviado em até 3 Minutos."));
}

// The cases share one window, so each round overwrites all three memos. The second case holds
// nothing but commas, blanks and a break: it counts as a missing recipient, not as a bad address.
TEST_F(EnviarEmailTest, RefusesAMissingRecipientOrABadAddressAndQueuesNothing) {
    struct Caso {
        const char* para;
        const char* cc;
        const char* cco;
        const char* mensagem;
    } casos[] = {
        {"   ", "", "", "Necessario Informar um e-mail para o Destinatario"},
        {" , ,\n", "c@exemplo.com", "", "Necessario Informar um e-mail para o Destinatario"},
        {"cliente@exemplo.com\nBcc: outro@x.com", "", "", "informado em \"Para :\""},
        {"cliente@exemplo.com", "gerente@exemplo.com, a\r\nb@x.com", "", "informado em \"CC :\""},
        {"cliente@exemplo.com", "", "rh@empresa.exemplo\toutro@x.com", "informado em \"CCO :\""},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.para);
        // Cleared in each round so that a size of 1 below means one box for this case.
        msgs.clear();
        test::controle<QPlainTextEdit>(frm, "memoPara")->setPlainText(QString::fromUtf8(k.para));
        test::controle<QPlainTextEdit>(frm, "memoCC")->setPlainText(QString::fromUtf8(k.cc));
        test::controle<QPlainTextEdit>(frm, "memoCCO")->setPlainText(QString::fromUtf8(k.cco));
        EXPECT_FALSE(frm->Enviar());
        ASSERT_EQ(msgs.recorded.size(), 1);
        EXPECT_EQ(msgs.recorded[0].caption, u("Aviso"));
        EXPECT_TRUE(msgs.recorded[0].text.contains(QString::fromUtf8(k.mensagem))) << msgs.recorded[0].text.toStdString();
        EXPECT_TRUE(frm->isVisible());
    }
    // Checked once after the loop: a row queued by any of the rounds would show here.
    EXPECT_EQ(fila(), 0);

    // Addresses are queued as typed, without validation.
    test::controle<QPlainTextEdit>(frm, "memoPara")->setPlainText(u("a@exemplo.com, b@exemplo"));
    test::controle<QPlainTextEdit>(frm, "memoCC")->setPlainText(u("c@exemplo.com"));
    test::controle<QPlainTextEdit>(frm, "memoCCO")->setPlainText(u("rh@empresa.exemplo"));
    EXPECT_TRUE(frm->Enviar());
    // Two recipients in one field still make a single row.
    EXPECT_EQ(fila(), 1);
}

} // namespace
