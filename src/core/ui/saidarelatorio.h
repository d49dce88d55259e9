#pragma once
// Sending a laid-out report where the user chooses ("Opções"): the preview
// (maximised), a printer, or a PDF file.

#include "core/report/document.h"

#include <QDialog>
#include <QString>

class QButtonGroup;
class QWidget;

namespace talvane::ui {

// Where a report goes: preview, printer or a PDF file.
class TfrmOpcoesRelatorio : public QDialog {
    Q_OBJECT
public:
    enum Destino { Previa = 0, Impressora = 1, ArquivoPdf = 2 };
    explicit TfrmOpcoesRelatorio(QWidget* parent = nullptr);
    Destino destino() const;
    void defineDestino(Destino d);

private:
    QButtonGroup* grupo_;
};

// Asks where to, then sends the document there. False when the user cancelled
// the choice, the printer dialog or the file name. A printer or file that
// fails raises data::DatabaseError with the reason.
bool enviaRelatorio(QWidget* pai, const report::Document& doc, const QString& titulo, const QString& nomeArquivo);

} // namespace talvane::ui
