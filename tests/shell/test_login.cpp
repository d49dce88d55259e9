// Sign-in: credentials against the stored password hashes, the messages of
// each refusal, dm filled and the sign-in log, the remembered e-mail (a
// private file, a failed write said) and the installer's leftover folder.

#include "core/data/sqlquery.h"
#include "controle.h"
#include "core/data/field.h"
#include "moduletest.h"
#include "relogioservidor.h"
#include "shell/AtualizacaoCliente.h"
#include "shell/ufrmLogin.h"
#include "shell/ufrmPrimeiroUso.h"
#include "testdb.h"
#include "session/udm.h"
#include "core/ui/scriptedmessages.h"
#include "core/ui/Utils.h"
#include "teclado.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <tuple>

using namespace talvane;
using namespace talvane::data;
using talvane::test::TestDatabase;
using talvane::test::dm;

// Fixture run once per engine: it seeds a database with one company and one user, installs the
// module on that database and points the client folder at a temporary directory. Tests then drive
// the real login window through its child controls and judge it by its result, by dm, by the
// recorded messages and by the LogAcesso rows.
class LoginTest : public ::testing::TestWithParam<Engine> {
protected:
    void SetUp() override {
        // These values are repeated as literals throughout the tests: the e-mail and password are
        // typed into the window, and the company and user names are compared with dm after a
        // sign-in. A change here has to be made there as well.
        DadosPrimeiroUso d{QStringLiteral("Acme"), QStringLiteral("Acme Ltda"), QStringLiteral("Ana Souza"),
                           QStringLiteral("ana@acme.com.br"), QStringLiteral("Segredo-Forte-18ch")};
        usuario = criaPrimeiroUso(db.conn(), d);
        // The first-use call returns just the user's id, so the company's id is read back through
        // the user row.
        empresa = db.conn().scalar(QStringLiteral("SELECT EmpresaID FROM Usuario WHERE UsuarioID = :u"),
                                   {{QStringLiteral("u"), usuario}}).toInt();
        // The fixture's own connection is closed before the module is installed on the same
        // settings. The tests repeat this after each direct change to the tables, so the window
        // never signs in while that connection is still open.
        db.conn().forceClose();
        module = std::make_unique<talvane::test::InstalledModule>(db.settings());
        // Copied by value before the fields are changed, because localAtualizacao() hands out
        // shared state that outlives this test; TearDown assigns the copy back.
        localAnterior = localAtualizacao();
        // Files the sign-in keeps or tidies in the client folder land in the temporary directory,
        // where tests look for talvane.ini and TempBancos.
        localAtualizacao().pastaCliente = pasta.path();
        localAtualizacao().executavelCliente = QStringLiteral("talvane");
    }
    void TearDown() override {
        localAtualizacao() = localAnterior;
        module.reset();
    }

    // Types over the e-mail and the password of the window shown and clicks
    // "Confirmar"; returns the window's verdict.
    bool entra(TfrmLogin& w, const QString& email, const QString& senha) {
        // Both fields are replaced, not appended to, so the helper can be called again on a window
        // that already holds text.
        talvane::test::substituiNoCampo(test::controle<QLineEdit>(w, "edtEmail"), email);
        talvane::test::substituiNoCampo(test::controle<QLineEdit>(w, "edtSenha"), senha);
        QTest::mouseClick(test::controle<QPushButton>(w, "btnConfirmar"), Qt::LeftButton);
        // A dialog that has not finished also has result 0, the value of Rejected, so false means
        // "not signed in" and does not tell whether the window is still open.
        return w.result() == QDialog::Accepted;
    }
    int logs() { return int(talvane::test::countRows(db.conn(), QStringLiteral("LogAcesso"))); }

    // Members are destroyed in reverse order of declaration, so the database outlives the module
    // built from its settings.
    TestDatabase db{GetParam()};
    QTemporaryDir pasta;
    std::unique_ptr<talvane::test::InstalledModule> module;
    LocalAtualizacao localAnterior;
    ui::ScriptedMessages msgs;
    int usuario = 0;
    int empresa = 0;
};

TEST_P(LoginTest, RefusalsAndTheirMessages) {
    struct Caso {
        const char* email;
        const char* senha;
        const char* mensagem;   // nullptr: signed in
        // Read for refusals only: true when the password field must end up empty. A missing field
        // keeps what was typed, while wrong credentials clear the password.
        bool senhaLimpa;
    } casos[] = {
        {"", "", "Informe o e-mail", false},
        {"   ", "x", "Informe o e-mail", false},
        {"ana@acme.com.br", "  ", "Informe a senha", false},
        {"ana@acme.com.br", "errada", "Usuário ou senha inválido", true},
        {"ninguem@acme.com.br", "Segredo-Forte-18ch", "Usuário ou senha inválido", true},
        // Letter case of the password counts: it is kept as typed.
        {"ana@acme.com.br", "segredo-forte-18ch", "Usuário ou senha inválido", true},
        // Blanks around either field are ignored; capitals typed into the
        // e-mail show in lower case.
        {"  ANA@Acme.com.br ", " Segredo-Forte-18ch ", nullptr, false},
    };
    // The accepted row has to stay last: the checks on dm after the loop read what that sign-in
    // left there.
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.email) + " / " + c.senha);
        msgs.clear();
        TfrmLogin w(*dm);
        w.show();
        const bool entrou = entra(w, QString::fromUtf8(c.email), QString::fromUtf8(c.senha));
        EXPECT_EQ(entrou, c.mensagem == nullptr);
        if (c.mensagem) {
            // Stops the test here on a wrong count, since first() on an empty list is not allowed.
            ASSERT_EQ(msgs.texts().size(), 1) << msgs.texts().join(" | ").toStdString();
            EXPECT_EQ(msgs.texts().first(), QString::fromUtf8(c.mensagem));
            EXPECT_EQ(test::controle<QLineEdit>(w, "edtSenha")->text(),
                      c.senhaLimpa ? QString() : QString::fromUtf8(c.senha));
            // The e-mail stays exactly as typed after a refusal: the row with three blanks still
            // shows three blanks, although it counts as empty.
            EXPECT_EQ(test::controle<QLineEdit>(w, "edtEmail")->text(), QString::fromUtf8(c.email));
            EXPECT_TRUE(test::controle<QPushButton>(w, "btnConfirmar")->isEnabled());
        }
    }
    EXPECT_EQ(dm->UsuarioID, usuario);
    EXPECT_EQ(dm->EmpresaID, empresa);
    EXPECT_EQ(dm->NomeFantasia, QStringLiteral("Acme"));
    EXPECT_EQ(dm->NomeColaborador, QStringLiteral("Ana Souza"));
    EXPECT_EQ(dm->Email, QStringLiteral("ana@acme.com.br"));
    EXPECT_GT(dm->GrupoAcessoID, 0);
}

TEST_P(LoginTest, InactiveUserIsRefusedAfterTheLogIsWritten) {
    db.conn().execute(QStringLiteral("UPDATE Usuario SET Ativo = FALSE"));
    db.conn().forceClose();
    TfrmLogin w(*dm);
    w.show();
    EXPECT_FALSE(entra(w, QStringLiteral("ana@acme.com.br"), QStringLiteral("Segredo-Forte-18ch")));
    ASSERT_EQ(msgs.recorded.size(), 1);
    EXPECT_EQ(msgs.recorded.first().caption, QStringLiteral("Atenção"));
    EXPECT_TRUE(msgs.recorded.first().text.startsWith(QStringLiteral("Usuário Inativo.\n\nEm caso de dúvidas")));
    // The refusal comes late in the sign-in: the company is already in dm and the access row
    // already written when the inactive flag stops it.
    EXPECT_EQ(dm->EmpresaID, empresa);
    EXPECT_EQ(logs(), 1);
    // A null flag counts as inactive too.
    db.conn().execute(QStringLiteral("UPDATE Usuario SET Ativo = NULL"));
    db.conn().forceClose();
    // Without this the message of the first attempt would satisfy the check below. The same window
    // is used again, which also shows that a refusal leaves it able to take another attempt.
    msgs.clear();
    EXPECT_FALSE(entra(w, QStringLiteral("ana@acme.com.br"), QStringLiteral("Segredo-Forte-18ch")));
    EXPECT_TRUE(msgs.saw(QStringLiteral("Usuário Inativo.")));
}

TEST_P(LoginTest, DatabaseFailuresDuringTheSignIn) {
    // The users or the company's positions cannot be read: the sign-in stops
    // with its message only, keeps the typed password and leaves dm and the log
    // as they were. The log cannot be written: told, and the sign-in goes on.
    // The published versions cannot be read: the sign-in goes on, silently.
    struct Caso {
        const char* tabela;
        bool entra;
        const char* mensagem;
    } casos[] = {
        {"Empresa", false, "Erro ao válidar usuário no banco de dados."},
        {"Titulo", false, "Erro ao recuperar dados de válidar usuário."},
        {"LogAcesso", true, "Erro ao gravar log de acesso ao sistema."},
        {"Atualizacao", true, nullptr},
    };
    // Row order matters. The two refused rows run first, while LogAcesso is still empty; the third
    // cannot write its row because the table is away, and the fourth writes the single row counted
    // at the end.
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.tabela);
        const QString tabela = QString::fromLatin1(c.tabela);
        // Renaming the table makes any statement that names it fail. Both markers take the same
        // argument, so "Empresa" gives ALTER TABLE Empresa RENAME TO Empresa_fora.
        db.conn().execute(QStringLiteral("ALTER TABLE %1 RENAME TO %1_fora").arg(tabela));
        db.conn().forceClose();
        msgs.clear();
        // Cleared on each pass so that ids left by an earlier sign-in cannot pass for this one's:
        // a refused row must leave the zeros, an accepted one must replace them.
        dm->UsuarioID = 0;
        dm->EmpresaID = 0;
        TfrmLogin w(*dm);
        w.show();
        EXPECT_EQ(entra(w, QStringLiteral("ana@acme.com.br"), QStringLiteral("Segredo-Forte-18ch")), c.entra);
        if (c.mensagem) {
            ASSERT_EQ(msgs.recorded.size(), 1) << msgs.texts().join(" | ").toStdString();
            EXPECT_EQ(msgs.recorded.first().text, QString::fromUtf8(c.mensagem));
            EXPECT_EQ(msgs.recorded.first().caption, QStringLiteral("Aviso"));
            EXPECT_EQ(msgs.recorded.first().icon, ui::Icon::Error);
        } else {
            EXPECT_TRUE(msgs.recorded.isEmpty()) << msgs.texts().join(" | ").toStdString();
        }
        if (!c.entra) {
            EXPECT_TRUE(w.isVisible());
            EXPECT_EQ(test::controle<QLineEdit>(w, "edtSenha")->text(), QStringLiteral("Segredo-Forte-18ch"));
            EXPECT_TRUE(test::controle<QPushButton>(w, "btnConfirmar")->isEnabled());
            EXPECT_EQ(dm->UsuarioID, 0);
            EXPECT_EQ(dm->EmpresaID, 0);
            EXPECT_EQ(logs(), 0);
        } else {
            EXPECT_EQ(dm->UsuarioID, usuario);
        }
        // Put back before the next pass, so each row runs with exactly one table missing, and
        // before logs() counts LogAcesso after the loop.
        db.conn().execute(QStringLiteral("ALTER TABLE %1_fora RENAME TO %1").arg(tabela));
        db.conn().forceClose();
    }
    EXPECT_EQ(logs(), 1);   // written by the last sign-in only
}

TEST_P(LoginTest, EnterMovesOnThenConfirmsAndAltF4IsSwallowed) {
    TfrmLogin w(*dm);
    w.show();
    talvane::test::substituiNoCampo(test::controle<QLineEdit>(w, "edtEmail"), QStringLiteral("ana@acme.com.br"));
    QTest::keyClick(test::controle<QLineEdit>(w, "edtEmail"), Qt::Key_Return);
    // Enter in the e-mail field must not finish the dialog, as the password is still empty.
    EXPECT_EQ(w.result(), 0);
    QTest::keyClick(test::controle<QLineEdit>(w, "edtSenha"), Qt::Key_F4, Qt::AltModifier);
    // The simulated key press reaches the field as a plain key event, so close() is called too, to
    // send the window a real close request. It must survive both.
    w.close();
    EXPECT_TRUE(w.isVisible());
    talvane::test::substituiNoCampo(test::controle<QLineEdit>(w, "edtSenha"), QStringLiteral("Segredo-Forte-18ch"));
    QTest::keyClick(test::controle<QLineEdit>(w, "edtSenha"), Qt::Key_Return);
    EXPECT_EQ(w.result(), QDialog::Accepted);
    EXPECT_TRUE(msgs.recorded.isEmpty()) << msgs.texts().join(" | ").toStdString();
}

TEST_P(LoginTest, FirstSignInLeavesTheLastAccessEmptyAndTheNextFillsIt) {
    // Two sign-ins by the same user. The table holds one row after each pass, so the second
    // sign-in does not add another; ultimoAcesso is null on pass 0 and filled on pass 1.
    for (int vez = 0; vez < 2; ++vez) {
        TfrmLogin w(*dm);
        w.show();
        ASSERT_TRUE(entra(w, QStringLiteral("ana@acme.com.br"), QStringLiteral("Segredo-Forte-18ch")));
        SqlQuery q(&db.conn(), QStringLiteral("SELECT VersaoAplicativo, VersaoUpdate, ultimoAcesso FROM LogAcesso"));
        q.open();
        ASSERT_EQ(q.recordCount(), 1);
        EXPECT_EQ(q.value(QStringLiteral("VersaoUpdate")).toInt(), 202);
        EXPECT_EQ(q.value(QStringLiteral("VersaoAplicativo")).toString(), RetornaVersaoAplicativo());
        EXPECT_EQ(q.value(QStringLiteral("ultimoAcesso")).isNull(), vez == 0);
        db.conn().forceClose();
    }
}

TEST_P(LoginTest, RemembersTheEmailAndTidiesTheInstallersFolder) {
    QDir d(pasta.path());
    ASSERT_TRUE(d.mkpath(QStringLiteral("TempBancos/sub")));
    // Two files directly in the folder, with different extensions, and one in a subfolder. The
    // sign-in removes the first two whatever their extension and leaves the nested one alone.
    for (const char* f : {"TempBancos/a.msi", "TempBancos/b.txt", "TempBancos/sub/c.txt"}) {
        QFile file(d.filePath(QString::fromLatin1(f)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("x");
    }
    {
        // The inner scope destroys this window before the second one is built, so the e-mail shown
        // there has to come from the stored file.
        TfrmLogin w(*dm);
        w.show();
        ASSERT_TRUE(entra(w, QStringLiteral("ana@acme.com.br "), QStringLiteral("Segredo-Forte-18ch")));
    }
    EXPECT_TRUE(QFile::exists(d.filePath(QStringLiteral("talvane.ini"))));
    EXPECT_FALSE(QFile::exists(d.filePath(QStringLiteral("TempBancos/a.msi"))));
    EXPECT_FALSE(QFile::exists(d.filePath(QStringLiteral("TempBancos/b.txt"))));
    EXPECT_TRUE(QFile::exists(d.filePath(QStringLiteral("TempBancos/sub/c.txt"))));

    // The next start shows the e-mail as it was typed, and an empty password.
    TfrmLogin w(*dm);
    w.show();
    EXPECT_EQ(test::controle<QLineEdit>(w, "edtEmail")->text(), QStringLiteral("ana@acme.com.br "));
    EXPECT_TRUE(test::controle<QLineEdit>(w, "edtSenha")->text().isEmpty());
    EXPECT_EQ(test::controle<QLabel>(w, "lblBuild")->text(), QStringLiteral("Versão: ") + RetornaVersaoAplicativo());
}

// The remembered e-mail is the user's alone under the usual umask; a file
// that cannot be written is said, and the sign-in goes on.
TEST_P(LoginTest, TheRememberedEmailIsPrivateAndAFailedWriteIsSaid) {
    // The umask belongs to the whole process; the destructor restores it even when an ASSERT
    // leaves the test early.
    struct UmaskUsual {
        mode_t anterior = ::umask(022);
        ~UmaskUsual() { ::umask(anterior); }
    } umaskUsual;
    const QString ini = QDir(pasta.path()).filePath(QStringLiteral("talvane.ini"));
    // Types into the fields without clearing them, so it needs an empty e-mail field: with a
    // remembered address already shown, the new text would be added to it.
    const auto entraDigitando = [this] {
        TfrmLogin w(*dm);
        w.show();
        QTest::keyClicks(test::controle<QLineEdit>(w, "edtEmail"), QStringLiteral("ana@acme.com.br"));
        QTest::keyClicks(test::controle<QLineEdit>(w, "edtSenha"), QStringLiteral("Segredo-Forte-18ch"));
        QTest::mouseClick(test::controle<QPushButton>(w, "btnConfirmar"), Qt::LeftButton);
        return w.result() == QDialog::Accepted;
    };
    EXPECT_TRUE(entraDigitando());
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(ini).constData(), &st), 0);
    // The mask drops the file type bits and keeps the permissions. Under umask 022 a file created
    // with the usual 0666 would end up 0644, so 0600 shows that access was narrowed on purpose.
    EXPECT_EQ(int(st.st_mode & 07777), 0600);
    EXPECT_TRUE(msgs.texts().isEmpty()) << msgs.texts().join(u'\n').toStdString();

    // A folder under the file's name: the e-mail cannot be written there.
    ASSERT_TRUE(QFile::remove(ini));
    // A directory cannot be opened for writing as a file whatever the user's rights, so the
    // failure also occurs when the tests run as root, which a read-only file would not ensure.
    ASSERT_TRUE(QDir().mkdir(ini));
    EXPECT_TRUE(entraDigitando());
    ASSERT_EQ(msgs.texts().size(), 1);
    EXPECT_TRUE(msgs.texts().constFirst().startsWith(QStringLiteral("O e-mail não foi lembrado para o próximo acesso.")))
        << msgs.texts().constFirst().toStdString();
    EXPECT_TRUE(msgs.texts().constFirst().contains(QStringLiteral("talvane.ini")));
}

TEST_P(LoginTest, CancelRejectsAndEscapeDoesNot) {
    TfrmLogin w(*dm);
    w.show();
    // QDialog rejects on Escape by default, so the window has to suppress it. The key goes to the
    // focused widget as a user's would, or to the window itself when nothing has focus.
    QTest::keyClick(w.focusWidget() ? w.focusWidget() : &w, Qt::Key_Escape);
    EXPECT_TRUE(w.isVisible());
    QTest::mouseClick(test::controle<QPushButton>(w, "btnCancelar"), Qt::LeftButton);
    EXPECT_EQ(w.result(), QDialog::Rejected);
    // Rejected equals the result of a dialog still open, so it is the hidden window that proves
    // Cancel closed it.
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(logs(), 0);
}

TEST_P(LoginTest, PasswordFieldTakesTheSameLengthAsTheAccountWindows) {
    // A password of the accounts' full length, with capitals, signs in.
    db.conn().execute(QStringLiteral("UPDATE Usuario SET Senha = :s"),
                      {{QStringLiteral("s"), HashSenha(QStringLiteral("ABCdef-ghij/KLMN.opq"))}});
    db.conn().forceClose();
    TfrmLogin w(*dm);
    w.show();
    // One character more is refused by the field's name, never cut.
    for (const auto& [campo, rotulo, limite] :
         {std::tuple{"edtSenha", "Senha", 20}, std::tuple{"edtEmail", "E-mail", 150}}) {
        auto* e = test::controle<QLineEdit>(w, campo);
        const QString cheio(limite, QLatin1Char('a'));
        // Filled exactly to the limit first, so the single key typed next is the one that goes
        // over. For the password that is 20 letters plus one, and the message must say 21 typed
        // and 20 allowed.
        talvane::test::substituiNoCampo(e, cheio);
        msgs.clear();
        QTest::keyClicks(e, QStringLiteral("b"));
        EXPECT_EQ(e->text(), cheio);
        EXPECT_EQ(
            msgs.texts(),
            QStringList{QStringLiteral("Campo %1: o texto tem %2 caracteres e o campo guarda no máximo %3; o campo ficou "
                                       "como estava.")
                            .arg(QString::fromLatin1(rotulo))
                            .arg(limite + 1)
                            .arg(limite)});
    }
    // The helper replaces the filler left in both fields by the loop.
    EXPECT_TRUE(entra(w, QStringLiteral("ana@acme.com.br"), QStringLiteral("ABCdef-ghij/KLMN.opq")));
    EXPECT_EQ(test::controle<QLineEdit>(w, "edtSenha")->echoMode(), QLineEdit::Password);
}

TEST_P(LoginTest, FirstUseDatesTheAccountByTheServersClock) {
    // Created before the database, so that the shifted clock, where the engine supports one, is in
    // place when the account is dated.
    test::RelogioServidorDeslocado relogio(GetParam());
    TestDatabase vazio(GetParam());   // the first run is for a database without users
    const int outro = criaPrimeiroUso(vazio.conn(), {QStringLiteral("Beta"), QStringLiteral("Beta Ltda"), QStringLiteral("Bruno Lima"),
                                                     QStringLiteral("bruno@beta.com.br"), QStringLiteral("Segredo-Forte-18ch")});
    const QDate criado = coerceToFieldType(vazio.conn().scalar(QStringLiteral("SELECT CriadoEm FROM Usuario WHERE UsuarioID = :u"),
                                                               {{QStringLiteral("u"), outro}}),
                                           FieldType::Date).toDate();
    // The server's date is asked for with the dialect's own expression for the current time, then
    // cut to its date, as CriadoEm is compared by day.
    const QDate servidor = coerceToFieldType(vazio.conn().scalar(QStringLiteral("SELECT %1").arg(vazio.conn().dialect().nowExpression())),
                                             FieldType::DateTime).toDateTime().date();
    vazio.conn().forceClose();
    EXPECT_EQ(criado, servidor);
    // Without an active shift the server and this machine normally share the same day, so a
    // difference can be demanded only when the shift is in force.
    if (relogio.ativo()) {
        EXPECT_NE(criado, QDate::currentDate());
    }
}

// Runs each test above once for every engine that testEngines() returns.
INSTANTIATE_TEST_SUITE_P(Engines, LoginTest, ::testing::ValuesIn(talvane::test::testEngines()),
                         talvane::test::engineParamName);
