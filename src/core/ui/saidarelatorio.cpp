/*
 * Lets the user pick a destination for a report and carries it out. enviaRelatorio runs the
 * options dialog, reads destino() and branches to preview, printer or PDF. A cancelled dialog ends
 * in false, while a failed print or PDF write throws, so callers can tell the two apart.
 */
#include "core/ui/saidarelatorio.h"

#include "core/data/connection.h"
#include "core/report/output.h"
#include "core/ui/messages.h"
#include "core/ui/preview.h"

#include <QButtonGroup>
#include <QDialogButtonBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QRadioButton>
#include <QVBoxLayout>

namespace talvane::ui {

TfrmOpcoesRelatorio::TfrmOpcoesRelatorio(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmOpcoesRelatorio"));
    setWindowTitle(QStringLiteral("Opções"));
    grupo_ = new QButtonGroup(this);
    auto* v = new QVBoxLayout(this);
    const char* const textos[] = {"Visualizar", "Impressora", "Arquivo PDF"};
    const char* const nomes[] = {"rbPrevia", "rbImpressora", "rbArquivoPdf"};
    // The loop index is both the button's id and its Destino value, so both arrays must keep the
    // order of the enum: index 2 is "Arquivo PDF" and ArquivoPdf.
    for (int i = 0; i < 3; ++i) {
        auto* rb = new QRadioButton(QString::fromUtf8(textos[i]), this);
        rb->setObjectName(QString::fromLatin1(nomes[i]));
        grupo_->addButton(rb, i);
        v->addWidget(rb);
    }
    // One button starts checked, so destino() has a valid id even when the user just presses OK;
    // with none checked, checkedId() would give -1.
    grupo_->button(0)->setChecked(true);
    auto* botoes = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(botoes, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(botoes, &QDialogButtonBox::rejected, this, &QDialog::reject);
    v->addWidget(botoes);
}

TfrmOpcoesRelatorio::Destino TfrmOpcoesRelatorio::destino() const { return Destino(grupo_->checkedId()); }

void TfrmOpcoesRelatorio::defineDestino(Destino d) { grupo_->button(int(d))->setChecked(true); }

bool enviaRelatorio(QWidget* pai, const report::Document& doc, const QString& titulo, const QString& nomeArquivo) {
    TfrmOpcoesRelatorio opcoes(pai);
    if (execModal(&opcoes) != QDialog::Accepted) return false;
    switch (opcoes.destino()) {
    case TfrmOpcoesRelatorio::Previa:
        report::showPreview(doc, pai, titulo);
        return true;
    case TfrmOpcoesRelatorio::Impressora: {
        QPrinter impressora(QPrinter::HighResolution);
        impressora.setDocName(titulo);
        // The printer is prepared from the document before the print dialog opens on the same
        // object, so the dialog starts from those settings and the user's choices come last.
        report::preparePrinter(doc, impressora);
        QPrintDialog dialogo(&impressora, pai);
        if (execModal(&dialogo) != QDialog::Accepted) return false;
        QString erro;
        if (!report::printDocument(doc, impressora, &erro)) throw data::DatabaseError(erro);
        return true;
    }
    case TfrmOpcoesRelatorio::ArquivoPdf: {
        const QString pdf = messages().saveFileNameWithSuffix(QStringLiteral("Salvar Relatório"),
                                                              QStringLiteral("Arquivos PDF (*.pdf)"), nomeArquivo,
                                                              QStringLiteral("pdf"));
        // An empty name means the user gave up on the file, so nothing is written.
        if (pdf.isEmpty()) return false;
        QString erro;
        if (!report::writePdf(doc, pdf, &erro, titulo)) throw data::DatabaseError(erro);
        return true;
    }
    }
    // Reached only if the checked id is none of the three destinations.
    return false;
}

} // namespace talvane::ui
