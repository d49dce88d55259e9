#pragma once
// The dialog that links one of the company's ideal teams to the register's
// current team; the report of a team against its ideal team is
// TfrmEquipeIdealRelatorio.

#include "teams/equipes/compatibilidadeequipe.h"
#include "teams/equipes/relatoriosequipe.h"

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

class TdmEquipeIdealAdicionar;

class TfrmEquipeIdealAdicionar : public ui::TfrmBase {
    Q_OBJECT
public:
    // Acts on team `EquipeID` (the register's current team).
    TfrmEquipeIdealAdicionar(Sessao& sessao, QWidget* owner, int EquipeID);

private:
    // The module's lists (udmEquipeIdealAdicionar), which the window binds onto.
    data::ClientDataSet* cdsEI;    // the company's ideal teams, by title
    data::ClientDataSet* cdsEIP;   // requirement rows of the current ideal team
    ui::DBGrid* dbgEI;
    ui::DBGrid* dbgEIP;
    QLabel* lblFuncoes;
    QPushButton* btnSelecionar;
    QPushButton* btnFechar;

public:
    // "&Selecionar": asks, then replaces the team's link; true when linked.
    bool Selecionar();

private:
    void mostraRequisitos();
    int equipe_ = 0;
    TdmEquipeIdealAdicionar* dm_;
};

} // namespace talvane
