#pragma once
// The driving-licence expiry report of one team (TfrmRelatorioVencimentoCNHEquipe::gera).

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

namespace TfrmRelatorioVencimentoCNHEquipe {

struct Resultado {
    bool gerado = false;
    QString Titulo;
    int Total = 0;
    report::Document documento;
};

Resultado gera(Sessao& sessao, QWidget* owner, bool SomenteVencidas, const QDate& DataTermino, const QDate& DataInicio,
               int EquipeID);

} // namespace TfrmRelatorioVencimentoCNHEquipe

} // namespace talvane
