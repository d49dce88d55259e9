// The installer's wizard, driven through its buttons under a temporary home:
// the step panels, the platform text, the licence acceptance, the central
// database created with the schema (SQLite at the client's default place,
// PostgreSQL named in talvane.conf), the connection test and its questions,
// the programs copied, talvane.desktop and First.ini with their content and
// modes, starting the client at the end, and cancelling on every page.

#include "core/data/connection.h"
#include "controle.h"
#include "core/data/schema.h"
#include "core/data/schemamanager.h"
#include "core/ui/scriptedmessages.h"
#include "install/instalador.h"
#include "install/novira.h"
#include "install/NomesAtualizacao.h"
#include "install/AssinaturaAtualizacao.h"
#include "install/ufrmInstalador.h"
#include "discopequeno.h"
#include "novirateste.h"
#include "shell/schema_all.h"
#include "teclado.h"
#include "testdb.h"
#include "texto.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSettings>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

using namespace talvane;
using namespace talvane::install;
using namespace talvane::test;

namespace {

// On Unix, Qt reports the owner's bits and the current user's bits separately, and both sets
// appear for a file the test itself owns. The shortcuts' modes are compared for equality, so the
// User flags have to be listed beside the Owner ones.
const QFileDevice::Permissions k0755 = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                                       QFileDevice::ReadUser | QFileDevice::WriteUser | QFileDevice::ExeUser |
                                       QFileDevice::ReadGroup | QFileDevice::ExeGroup | QFileDevice::ReadOther |
                                       QFileDevice::ExeOther;
// Serves as a mode to set and as a mask: permissions() & ~k0600 must come out empty. A file with
// mode 0640 would leave ReadGroup behind and fail that check.
const QFileDevice::Permissions k0600 = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser |
                                       QFileDevice::WriteUser;

// Clicks a check box on its box, where a user clicks.
void clica(QCheckBox* c) { QTest::mouseClick(c, Qt::LeftButton, {}, QPoint(8, c->height() / 2)); }

// Handed to the installer as its preparaBanco callback, which the database step runs on the
// connection it has chosen. The registry has to be filled before the SchemaManager built on it is
// asked to create the tables.
void preparaSchema(data::SqlConnection& c) {
    registerAllSchema();
    data::SchemaManager(data::SchemaRegistry::instance()).ensure(c);
}

// Sets environment variables for the test and puts the old values back.
class Ambiente {
public:
    void define(const char* nome, const QByteArray& valor) {
        // The old value is stored the first time a name is touched and not overwritten later, so
        // define followed by another define or a remove still restores what was there before the
        // test.
        if (!antigos_.contains(nome)) antigos_.insert(nome, qgetenv(nome));
        qputenv(nome, valor);
    }
    void remove(const char* nome) {
        if (!antigos_.contains(nome)) antigos_.insert(nome, qgetenv(nome));
        qunsetenv(nome);
    }
    ~Ambiente() {
        for (auto it = antigos_.cbegin(); it != antigos_.cend(); ++it) {
            // qgetenv gives a null array for a variable that was not set. Such a name is unset
            // again instead of being left behind with an empty value, which programs may treat
            // differently.
            if (it.value().isNull()) qunsetenv(it.key().constData());
            else qputenv(it.key().constData(), it.value());
        }
    }

private:
    QMap<QByteArray, QByteArray> antigos_;
};

// Gives each test a temporary home and a source folder with small scripts in place of the real
// programs. Windows come from janela, and ateBanco, bancoInstalado and produtoInstalado walk one
// through its pages in that order, each expecting the page where the one before it stopped.
class InstaladorTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Checked before the paths are used: a temporary folder that could not be created has an
        // empty path, and the joins below would then give absolute paths such as "/.config".
        ASSERT_TRUE(home.isValid() && origem.isValid());
        amb.define("HOME", home.path().toLocal8Bit());
        amb.define("XDG_CONFIG_HOME", (home.path() + QStringLiteral("/.config")).toLocal8Bit());
        amb.define("XDG_DATA_HOME", (home.path() + QStringLiteral("/.local/share")).toLocal8Bit());
        amb.define("TALVANE_CONFIG_DIR", (home.path() + QStringLiteral("/.config/Talvane")).toLocal8Bit());
        // These two are removed rather than redirected, so a value from the developer's own
        // session cannot lead the installer away from the places below the temporary home where
        // the tests look.
        amb.remove("TALVANE_DATA_DIR");
        amb.remove("XDG_DESKTOP_DIR");
        // The installer's folder: the three programs, the licence and the tax tables' page.
        ASSERT_TRUE(gravaArquivo(origem.filePath(QStringLiteral("talvane")), scriptCliente(QStringLiteral("cliente")), true));
        // Unlike the client script, this one and the next record nothing; the tests need just
        // their content, to compare with the copies, and their execute bits.
        ASSERT_TRUE(gravaArquivo(origem.filePath(QStringLiteral("novira")), "#!/bin/sh\nexit 0\n", true));
        ASSERT_TRUE(gravaArquivo(origem.filePath(QStringLiteral("install")), "#!/bin/sh\nexit 0\n", true));
        ASSERT_TRUE(gravaArquivo(origem.filePath(QStringLiteral("LICENCA.txt")), "licenca\n"));
        ASSERT_TRUE(gravaArquivo(origem.filePath(QStringLiteral("tabelas-impostos.md")), "tabelas\n"));
    }

    // The expected places are spelled out from the folders set in SetUp and not asked of the
    // installer, so a change of its defaults shows up as a failure.
    QString pastaPadrao() const { return home.path() + QStringLiteral("/.local/share/Talvane/programa"); }
    QString bancoPadrao() const { return home.path() + QStringLiteral("/.local/share/Talvane/talvane.db"); }
    QString conf() const { return home.path() + QStringLiteral("/.config/Talvane/talvane.conf"); }

    std::unique_ptr<TfrmInstalador> janela() {
        ConfigInstalador c;
        c.pastaOrigem = origem.path();
        c.preparaBanco = preparaSchema;
        // A fixed architecture makes the platform label read "64 Bits" on whatever machine the
        // tests run.
        c.arquitetura = QStringLiteral("x86_64");
        c.intervaloProgresso = 20;
        auto w = std::make_unique<TfrmInstalador>(c);
        w->show();
        return w;
    }

    void escreveConf(const data::ConnectionSettings& c, const QString& telefone = {}) {
        QDir().mkpath(QFileInfo(conf()).absolutePath());
        {
            // The inner block ends the life of the QSettings object, whose destructor writes
            // pending changes. The file is therefore complete on disk before its mode is set below
            // and before the installer reads it.
            QSettings s(conf(), QSettings::IniFormat);
            s.setValue(QStringLiteral("Central/Engine"), c.engine == data::Engine::SQLite ? QStringLiteral("sqlite") : QStringLiteral("postgresql"));
            s.setValue(QStringLiteral("Central/Database"), c.database);
            s.setValue(QStringLiteral("Central/Host"), c.host);
            s.setValue(QStringLiteral("Central/Port"), c.port);
            s.setValue(QStringLiteral("Central/User"), c.user);
            s.setValue(QStringLiteral("Central/Password"), c.password);
            if (!telefone.isEmpty()) s.setValue(QStringLiteral("Rodape/Telefone"), telefone);
        }
        QFile::setPermissions(conf(), k0600);
    }

    // Welcome and licence pages, as a user goes through them.
    // Settings naming a PostgreSQL server that does not answer (port 1).
    void escreveConfServidorInalcancavel() {
        data::ConnectionSettings fora(data::Engine::PostgreSQL);
        fora.database = QStringLiteral("talvane");
        fora.host = QStringLiteral("127.0.0.1");
        fora.port = 1;
        fora.user = QStringLiteral("talvane");
        // The telephone number goes into the footer settings because the message of a failed
        // connection test must end with it.
        escreveConf(fora, QStringLiteral("0800 000 1234"));
    }
    // The walking helpers return void because gtest's ASSERT macros use a plain return. A failed
    // assertion ends the helper and is recorded, but the test that called it carries on with its
    // next statement.
    void ateBanco(TfrmInstalador& w) {
        ASSERT_EQ(w.paginaAtual(), TfrmInstalador::BemVindo);
        QTest::mouseClick(test::controle<QPushButton>(w, "btnAvancarBemVindo"), Qt::LeftButton);
        ASSERT_EQ(w.paginaAtual(), TfrmInstalador::Contrato);
        clica(test::controle<QCheckBox>(w, "chkAceito"));
        QTest::mouseClick(test::controle<QPushButton>(w, "btnAvancarContrato"), Qt::LeftButton);
        ASSERT_EQ(w.paginaAtual(), TfrmInstalador::BancoDados);
    }
    // Database page: install, then a successful test.
    void bancoInstalado(TfrmInstalador& w) {
        QTest::mouseClick(test::controle<QPushButton>(w, "btnInstalarBanco"), Qt::LeftButton);
        // No wait is needed, as the installation finishes inside the click. The button also
        // disappears after a failed installation, so this alone does not prove that there is a
        // database; tests that depend on one look at the file or query the tables.
        ASSERT_FALSE(test::controle<QPushButton>(w, "btnInstalarBanco")->isVisible())
            << msgs.texts().join(QLatin1Char('\n')).toStdString();
        ASSERT_TRUE(test::controle<QPushButton>(w, "btnProximo")->isVisible());
        QTest::mouseClick(test::controle<QPushButton>(w, "btnProximo"), Qt::LeftButton);
        ASSERT_EQ(w.paginaAtual(), TfrmInstalador::Produto) << msgs.texts().join(QLatin1Char('\n')).toStdString();
    }
    void produtoInstalado(TfrmInstalador& w) {
        QTest::mouseClick(test::controle<QPushButton>(w, "btnInstalar"), Qt::LeftButton);
        // Copying goes on after the click returns, so the event loop has to run until the label
        // appears. The messages are printed on a timeout because a failed step reports its reason
        // in a box.
        ASSERT_TRUE(aguarda([&] { return test::controle<QLabel>(w, "lblConcluido")->isVisible(); }, 5000))
            << msgs.texts().join(QLatin1Char('\n')).toStdString();
        QTest::mouseClick(test::controle<QPushButton>(w, "btnConcluir"), Qt::LeftButton);
        ASSERT_EQ(w.paginaAtual(), TfrmInstalador::Finalizando);
    }

    QTemporaryDir home, origem;
    // Declared after the temporary folders and thus destroyed before them: the environment has its
    // old values back by the time the folders are deleted.
    Ambiente amb;
    // The windows are not given this object, yet their boxes end up in it. Answers must be queued
    // before the click that raises the question, since the box is answered while the click is
    // being handled.
    ui::ScriptedMessages msgs;
};

TEST(InstaladorPlataforma, SixtyFourBitsForX86_64AndArm64Only) {
    // The width in the name is no guide: "riscv64" and "ia64" contain 64 and still give "32 Bits".
    // Just x86_64 and the two names of 64-bit ARM count as 64 Bits, and an unknown name falls to
    // 32.
    const std::pair<const char*, const char*> casos[] = {
        {"x86_64", "64 Bits"}, {"arm64", "64 Bits"}, {"aarch64", "64 Bits"}, {"i386", "32 Bits"},
        {"arm", "32 Bits"}, {"ia64", "32 Bits"}, {"riscv64", "32 Bits"}, {"unknown", "32 Bits"},
    };
    for (const auto& [arq, texto] : casos) {
        SCOPED_TRACE(arq);
        EXPECT_EQ(TextoPlataforma(QString::fromLatin1(arq)), QString::fromLatin1(texto));
    }
}

TEST_F(InstaladorTest, WholeWizardIntoATemporaryHomeWithTheClientStartedOrNot) {
    for (const bool lanca : {true, false}) {
        SCOPED_TRACE(lanca ? "launch ticked" : "launch unticked");
        QFile::remove(bancoPadrao());
        // Both rounds share one home. The first round starts the client, whose registro.txt lies
        // in this folder; without the removal the second round would find that old record and take
        // it for an unwanted start.
        QDir(pastaPadrao()).removeRecursively();
        msgs.clear();
        auto w = janela();
        EXPECT_EQ(w->windowTitle(), QStringLiteral("Instalador do talvane"));
        EXPECT_EQ(test::controle<QLabel>(w, "lblPlataforma")->text(), QStringLiteral("64 Bits"));
        EXPECT_EQ(w->focusWidget(), test::controle<QPushButton>(w, "btnAvancarBemVindo"));
        // This build trusts the updates' test key: the first page says so.
        ASSERT_TRUE(assinatura::chaveEmbutidaDeTeste());
        EXPECT_TRUE(test::controle<QLabel>(w, "lblChaveTeste")->isVisible());
        EXPECT_EQ(test::controle<QLabel>(w, "lblChaveTeste")->text(), assinatura::avisoChaveDeTeste());
        EXPECT_TRUE(test::controle<QLabel>(w, "lblChaveTeste")->text().contains(u("chave de TESTE")));
        // A version an earlier update recorded in the folder goes with the programs it described.
        ASSERT_TRUE(gravaArquivo(ArquivoVersaoInstalada(pastaPadrao(), atualizacao::kPalavraTalentos), "9999"));
        // The step panels: the current one "> " in bold italic.
        const auto passos = [&] {
            // Text and style are folded into one string: a star is added when the font is both
            // bold and italic, so the current step reads "> Bem-Vindo*" and the others carry no
            // mark. One comparison then covers which step is current, its prefix and its font.
            QStringList t;
            for (int i = 1; i <= 5; ++i)
                if (QLabel* l = test::controle<QLabel>(w, QStringLiteral("lblPasso%1").arg(i)))
                    t << l->text() + (l->font().bold() && l->font().italic() ? QStringLiteral("*") : QString());
            return t;
        };
        EXPECT_EQ(passos(), (QStringList{u("> Bem-Vindo*"), u("Contrato de licença"), u("Banco de Dados"), u("talvane"), u("Finalizando")}));

        QTest::mouseClick(test::controle<QPushButton>(w, "btnAvancarBemVindo"), Qt::LeftButton);
        EXPECT_EQ(w->paginaAtual(), TfrmInstalador::Contrato);
        EXPECT_EQ(passos(), (QStringList{u("Bem-Vindo"), u("> Contrato de licença*"), u("Banco de Dados"), u("talvane"), u("Finalizando")}));
        EXPECT_TRUE(w->findChild<QPlainTextEdit*>(QStringLiteral("memContrato"))->toPlainText().contains(u("CONTRATO DE LICENÇA")));
        EXPECT_FALSE(test::controle<QPushButton>(w, "btnAvancarContrato")->isEnabled())
            << "the agreement must be accepted first";
        EXPECT_EQ(w->paginaAtual(), TfrmInstalador::Contrato);
        clica(test::controle<QCheckBox>(w, "chkAceito"));
        EXPECT_TRUE(test::controle<QPushButton>(w, "btnAvancarContrato")->isEnabled());
        QTest::mouseClick(test::controle<QPushButton>(w, "btnAvancarContrato"), Qt::LeftButton);
        ASSERT_EQ(w->paginaAtual(), TfrmInstalador::BancoDados);

        // The embedded database at the client's default place, with the schema.
        EXPECT_FALSE(test::controle<QPushButton>(w, "btnProximo")->isVisible());
        bancoInstalado(*w);
        ASSERT_TRUE(QFileInfo::exists(bancoPadrao()));
        EXPECT_EQ(QFileInfo(bancoPadrao()).permissions() & ~k0600, QFileDevice::Permissions());
        {
            // A separate connection under its own name reads the file, independently of the one
            // the installer used. A count of 0 shows two things, as a missing table would be an
            // error: the table exists, and the installation put no rows in it.
            data::SqlConnection c(QStringLiteral("verifica"));
            data::ConnectionSettings s;
            s.database = bancoPadrao();
            c.setSettings(s);
            c.open();
            EXPECT_EQ(c.scalar(QStringLiteral("SELECT COUNT(*) FROM Atualizacao")).toInt(), 0);
            EXPECT_EQ(c.scalar(QStringLiteral("SELECT COUNT(*) FROM Colaborador")).toInt(), 0);
            c.forceClose();
        }
        EXPECT_TRUE(msgs.recorded.isEmpty()) << msgs.texts().join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(w->focusWidget(), test::controle<QPushButton>(w, "btnInstalar"));

        // The product: programs, desktop entries, First.ini.
        EXPECT_EQ(w->pastaCliente(), pastaPadrao());
        QTest::mouseClick(test::controle<QPushButton>(w, "btnInstalar"), Qt::LeftButton);
        // These three checks run before the event loop does: the click has started the work but
        // not completed it, and the button is disabled so that a second installation cannot be
        // started meanwhile.
        EXPECT_TRUE(test::controle<QWidget>(w, "pnlProgresso")->isVisible());
        EXPECT_FALSE(test::controle<QPushButton>(w, "btnInstalar")->isEnabled());
        EXPECT_FALSE(test::controle<QLabel>(w, "lblConcluido")->isVisible());
        // When the bar reaches 3, btnConcluir already shows and cancelling is off. The label that
        // announces the end may still come a moment later, so it is awaited separately.
        ASSERT_TRUE(aguarda([&] { return test::controle<QProgressBar>(w, "pbProgresso")->value() == 3; }, 5000));
        EXPECT_TRUE(test::controle<QPushButton>(w, "btnConcluir")->isVisible());
        // The cancel buttons are numbered one above the page's enum value, hence the + 1 here and
        // in the other tests.
        EXPECT_FALSE(
            test::controle<QPushButton>(w, QStringLiteral("btnCancelar%1").arg(TfrmInstalador::Produto + 1))->isEnabled());
        ASSERT_TRUE(aguarda([&] { return test::controle<QLabel>(w, "lblConcluido")->isVisible(); }, 5000));
        for (const QString& p : {QStringLiteral("talvane"), QStringLiteral("novira"), QStringLiteral("install")}) {
            EXPECT_EQ(leArquivo(pastaPadrao() + QLatin1Char('/') + p), leArquivo(origem.filePath(p))) << p.toStdString();
            EXPECT_TRUE(executavel(pastaPadrao() + QLatin1Char('/') + p)) << p.toStdString();
        }
        EXPECT_EQ(leArquivo(pastaPadrao() + QStringLiteral("/LICENCA.txt")), QByteArray("licenca\n"));
        EXPECT_EQ(leArquivo(pastaPadrao() + QStringLiteral("/tabelas-impostos.md")), QByteArray("tabelas\n"));
        EXPECT_FALSE(QFileInfo::exists(ArquivoVersaoInstalada(pastaPadrao(), atualizacao::kPalavraTalentos)));
        // The record of 9999 written before the installation must be gone, and the version in use
        // then falls back to the built-in number. A record left in place would describe programs
        // that have just been replaced.
        EXPECT_EQ(VersaoEmUso(pastaPadrao(), atualizacao::kPalavraTalentos), VersaoUpdateEdicaoT);
        // QString::arg replaces each occurrence of %1, so one call fills Exec, Path and Icon. Exec
        // alone is quoted, because it is a command line where a space in the folder would split
        // the program's path.
        const QString esperado = QStringLiteral(
                                     "[Desktop Entry]\nType=Application\nVersion=1.0\nName=talvane\nComment=talvane\n"
                                     "Exec=\"%1/talvane\"\nPath=%1\nIcon=%1/talvane.png\nTerminal=false\nCategories=Office;\n")
                                     .arg(pastaPadrao());
        const QString desktop = home.path() + QStringLiteral("/Desktop/talvane.desktop");
        const QString aplicativos = home.path() + QStringLiteral("/.local/share/applications/talvane.desktop");
        for (const QString& atalho : {desktop, aplicativos}) {
            SCOPED_TRACE(atalho.toStdString());
            EXPECT_EQ(QString::fromUtf8(leArquivo(atalho)), esperado);
            EXPECT_EQ(QFileInfo(atalho).permissions(), k0755);
        }
        // First.ini has the same text as the shortcuts, but its presence also matters:
        // PastaClientePadrao takes a folder that holds it for an installed copy.
        EXPECT_EQ(QString::fromUtf8(leArquivo(pastaPadrao() + QStringLiteral("/First.ini"))), esperado);
        EXPECT_FALSE(QImage(pastaPadrao() + QStringLiteral("/talvane.png")).isNull());

        QTest::mouseClick(test::controle<QPushButton>(w, "btnConcluir"), Qt::LeftButton);
        ASSERT_EQ(w->paginaAtual(), TfrmInstalador::Finalizando);
        EXPECT_EQ(w->focusWidget(), test::controle<QPushButton>(w, "btnFinalizar"));
        EXPECT_FALSE(test::controle<QPushButton>(w, QStringLiteral("btnCancelar%1").arg(TfrmInstalador::Finalizando + 1))
                         ->isEnabled());
        EXPECT_EQ(test::controle<QCheckBox>(w, "chkLaunch")->text(), QStringLiteral("Launch talvane"));
        EXPECT_FALSE(test::controle<QCheckBox>(w, "chkLaunch")->isChecked());
        if (lanca) clica(test::controle<QCheckBox>(w, "chkLaunch"));
        EXPECT_EQ(test::controle<QCheckBox>(w, "chkLaunch")->isChecked(), lanca);
        QTest::mouseClick(test::controle<QPushButton>(w, "btnFinalizar"), Qt::LeftButton);
        EXPECT_EQ(w->result(), QDialog::Accepted);
        EXPECT_FALSE(w->isVisible());
        if (lanca) {
            ASSERT_TRUE(aguarda([&] { return !registro(pastaPadrao()).isEmpty(); }));
            // A record looks like "inicio cliente 4242 /tmp/x/programa". Taking everything from
            // field 3 to the end keeps the working folder whole even if it contains spaces.
            EXPECT_EQ(registro(pastaPadrao())[0].section(QLatin1Char(' '), 3), pastaPadrao()) << "started from its folder";
        } else {
            // An absence cannot be awaited, so the condition never holds and the call simply lets
            // 300 ms pass, enough time for a client started by mistake to record itself.
            aguarda([] { return false; }, 300);
            EXPECT_TRUE(registro(pastaPadrao()).isEmpty());
        }
        EXPECT_TRUE(msgs.recorded.isEmpty()) << msgs.texts().join(QLatin1Char('\n')).toStdString();
    }
}

TEST_F(InstaladorTest, PostgreSqlDatabaseNamedInTheSettingsGetsTheSchema) {
    if (!TestDatabase::postgresAvailable()) GTEST_SKIP() << "no PostgreSQL server for the tests";
    TestDatabase vazio(data::Engine::PostgreSQL, false);
    vazio.conn().forceClose();
    // A database named in talvane.conf takes the place of the default SQLite file, which is why
    // the test ends by checking that no such file was created.
    escreveConf(vazio.settings());
    auto w = janela();
    ateBanco(*w);
    bancoInstalado(*w);
    // The settings file holds the database password, so after the installer has used it there must
    // still be no access for group or others.
    EXPECT_EQ(QFileInfo(conf()).permissions() & ~k0600, QFileDevice::Permissions());
    // PostgreSQL folds unquoted names to lower case and keeps quoted ones as written; lower()
    // makes the query find the table either way.
    EXPECT_GE(vazio.conn().scalar(QStringLiteral("SELECT COUNT(*) FROM information_schema.tables WHERE lower(table_name) = 'atualizacao'")).toInt(), 1);
    vazio.conn().forceClose();
    EXPECT_FALSE(QFileInfo::exists(bancoPadrao()));
}

TEST_F(InstaladorTest, FailedConnectionTestAsksAndGoesOnOrInstallsAgain) {
    struct Caso { bool reinstalar; int pagina; };
    for (const Caso c : {Caso{false, TfrmInstalador::Produto}, Caso{true, TfrmInstalador::BancoDados}}) {
        SCOPED_TRACE(c.reinstalar ? "Yes" : "No");
        // The round before left settings that name the unreachable server. Without them the first
        // installation goes to the SQLite default and succeeds, so that the failure comes from the
        // connection test and not from the installation.
        QFile::remove(conf());
        msgs.clear();
        auto w = janela();
        ateBanco(*w);
        QTest::mouseClick(test::controle<QPushButton>(w, "btnInstalarBanco"), Qt::LeftButton);
        ASSERT_TRUE(test::controle<QPushButton>(w, "btnProximo")->isVisible());
        // The server is gone by the time of the test.
        escreveConfServidorInalcancavel();
        msgs.answers.enqueue(c.reinstalar);
        QTest::mouseClick(test::controle<QPushButton>(w, "btnProximo"), Qt::LeftButton);
        // The order is fixed: the notice first, then the question. A third record can follow when
        // the answer is Yes, so the exact number is checked per case further down.
        ASSERT_GE(msgs.recorded.size(), 2);
        EXPECT_EQ(msgs.recorded[0].caption, QStringLiteral("Aviso"));
        EXPECT_EQ(msgs.recorded[0].icon, ui::Icon::Information);
        EXPECT_EQ(msgs.recorded[0].text,
                  u("Não foi possivel se conectar ao banco de dados.\n\nTente instalar novamente o banco de dados.\n"
                    "Caso o erro persista, contate o setor de TI de sua Empresa ou entre em contato com o GrupoMORV "
                    "pelo Telefone 0800 000 1234"));
        EXPECT_EQ(msgs.recorded[1].kind, QStringLiteral("ask"));
        EXPECT_EQ(msgs.recorded[1].caption, u("Atenção"));
        EXPECT_EQ(msgs.recorded[1].text, QStringLiteral("Deseja reinstalar o banco de dados?"));
        EXPECT_EQ(msgs.recorded[1].icon, ui::Icon::Information);
        EXPECT_EQ(w->paginaAtual(), c.pagina);
        // Yes runs the installation again within the same click. The settings still name the
        // unreachable server, so it fails, adds the third message and leaves the wizard on the
        // database page; No moves on to the product page despite the failed test.
        if (c.reinstalar) {
            // The installation ran again and failed with its own message.
            ASSERT_EQ(msgs.recorded.size(), 3);
            EXPECT_TRUE(msgs.recorded[2].text.startsWith(u("Não foi possível instalar o banco de dados."))) << msgs.recorded[2].text.toStdString();
        } else {
            EXPECT_EQ(msgs.recorded.size(), 2);
            EXPECT_EQ(w->focusWidget(), test::controle<QPushButton>(w, "btnInstalar"));
        }
    }
}

// A server unreachable from the start: the failed installation is told, and
// "Próximo >" still comes; the connection test's question decides.
TEST_F(InstaladorTest, AFailedDatabaseStepDoesNotBlockTheWizard) {
    auto w = janela();
    ateBanco(*w);
    // Written after the window was built, so the settings have to be read when the button is
    // clicked. Settings kept from the window's construction would lead to the SQLite default, and
    // no failure would be reported.
    escreveConfServidorInalcancavel();
    msgs.clear();
    QTest::mouseClick(test::controle<QPushButton>(w, "btnInstalarBanco"), Qt::LeftButton);
    ASSERT_EQ(msgs.recorded.size(), 1);
    EXPECT_TRUE(msgs.recorded[0].text.startsWith(u("Não foi possível instalar o banco de dados."))) << msgs.recorded[0].text.toStdString();
    EXPECT_FALSE(test::controle<QPushButton>(w, "btnInstalarBanco")->isVisible());
    ASSERT_TRUE(test::controle<QPushButton>(w, "btnProximo")->isVisible());
    // Dropping the installation's message makes the indices below count from the connection test:
    // 0 is its notice and 1 its question.
    msgs.clear();
    msgs.answers.enqueue(false);
    QTest::mouseClick(test::controle<QPushButton>(w, "btnProximo"), Qt::LeftButton);
    ASSERT_EQ(msgs.recorded.size(), 2);
    EXPECT_EQ(msgs.recorded[1].text, QStringLiteral("Deseja reinstalar o banco de dados?"));
    EXPECT_EQ(w->paginaAtual(), TfrmInstalador::Produto);
}

TEST_F(InstaladorTest, CancelAsksOnEveryPageButTheLast) {
    // Counting through the enum relies on the pages having consecutive values in wizard order.
    // Finalizando is left out because its cancel button is disabled.
    for (int pagina = TfrmInstalador::BemVindo; pagina <= TfrmInstalador::Produto; ++pagina) {
        for (const bool sim : {false, true}) {
            SCOPED_TRACE(QStringLiteral("page %1, %2").arg(pagina).arg(sim ? "Yes" : "No").toStdString());
            msgs.clear();
            auto w = janela();
            if (pagina >= TfrmInstalador::BancoDados) ateBanco(*w);
            else if (pagina == TfrmInstalador::Contrato)
                QTest::mouseClick(test::controle<QPushButton>(w, "btnAvancarBemVindo"), Qt::LeftButton);
            // The home is not reset between rounds, so the second round on this page installs over
            // the database the first one made, and that has to succeed as well.
            if (pagina == TfrmInstalador::Produto) bancoInstalado(*w);
            ASSERT_EQ(w->paginaAtual(), pagina);
            msgs.answers.enqueue(sim);
            QTest::mouseClick(test::controle<QPushButton>(w, QStringLiteral("btnCancelar%1").arg(pagina + 1)),
                              Qt::LeftButton);
            // Exactly one record also shows that the pages passed on the way raised no box, since
            // the list was cleared before the window was built.
            ASSERT_EQ(msgs.recorded.size(), 1);
            EXPECT_EQ(msgs.recorded[0].kind, QStringLiteral("ask"));
            EXPECT_EQ(msgs.recorded[0].caption, u("Atenção"));
            EXPECT_EQ(msgs.recorded[0].icon, ui::Icon::Question);
            EXPECT_EQ(msgs.recorded[0].text, u("Deseja mesmo cancelar a instalação do talvane?"));
            EXPECT_EQ(w->isVisible(), !sim);
            if (sim) {
                EXPECT_EQ(w->result(), QDialog::Rejected);
            }
            // Escape asks the same.
            if (!sim) {
                // Tried in the No round alone, as a Yes has already closed the window. The total
                // rises from one record to two, and the window must survive this No too.
                msgs.answers.enqueue(false);
                QTest::keyClick(w.get(), Qt::Key_Escape);
                EXPECT_EQ(msgs.recorded.size(), 2);
                EXPECT_TRUE(w->isVisible());
            }
        }
    }
    // Rounds that got as far as the product page did create a database, so the check is about the
    // program folder and not about the whole home.
    EXPECT_FALSE(QFileInfo::exists(pastaPadrao())) << "cancelling installs no program";
}

TEST_F(InstaladorTest, FailedProductStepIsNamedAndNeverReportedDone) {
    // Each case names its obstacle, a function that puts it in place, and the start of the message
    // expected. The obstacles hit successive parts of the step: preparing the folder, copying the
    // programs, making the desktop shortcut.
    struct Caso { const char* nome; std::function<void(TfrmInstalador&)> prepara; const char* passo; };
    const Caso casos[] =
        {
            {"client folder is a file",
             [&](TfrmInstalador& w) {
        gravaArquivo(home.filePath(QStringLiteral("arquivo")), "x");
        talvane::test::substituiNoCampo(test::controle<QLineEdit>(w, "edtPasta"), home.filePath(QStringLiteral("arquivo")));
             },
             "Não foi possível preparar a pasta do sistema."},
            {"a program is missing", [&](TfrmInstalador&) { QFile::remove(origem.filePath(QStringLiteral("novira"))); },
             "Não foi possível copiar os programas."},
            {"desktop folder cannot be made",
             [&](TfrmInstalador&) { gravaArquivo(home.filePath(QStringLiteral("Desktop")), "x"); },
             "Não foi possível criar o atalho na área de trabalho."},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        msgs.clear();
        auto w = janela();
        ateBanco(*w);
        bancoInstalado(*w);
        // Put in place after the database page has been passed, so the failure can come from the
        // product step alone.
        c.prepara(*w);
        QTest::mouseClick(test::controle<QPushButton>(w, "btnInstalar"), Qt::LeftButton);
        ASSERT_EQ(msgs.recorded.size(), 1);
        EXPECT_TRUE(msgs.recorded[0].text.startsWith(u(c.passo))) << msgs.recorded[0].text.toStdString();
        // The done label normally appears some time after the click, so its absence means
        // something only after the event loop has run for a while.
        aguarda([] { return false; }, 200);
        EXPECT_FALSE(test::controle<QLabel>(w, "lblConcluido")->isVisible());
        EXPECT_FALSE(test::controle<QPushButton>(w, "btnConcluir")->isVisible());
        EXPECT_TRUE(test::controle<QPushButton>(w, "btnInstalar")->isEnabled()) << "the user may try again";
        EXPECT_TRUE(
            test::controle<QPushButton>(w, QStringLiteral("btnCancelar%1").arg(TfrmInstalador::Produto + 1))->isEnabled());
        // In the last case the folder and the programs are already in place when the shortcut
        // fails. A First.ini written by then would mark this incomplete folder as an installed
        // copy.
        EXPECT_FALSE(QFileInfo::exists(pastaPadrao() + QStringLiteral("/First.ini")));
        // Undoes the second and third obstacles for the next round. The first needs no undoing,
        // because the changed folder was typed into a window that is discarded.
        QFile::remove(home.filePath(QStringLiteral("Desktop")));
        gravaArquivo(origem.filePath(QStringLiteral("novira")), "#!/bin/sh\nexit 0\n", true);
    }
}

// The launchers written on a disk that filled up: the step fails saying the
// disk is full, and the file already there stays whole (the client's icon in
// its folder, the shortcut on the desktop).
TEST_F(InstaladorTest, ALauncherOnAFullDiskFailsAndKeepsTheOldFile) {
    struct Caso { const char* nome; QString pasta; QString arquivo; const char* passo; };
    const Caso casos[] = {
        {"icon in the client's folder", pastaPadrao(), kArquivoIcone, "Não foi possível gravar o ícone do sistema."},
        {"desktop shortcut", home.filePath(QStringLiteral("Desktop")), kArquivoAtalho,
         "Não foi possível criar o atalho na área de trabalho."},
    };
    // The second case mounts a file system over this folder, so it is first made certain that the
    // desktop lies in the temporary home.
    ASSERT_EQ(PastaAreaDeTrabalho(), home.filePath(QStringLiteral("Desktop")));
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        ASSERT_TRUE(QDir().mkpath(pastaPadrao()));
        DiscoPequeno disco(c.pasta, 256 * 1024);
        // GTEST_SKIP returns from the test function, so without the right to mount, the first case
        // already ends the whole test as skipped.
        if (!disco.montado()) GTEST_SKIP() << "a small file system needs root to be mounted";
        ASSERT_TRUE(gravaArquivo(disco.arquivo(c.arquivo), "o arquivo anterior"));
        // Filled after the earlier file was written, which needs room itself; from here on a new
        // file has no space.
        disco.enche();
        try {
            CriaAtalhos(pastaPadrao());
            ADD_FAILURE() << "no error on a full disk";
        } catch (const ErroInstalacao& e) {
            EXPECT_TRUE(e.mensagem().startsWith(u(c.passo))) << e.mensagem().toStdString();
            EXPECT_TRUE(e.mensagem().contains(u("O disco está cheio"))) << e.mensagem().toStdString();
        }
        // Opening the target for writing would have truncated it before the lack of space was
        // noticed. Its old content survives if the new one is written elsewhere first and takes
        // its place only once complete.
        EXPECT_EQ(leArquivo(disco.arquivo(c.arquivo)), QByteArray("o arquivo anterior"));
        // The earlier file and the filler are all that may remain; a partly written temporary file
        // would appear as a third name. The expected list is sorted so that it can be compared
        // with nomes().
        QStringList esperados{c.arquivo, QStringLiteral("enchimento")};
        esperados.sort();
        EXPECT_EQ(disco.nomes(), esperados);
    }
}

TEST_F(InstaladorTest, ClientFolderIsTheInstallersOwnWhenItRunsFromAnInstalledCopy) {
    // The same folder is asked about twice, and the First.ini written in between is the sole
    // difference: without it the default place is returned, with it the folder itself.
    EXPECT_EQ(PastaClientePadrao(origem.path()), pastaPadrao());
    ASSERT_TRUE(gravaArquivo(origem.filePath(QStringLiteral("First.ini")), "[Desktop Entry]\n"));
    EXPECT_EQ(PastaClientePadrao(origem.path()), origem.path());
    // Installing there copies nothing over the running programs and still writes the entries.
    auto w = janela();
    ateBanco(*w);
    bancoInstalado(*w);
    EXPECT_EQ(w->pastaCliente(), origem.path());
    produtoInstalado(*w);
    // Before the installation this file held just the "[Desktop Entry]" line, so an Exec entry
    // naming this folder proves that it was written anew.
    EXPECT_TRUE(QString::fromUtf8(leArquivo(origem.filePath(QStringLiteral("First.ini"))))
                    .contains(QStringLiteral("Exec=\"%1/talvane\"").arg(origem.path())));
}

} // namespace
