#pragma once
// The commands of the main window that open windows of selection processes, candidates, evaluation criteria and the CVs registered on the web.

namespace talvane::ui {
class RegistroJanelas;
}

namespace talvane::recruitment {

void registerJanelas(talvane::ui::RegistroJanelas& r);

} // namespace talvane::recruitment
