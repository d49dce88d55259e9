#pragma once
// The applications of one criterion to one person, listed from a criterion
// card: "Editar" opens the application wizard on the current one, "Excluir"
// deletes it.

#include "recruitment/criterios/ufraCriterios.h"

namespace talvane {

class TdmColaboradoresProcessoSelecaoCriterio;

class TfrmColaboradoresProcessoSelecaoCriterio : public ui::TfrmBase {
    Q_OBJECT
public:
    TfrmColaboradoresProcessoSelecaoCriterio(Sessao& sessao, QWidget* owner, int ColaboradorID, int CriterioAvaliacaoID);

private:
    data::ClientDataSet* cdsLista;   // the module's (udmColaboradoresProcessoSelecaoCriterio)
    ui::DBGrid* dbgLista;
    QPushButton *btnEditar, *btnExcluir, *btnFechar;

public:
    void Editar();
    void Excluir();

private:
    TdmColaboradoresProcessoSelecaoCriterio* dm_;
    void abre();
    int colaborador_, criterio_;
};

} // namespace talvane
