#pragma once
// The departments a position can be linked to (the company's teams the
// position has not yet), each with a tick, in memory; the ticked ones are
// linked to the position on confirming. The window (ufrmSelecionarDepSetor)
// binds onto the list.

#include "core/access/sessao.h"

#include <QObject>

namespace talvane::data {
class ClientDataSet;
}

namespace talvane::profiles {

class TdmSelecionarDepSetor : public QObject {
    Q_OBJECT
public:
    TdmSelecionarDepSetor(Sessao& sessao, int TituloID, QObject* parent);

    data::ClientDataSet* cdsEquipe;   // icalcSelecionado, EquipeID, Nome

    // Reads the teams again; the ticks of those still listed are kept.
    void carrega();
    // The current team ticked, or no longer.
    void alterna();
    // Links the ticked teams to the position; returns how many were linked.
    int confirma();

private:
    Sessao& sessao_;
    const int tituloID_;
};

} // namespace talvane::profiles
