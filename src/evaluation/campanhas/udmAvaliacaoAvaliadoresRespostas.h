#pragma once
// The list of "Visualizar Respostas": the answered logins of an evaluator
// (tipo 2, with the person evaluated) or about a person evaluated (with the
// evaluator), each given its unique identifier the first time it is listed.
// The window (ufrmAvaliacaoAvaliadoresRespostas) binds onto it.

#include "core/access/sessao.h"

#include <QObject>

namespace talvane::data {
class ClientDataSet;
}

namespace talvane {

class TdmAvaliacaoAvaliadoresRespostas : public QObject {
    Q_OBJECT
public:
    TdmAvaliacaoAvaliadoresRespostas(Sessao& sessao, int tipo, QObject* parent = nullptr);

    data::ClientDataSet* cdsRespondidas; // answered logins with IDUnico and calcAvaliacao; read-only

    // The answered logins of `id` (the evaluator's row for tipo 2, the
    // evaluated one's otherwise), on the first.
    void abre(int id);

private:
    Sessao& sessao_;
    int tipo_;
};

} // namespace talvane
