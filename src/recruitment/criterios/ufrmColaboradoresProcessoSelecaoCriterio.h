#pragma once
// The applications of one criterion to one person, listed from a criterion
// card: "Editar" opens the application wizard on the current one, "Excluir"
// deletes it.

#include "recruitment/criterios/ufraCriterios.h"

namespace talvane {

class TfrmColaboradoresProcessoSelecaoCriterio : public ui::TfrmBase {
    Q_OBJECT
public:
    TfrmColaboradoresProcessoSelecaoCriterio(Sessao& sessao, QWidget* owner, int ColaboradorID, int CriterioAvaliacaoID);

    data::ClientDataSet* cdsLista;
    ui::DBGrid* dbgLista;
    QPushButton *btnEditar, *btnExcluir, *btnFechar;

    void Editar();
    void Excluir();

private:
    void abre();
    int colaborador_, criterio_;
};

} // namespace talvane
