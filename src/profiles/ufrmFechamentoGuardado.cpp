/*
 * Makes the close event and done() pass the same check. An accepted answer is remembered, so a
 * close that goes through both prepares once; a refusal is asked again next time.
 */
#include "profiles/ufrmFechamentoGuardado.h"

#include <QCloseEvent>

namespace talvane {

bool TfrmFechamentoGuardado::fechamentoPermitido() {
    if (!fechamentoAceito_) fechamentoAceito_ = preparaFechamento();
    return fechamentoAceito_;
}

void TfrmFechamentoGuardado::closeEvent(QCloseEvent* event) {
    if (!fechamentoPermitido()) {
        event->ignore();
        return;
    }
    ui::TfrmBase::closeEvent(event);
}

void TfrmFechamentoGuardado::done(int result) {
    if (!fechamentoPermitido()) return;
    ui::TfrmBase::done(result);
}

} // namespace talvane
