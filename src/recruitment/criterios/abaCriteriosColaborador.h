#pragma once
// The employee record's "Critérios de Avaliação" tab: one criteria card per
// application of a criterion to the person (host kind 1), the highest
// ranking at the top, the notice when none is,
// and the record's commands that open the criterion wizard and the reject
// dialog. Installed by the record on itself.

namespace talvane {
class FichaColaborador;
namespace recruitment {
void instalaCriteriosColaborador(FichaColaborador& ficha);
}
} // namespace talvane
