// Start-up: the process-wide modules come in their fixed order, the main
// window is the application's main window, and the splash shows the picture
// of the edition.

#include "core/data/explicafalha.h"
#include "controle.h"
#include "core/edicao.h"
#include "profiles/udmUtils.h"
#include "profiles/compatibilidade/udmVorstum.h"
#include "shell/startup.h"
#include "shell/udmOff.h"
#include "shell/ufrmPrincipal.h"
#include "core/ui/janelaaberta.h"
#include "shell/ufrmSplash.h"
#include "testdb.h"
#include "session/udm.h"

#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QStatusBar>
#include <gtest/gtest.h>

#include <unistd.h>

using namespace talvane;
using talvane::test::TestDatabase;

TEST(Startup, ModulesAreCreatedInOrderAndTheMainWindowComesFirst) {
    TestDatabase db;
    db.conn().forceClose();
    QStringList ordem;
    auto* app = qobject_cast<QApplication*>(QCoreApplication::instance());
    // Start-up's main module: gone again once the modules are released.
    const QPointer<Tdm> modulo = criaModulos(*app, &ordem, db.settings());
    EXPECT_EQ(ordem, (QStringList{"dm", "frmPrincipal", "dmOff"}));
    ASSERT_NE(modulo, nullptr);
    EXPECT_FALSE(modulo->BancoDadosConectado());
    EXPECT_EQ(modulo->cdsEstado->recordCount(), 27);
    // The data modules belong to the application object; the main window is the only top-level window.
    EXPECT_EQ(modulo->parent(), app);
    // Whoever is handed its session finds the main module there.
    EXPECT_EQ(modulo->sessao.modulos.modulo<Tdm>(), modulo.data());
    // The offline module is kept by the session for the wizard.
    const TdmOff* off = modulo->sessao.modulos.modulo<TdmOff>();
    ASSERT_NE(off, nullptr);
    EXPECT_EQ(off->parent(), app);
    int topLevelMain = 0;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (qobject_cast<QMainWindow*>(w)) ++topLevelMain;
    EXPECT_EQ(topLevelMain, 1);
    TfrmPrincipal* principal = ui::janelaAberta<TfrmPrincipal>();
    ASSERT_NE(principal, nullptr);
    EXPECT_TRUE(principal->windowTitle().startsWith(QStringLiteral("ZEV - Velmora - Versão: ")));
    liberaModulos();
    EXPECT_EQ(modulo, nullptr);
}

TEST(Startup, SplashShowsTheEditionPicture) {
    TfrmSplash splash;
    splash.show();
    EXPECT_EQ(splash.size(), QSize(504, 399));
    EXPECT_EQ(test::controle<QLabel>(splash, "imgT")->isVisible(), SplashEdicaoT);
    EXPECT_EQ(test::controle<QLabel>(splash, "imgCV")->isVisible(), !SplashEdicaoT);
    EXPECT_EQ(test::controle<QLabel>(splash, "imgT")->pixmap().size(), QSize(500, 395));
}

TEST(Startup, MainWindowCaptionFollowsTheEdition) {
    EXPECT_EQ(tituloJanelaPrincipal(QStringLiteral("T"), QStringLiteral("2.0.20.0")), QStringLiteral("ZEV - Velmora - Versão: 2.0.20.0"));
    EXPECT_EQ(tituloJanelaPrincipal(QStringLiteral("CV"), QStringLiteral("1")), QStringLiteral("ZEV - Vozevavuzeru e Seleção - Versão: 1"));
    EXPECT_EQ(tituloJanelaPrincipal(QStringLiteral("A"), QStringLiteral("1")), QStringLiteral("DRUV - Velmora"));
}

namespace {

// A login role of the server, dropped again at the end (after the test's
// database, where its rights were granted, is gone).
struct PapelTeste {
    QString nome = QStringLiteral("sem_dono_%1").arg(::getpid());
    QString senha = QStringLiteral("senha-sem-dono");
    void executa(const QString& sql) {
        data::SqlConnection admin(QStringLiteral("papel-teste"));
        admin.setSettings(TestDatabase::pgServerSettings(QStringLiteral("postgres")));
        admin.execute(sql);
        admin.forceClose();
    }
    PapelTeste() { executa(QStringLiteral("CREATE ROLE %1 LOGIN PASSWORD '%2'").arg(nome, senha)); }
    ~PapelTeste() {
        try {
            executa(QStringLiteral("DROP ROLE IF EXISTS %1").arg(nome));
        } catch (const data::DatabaseError&) {
        }
    }
};

} // namespace

// A database user that may read and write every table but owns none cannot
// bring the schema up to date: start-up says so in Portuguese, and does not
// send the user to the connection settings, which worked.
TEST(Startup, AUserWithoutOwnershipIsToldTheUpgradeNeedsTheOwner) {
    if (!TestDatabase::postgresAvailable()) GTEST_SKIP() << "rights are a PostgreSQL server's";
    PapelTeste papel;
    data::ConnectionSettings central;
    {
        TestDatabase db(data::Engine::PostgreSQL);
        db.conn().execute(QStringLiteral("GRANT SELECT, INSERT, UPDATE, DELETE ON ALL TABLES IN SCHEMA public TO %1").arg(papel.nome));
        db.conn().execute(QStringLiteral("GRANT USAGE, SELECT, UPDATE ON ALL SEQUENCES IN SCHEMA public TO %1").arg(papel.nome));
        // A database of an earlier version: the upgrade has work to do.
        db.conn().execute(QStringLiteral("UPDATE SchemaVersao SET Assinatura = 'anterior'"));
        db.conn().forceClose();
        central = db.settings();
        central.user = papel.nome;
        central.password = papel.senha;
        auto* app = qobject_cast<QApplication*>(QCoreApplication::instance());
        QString erro;
        try {
            criaModulos(*app, nullptr, central);
            liberaModulos();
        } catch (const data::DatabaseError& e) {
            erro = e.message();
        }
        ASSERT_FALSE(erro.isEmpty()) << "the upgrade ran without the tables' owner";
        EXPECT_EQ(data::explicaFalha(erro).tipo, data::TipoFalha::SemPermissao) << erro.toStdString();
        const QString texto = mensagemBancoNaoAbriu(erro, QStringLiteral("/etc/talvane.conf"));
        EXPECT_TRUE(texto.contains(QStringLiteral("não tem permissão"))) << texto.toStdString();
        EXPECT_TRUE(texto.contains(QStringLiteral("dono das tabelas"))) << texto.toStdString();
        EXPECT_TRUE(texto.contains(erro.trimmed())) << "the server's text stays for the details";
        EXPECT_FALSE(texto.contains(QStringLiteral("Verifique as configurações de conexão"))) << texto.toStdString();
        // A connection that failed still sends the user to the settings.
        EXPECT_TRUE(mensagemBancoNaoAbriu(QStringLiteral("could not connect to server: Connection refused"),
                                          QStringLiteral("/etc/talvane.conf"))
                        .contains(QStringLiteral("Verifique as configurações de conexão em /etc/talvane.conf")));
        db.conn().execute(QStringLiteral("DROP OWNED BY %1").arg(papel.nome));
    }
}
