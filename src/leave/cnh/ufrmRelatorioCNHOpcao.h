#pragma once
// Driving-licence expiry reports: the chooser between the report by employee
// and the report by team.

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

class TfrmRelatorioCNHOpcao : public ui::TfrmBase {
    Q_OBJECT
public:
    TfrmRelatorioCNHOpcao(Sessao& sessao, QWidget* owner);

private:
    QRadioButton* rbColaborador;
    QRadioButton* rbEquipe;
    QPushButton* btnAbrir;
    QPushButton* btnFechar;

public:
    void Abrir();
};

} // namespace talvane
