#pragma once
// The blank exit-interview questionnaire ("Entrevista de Desligamento").
// TfrmRelDesligamento::gera prints it: it reads the company's logo (without one
// the user is told and nothing is printed), lays the questionnaire out and
// opens the preview, from which it is printed or saved as PDF.

#include "core/access/sessao.h"
#include "core/report/document.h"

class QWidget;

namespace talvane {

namespace TfrmRelDesligamento {

struct Resultado {
    report::Document documento;
    bool gerado = false;
};

Resultado gera(Sessao& sessao, QWidget* AOwner);

} // namespace TfrmRelDesligamento

} // namespace talvane
