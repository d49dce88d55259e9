#pragma once
// "Relatório de Plano de Carreira" of the positions chosen
// (TfrmRelatorioPlanoCarreiraSelecionados::gera, to "Opções").

#include "core/report/document.h"
#include "core/ui/ufrmBase.h"
#include "profiles/planocarreira/detalhePlanoCarreira.h"

#include <QList>
#include <vector>

namespace talvane {

namespace TfrmRelatorioPlanoCarreiraSelecionados {

struct Resultado {
    report::Document documento;
};

Resultado gera(Sessao& sessao, QWidget* AOwner, const QList<int>& Lista, bool cbConhecimento, bool cbResp,
               bool cbHabilidade, bool Agrupado);

} // namespace TfrmRelatorioPlanoCarreiraSelecionados

} // namespace talvane
