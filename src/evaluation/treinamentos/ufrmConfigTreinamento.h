#pragma once
// The class-day generator "Configuração de Treinamento": one class day per
// ticked weekday in a date range, with one timetable; dates that already have
// a day are left as they are.

#include "core/ui/ufrmBase.h"

#include <QDate>
#include <QTime>
#include <array>

class QCheckBox;
class QDateEdit;
class QLineEdit;
class QPushButton;

namespace talvane {

class TfrmConfigTreinamento : public ui::TfrmBase {
    Q_OBJECT
public:
    TfrmConfigTreinamento(Sessao& sessao, QWidget* owner, int TreinamentoID);

private:
    std::array<QCheckBox*, 7> chkDias;   // "Domingo" .. "Sábado"
private:
    QDateEdit* dtpInicio;
    QDateEdit* dtpTermino;
    QLineEdit* edtHoraInicio;
    QLineEdit* edtHoraTermino;
    QLineEdit* edtIntervalo;
    QPushButton* btnSalvar;
    QPushButton* btnCancelar;

public:
    int criados = 0;

    bool Salvar();

private:
    int TreinamentoID_;
};

} // namespace talvane
