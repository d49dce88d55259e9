/*
 * Declares the modal dialog that reads and sets the validity of the data module's current
 * training.
 */
#pragma once

#include "core/ui/ufrmFechamentoGuardado.h"

class QAction;
class QButtonGroup;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;

namespace talvane::ui {
class DBGrid;
}
namespace talvane::data {
class DataSource;
}

namespace talvane {

class TdmGestaoTreinamento;

// "Selecione uma validade".
class TfrmValidadeTreinamento : public ui::TfrmBase {
    Q_OBJECT
public:
    TfrmValidadeTreinamento(Sessao& sessao, QWidget* owner, TdmGestaoTreinamento* dm);

private:
    QLineEdit* edtValidade;
    QButtonGroup* rdgTipo;     // 0 Dias, 1 Meses, 2 Anos
    QLabel* lblTipo;
    QPushButton* btnConfirmar;
    QPushButton* btnFechar;

public:
    bool Confirmar();

private:
    // Held as a plain pointer that this class never deletes; it must stay valid while the dialog
    // is open, since Confirmar writes through it.
    TdmGestaoTreinamento* dm_;
};

} // namespace talvane
