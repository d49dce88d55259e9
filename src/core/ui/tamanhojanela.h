#pragma once
// Windows laid out at their final size before they reach the screen.
//
// A window's show handling (reading its record, hiding or showing panels by
// what it read) changes what its layout holds; Qt lays that out only when the
// event loop next runs, after the window is on screen, so the window grew or
// shrank in front of the user. The base window lays out as soon as its show
// handling ends (the show event comes before the window is mapped).

#include <QMargins>
#include <QSize>

class QWidget;

namespace talvane::ui {

// The area a window may open within: the available geometry of its screen
// (the screen less the task bar), or the area set for the process.
QSize areaDeAbertura(const QWidget* janela);
// Sets that area for every window (an empty size: each window's screen).
// Tests open windows as on the common HR laptop, 1366×768 less a task bar.
void defineAreaDeAbertura(const QSize& area);

// The frame a window manager draws around a window (title bar and borders),
// assumed for a window until its own is known: a window manager tells it only
// once the window is on the screen, inside its frame. As large as the common
// desktops draw it.
QMargins molduraComum();
// The frame the window manager draws around `janela`: its own once the window
// is on the screen; before that, the largest of those of the windows already
// on the screen and molduraComum.
QMargins moldura(const QWidget* janela);

// A window larger than that area, with its frame, is made as large as the
// area (never smaller than its minimum size) and placed inside it: its layout
// shrinks and its scrolling pages scroll, and its commands stay on the
// screen. A frame not known yet is assumed (the largest of those of the
// windows on the screen and molduraComum) and the window fitted again once
// the window manager has framed it. A maximized window is fitted before it
// reaches the screen: the size it gets back when the user restores it.
void cabeNaTela(QWidget* janela);

// Every top-level window of the program is fitted to that area as it is
// shown, before it reaches the screen, and again whenever it grows once shown
// (a panel it reveals, a layout whose minimum grew): no window needs a call of
// its own. Installed by the application and the base window; installing it
// again does nothing.
void instalaCabeNaTela();

// Lays out now what was hidden, shown or filled in `janela` since its last
// layout (the layout requests waiting in the event queue), so that a resize
// that follows gets the size it asks for.
void assentaLayout(QWidget* janela);

// Makes `janela` (a top-level window) lay itself out right after each of its
// show events has been handled, its own show handling included.
void assentaAoMostrar(QWidget* janela);

} // namespace talvane::ui
