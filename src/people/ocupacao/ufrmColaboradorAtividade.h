#pragma once
// The employee record's "Ocupações" tab: adds activities of one function, one
// row per addition, and stays open for further additions. Created with the
// record as owner, shown modally, freed by its caller.

#include "core/ui/ufrmBase.h"

#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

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

class TfrmColaboradorAtividade : public ui::TfrmBase {
    Q_OBJECT
public:
    TfrmColaboradorAtividade(Sessao& sessao, QWidget* owner, int ColaboradorID, int AreaAtividadeID);

private:
    data::ClientDataSet* cdsAtividade;       // activities of the function the person does not hold
    ui::DBGrid* grdAtividade;
    QLabel* lblArea;
    QLabel* lblColaborador;
    QLabel* lblTotal;
    QLabel* lblEncontrado;
    QLineEdit* edtAtividade;
    QToolButton* btnLimpar;
    QPushButton* btnAdicionar;
    QPushButton* btnFechar;

public:
    // Called after each addition (the record reads its activity list again).
    std::function<void()> aposAdicionar;

    // Adds the selected row.
    void Adicionar();
    void Filtrar();

private:
    void abre();
    people::TdmOcupacaoColaborador* dm_;
    int colaborador_, area_;
};

} // namespace talvane
