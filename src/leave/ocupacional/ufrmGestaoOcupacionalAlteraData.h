#pragma once
// "Atualização de Exame": extends the selected exam to a new date, with its log row.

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

// "Atualização de Exame": extends the selected exam.
class TfrmGestaoOcupacionalAlteraData : public ui::TfrmBase {
    Q_OBJECT
public:
    TfrmGestaoOcupacionalAlteraData(Sessao& sessao, QWidget* owner, qint64 ExamID);

private:
    QLabel* lblExame;
    QLabel* lblDataAntiga;
    QLineEdit* edtNovaData;     // dd/mm/yyyy; empty when the type has no validity
    QComboBox* cbxClinica;
    QLineEdit* edtCRM;
    QLineEdit* edtNomeMedico;
    QLabel* lblCargo;
    QComboBox* cbxCargo;
    QPushButton* btnSalvar;
    QPushButton* btnCancelar;

public:
    bool Salvar();

private:
    qint64 ExamID_;
    data::ClientDataSet* cdsClinicas_;
    data::ClientDataSet* cdsCargos_;
    bool mudaCargo_ = false;
};

} // namespace talvane
