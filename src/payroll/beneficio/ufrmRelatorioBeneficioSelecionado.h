#pragma once
// The holders report of one benefit ("rvpRelatorioBeneficio"):
// TfrmRelatorioBeneficioSelecionado::gera computes the totals through the run's
// benefit module (moduloBeneficio), lays the report out and opens the preview.

#include "core/access/sessao.h"
#include "core/report/document.h"
#include "payroll/beneficio/relatoriobeneficio.h"

class QWidget;

namespace talvane {

namespace TfrmRelatorioBeneficioSelecionado {

struct Resultado {
    payroll::RelatorioBeneficio dados;
    report::Document documento;
    bool gerado = false;
};

Resultado gera(Sessao& sessao, QWidget* AOwner, int BeneficioID);

} // namespace TfrmRelatorioBeneficioSelecionado

} // namespace talvane
