#pragma once
// The sheets of one function: Tipo 1 the description sheet ("Relatório de
// Função": knowledge with the chosen specialist items, skills,
// responsibilities, expected results, resources, challenges and contacts),
// Tipo 2 the responsibility sheet. The logo of company EmpresaID heads it
// (0: a template family's function, no logo and no notice). Any other Tipo is
// refused with a message and nothing is read.
// The sheet is made while the window is being created: to the preview, a
// printer or a PDF file as the user chooses ("Opções"). The window is never
// shown (show() changes nothing); the caller releases it at once.

#include "core/report/document.h"
#include "core/ui/ufrmBase.h"

namespace talvane {

class TfrmRelatorioFuncaoCHA : public ui::TfrmBase {
    Q_OBJECT
public:
    TfrmRelatorioFuncaoCHA(Sessao& sessao, QWidget* AOwner, int AreaAtividadeID, int Tipo, int EmpresaID);
    ~TfrmRelatorioFuncaoCHA() override;

    // The sheet as laid out (empty when it was not made).
    const report::Document& documento() const { return documento_; }
    void setVisible(bool visible) override;

private:
    report::Document documento_;
};

} // namespace talvane
