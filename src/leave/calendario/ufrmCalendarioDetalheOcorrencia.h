#pragma once
// The details of an occurrence of the calendar, read while the window is created.

#include "core/ui/ufrmBase.h"

#include <QDate>
#include <QList>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QTabWidget;
class QWidget;

namespace talvane::data {
class ClientDataSet;
}
namespace talvane::ui {
class DBGrid;
}

namespace talvane {

class TfrmCalendarioDetalheOcorrencia : public ui::TfrmBase {
    Q_OBJECT
public:
    TfrmCalendarioDetalheOcorrencia(Sessao& sessao, QWidget* owner, int ColaboradorOcorrenciaID);

private:
    QLabel* lblOcorrencia;
    QLabel* lblNome;
    QLabel* lblTipo;
    QLabel* lblData;
    QLabel* lblResponsavel;
    QLabel* imgValidado;      // text "Sim"/"Não" beside the tick or cross picture
    QLabel* imgAviseMe;
    QWidget* pnAviso;
    QLabel* lblEmailAviso;
    QLabel* lblDataAviso;
    QLabel* imgFoto;
    QPlainTextEdit* memObs;
};

} // namespace talvane
