// Every window of the client, registered before the tests make their
// databases.
#include "janelasdoteste.h"

#include "shell/janelas_all.h"

namespace talvane::test {

void registraJanelasDoTeste() { registerAllJanelas(); }

} // namespace talvane::test
