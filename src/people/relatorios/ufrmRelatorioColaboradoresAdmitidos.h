#pragma once
// "Contatos": the contact list of the company's active employees, with photos
// (ItemIndex 0) or without (1). TfrmRelatorioColaboradoresAdmitidos::gera
// produces the report: the company logo (without one the user is told and the
// list prints without it), the rows, the preview from which it is printed or
// saved as PDF.

#include "core/access/sessao.h"
#include "core/report/document.h"

class QWidget;

namespace talvane {

namespace TfrmRelatorioColaboradoresAdmitidos {

struct Resultado {
    report::Document documento;
    bool gerado = false;
    int total = 0;   // the persons listed
};

Resultado gera(Sessao& sessao, QWidget* AOwner, int ItemIndex);

} // namespace TfrmRelatorioColaboradoresAdmitidos

} // namespace talvane
