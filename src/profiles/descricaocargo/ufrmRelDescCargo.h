#pragma once
// The job description sheet of a career-plan level (the chooser of the level
// to print for one function is TfrmSelectCargoFuncao).
//
//     TfrmRelDescCargo frm(sessao, this, TituloPlanoCarreiraID);   // prints at once
//
// TfrmRelDescCargo makes the sheet while it is being created: to the preview,
// a printer or a PDF file as the user chooses ("Opções"). It is never shown;
// the caller releases it at once. A company without logo gets the logo notice
// and no sheet.

#include "core/report/document.h"
#include "core/ui/ufrmBase.h"

#include <vector>

namespace talvane {

class TfrmRelDescCargo : public ui::TfrmBase {
    Q_OBJECT
public:
    // A level key of 0 or less is refused with "Bug: PlanoID=<key>" and
    // nothing is printed.
    TfrmRelDescCargo(Sessao& sessao, QWidget* AOwner, int Plano);
    ~TfrmRelDescCargo() override;

    int Plano() const { return plano_; }
    // The sheet as laid out (empty when it was not made).
    const report::Document& documento() const { return documento_; }
    void setVisible(bool visible) override;

private:
    int plano_;
    report::Document documento_;
};

// The function's "Relatório padrão ISO": "Essa função ainda não pertence a
// nenhum cargo." when no position uses the function, else the level chooser
// (modal).
void AbreRelatorioFuncaoISO(Sessao& sessao, QWidget* AOwner, int AreaAtividadeID);

} // namespace talvane
