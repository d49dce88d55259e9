#pragma once
// "Cargo Reporte", a dialog of the occupations window: a position the current
// one reports to. Takes the session first, is shown modally and freed by its caller.

#include "core/ui/ufrmBase.h"

#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;

namespace talvane::data {
class ClientDataSet;
class DataSource;
}
namespace talvane::ui {
class DBGrid;
}

namespace talvane {

// "Cargo Reporte": the positions of the family, other than the current one,
// that it does not report to yet, with a name filter.
class TfrmReporte : public ui::TfrmBase {
    Q_OBJECT
public:
    TfrmReporte(Sessao& sessao, QWidget* owner, int TituloID, int FamiliaID);

private:
    data::ClientDataSet* cdsCargo;    // TituloID, Titulo
    QLabel* lblCargo;
    QLineEdit* edtFiltro;
    ui::DBGrid* dbgCargo;
    QPushButton* btnSelecionar;
    QPushButton* btnCancelar;

public:
    void filtra(const QString& texto);
    void seleciona();

protected:
    void showEvent(QShowEvent* event) override;

private:
    int tituloID_;
};

} // namespace talvane
