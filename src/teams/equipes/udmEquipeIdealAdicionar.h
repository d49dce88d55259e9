#pragma once
// The lists of "Equipe Ideal" (the picker of an ideal team for a team): the
// company's ideal teams by title and the requirement rows of the current one,
// both in memory. The window (ufrmEquipeIdealAdicionar) binds onto them.

#include "core/access/sessao.h"

#include <QObject>

namespace talvane::data {
class ClientDataSet;
}

namespace talvane {

class TdmEquipeIdealAdicionar : public QObject {
    Q_OBJECT
public:
    explicit TdmEquipeIdealAdicionar(Sessao& sessao, QObject* parent = nullptr);

    data::ClientDataSet* cdsEI;    // EquipeIdealID, Titulo
    data::ClientDataSet* cdsEIP;   // EquipeIdealPerfilID, Qtd, Area

    // Fills cdsEI with the company's ideal teams; the first is current.
    void abreEquipesIdeais();
    // Fills cdsEIP with the requirement rows of ideal team `ideal` (none below 1).
    void abreRequisitos(int ideal);

private:
    Sessao& sessao_;
};

} // namespace talvane
