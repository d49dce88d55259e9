#include "core/ui/esperarede.h"

#include "core/ui/messages.h"

#include <QApplication>
#include <QCoreApplication>
#include <QProgressBar>
#include <QProgressDialog>

namespace talvane::ui {

EsperaRede::EsperaRede(const QString& oQue, QWidget* janela)
    : oQue_(oQue), janela_(janela ? janela : QApplication::activeWindow()) {
    relogio_.start();
}

EsperaRede::~EsperaRede() = default;

net::Options EsperaRede::opcoes(net::Options base) {
    const std::function<bool(qint64, qint64)> anterior = base.progress;
    base.progress = [this, anterior](qint64 feito, qint64 total) {
        const bool segue = andamento(feito, total);
        return (!anterior || anterior(feito, total)) && segue;
    };
    return base;
}

bool EsperaRede::andamento(qint64 feito, qint64 total) {
    if (cancelada_) return false;
    if (!caixa_ && relogio_.elapsed() >= kAtrasoMs) {
        caixa_ = std::make_unique<QProgressDialog>(oQue_, QStringLiteral("Cancelar"), 0, 0, janela_.data());
        // No percentage: a request's own bytes go first, and many answers
        // bring no size; the bar moves until a size is known.
        barra_ = new QProgressBar;
        barra_->setTextVisible(false);
        caixa_->setBar(barra_);
        caixa_->setRange(0, 0);
        caixa_->setObjectName(QStringLiteral("dlgEsperaRede"));
        caixa_->setWindowTitle(QStringLiteral("Aguarde"));
        caixa_->setWindowModality(Qt::ApplicationModal);
        caixa_->setMinimumDuration(0);
        caixa_->setAutoClose(false);
        caixa_->setAutoReset(false);
        QObject::connect(caixa_.get(), &QProgressDialog::canceled, [this] { cancelada_ = true; });
        // Through the message service, which a test answers as the user would.
        messages().showProgress(caixa_.get());
    }
    if (caixa_) {
        // Kilobytes, so that files past 2 GiB still fit the bar's range.
        if (total > 0) {
            caixa_->setMaximum(int(total / 1024) + 1);
            caixa_->setValue(int(feito / 1024));
        }
        // The box is modal: only its "Cancelar" (or Esc) takes input.
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    } else {
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents, 50);
    }
    return !cancelada_;
}

} // namespace talvane::ui
