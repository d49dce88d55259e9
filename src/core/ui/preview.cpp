#include "core/ui/preview.h"

#include "core/report/output.h"
#include "core/ui/messages.h"

#include <QPrintPreviewDialog>
#include <QPrinter>

namespace talvane::report {

void showPreview(const Document& doc, QWidget* parent, const QString& titleGiven, const QString& fileName) {
    const QString title = titleGiven.isEmpty() ? doc.title() : titleGiven;
    QPrinter printer(QPrinter::HighResolution);
    preparePrinter(doc, printer);
    if (!fileName.isEmpty()) printer.setDocName(fileName);
    else if (!title.isEmpty()) printer.setDocName(title);
    QPrintPreviewDialog dialog(&printer, parent);
    if (!title.isEmpty()) dialog.setWindowTitle(title);
    // The preview's print goes through here too; a file it could not write is said.
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog, [&doc](QPrinter* p) {
        QString erro;
        if (!printDocument(doc, *p, &erro)) talvane::ui::showError(erro);
    });
    dialog.setWindowState(dialog.windowState() | Qt::WindowMaximized);
    talvane::ui::messages().execDialog(&dialog);
}

} // namespace talvane::report
