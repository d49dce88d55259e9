#pragma once
// The details of a loan instalment of the calendar, read while the window is created.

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

class TfrmCalendarioDetalhesEmprestimo : public ui::TfrmBase {
    Q_OBJECT
public:
    TfrmCalendarioDetalhesEmprestimo(Sessao& sessao, QWidget* owner, const QDate& data, int EmprestimoParcelaID);

private:
    QLabel* lblNome;
    QLabel* lblTitulo;
    QLabel* lblDescricao;
    QLabel* lblValor;
    QLabel* lblPago;
    QLabel* imgFoto;
    QPlainTextEdit* memObs;
};

} // namespace talvane
