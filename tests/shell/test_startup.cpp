// Start-up: the process-wide modules come in their fixed order, the main
// window is the application's main window, and the splash shows the picture
// of the edition.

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
    EXPECT_EQ(splash.imgT->isVisible(), SplashEdicaoT);
    EXPECT_EQ(splash.imgCV->isVisible(), !SplashEdicaoT);
    EXPECT_EQ(splash.imgT->pixmap().size(), QSize(500, 395));
}

TEST(Startup, MainWindowCaptionFollowsTheEdition) {
    EXPECT_EQ(tituloJanelaPrincipal(QStringLiteral("T"), QStringLiteral("2.0.20.0")), QStringLiteral("ZEV - Velmora - Versão: 2.0.20.0"));
    EXPECT_EQ(tituloJanelaPrincipal(QStringLiteral("CV"), QStringLiteral("1")), QStringLiteral("ZEV - Vozevavuzeru e Seleção - Versão: 1"));
    EXPECT_EQ(tituloJanelaPrincipal(QStringLiteral("A"), QStringLiteral("1")), QStringLiteral("DRUV - Velmora"));
}
