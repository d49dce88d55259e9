#pragma once
// A window that closes only when its pending work allows: every way of closing
// (the title bar's button, Esc, accept, reject) asks `preparaFechamento()`
// first and the window stays open when it refuses; once it has agreed, later
// closes go through without asking again.

#include "core/ui/ufrmBase.h"

namespace talvane::ui {

class TfrmFechamentoGuardado : public TfrmBase {
    Q_OBJECT
public:
    using TfrmBase::TfrmBase;

protected:
    // Saves or discards the window's pending work; false keeps the window open.
    virtual bool preparaFechamento() = 0;
    void closeEvent(QCloseEvent* event) override;
    void done(int result) override;

private:
    bool fechamentoPermitido();
    bool fechamentoAceito_ = false;
};

} // namespace talvane::ui
