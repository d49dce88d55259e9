#pragma once
// "Atualização da revisão do cargo.", a dialog of the occupations window.
// Takes the session first, is shown modally and freed by its caller.

#include "core/ui/ufrmBase.h"

class QDateTimeEdit;
class QLabel;
class QLineEdit;
class QPushButton;

namespace talvane {

namespace profiles {
class TdmOcupacao;
}

// "Atualização da revisão do cargo.": writes the new revision and its date
// into the occupations window's current position and saves it.
class TfrmRevisaoCargo : public ui::TfrmBase {
    Q_OBJECT
public:
    TfrmRevisaoCargo(Sessao& sessao, QWidget* owner, profiles::TdmOcupacao& dados);

private:
    QLabel* lblRevisaoAnterior;
    QLineEdit* edtNovaRevisao;
    QDateTimeEdit* edtData;
    QPushButton* btnConfirmar;
    QPushButton* btnFechar;

private:
    profiles::TdmOcupacao& dados_;
};

} // namespace talvane
