#pragma once
// "Resultado Pesquisa Salarial" of one job family: the peers' salary levels
// for each position of the family and the benefits page. The report is made
// while the window is being created, to the preview, a printer or a PDF file
// as the user chooses; the window is never shown and the caller releases it
// at once. A company without logo gets the notice and no report.

#include "core/report/document.h"
#include "core/ui/ufrmBase.h"

namespace talvane {

class TfrmRelatorioPesquisaSalarial : public ui::TfrmBase {
    Q_OBJECT
public:
    TfrmRelatorioPesquisaSalarial(Sessao& sessao, QWidget* AOwner, int FamiliaID);
    ~TfrmRelatorioPesquisaSalarial() override;

    // The report as laid out (empty when it was not made).
    const report::Document& documento() const { return documento_; }
    void setVisible(bool visible) override;

private:
    report::Document documento_;
};

} // namespace talvane
