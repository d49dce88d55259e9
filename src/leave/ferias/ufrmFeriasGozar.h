#pragma once
// "Configuração de Férias": books one vacation (rest days, a cash allowance of
// ten days before or after the rest, deducted days) against one acquisition
// period of one employee. The balance follows every change of the day boxes;
// the rest end, the allowance days and the return day follow the start and
// the days. Opened with ColaboradorFeriasGozoID 0 (a new booking): a booking
// is changed by deleting it and booking again.

#include "core/ui/ufrmBase.h"
#include "leave/ferias/gozoferias.h"

class QButtonGroup;
class QCheckBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QToolButton;

namespace talvane {

class TdmFerias;

class TfrmFeriasGozar : public ui::TfrmBase {
    Q_OBJECT
public:
    TfrmFeriasGozar(Sessao& sessao, QWidget* AOwner, int ColaboradorID, int ColaboradorFeriasID,
                    int ColaboradorFeriasGozoID = 0);

    // "&Efetivar Férias": true when the booking was written (the dialog then closes).
    bool Efetivar();
    // "&Cancelar": asks, then closes without writing.
    void Cancelar();

    int vColaboradorID = 0;
    int vColaboradorFeriasID = 0;
    int vColaboradorFeriasGozoID = 0;
    int SaldoOriginal = 0;

private:
    QLabel* lblNome = nullptr;
    QLabel* lblPeriodoAquisitivo = nullptr;
    QLineEdit* edtDiasLegislacao = nullptr;
    QLineEdit* edtSaldoFerias = nullptr;
    QToolButton* imgSaldoNegativo = nullptr;
    QDateEdit* dtpDataEmissao = nullptr;
    QDateEdit* dtpDataPagamento = nullptr;
    QLineEdit* edtDiasDescontarFerias = nullptr;
    QButtonGroup* rdgAbono = nullptr;
    QRadioButton* rbSemAbono = nullptr;
    QRadioButton* rbNoFinal = nullptr;
    QRadioButton* rbNoInicio = nullptr;
    QLabel* lblAbono = nullptr;
    QLineEdit* edtDiasAbono = nullptr;
    QLabel* lblAbonoDesativado = nullptr;
    QDateEdit* dtpAbonoInicio = nullptr;
    QDateEdit* dtpAbonoFim = nullptr;
    QLineEdit* edtDiasAConceder = nullptr;
    QDateEdit* dtpPeriodoGozoInicio = nullptr;
    QLabel* lblA = nullptr;
    QDateEdit* dtpPeriodoGozoFim = nullptr;
    QLabel* lblSemDias = nullptr;
    QDateEdit* dtpDataRetorno = nullptr;
    QCheckBox* ckPodeSabado = nullptr;
    QToolButton* imgAjudaSabado = nullptr;
    QLineEdit* edtValor = nullptr;
    QPlainTextEdit* mObs = nullptr;
    QPushButton* btnCancelar = nullptr;
    QPushButton* btnEfetivar = nullptr;

public:
    leave::Abono abono() const;
    void setAbono(leave::Abono a);

private:
    void aplicaAbono();
    void recalculaSaldo();
    void recalculaDatas();
    void recalculaRetorno();
    void abonoInicioAlterado();
    void saiDoCampoDias(QLineEdit* e);
    void formataValor();
    int dias(const QLineEdit* e) const;
    leave::NovoGozo gozo() const;

    TdmFerias& ferias_;
    bool calculando_ = false;
};

} // namespace talvane
