#pragma once
// The commands of the main window that open windows of behavioural profiles, occupations, positions, functions, competences and career plans.

namespace talvane::ui {
class RegistroJanelas;
}

namespace talvane::profiles {

void registerJanelas(talvane::ui::RegistroJanelas& r);

} // namespace talvane::profiles
