#pragma once
// "Adicionar Motivo": a reason text the punch import met that the company has
// not registered. The user says whether it counts as worked hours ("T") or as
// an absence ("F"); the import registers it with the punches, in the same
// transaction. The window has no close box: it ends through "&Confirmar".

#include "core/ui/ufrmBase.h"

class QLabel;
class QPushButton;
class QRadioButton;

namespace talvane {

class TfrmAddMotivo : public ui::TfrmBase {
    Q_OBJECT
public:
    TfrmAddMotivo(Sessao& sessao, QWidget* AOwner, const QString& Motivo);

    QString Motivo() const { return motivo_; }
    // "T" for "Hora Trabalhada", "F" for "Falta".
    QString Acao() const;

private:
    QLabel* lblMotivo;
    QRadioButton* rbHoraTrabalhada;
    QRadioButton* rbFalta;
    QPushButton* btnConfirmar;

public Q_SLOTS:
    void reject() override {}   // no way out but "&Confirmar"

private:
    QString motivo_;
};

} // namespace talvane
