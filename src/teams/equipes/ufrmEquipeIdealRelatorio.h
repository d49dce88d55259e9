#pragma once
// The detailed compatibility report of a team against its linked ideal team,
// made while the window is created; the window is never shown and the caller
// releases it at once.

#include "compatibilidadeequipe.h"
#include "relatoriosequipe.h"

#include "core/report/document.h"
#include "core/ui/ufrmBase.h"

namespace talvane {

class TfrmEquipeIdealRelatorio : public ui::TfrmBase {
    Q_OBJECT
public:
    // Reads the team's check against its ideal team, lays the report out and
    // sends it where the user chooses ("Opções"). An error is shown in an
    // "Aviso" box and nothing is sent. `pontua` defaults to the company's analyses.
    TfrmEquipeIdealRelatorio(Sessao& sessao, QWidget* AOwner, int EquipeID, teams::Pontuador pontua = {});

    int vEquipeID = 0;
    const report::Document& documento() const { return documento_; }
    bool gerado() const { return gerado_; }

private:
    report::Document documento_;
    bool gerado_ = false;
};

} // namespace talvane
