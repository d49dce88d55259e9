#pragma once
// The blank two-page C.H.R fill-in form ("Preenchimento de C.H.R").
// The sheet is made while the window is being created: to the preview, a
// printer or a PDF file as the user chooses ("Opções"). The window is never
// shown (show() changes nothing); the caller releases it at once.

#include "core/report/document.h"
#include "core/ui/ufrmBase.h"

namespace talvane {

class TfrmRelatorioPreenchimentoCHR : public ui::TfrmBase {
    Q_OBJECT
public:
    TfrmRelatorioPreenchimentoCHR(Sessao& sessao, QWidget* AOwner);
    ~TfrmRelatorioPreenchimentoCHR() override;

    // The sheet as laid out (empty when it was not made).
    const report::Document& documento() const { return documento_; }
    void setVisible(bool visible) override;

private:
    report::Document documento_;
};

} // namespace talvane
