#include "leave/ferias/previewferias.h"
#include "core/data/textoportugues.h"

#include "core/report/output.h"
#include "core/ui/comando.h"
#include "core/ui/messages.h"

#include <QAction>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QToolBar>
#include <QVBoxLayout>

namespace talvane::leave {

TfrmPreviewFerias::TfrmPreviewFerias(const report::Document& doc, QWidget* parent, const QString& titulo,
                                     const QString& nomeArquivo)
    : QDialog(parent), doc_(doc), nomeArquivo_(nomeArquivo), impressora_(new QPrinter(QPrinter::HighResolution)) {
    setObjectName(QStringLiteral("frmPreviewFerias"));
    setWindowTitle(titulo);
    report::preparePrinter(doc_, *impressora_);
    impressora_->setDocName(nomeArquivo);
    auto* raiz = new QVBoxLayout(this);
    raiz->setContentsMargins(0, 0, 0, 0);
    auto* barra = new QToolBar(this);
    raiz->addWidget(barra);
    visualizador = new QPrintPreviewWidget(impressora_, this);
    visualizador->setObjectName(QStringLiteral("visualizador"));
    raiz->addWidget(visualizador, 1);
    connect(visualizador, &QPrintPreviewWidget::paintRequested, this,
            [this](QPrinter* p) {
                QString erro;
                if (!report::printDocument(doc_, *p, &erro)) ui::showError(erro);
            });

    auto acao = [&](const QString& texto, const QString& nome, auto fn) {
        QAction* a = barra->addAction(texto);
        a->setObjectName(nome);
        ui::aoAcionar(a, fn);
        return a;
    };
    acao(QStringLiteral("Imprimir"), QStringLiteral("actImprimir"), [this] {
        QPrintDialog dlg(impressora_, this);
        QString erro;
        if (ui::messages().execDialog(&dlg) == QDialog::Accepted && !report::printDocument(doc_, *impressora_, &erro))
            ui::showError(erro);
    });
    acao(QStringLiteral("Exportar PDF"), QStringLiteral("actExportarPdf"), [this] { ExportaPdf(); });
    barra->addSeparator();
    acao(QStringLiteral("Primeira"), QStringLiteral("actPrimeira"), [this] { visualizador->setCurrentPage(1); });
    acao(QStringLiteral("Anterior"), QStringLiteral("actAnterior"),
         [this] { visualizador->setCurrentPage(std::max(1, visualizador->currentPage() - 1)); });
    acao(QStringLiteral("Próxima"), QStringLiteral("actProxima"),
         [this] { visualizador->setCurrentPage(std::min(visualizador->pageCount(), visualizador->currentPage() + 1)); });
    acao(QStringLiteral("Última"), QStringLiteral("actUltima"), [this] { visualizador->setCurrentPage(visualizador->pageCount()); });
    barra->addSeparator();
    acao(QStringLiteral("Zoom +"), QStringLiteral("actZoomMais"), [this] { visualizador->zoomIn(); });
    acao(QStringLiteral("Zoom -"), QStringLiteral("actZoomMenos"), [this] { visualizador->zoomOut(); });
    acao(QStringLiteral("Página Inteira"), QStringLiteral("actPaginaInteira"), [this] { visualizador->fitInView(); });
    acao(QStringLiteral("Largura"), QStringLiteral("actLargura"), [this] { visualizador->fitToWidth(); });
    barra->addSeparator();
    edtLocalizar = new QLineEdit(barra);
    edtLocalizar->setObjectName(QStringLiteral("edtLocalizar"));
    edtLocalizar->setPlaceholderText(QStringLiteral("Localizar..."));
    edtLocalizar->setMaximumWidth(220);
    barra->addWidget(edtLocalizar);
    auto localizar = [this] {
        if (!edtLocalizar->text().trimmed().isEmpty() && Localiza(edtLocalizar->text().trimmed()) < 0)
            ui::showInfo(QStringLiteral("Texto não encontrado."), QStringLiteral("Atenção"));
    };
    ui::aoEnter(edtLocalizar, access::Tag::Nenhuma, localizar);
    acao(QStringLiteral("Localizar"), QStringLiteral("actLocalizar"), localizar);
    resize(1000, 800);
    setWindowState(windowState() | Qt::WindowMaximized);
}

TfrmPreviewFerias::~TfrmPreviewFerias() { delete impressora_; }

int TfrmPreviewFerias::paginaAtual() const { return visualizador->currentPage() - 1; }

bool TfrmPreviewFerias::ExportaPdf() {
    const QString arquivo = ui::messages().saveFileNameWithSuffix(QStringLiteral("Exportar PDF"), QStringLiteral("PDF (*.pdf)"),
                                                                   nomeArquivo_ + QStringLiteral(".pdf"), QStringLiteral("pdf"));
    if (arquivo.isEmpty()) return false;
    QString erro;
    if (!report::writePdf(doc_, arquivo, &erro, windowTitle())) {
        ui::showError(erro);
        return false;
    }
    return true;
}

int TfrmPreviewFerias::Localiza(const QString& texto) {
    const int n = doc_.pageCount();
    if (n == 0) return -1;
    // From the page after the current one, so a repeated search moves on.
    const int inicio = std::max(0, paginaAtual());
    for (int k = 1; k <= n; ++k) {
        const int i = (inicio + k) % n;
        for (const QString& t : doc_.pageTexts(i))
            if (data::contemTexto(t, texto)) {
                visualizador->setCurrentPage(i + 1);
                return i;
            }
    }
    return -1;
}

void mostraPreviewFerias(const report::Document& doc, QWidget* parent, const QString& titulo, const QString& nomeArquivo) {
    TfrmPreviewFerias dlg(doc, parent, titulo, nomeArquivo);
    ui::messages().execDialog(&dlg);
}

} // namespace talvane::leave
