// The windows of this folder and of the folders it uses, registered before
// the tests make their databases.
#include "janelasdoteste.h"

#include "core/ui/registro.h"
#include "evaluation/janelas_evaluation.h"
#include "profiles/janelas_profiles.h"

#include <mutex>

namespace talvane::test {

void registraJanelasDoTeste() {
    static std::once_flag once;
    std::call_once(once, [] {
        auto& r = ui::RegistroJanelas::instance();
        profiles::registerJanelas(r);
        // The training register, which the career plan opens through the registry.
        evaluation::registerJanelas(r);
    });
}

} // namespace talvane::test
