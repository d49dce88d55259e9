/*
 * Gates closeEvent and done behind one remembered answer, so a close passing through both prepares
 * only once.
 */
#include "core/ui/ufrmFechamentoGuardado.h"

#include <QCloseEvent>

namespace talvane::ui {

bool TfrmFechamentoGuardado::fechamentoPermitido() {
    // Only agreement is kept; after a refusal the next attempt asks again.
    if (!fechamentoAceito_) fechamentoAceito_ = preparaFechamento();
    return fechamentoAceito_;
}

void TfrmFechamentoGuardado::closeEvent(QCloseEvent* event) {
    if (!fechamentoPermitido()) {
        event->ignore();
        return;
    }
    TfrmBase::closeEvent(event);
}

void TfrmFechamentoGuardado::done(int result) {
    // Returning here skips the base's done, so the result is dropped.
    if (!fechamentoPermitido()) return;
    TfrmBase::done(result);
}

} // namespace talvane::ui
