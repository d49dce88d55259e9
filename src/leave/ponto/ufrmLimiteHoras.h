#pragma once
// "Alterar o Limite de Tolerância": the company's tolerance for overtime and
// absence (Empresa.LimiteHorasExtraFalta), shown as "hh:nn". A company
// without a limit counts 00:10, and that is what the window shows.

#include "core/ui/ufrmBase.h"

class QLineEdit;
class QPushButton;

namespace talvane {

class TfrmLimiteHoras : public ui::TfrmBase {
    Q_OBJECT
public:
    TfrmLimiteHoras(Sessao& sessao, QWidget* AOwner);

private:
    QLineEdit* edtLimite;
    QPushButton* btnConfirmar;

public:
    // Writes the limit when it differs from the one read (or none was set); closes.
    bool Confirmar();

private:
    int lido_ = -1;   // minutes; -1 when the company had none
};

} // namespace talvane
