#pragma once
// The blank questionnaire printout of an evaluation.
// TfrmImprimirQuestionario::gera prints it: the company's logo (without one the user is told once and the
// questionnaire prints without it), the groups, questions and options laid
// out, then the preview. An evaluation without questions gives
// "Questionário Incompleto" and nothing is printed.

#include "core/access/sessao.h"
#include "core/report/document.h"

class QWidget;

namespace talvane {

namespace TfrmImprimirQuestionario {

struct Resultado {
    report::Document documento;
    bool gerado = false;
};

Resultado gera(Sessao& sessao, QWidget* AOwner, int AvaliacaoID);

} // namespace TfrmImprimirQuestionario

} // namespace talvane
