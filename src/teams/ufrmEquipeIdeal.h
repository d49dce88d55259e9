#pragma once
// Ideal teams: the dialog that links one of the company's ideal teams to the
// register's current team, and the detailed compatibility report of a team
// against its linked ideal team (made while the window is created; the
// window is never shown and the caller releases it at once).

#include "compatibilidadeequipe.h"
#include "relatoriosequipe.h"

#include "core/report/document.h"
#include "core/ui/ufrmBase.h"

class QLabel;
class QPushButton;

namespace talvane {

namespace data {
class ClientDataSet;
class DataSource;
} // namespace data
namespace ui {
class DBGrid;
}

class TfrmEquipeIdealAdicionar : public ui::TfrmBase {
    Q_OBJECT
public:
    // Acts on team `EquipeID` (the register's current team).
    TfrmEquipeIdealAdicionar(Sessao& sessao, QWidget* owner, int EquipeID);

    data::ClientDataSet* cdsEI;    // the company's ideal teams, by title
    data::ClientDataSet* cdsEIP;   // requirement rows of the current ideal team
    ui::DBGrid* dbgEI;
    ui::DBGrid* dbgEIP;
    QLabel* lblFuncoes;
    QPushButton* btnSelecionar;
    QPushButton* btnFechar;

    // "&Selecionar": asks, then replaces the team's link; true when linked.
    bool Selecionar();

private:
    void mostraRequisitos();
    int equipe_ = 0;
};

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
