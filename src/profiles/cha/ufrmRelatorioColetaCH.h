#pragma once
// The blank collection sheet of one catalogue group ("Coleta de C.H.").
// TfrmRelatorioColetaCH::gera makes the sheet and sends it to the preview, a
// printer or a PDF file as the user chooses ("Opções").

#include "core/report/document.h"
#include "core/ui/ufrmBase.h"

namespace talvane {

namespace TfrmRelatorioColetaCH {

struct Resultado {
    report::Document documento;   // empty when it was not made
};

Resultado gera(Sessao& sessao, QWidget* AOwner, int GrupoCHAID);

} // namespace TfrmRelatorioColetaCH

} // namespace talvane
