#pragma once
// The applications of one criterion to one person (title, ranking, dates and
// the user who applied it), and their deletion. The window
// (ufrmColaboradoresProcessoSelecaoCriterio) binds onto the list.

#include "core/access/sessao.h"

#include <QObject>

namespace talvane::data {
class ClientDataSet;
}

namespace talvane {

class TdmColaboradoresProcessoSelecaoCriterio : public QObject {
    Q_OBJECT
public:
    TdmColaboradoresProcessoSelecaoCriterio(Sessao& sessao, int ColaboradorID, int CriterioAvaliacaoID, QObject* parent);

    data::ClientDataSet* cdsLista;

    void abre();
    // Deletes the current application with its answers (nothing without one).
    void excluiAtual();

private:
    Sessao& sessao_;
    const int colaborador_, criterio_;
};

} // namespace talvane
