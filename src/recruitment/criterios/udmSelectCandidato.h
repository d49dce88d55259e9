#pragma once
// The datasets of "Aplicar Critério de Avaliação": the people one may apply a
// criterion to (never admitted, Col 0, and active employees, Col 1, with
// calcCol; rejected people left out), the company's criteria still to choose
// (cdsL), those chosen to apply (cdsCNA, in memory) and those the person
// already has (cdsCA). The window (ufrmSelectCandidato) binds onto them.

#include "core/access/sessao.h"

#include <QObject>

namespace talvane::data {
class ClientDataSet;
}

namespace talvane {

class TdmSelectCandidato : public QObject {
    Q_OBJECT
public:
    TdmSelectCandidato(Sessao& sessao, QObject* parent);
    ~TdmSelectCandidato() override;

    data::ClientDataSet *cdsCol, *cdsL, *cdsCNA, *cdsCA;

    void abrePessoas();
    // The current person's key; 0 without one.
    int pessoa() const;
    // The criteria to choose from and the current person's, none chosen yet.
    void abreCriterios();
    // Moves the current criterion (or every one) from the list to choose from
    // to the chosen ones (paraAplicar) or back; the moved one stays current.
    void move(bool paraAplicar, bool todos);

private:
    Sessao& sessao_;
};

} // namespace talvane
