/*
 * Declares a small modal dialog that asks for a class's completion date. It holds one date editor
 * and two buttons, and its caller reads data() once the dialog has been accepted.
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


// The completion date of a class.
class TfrmDataFinalizacaoTurma : public ui::TfrmBase {
    Q_OBJECT
public:
    TfrmDataFinalizacaoTurma(Sessao& sessao, QWidget* owner);
    // The completion date chosen.
    QDate data() const;

private:
    QDateEdit* dtpData;
    QPushButton* btnConfirmar;
    QPushButton* btnCancelar;
};

} // namespace talvane
