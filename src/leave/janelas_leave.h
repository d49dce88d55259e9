#pragma once
// The commands of the main window that open windows of vacations, time clock, calendar and holidays, occupational health, protective-equipment and uniform stock, and driving-licence expiry.

namespace talvane::ui {
class RegistroJanelas;
}

namespace talvane::leave {

void registerJanelas(talvane::ui::RegistroJanelas& r);

} // namespace talvane::leave
