#pragma once
// The datasets of "Banco de Dururodi" and their defaults: the company's people
// who are not rejected (cdsC, a new one the company's and a candidate; Col,
// Criterios and the calc flags worked out from the per-person facts), the
// current person's document row (cdsCD, a new one the current person's), the
// criteria one can rank by (cdsCA), the ranking of one criterion (cdsCAC,
// read-only, with its text and stars) and the states of the identity card
// (cdsEstado). The window (ufrmColaboradoresProcessoSelecao) binds onto them;
// a conflict on saving is resolved in a dialog over the window.

#include "core/access/sessao.h"
#include "recruitment/bancocandidatos/listaCandidatos.h"

#include <QObject>

class QWidget;

namespace talvane::data {
class ClientDataSet;
}

namespace talvane {

class TdmColaboradoresProcessoSelecao : public QObject {
    Q_OBJECT
public:
    TdmColaboradoresProcessoSelecao(Sessao& sessao, QWidget* janela);
    ~TdmColaboradoresProcessoSelecao() override;

    data::ClientDataSet *cdsC, *cdsCD, *cdsCA, *cdsCAC, *cdsEstado;
    // What the list's columns and filters know of each person.
    recruitment::FatosPessoas fatos;

    // The facts read again.
    void leFatos();
    // The people read again (the controls held meanwhile).
    void abrePessoas();
    // The current person's key; 0 without one or on a new person.
    int pessoa() const;
    void abreDocumentos(int ColaboradorID);
    void abreCriterios();
    void abreRanking(int CriterioAvaliacaoID);
    void abreEstados();

private:
    Sessao& sessao_;
};

} // namespace talvane
