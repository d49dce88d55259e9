#pragma once
// The choice of teams of "Estatística de Equipes": the company's teams by
// name with a mark each (cdsEquipe, in memory). The marks are a choice of
// what to report, not a write: the window holds the module outside its
// children, so access control, which makes a consulting user's datasets
// read-only, does not reach it.

#include "core/access/sessao.h"

#include <QObject>

namespace talvane::data {
class ClientDataSet;
}

namespace talvane {

class TdmRelatorioEstatisticaEquipe : public QObject {
    Q_OBJECT
public:
    explicit TdmRelatorioEstatisticaEquipe(Sessao& sessao, QObject* parent = nullptr);

    data::ClientDataSet* cdsEquipe;   // EquipeID, Nome, icalcSelecionado

    // Fills cdsEquipe with the company's teams, none marked; the first is current.
    void abre();

private:
    Sessao& sessao_;
};

} // namespace talvane
