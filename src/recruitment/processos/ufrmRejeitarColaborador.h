#pragma once
// "Rejeitar Colaborador": rejects a candidate with a reason. Opened by the
// selection-process management window and by the employee record; created
// shown modally and freed by its caller, which refreshes its list.

#include "core/ui/ufrmBase.h"

class QPlainTextEdit;
class QPushButton;

namespace talvane {

class TfrmRejeitarColaborador : public ui::TfrmBase {
    Q_OBJECT
public:
    TfrmRejeitarColaborador(Sessao& sessao, QWidget* owner, int ColaboradorID);

    int vColaboradorID;
    QString Nome;

private:
    QPlainTextEdit* mmoMotivo;
    QPushButton *btnRejeitar, *btnCancelar;

public:
    bool Rejeitar();
};

} // namespace talvane
