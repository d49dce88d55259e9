#pragma once
// "Duplicar Feriados": copies the holidays of the year "De:" to the year
// "Para:"; after a copy `vAno` holds the target year.

#include "core/ui/ufrmBase.h"

#include <QHash>

class QAction;
class QBoxLayout;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;

namespace talvane::data {
class ClientDataSet;
class DataSource;
class SqlConnection;
} // namespace talvane::data
namespace talvane::ui {
class DBGrid;
}

namespace talvane {

class TfrmDuplicarFeriados : public ui::TfrmBase {
    Q_OBJECT
public:
    TfrmDuplicarFeriados(Sessao& sessao, QWidget* owner, int Ano);

    int vAno;

private:
    QSpinBox* edtDe;
    QSpinBox* edtPara;
    QPushButton* btnDuplicar;
    QPushButton* btnCancelar;

public:
    // "&Duplicar": the checks, the question and the copy.
    void Duplicar();

protected:
    void showEvent(QShowEvent* e) override;   // opens growing from its centre (200 ms)

private:
    bool animado_ = false;
};

} // namespace talvane
