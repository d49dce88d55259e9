#pragma once
// For the tests that run on a desk with a window manager (tests/support/
// mesax11.h): the scripted message service (scriptedmessages.h) also puts each
// notice, a refusal of what was typed, on the screen as the desktop does, a
// real box, so that where the window manager stacks it can be read.

namespace talvane::ui {

class MessageService;

// The desktop's own service, whichever service is installed.
MessageService& desktopMessages();
// Whether the scripted service shows its notices as the desktop does (off
// unless a test binary on the desk turns it on).
void defineAvisosNaTela(bool naTela);
bool avisosNaTela();

} // namespace talvane::ui
