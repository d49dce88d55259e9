#pragma once
// The list of "Adicionar Candidato": the company's people who are not in the
// given selection process yet. The window (ufrmProcessoSelecaoAddCandidato)
// binds onto it and filters it by name in memory.

#include "core/access/sessao.h"

#include <QObject>

namespace talvane::data {
class ClientDataSet;
}

namespace talvane {

class TdmProcessoSelecaoAddCandidato : public QObject {
    Q_OBJECT
public:
    TdmProcessoSelecaoAddCandidato(Sessao& sessao, int ProcessoSelecaoID, QObject* parent);

    data::ClientDataSet* cdsLista;   // ColaboradorID, Nome

    // Reads the people available to the process again.
    void abre();
    // The current person's key; 0 without one.
    int candidatoAtual() const;

private:
    Sessao& sessao_;
    const int processo_;
};

} // namespace talvane
