#pragma once
// The commands of the main window that open windows of performance evaluation and training.

namespace talvane::ui {
class RegistroJanelas;
}

namespace talvane::evaluation {

void registerJanelas(talvane::ui::RegistroJanelas& r);

} // namespace talvane::evaluation
