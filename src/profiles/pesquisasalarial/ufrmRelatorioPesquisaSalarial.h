#pragma once
// "Resultado Pesquisa Salarial" of one job family: the peers' salary levels
// for each position of the family and the benefits page.
// TfrmRelatorioPesquisaSalarial::gera makes it and sends it to the preview, a
// printer or a PDF file as the user chooses. A company without logo gets the
// notice and no report.

#include "core/report/document.h"
#include "core/ui/ufrmBase.h"

namespace talvane {

namespace TfrmRelatorioPesquisaSalarial {

struct Resultado {
    report::Document documento;   // empty when it was not made
};

Resultado gera(Sessao& sessao, QWidget* AOwner, int FamiliaID);

} // namespace TfrmRelatorioPesquisaSalarial

} // namespace talvane
