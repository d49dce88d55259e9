#pragma once
// The driving-licence expiry report of one team, run while it is created.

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

class TfrmRelatorioVencimentoCNHEquipe : public ui::TfrmBase {
    Q_OBJECT
public:
    TfrmRelatorioVencimentoCNHEquipe(Sessao& sessao, QWidget* owner, bool SomenteVencidas, const QDate& DataTermino,
                                     const QDate& DataInicio, int EquipeID);
    bool gerado = false;
    QString Titulo;
    int Total = 0;
    report::Document documento;
};

} // namespace talvane
