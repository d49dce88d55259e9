#pragma once
// The job description sheet of a career-plan level (the chooser of the level
// to print for one function is TfrmSelectCargoFuncao).
//
//     TfrmRelDescCargo::gera(sessao, this, TituloPlanoCarreiraID);
//
// It makes the sheet and sends it to the preview, a printer or a PDF file as
// the user chooses ("Opções"). A company without logo gets the logo notice
// and no sheet.

#include "core/report/document.h"
#include "core/ui/ufrmBase.h"

#include <vector>

namespace talvane {

namespace TfrmRelDescCargo {

struct Resultado {
    report::Document documento;   // empty when it was not made
};

// A level key of 0 or less is refused with "Bug: PlanoID=<key>" and
// nothing is printed.
Resultado gera(Sessao& sessao, QWidget* AOwner, int Plano);

} // namespace TfrmRelDescCargo

// The function's "Relatório padrão ISO": "Essa função ainda não pertence a
// nenhum cargo." when no position uses the function, else the level chooser
// (modal).
void AbreRelatorioFuncaoISO(Sessao& sessao, QWidget* AOwner, int AreaAtividadeID);

} // namespace talvane
