/*
 * Asks the user for a destination and sends a laid-out report there: true means it was previewed,
 * printed or written, false that a dialog was cancelled, and a failed print or PDF write is thrown
 * as DatabaseError.
 */
#include "saidaRelatorio.h"

#include "core/data/connection.h"
#include "core/report/output.h"
#include "core/ui/messages.h"
#include "core/ui/preview.h"
#include "ufrmPerfilIdealFuncaoDetalheRelatorio.h"

#include <QPrintDialog>
#include <QPrinter>

namespace talvane::profiles {

bool enviaRelatorio(QWidget* pai, const report::Document& doc, const QString& titulo, const QString& nomeArquivo) {
    TfrmOpcoesRelatorio opcoes(pai);
    if (ui::execModal(&opcoes) != QDialog::Accepted) return false;
    switch (opcoes.destino()) {
    case TfrmOpcoesRelatorio::Previa:
        report::showPreview(doc, pai, titulo);
        return true;
    case TfrmOpcoesRelatorio::Impressora: {
        QPrinter impressora(QPrinter::HighResolution);
        impressora.setDocName(titulo);
        // The printer takes its setup from the document before the dialog opens, so what the user
        // then picks there is applied last.
        report::preparePrinter(doc, impressora);
        QPrintDialog dialogo(&impressora, pai);
        if (ui::execModal(&dialogo) != QDialog::Accepted) return false;
        if (!report::printDocument(doc, impressora))
            throw data::DatabaseError(QStringLiteral("Não foi possível imprimir o relatório."));
        return true;
    }
    case TfrmOpcoesRelatorio::ArquivoPdf: {
        const QString pdf = ui::messages().saveFileName(QStringLiteral("Salvar Relatório"),
                                                        QStringLiteral("Arquivos PDF (*.pdf)"), nomeArquivo);
        // An empty name means that no file was chosen, which counts as cancelling.
        if (pdf.isEmpty()) return false;
        QString erro;
        if (!report::writePdf(doc, pdf, &erro, titulo)) throw data::DatabaseError(erro);
        return true;
    }
    }
    // Reached only if destino() gives none of the three values above.
    return false;
}

} // namespace talvane::profiles
