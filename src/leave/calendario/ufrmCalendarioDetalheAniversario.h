#pragma once
// The details of a birthday or company anniversary of the calendar, read while
// the window is created.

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

class TfrmCalendarioDetalheAniversario : public ui::TfrmBase {
    Q_OBJECT
public:
    // Tipo 1: birthday; 2: company anniversary.
    TfrmCalendarioDetalheAniversario(Sessao& sessao, QWidget* owner, const QDate& data, int Tipo, int ColaboradorID);

private:
    QLabel* lblTitulo;
    QLabel* lblRotuloData;
    QLabel* lblData;
    QLabel* lblNome;
    QLabel* imgFoto;
};

} // namespace talvane
