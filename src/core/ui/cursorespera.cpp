/*
 * Shows the wait cursor while an object lives.
 */
#include "core/ui/cursorespera.h"

#include <QApplication>

namespace talvane::ui {

WaitCursor::WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }

// Pops one stacked cursor, so waits nest.
WaitCursor::~WaitCursor() { QApplication::restoreOverrideCursor(); }

} // namespace talvane::ui
