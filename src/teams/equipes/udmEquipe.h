#pragma once
// The datasets of "Cadastro de Equipe" and the team's rule: the register's
// list (the window's cdsPadrao, which the module fills in: the company's
// teams by name, with calcBudget; a team needs a name), the leader
// candidates and the linked ideal team's requirement rows (both in memory),
// and the company's budgets of teams. The window (ufrmEquipe) binds onto them.

#include "core/data/recusa.h"
#include "core/access/sessao.h"

#include <QObject>
#include <QSet>
#include <functional>

namespace talvane::data {
class ClientDataSet;
}

namespace talvane {

class TdmEquipe : public QObject {
    Q_OBJECT
public:
    TdmEquipe(Sessao& sessao, data::ClientDataSet* cdsPadrao, QObject* parent = nullptr);
    ~TdmEquipe() override;

    data::ClientDataSet* cdsColaborador;   // ColaboradorID, Nome
    data::ClientDataSet* cdsEIP;           // EquipeIdealPerfilID, EquipeIdealID, Qtd, icalcQtdEncontrada, Area
    data::ClientDataSet* cdsB;             // the company's budgets of teams (read-only)

    // Opens the budgets, then the teams, of the session's company.
    void abre();
    // Shows only the budgets of `equipe` (none without a team).
    void filtraBudgets(int equipe);

    // Told what a post refused (the post then ends quietly).
    data::AoRecusar aoRecusar;

private:
    Sessao& sessao_;
    data::ClientDataSet* cdsPadrao_;
    QSet<int> equipesComBudget_;
};

} // namespace talvane
