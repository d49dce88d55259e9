#include "DadosPadrao.h"

namespace talvane {

void CriarTiposOcorrenciaPadrao(data::SqlConnection& c, int empresaId) { GarantirExamesPadrao(c, empresaId); }
void GarantirExamesPadrao(data::SqlConnection&, int) {}
void CriarItensFolhaExemplo(data::SqlConnection&, int) {}

} // namespace talvane
