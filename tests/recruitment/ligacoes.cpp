// The employee record's criteria tab is installed by this folder when the
// client registers its windows; the tests here create the record directly.
#include "people/colaborador/ufrmColaboradores.h"
#include "recruitment/criterios/abaCriteriosColaborador.h"

namespace {
const bool ligado = (talvane::TfrmColaboradores::instalaCriterios = talvane::recruitment::instalaCriteriosColaborador, true);
}
