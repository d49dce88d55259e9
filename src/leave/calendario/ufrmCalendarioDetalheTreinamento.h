#pragma once
// The details of a training of the calendar (its load and participants), read
// while the window is created.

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

class TfrmCalendarioDetalheTreinamento : public ui::TfrmBase {
    Q_OBJECT
public:
    TfrmCalendarioDetalheTreinamento(Sessao& sessao, QWidget* owner, int TreinamentoID);

private:
    QTabWidget* pgcTreinamento;
    QLineEdit* edtCodigo;
    QLineEdit* edtTitulo;
    QPlainTextEdit* memDescricao;
    QLineEdit* edtLocal;
    QLabel* lblTotalDias;
    QLabel* lblCargaHoraria;
    QLabel* lblTotalIntervalo;
    data::ClientDataSet* cdsParticipantes;
    ui::DBGrid* dbgParticipantes;

protected:
    void showEvent(QShowEvent* e) override;
};

} // namespace talvane
