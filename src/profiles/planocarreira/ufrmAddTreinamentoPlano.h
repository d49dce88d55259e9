#pragma once
// "Adicionar Treinamento": ticks trainings of the signed-in company that have
// no validity and that the career-plan level does not require yet; "&Confirmar"
// links the ticked ones to the level, all in one transaction. "Gerenciar
// Treinamentos" opens the training register and reads the list again (the
// ticks of trainings still listed stay).
//
//     TfrmAddTreinamentoPlano frm(sessao, this, TituloPlanoCarreiraID);
//     ui::execModal(&frm);          // Accepted when trainings were added

#include "core/ui/ufrmBase.h"

#include <QList>
#include <QSet>

class QLabel;
class QPushButton;

namespace talvane::data {
class ClientDataSet;
class DataSource;
}
namespace talvane::ui {
class DBGrid;
}

namespace talvane {

namespace profiles {
class TdmAddTreinamentoPlano;
}

class TfrmAddTreinamentoPlano : public ui::TfrmBase {
    Q_OBJECT
public:
    TfrmAddTreinamentoPlano(Sessao& sessao, QWidget* owner, int TituloPlanoCarreiraID);
    ~TfrmAddTreinamentoPlano() override;

private:
    data::ClientDataSet* cdsTreinamento;   // the module's (udmAddTreinamentoPlano): the tick, TreinamentoID, Codigo, Titulo
    ui::DBGrid* dbgTreinamento;
    QLabel* lblTotal;                      // "Total de treinamentos: " + rows
    QPushButton* btnGerenciar;             // "Gerenciar Treinamentos"
    QPushButton* btnConfirmar;
    QPushButton* btnCancelar;

public:
    // Toggles the tick of the current row.
    void alterna();
    // The ticked trainings.
    QList<int> marcados() const;
    void gerenciar();
    // Links the ticked trainings to the level and closes; true when it did.
    bool confirmar();

private:
    void carrega();

    profiles::TdmAddTreinamentoPlano* dm_;
    data::DataSource* dtsTreinamento;
};

} // namespace talvane
