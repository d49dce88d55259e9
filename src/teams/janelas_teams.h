#pragma once
// The commands of the main window that open windows of teams and team development.

namespace talvane::ui {
class RegistroJanelas;
}

namespace talvane::teams {

void registerJanelas(talvane::ui::RegistroJanelas& r);

} // namespace talvane::teams
