#pragma once
// The commands of the main window that open windows of payroll, benefits and health plans, loans, budgets and financial summaries.

namespace talvane::ui {
class RegistroJanelas;
}

namespace talvane::payroll {

void registerJanelas(talvane::ui::RegistroJanelas& r);

} // namespace talvane::payroll
