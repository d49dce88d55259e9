#pragma once
// The blank two-page C.H.R fill-in form ("Preenchimento de C.H.R").
// TfrmRelatorioPreenchimentoCHR::gera makes the sheet and sends it to the
// preview, a printer or a PDF file as the user chooses ("Opções").

#include "core/report/document.h"
#include "core/ui/ufrmBase.h"

namespace talvane {

namespace TfrmRelatorioPreenchimentoCHR {

struct Resultado {
    report::Document documento;   // empty when it was not made
};

Resultado gera(Sessao& sessao, QWidget* AOwner);

} // namespace TfrmRelatorioPreenchimentoCHR

} // namespace talvane
