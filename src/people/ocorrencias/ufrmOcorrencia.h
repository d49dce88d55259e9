#pragma once
// "Ocorrências de Minha Responsabilidade": the occurrences the signed-in user
// registered whose reminder date lies between two dates, with a jump into
// the employee record in occurrence-only mode. FiltroDias 1, 7 or 30 sets the
// dates to the server's today and today + 0, 7 or 30 days.

#include "core/ui/ufrmBase.h"

class QAction;
class QDateEdit;
class QPushButton;

namespace talvane::data {
class ClientDataSet;
class DataSource;
} // namespace talvane::data
namespace talvane::ui {
class DBGrid;
}

namespace talvane {

class TfrmOcorrencia : public ui::TfrmBase {
    Q_OBJECT
public:
    TfrmOcorrencia(Sessao& sessao, QWidget* AOwner, int FiltroDias);
    ~TfrmOcorrencia() override;

private:
    data::ClientDataSet* cdsOcorrencia;
    data::DataSource* dtsOcorrencia;
    QDateEdit* dtpInicio;
    QDateEdit* dtpTermino;
    ui::DBGrid* grdOcorrencia;
    QAction* actEditar;
    QPushButton* btnEditar;
    QPushButton* btnFechar;

public:
    // Keeps the occurrences whose DataAviso lies between the two dates.
    void FiltraPorDataAviso();
    void AtualizaAcaoEditar();
    void Reabre();
    // Opens the employee record of the current occurrence in occurrence-only mode.
    void EditarOcorrencia();

private:
    bool ajustando_ = false;
};

} // namespace talvane
