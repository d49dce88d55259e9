// The windows of this folder and of the folders it uses, registered before
// the tests make their databases.
#include "janelasdoteste.h"

#include "core/ui/registro.h"
#include "leave/janelas_leave.h"
#include "evaluation/janelas_evaluation.h"

#include <mutex>

namespace talvane::test {

void registraJanelasDoTeste() {
    static std::once_flag once;
    std::call_once(once, [] {
        auto& r = ui::RegistroJanelas::instance();
        leave::registerJanelas(r);
        evaluation::registerJanelas(r);
    });
}

} // namespace talvane::test
