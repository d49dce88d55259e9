#pragma once
// The on-screen preview of a laid-out report, maximised, from which the user
// prints. Runs modally through the message service, so a test that reaches it
// gets a recorded dialog instead of a window waiting for a click.

#include "document.h"

#include <QString>

class QWidget;

namespace talvane::report {

void showPreview(const Document& doc, QWidget* parent = nullptr, const QString& title = QString());

} // namespace talvane::report
