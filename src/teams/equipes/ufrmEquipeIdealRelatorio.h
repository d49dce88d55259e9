#pragma once
// The detailed compatibility report of a team against its linked ideal team
// (TfrmEquipeIdealRelatorio::gera).

#include "teams/equipes/compatibilidadeequipe.h"
#include "teams/equipes/relatoriosequipe.h"

#include "core/report/document.h"
#include "core/ui/ufrmBase.h"

namespace talvane {

namespace TfrmEquipeIdealRelatorio {

struct Resultado {
    report::Document documento;
    bool gerado = false;
};

// Reads the team's check against its ideal team, lays the report out and
// sends it where the user chooses ("Opções"). An error is shown in an
// "Aviso" box and nothing is sent. `pontua` defaults to the company's analyses.
Resultado gera(Sessao& sessao, QWidget* AOwner, int EquipeID, teams::Pontuador pontua = {});

} // namespace TfrmEquipeIdealRelatorio

} // namespace talvane
