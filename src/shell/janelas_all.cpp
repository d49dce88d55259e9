#include "janelas_all.h"

#include "core/ui/registro.h"
#include "evaluation/janelas_evaluation.h"
#include "leave/janelas_leave.h"
#include "payroll/janelas_payroll.h"
#include "people/janelas_people.h"
#include "profiles/janelas_profiles.h"
#include "recruitment/janelas_recruitment.h"
#include "shell/janelas_shell.h"
#include "teams/janelas_teams.h"

#include <mutex>

namespace talvane {

void registerAllJanelas() {
    static std::once_flag once;
    std::call_once(once, [] {
        auto& r = ui::RegistroJanelas::instance();
        shell::registerJanelas(r);
        people::registerJanelas(r);
        profiles::registerJanelas(r);
        teams::registerJanelas(r);
        recruitment::registerJanelas(r);
        evaluation::registerJanelas(r);
        payroll::registerJanelas(r);
        leave::registerJanelas(r);
    });
}

} // namespace talvane
