#pragma once
// The commands of the main window that open windows of companies and branches, work locations, the employee record, occurrences, turnover, the org chart, the employee statement, mission/vision/values and birthdays.

namespace talvane::ui {
class RegistroJanelas;
}

namespace talvane::people {

void registerJanelas(talvane::ui::RegistroJanelas& r);

} // namespace talvane::people
