#pragma once
// The knowledge, skill and responsibility compatibility report of one
// employee (TfrmRelatorioCompatibilidadeCHRGerar::gera, to "Opções").

#include "core/report/document.h"
#include "core/ui/ufrmBase.h"
#include "profiles/compatibilidade/relatorioCompatibilidadeCHR.h"

#include <vector>

namespace talvane {

namespace TfrmRelatorioCompatibilidadeCHRGerar {

struct Resultado {
    bool gerou = false;
    profiles::DadosCHR dados;
    report::Document documento;
};

// Builds the report and sends it where the user chooses.
Resultado gera(Sessao& sessao, QWidget* owner, int ColaboradorID, bool Curso);

} // namespace TfrmRelatorioCompatibilidadeCHRGerar

} // namespace talvane
