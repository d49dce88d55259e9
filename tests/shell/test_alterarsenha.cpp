// The own-password window over a real database, on every engine: the name of
// the signed-in user, the field checks in their order with the 5-character
// minimum, the check of the current password against its stored hash, the
// confirmation, the stored hash of the trimmed new password, the keys and
// the modal opening by the main window.

#include "core/data/connection.h"
#include "controle.h"
#include "schemacheck.h"
#include "shell/Senha.h"
#include "shell/ufrmAlterarSenha.h"
#include "testdb.h"
#include "session/udm.h"
#include "moduletest.h"
#include "core/ui/scriptedmessages.h"
#include "core/ui/Utils.h"
#include "teclado.h"
#include "testdata.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

using namespace talvane;
using namespace talvane::data;
using namespace talvane::ui;
using talvane::test::substitui;
using talvane::test::TestDatabase;
using talvane::test::dm;

namespace {

// Both users are created with this password. The refusal table below spells it out again with one
// letter or one character changed, so a new value here must be carried into those rows.
const QString kSenhaAtual = QStringLiteral("Atual#2024");

// Each test runs once per engine on its own database. SetUp creates two users and marks the first
// as signed in, abre() opens the window for that user, and hashDe() reads back what the window
// stored.
class AlterarSenhaTest : public ::testing::TestWithParam<Engine> {
protected:
    // The rows come first, through the test's own connection, and only then is the module built on
    // the same settings. The ids are put into dm last, which takes the place of a real login.
    void SetUp() override {
        db = std::make_unique<TestDatabase>(GetParam());
        const int empresa = int(db->createCompany());
        const int grupo = int(testdata::grupoAcesso(db->conn(), empresa).nome(QStringLiteral("Geral")).cria());
        const int pessoa = int(testdata::pessoa(db->conn(), empresa).nome(QStringLiteral("Marta Nunes")).cria());
        // Both users share person, group and password and differ in name and e-mail, so only the
        // user id can tell their password rows apart.
        auto usuario = [&](const QString& nome, const QString& email) {
            return int(testdata::usuario(db->conn(), empresa, pessoa, grupo)
                           .nome(nome)
                           .email(email)
                           .senha(HashSenha(kSenhaAtual))
                           .ativo(true)
                           .cria());
        };
        usuarioID = usuario(QStringLiteral("Marta Nunes"), QStringLiteral("marta@empresa.com"));
        // The second user is a control: an update that reached more rows than the signed-in user's
        // would change this hash as well.
        outroID = usuario(QStringLiteral("Outro Usuario"), QStringLiteral("outro@empresa.com"));
        db->conn().forceClose();
        module = test::novoModulo(db->settings(), ConnectionSettings(Engine::MySQL));
        dm->EmpresaID = empresa;
        dm->UsuarioID = usuarioID;
    }
    void TearDown() override {
        // The window was built on dm's session, so it goes before the module. Deleting a null
        // pointer does nothing, which covers tests that already deleted the window or never opened
        // one.
        delete frm.data();
        module.reset();
    }

    // The window has no parent and frm holds just one, so a test that opens a second window must
    // delete the first before calling this again.
    TfrmAlterarSenha* abre() {
        frm = new TfrmAlterarSenha(dm->sessao);
        frm->show();
        // Keyboard focus belongs to the active window, so it is activated explicitly instead of
        // waiting for the window system to do it.
        QApplication::setActiveWindow(frm);
        return frm;
    }
    // Reads the column directly through the test's connection, so the checks rest on what was
    // really saved and not on what the window reports. The connection is closed again after each
    // read.
    QString hashDe(int id) {
        const QString h = db->conn().scalar(QStringLiteral("SELECT Senha FROM Usuario WHERE UsuarioID = :u"),
                                            {{QStringLiteral("u"), id}}).toString();
        db->conn().forceClose();
        return h;
    }

    std::unique_ptr<TestDatabase> db;
    std::unique_ptr<Tdm> module;
    // Records the message boxes the window raises, so a test can click a button and then inspect
    // caption, icon and text.
    ScriptedMessages msgs;
    // Turns null by itself when the window is destroyed, which keeps the delete in TearDown from
    // hitting a window that is already gone.
    QPointer<TfrmAlterarSenha> frm;
    int usuarioID = 0, outroID = 0;
};

TEST_P(AlterarSenhaTest, LayoutShowsTheSignedInUser) {
    auto* f = abre();
    EXPECT_EQ(f->objectName(), QStringLiteral("frmAlterarSenha"));
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Alterar Senha"));
    EXPECT_EQ(test::controle<QLabel>(f, "lblNomeUsuario")->text(), QStringLiteral("Marta Nunes"));
    EXPECT_EQ(test::controle<QPushButton>(f, "btnAlterar")->text(), QStringLiteral("Al&terar"));
    EXPECT_EQ(test::controle<QPushButton>(f, "btnCancelar")->text(), QStringLiteral("&Cancelar"));
    for (QLineEdit* e : {test::controle<QLineEdit>(f, "edtSenhaAtual"), test::controle<QLineEdit>(f, "edtNovaSenha"),
                         test::controle<QLineEdit>(f, "edtConfirmaSenha")}) {
        EXPECT_EQ(e->echoMode(), QLineEdit::Password);
    }
    QStringList rotulos;
    // These captions are looked up by text among all labels, so the check does not depend on the
    // object names of the labels.
    for (QLabel* l : f->findChildren<QLabel*>()) rotulos << l->text();
    for (const char* r : {"Usuário:", "Senha atual:", "Nova senha:", "Confirme Nova Senha:"})
        EXPECT_TRUE(rotulos.contains(QString::fromUtf8(r))) << r;
    EXPECT_EQ(f->focusWidget(), test::controle<QLineEdit>(f, "edtSenhaAtual"));
    // Showing the user's name must not leave the module's database connection open.
    EXPECT_FALSE(dm->BancoDadosConectado());
    // One character past the limit is refused by the field's name, never cut.
    for (QLineEdit* e : {test::controle<QLineEdit>(f, "edtSenhaAtual"), test::controle<QLineEdit>(f, "edtNovaSenha"),
                         test::controle<QLineEdit>(f, "edtConfirmaSenha")}) {
        // Fills the field exactly to the limit, so the single key typed next is the first one too
        // many.
        const QString cheia(TamanhoMaximoSenha, QLatin1Char('s'));
        test::clicaNoCampo(e);
        QTest::keyClicks(e, cheia);
        // Drops anything recorded while filling, so the count of one below belongs to the extra
        // key alone.
        msgs.clear();
        QTest::keyClicks(e, QStringLiteral("t"));
        EXPECT_EQ(e->text(), cheia);
        ASSERT_EQ(msgs.texts().size(), 1);
        // Only the end of the text is compared, because the part before the colon differs from
        // field to field. The first number is the length that was attempted, the limit plus one.
        EXPECT_TRUE(
            msgs.texts()[0].endsWith(QStringLiteral(": o texto tem %1 caracteres e o campo guarda no máximo %2; o campo "
                                                    "ficou como estava.")
                                         .arg(TamanhoMaximoSenha + 1)
                                         .arg(TamanhoMaximoSenha)))
            << msgs.texts()[0].toStdString();
        e->clear();
    }
}

TEST_P(AlterarSenhaTest, ChecksRefuseInOrderAndKeepThePassword) {
    struct Caso {
        const char* atual;
        const char* nova;
        const char* confirma;
        const char* mensagem;
        const char* foco;
    };
    // Expected text of the too-short case; a row in the table selects it with a null mensagem.
    const QString curta = QStringLiteral("A senha deve conter no mínimo 5 digitos!\n\n"
                                         "Dica: Para aumentar sua segurança informe números e caracteres especiais em sua senha!");
    // Rows follow the order of the checks. The all-empty row must report the current password
    // first, and a field holding only blanks counts as empty. In the last row the confirmation
    // differs only in case, and focus returns to the new password, not to the confirmation.
    const Caso casos[] = {
        {"", "", "", "Informe a senha atual.", "edtSenhaAtual"},
        {"   ", "Nova#123", "Nova#123", "Informe a senha atual.", "edtSenhaAtual"},
        {"Atual#2024", " ", "Nova#123", "Informe a nova senha.", "edtNovaSenha"},
        {"Atual#2024", "Nova#123", "  ", "Informe a confirmação da nova senha.", "edtConfirmaSenha"},
        // Four characters once the blanks around are dropped.
        {"Atual#2024", "  abcd  ", "abcd", nullptr, "edtNovaSenha"},
        {"atual#2024", "Nova#123", "Nova#123", "Senha Atual inválida!", "edtSenhaAtual"},
        {"Atual#202", "Nova#123", "Nova#123", "Senha Atual inválida!", "edtSenhaAtual"},
        {"Atual#2024", "Nova#123", "nova#123", "A Nova Senha não confere, digite novamente.", "edtNovaSenha"},
    };
    // One window serves all rows, so each row also proves that the refusal before it left the
    // window usable.
    auto* f = abre();
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.atual + std::string("/") + c.nova + "/" + c.confirma);
        msgs.clear();
        substitui(test::controle<QLineEdit>(frm, "edtSenhaAtual"), QString::fromUtf8(c.atual));
        substitui(test::controle<QLineEdit>(frm, "edtNovaSenha"), QString::fromUtf8(c.nova));
        substitui(test::controle<QLineEdit>(frm, "edtConfirmaSenha"), QString::fromUtf8(c.confirma));
        QTest::mouseClick(test::controle<QPushButton>(f, "btnAlterar"), Qt::LeftButton);
        // Exactly one message: the first failed check ends the attempt, and later ones stay
        // silent.
        ASSERT_EQ(msgs.recorded.size(), 1);
        EXPECT_EQ(msgs.recorded[0].caption, QStringLiteral("Aviso"));
        EXPECT_EQ(msgs.recorded[0].icon, Icon::Warning);
        EXPECT_EQ(msgs.recorded[0].text, c.mensagem ? QString::fromUtf8(c.mensagem) : curta);
        EXPECT_EQ(f->focusWidget()->objectName(), QString::fromLatin1(c.foco));
        EXPECT_TRUE(f->isVisible());
        EXPECT_TRUE(test::controle<QPushButton>(f, "btnAlterar")->isEnabled());
        // Checked after every row, so a wrong write is traced to the row that caused it.
        EXPECT_TRUE(VerificaSenha(kSenhaAtual, hashDe(usuarioID)));
    }
    EXPECT_FALSE(dm->BancoDadosConectado());
}

TEST_P(AlterarSenhaTest, StoresTheTrimmedNewPasswordOfTheSignedInUserOnly) {
    struct Caso { const char* nova; const char* guardada; };
    // Five characters are enough; case counts; the limit of characters fits; blanks around are dropped.
    const Caso casos[] = {{"abcde", "abcde"},
                          {"  MiXeD Case  ", "MiXeD Case"},
                          {"12345678901234567890", "12345678901234567890"}};
    // Each round really changes the password, so the value accepted by one round is the current
    // password of the next.
    QString atual = kSenhaAtual;
    const QString outroAntes = hashDe(outroID);
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nova);
        msgs.clear();
        // Success closes the window, so every round needs a new one.
        auto* f = abre();
        // The current password with blanks around is accepted too.
        substitui(test::controle<QLineEdit>(frm, "edtSenhaAtual"), QStringLiteral(" ") + atual + QStringLiteral(" "));
        substitui(test::controle<QLineEdit>(frm, "edtNovaSenha"), QString::fromUtf8(c.nova));
        // The confirmation is typed without the outer blanks while the new password keeps them, so
        // the two match only if both are compared trimmed. The blank inside "MiXeD Case" must
        // survive.
        substitui(test::controle<QLineEdit>(frm, "edtConfirmaSenha"), QString::fromUtf8(c.nova).trimmed());
        QTest::mouseClick(test::controle<QPushButton>(f, "btnAlterar"), Qt::LeftButton);
        ASSERT_EQ(msgs.recorded.size(), 1) << msgs.texts().join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(msgs.recorded[0].text, QStringLiteral("Senha alterada com sucesso!"));
        EXPECT_EQ(msgs.recorded[0].icon, Icon::Information);
        // Accepting hides the window without destroying it, so its result can still be read here.
        EXPECT_EQ(f->result(), int(QDialog::Accepted));
        EXPECT_FALSE(f->isVisible());
        const QString hash = hashDe(usuarioID);
        EXPECT_TRUE(VerificaSenha(QString::fromUtf8(c.guardada), hash));
        EXPECT_FALSE(VerificaSenha(atual, hash));
        // The added x makes the text differ even where lowering changes nothing: "abcde" becomes
        // "abcdex".
        EXPECT_FALSE(VerificaSenha(QString::fromUtf8(c.guardada).toLower() + QStringLiteral("x"), hash));
        atual = QString::fromUtf8(c.guardada);
        delete frm.data();
    }
    // Compares the hash text itself, so even rewriting the same password under a different hash
    // would be noticed.
    EXPECT_EQ(hashDe(outroID), outroAntes);
}

TEST_P(AlterarSenhaTest, EnterMovesOnAndConfirmsCancelChangesNothing) {
    auto* f = abre();
    QTest::keyClicks(test::controle<QLineEdit>(f, "edtSenhaAtual"), kSenhaAtual);
    // The main Return key and the keypad Enter are separate key codes in Qt; the test uses both to
    // move between fields.
    QTest::keyClick(test::controle<QLineEdit>(f, "edtSenhaAtual"), Qt::Key_Return);
    EXPECT_EQ(f->focusWidget(), test::controle<QLineEdit>(f, "edtNovaSenha"));
    QTest::keyClicks(test::controle<QLineEdit>(f, "edtNovaSenha"), QStringLiteral("Teclado1"));
    QTest::keyClick(test::controle<QLineEdit>(f, "edtNovaSenha"), Qt::Key_Enter);
    EXPECT_EQ(f->focusWidget(), test::controle<QLineEdit>(f, "edtConfirmaSenha"));
    EXPECT_TRUE(msgs.recorded.isEmpty());
    QTest::keyClicks(test::controle<QLineEdit>(f, "edtConfirmaSenha"), QStringLiteral("Teclado1"));
    // In the last field the same key submits the form, with no click on the button.
    QTest::keyClick(test::controle<QLineEdit>(f, "edtConfirmaSenha"), Qt::Key_Return);
    EXPECT_TRUE(msgs.saw(QStringLiteral("Senha alterada com sucesso!")));
    EXPECT_TRUE(VerificaSenha(QStringLiteral("Teclado1"), hashDe(usuarioID)));
    delete frm.data();

    f = abre();
    // All three values would pass the checks, so an unchanged hash afterwards can only come from
    // cancelling.
    substitui(test::controle<QLineEdit>(frm, "edtSenhaAtual"), QStringLiteral("Teclado1"));
    substitui(test::controle<QLineEdit>(frm, "edtNovaSenha"), QStringLiteral("Outra#99"));
    substitui(test::controle<QLineEdit>(frm, "edtConfirmaSenha"), QStringLiteral("Outra#99"));
    QTest::mouseClick(test::controle<QPushButton>(f, "btnCancelar"), Qt::LeftButton);
    EXPECT_EQ(f->result(), int(QDialog::Rejected));
    EXPECT_TRUE(VerificaSenha(QStringLiteral("Teclado1"), hashDe(usuarioID)));
}

TEST_P(AlterarSenhaTest, MainWindowOpensItModallyAndReleasesIt) {
    QWidget principal;
    QPointer<QDialog> visto;
    // Registered under the dialog's object name, this runs in place of the user while the dialog
    // is open, and its return value becomes the dialog's result.
    msgs.dialogs[QStringLiteral("frmAlterarSenha")] = [&](QDialog* d) {
        visto = d;
        EXPECT_EQ(d->parentWidget(), &principal);
        EXPECT_EQ(d->findChild<QLabel*>(QStringLiteral("lblNomeUsuario"))->text(), QStringLiteral("Marta Nunes"));
        return int(QDialog::Rejected);
    };
    EXPECT_EQ(TfrmAlterarSenha::executa(dm->sessao, &principal), int(QDialog::Rejected));
    // The pointer was set while the dialog was open, so null here means it was destroyed by the
    // time executa returned, not left as a hidden child of the main window.
    EXPECT_TRUE(visto.isNull());
    EXPECT_TRUE(principal.findChildren<TfrmAlterarSenha*>().isEmpty());
    EXPECT_FALSE(dm->BancoDadosConectado());
}

// The engines are listed at run time, and the name function labels each run with its engine.
INSTANTIATE_TEST_SUITE_P(Engines, AlterarSenhaTest, ::testing::ValuesIn(talvane::test::testEngines()),
                         talvane::test::engineParamName);

} // namespace
