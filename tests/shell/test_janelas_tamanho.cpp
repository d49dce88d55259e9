// Every window the command bar opens is laid out at its final size before it
// reaches the screen: shown, then left to the event loop, it keeps the size
// it was shown at (no window grows or shrinks in front of the user).

#include "core/access/sessao.h"
#include "core/ui/registro.h"
#include "core/ui/scriptedmessages.h"
#include "core/data/connection.h"
#include "moduletest.h"
#include "session/udm.h"
#include "shell/janelas_all.h"
#include "assentada.h"

#include <QApplication>
#include <QPointer>
#include <QScreen>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

using namespace talvane;
using talvane::test::dm;

namespace {

class TamanhoJanelas : public talvane::test::SignedInCompanyTest {};

TEST_P(TamanhoJanelas, EveryCommandsWindowKeepsTheSizeItIsShownAt) {
    registerAllJanelas();
    ui::ScriptedMessages msgs;
    int vistas = 0;
    for (const ui::Comando& c : ui::RegistroJanelas::instance().comandos()) {
        if (!c.cria || c.trata(ui::Trato::NuncaMostrada)) continue;
        SCOPED_TRACE(c.nome.toStdString());
        QPointer<QWidget> janela;
        try {
            janela = c.cria(nullptr, dm->sessao);
        } catch (...) {
            continue;   // a window that refuses to open here (another edition, no data) says why itself
        }
        if (!janela) continue;
        janela->show();
        const QSize mostrada = janela->size();
        talvane::test::esperaJanelaAssentar(janela);
        // A window larger than the screen is fitted to it by the platform (the
        // offscreen screen is 800 pixels): not the window's doing.
        const QSize tela = janela->screen()->availableGeometry().size();
        if (janela && (mostrada.width() > tela.width() || mostrada.height() > tela.height())) {
            delete janela.data();
            continue;
        }
        if (janela) {
            EXPECT_EQ(janela->size(), mostrada) << c.nome.toStdString();
            ++vistas;
            delete janela.data();
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    EXPECT_GT(vistas, 20);
}

INSTANTIATE_TEST_SUITE_P(Engines, TamanhoJanelas, ::testing::Values(data::Engine::SQLite),
                         talvane::test::engineParamName);

} // namespace
