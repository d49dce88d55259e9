#pragma once
// The sheets of one function: Tipo 1 the description sheet ("Relatório de
// Função": knowledge with the chosen specialist items, skills,
// responsibilities, expected results, resources, challenges and contacts),
// Tipo 2 the responsibility sheet. The logo of company EmpresaID heads it
// (0: a template family's function, no logo and no notice). Any other Tipo is
// refused with a message and nothing is read.
// TfrmRelatorioFuncaoCHA::gera makes the sheet and sends it to the preview, a
// printer or a PDF file as the user chooses ("Opções").

#include "core/report/document.h"
#include "core/ui/ufrmBase.h"

namespace talvane {

namespace TfrmRelatorioFuncaoCHA {

struct Resultado {
    report::Document documento;   // empty when it was not made
};

Resultado gera(Sessao& sessao, QWidget* AOwner, int AreaAtividadeID, int Tipo, int EmpresaID);

} // namespace TfrmRelatorioFuncaoCHA

} // namespace talvane
