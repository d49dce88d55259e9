#pragma once
// The advancement analysis of a career plan ("Análise de Plano de Carreira"):
// TfrmRelatorioPlanoCarreiraAvanco::gera.

#include "core/report/document.h"
#include "core/ui/ufrmBase.h"
#include "profiles/planocarreira/avancoPlanoCarreira.h"

#include <QList>
#include <vector>

namespace talvane {

namespace TfrmRelatorioPlanoCarreiraAvanco {

struct Resultado {
    report::Document documento;   // empty when it was not made
};

// EquipeID > 0: the team's members and leader; else the people of `ListaColaborador`.
Resultado gera(Sessao& sessao, QWidget* AOwner, int EquipeID, const QList<int>& ListaColaborador);

} // namespace TfrmRelatorioPlanoCarreiraAvanco

} // namespace talvane
