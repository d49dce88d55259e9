#pragma once
// The commands of the main window that open windows of the system itself: users and access groups, settings, the offline copy, updates and the about box.

namespace talvane::ui {
class RegistroJanelas;
}

namespace talvane::shell {

void registerJanelas(talvane::ui::RegistroJanelas& r);

} // namespace talvane::shell
