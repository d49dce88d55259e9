/*
 * Fills the process-wide schema registry by running each subsystem's registration in a fixed
 * order, however often it is asked.
 */
#include "shell/schema_all.h"

#include "core/data/schema.h"
#include "evaluation/schema_evaluation.h"
#include "install/schema_install.h"
#include "leave/schema_leave.h"
#include "payroll/schema_payroll.h"
#include "people/schema_people.h"
#include "profiles/schema_profiles.h"
#include "recruitment/schema_recruitment.h"
#include "shell/schema_shell.h"
#include "teams/schema_teams.h"

#include <mutex>

namespace talvane {

void registerAllSchema() {
    static std::once_flag once;
    // Concurrent callers wait here until the first has finished. If a registration throws, the
    // flag stays unset and the next call runs the list again.
    std::call_once(once, [] {
        auto& r = data::SchemaRegistry::instance();
        shell::registerSchema(r);
        people::registerSchema(r);
        profiles::registerSchema(r);
        teams::registerSchema(r);
        recruitment::registerSchema(r);
        evaluation::registerSchema(r);
        payroll::registerSchema(r);
        leave::registerSchema(r);
        install::registerSchema(r);
    });
}

} // namespace talvane
