#pragma once
// The preview of the planned-vacation lists: page navigation, zoom, a search
// through the pages' texts, printing, and export to PDF under a proposed name.

#include "core/report/document.h"

#include <QDialog>

class QLineEdit;
class QPrinter;
class QPrintPreviewWidget;

namespace talvane::leave {

class TfrmPreviewFerias : public QDialog {
    Q_OBJECT
public:
    TfrmPreviewFerias(const report::Document& doc, QWidget* parent, const QString& titulo, const QString& nomeArquivo);
    ~TfrmPreviewFerias() override;

    // Asks for the file (the proposed name + ".pdf") and writes it; true when written.
    bool ExportaPdf();
    // Shows the next page, from the current one on, whose texts contain
    // `texto` (ignoring case), wrapping round; its 0-based index, -1 when none.
    int Localiza(const QString& texto);
    int paginaAtual() const;   // 0-based

private:
    QPrintPreviewWidget* visualizador = nullptr;
    QLineEdit* edtLocalizar = nullptr;

private:
    const report::Document& doc_;
    QString nomeArquivo_;
    QPrinter* impressora_;
};

// Shows the preview modally (through the message service).
void mostraPreviewFerias(const report::Document& doc, QWidget* parent, const QString& titulo, const QString& nomeArquivo);

} // namespace talvane::leave
