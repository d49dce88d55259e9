#pragma once
// A desk with a window manager for the tests that look at what the clerk
// sees: Xvfb on a display number of its own and openbox on it, started by the
// test main before the application exists, the application then on Qt's xcb
// platform. The offscreen platform stacks nothing; here the window manager
// decides which window is above which, as on the clerk's desktop, and
// publishes it on the root window (_NET_CLIENT_LIST_STACKING), which these
// functions read.
//
// A test binary asks for the desk by defining `talvane::test::pedeMesaX11()`
// to return true (tests/x11/janelas.cpp does), or any binary by running with
// TALVANE_MESA_X11=1 in its environment; nothing else changes for its tests.
// The display and the window manager end with the process (also when it
// crashes: they are killed with it). Starting takes about half a second. On
// the desk the scripted message service also puts each refusal's box on the
// screen (core/ui/avisosnatela.h), where recusaSobJanela finds it.
//
//     // after a real click on the main window and one back on the record:
//     test::mesa::clica(principal, QPoint(20, 20));
//     test::mesa::clica(ficha, QPoint(20, 20));
//     EXPECT_EQ(test::mesa::recusaSobJanela(), QString());
//     EXPECT_TRUE(test::mesa::acima(caixa, ficha));
//
// Everything here waits for the window manager: a function that reads the
// stacking first lets Qt and the window manager finish what was asked of them
// (assenta), so a test never sleeps on its own.

#include <QList>
#include <QPoint>
#include <QString>

#include <functional>
#include <string>

class QWidget;

namespace talvane::test {

// Whether this binary runs on the desk (defined weak as false in the test
// main; a binary that needs it defines it true).
bool pedeMesaX11();

namespace mesa {

// Starts Xvfb and openbox, waits until the window manager runs, and points
// the process at them (DISPLAY, QT_QPA_PLATFORM=xcb). Called by the test main
// before the application exists; false with the reason in `erro` when either
// program could not start.
bool inicia(std::string* erro);
// Whether the process runs on the desk.
bool ativa();

// Lets the window manager finish: Qt's requests reached the X server, the
// manager handled what they caused (a round trip through it: it answers a
// request of ours after every event it was sent before), Qt delivered what
// the manager did, and another round changed nothing (at most about 2 s; a
// few ms on this idle display).
void assenta();
// Delivers events until `condicao` holds (true) or `ms` passed (false).
bool espera(const std::function<bool()>& condicao, int ms = 3000);

// The windows the manager manages, bottom first, as X window ids.
QList<quint32> empilhamento();
// Where the top-level window of `w` stands in it (0 the lowest), -1 when the
// manager does not show it.
int posicao(const QWidget* w);
// Whether the top-level window of `a` is above that of `b`; false when either
// is not on the desk.
bool acima(const QWidget* a, const QWidget* b);
// The stacking for a test's message: the windows bottom first, each by its
// object name (its class when it has none, its X id when it is no window of
// this process), the active one marked with a star.
QString pilhaLegivel();
// The window the manager says is active (_NET_ACTIVE_WINDOW), or 0.
quint32 janelaAtiva();
quint32 idDe(const QWidget* w);

// A click of the left button at `ponto` of `w` (its centre when null) as the
// clerk's mouse makes it: through the X server, so the window manager sees it
// first (raises and activates the window under the pointer) and the
// application gets it from there. Returns once it was delivered and the desk
// settled.
void clica(QWidget* w, QPoint ponto = QPoint());

// The refusal boxes of typed input on screen (core/ui/recusas.h) that the
// clerk cannot see over the window they refuse in: each named with its text
// and the window it is under, or not shown by the manager at all. Empty when
// every such box is above its window.
QString recusaSobJanela();

} // namespace mesa
} // namespace talvane::test
