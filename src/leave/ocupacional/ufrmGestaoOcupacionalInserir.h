#pragma once
// "Inserir Exame": a new exam of one employee (an admission brings its periodic
// exam, see leave/ocupacional.h).

#include "core/ui/ufrmBase.h"
#include "core/data/recusa.h"

#include <QDate>

class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;

namespace talvane::data {
class ClientDataSet;
class DataSource;
}
namespace talvane::ui {
class DBGrid;
}

namespace talvane {

// "Inserir Exame" for one employee.
class TfrmGestaoOcupacionalInserir : public ui::TfrmBase {
    Q_OBJECT
public:
    TfrmGestaoOcupacionalInserir(Sessao& sessao, QWidget* owner, int ColaboradorID);
    ~TfrmGestaoOcupacionalInserir() override;

private:
    QComboBox* cbxExame;
    QDateEdit* dtpRealizado;
    QLineEdit* edtCRM;
    QLineEdit* edtNomeMedico;
    QComboBox* cbxClinica;
    QLabel* lblCargo;
    QComboBox* cbxCargo;
    QPushButton* btnSalvar;
    QPushButton* btnCancelar;

public:
    bool Salvar();

protected:
    void reject() override;

private:
    void mostraCargo();
    int ColaboradorID_;
    data::ClientDataSet* cdsCargos_;
    bool salvo_ = false;
};

} // namespace talvane
