#pragma once
// Windows laid out at their final size before they reach the screen.
//
// A window's show handling (reading its record, hiding or showing panels by
// what it read) changes what its layout holds; Qt lays that out only when the
// event loop next runs, after the window is on screen, so the window grew or
// shrank in front of the user. The base window lays out as soon as its show
// handling ends (the show event comes before the window is mapped).

class QWidget;

namespace talvane::ui {

// Lays out now what was hidden, shown or filled in `janela` since its last
// layout (the layout requests waiting in the event queue), so that a resize
// that follows gets the size it asks for.
void assentaLayout(QWidget* janela);

// Makes `janela` (a top-level window) lay itself out right after each of its
// show events has been handled, its own show handling included.
void assentaAoMostrar(QWidget* janela);

} // namespace talvane::ui
