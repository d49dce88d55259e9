// Every window of the client, registered before the tests make their
// databases; and the desk with a window manager these tests look at
// (mesax11.h), which the test main starts before the application.
#include "janelasdoteste.h"
#include "mesax11.h"

#include "shell/janelas_all.h"

namespace talvane::test {

void registraJanelasDoTeste() { registerAllJanelas(); }
bool pedeMesaX11() { return true; }

} // namespace talvane::test
