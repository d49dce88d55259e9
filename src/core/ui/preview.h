#pragma once
// The on-screen preview of a laid-out report, maximised, from which the user
// prints. Runs modally through the message service, so a test that reaches it
// gets a recorded dialog instead of a window waiting for a click.

#include "core/report/document.h"

#include <QString>

class QWidget;

namespace talvane::report {

// `title` captions the preview (without one, the document's own title);
// `fileName` names the document for printing to a file (the proposed file
// name); without it the title does.
void showPreview(const Document& doc, QWidget* parent = nullptr, const QString& title = QString(),
                 const QString& fileName = QString());

} // namespace talvane::report
