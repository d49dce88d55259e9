#pragma once
// The employee record's "Ocupações" tab: adds one function the person does
// not hold. Created with the record as owner, shown modally, freed by its caller.

#include "core/ui/ufrmBase.h"

class QPushButton;

namespace talvane {

namespace data {
class ClientDataSet;
}
namespace ui {
class DBGrid;
}
namespace people {
class TdmOcupacaoColaborador;
}

class TfrmColaboradorAreaAtividade : public ui::TfrmBase {
    Q_OBJECT
public:
    // The family and title of the person's position are kept for the caption
    // only: the list offers every function of the company.
    TfrmColaboradorAreaAtividade(Sessao& sessao, QWidget* owner, int ColaboradorID, int FamiliaID, const QString& Titulo);

private:
    data::ClientDataSet* cdsAreaAtividade;   // functions of the company the person does not hold
    ui::DBGrid* grdAreaAtividade;
    QPushButton* btnAdicionar;
    QPushButton* btnFechar;

public:
    void Adicionar();

private:
    people::TdmOcupacaoColaborador* dm_;
    int colaborador_;
};

} // namespace talvane
