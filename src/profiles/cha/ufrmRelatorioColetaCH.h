#pragma once
// The blank collection sheet of one catalogue group ("Coleta de C.H.").
// The sheet is made while the window is being created: to the preview, a
// printer or a PDF file as the user chooses ("Opções"). The window is never
// shown (show() changes nothing); the caller releases it at once.

#include "core/report/document.h"
#include "core/ui/ufrmBase.h"

namespace talvane {

class TfrmRelatorioColetaCH : public ui::TfrmBase {
    Q_OBJECT
public:
    TfrmRelatorioColetaCH(Sessao& sessao, QWidget* AOwner, int GrupoCHAID);
    ~TfrmRelatorioColetaCH() override;

    // The sheet as laid out (empty when it was not made).
    const report::Document& documento() const { return documento_; }
    void setVisible(bool visible) override;

private:
    report::Document documento_;
};

} // namespace talvane
