#pragma once
// A look at every command as it starts, for the tests: the control pressed
// (a button, an action, a grid) of a command that is not run from inside
// another command. The programs set none; the tests' main checks with it that
// a command the test started itself (a trigger() or click() of its own, not a
// key or a mouse press) was one the user could have pressed there.

#include <functional>

class QObject;

namespace talvane::ui {

// Sets the look (empty: none) and returns the one it replaces.
std::function<void(QObject* origem)> defineOlharOrigem(std::function<void(QObject* origem)> olhar);

} // namespace talvane::ui
