#pragma once
// The team selection of the driving-licence expiry report by team.

#include "core/report/document.h"
#include "core/ui/ufrmBase.h"

#include <QDate>

class QButtonGroup;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableWidget;

namespace talvane {

class TfrmRelatorioVencimentoCNHEquipeSeleciona : public ui::TfrmBase {
    Q_OBJECT
public:
    TfrmRelatorioVencimentoCNHEquipeSeleciona(Sessao& sessao, QWidget* owner);

private:
    QLineEdit* edtBuscar;
    QTableWidget* grdEquipes;   // Nome, "Qtd. Membros", "Líder"; the id in the first cell's user data
    QRadioButton* rbPeriodo;
    QRadioButton* rbVencidas;
    QGroupBox* gbPeriodo;
    QDateEdit* dtpInicio;
    QDateEdit* dtpTermino;
    QPushButton* btnGerar;
    QPushButton* btnFechar;

public:
    bool Gerar();
    // The last report made from here (tests read its pages).
    report::Document ultimo;
};

} // namespace talvane
