#pragma once

class QTableWidget;
class QWidget;

namespace talvane::profiles {

// The read-only one-column "Nome" list of the employee pickers of the person
// reports: whole-row single selection, grey alternate rows, and Ctrl+Delete
// doing nothing.
QTableWidget* gradeNomes(QWidget* pai);

} // namespace talvane::profiles
