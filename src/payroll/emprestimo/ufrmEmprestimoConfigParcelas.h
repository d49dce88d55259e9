#pragma once
// "Configuração de Parcelas": generates, for the loan selected in the open
// loan window, an optional down payment and a series of monthly instalments,
// all in one transaction (a refused row leaves none of them).

#include "core/ui/ufrmBase.h"

class QCheckBox;
class QDateEdit;
class QLineEdit;
class QPushButton;

namespace talvane {

class TfrmGestaoEmprestimo;

class TfrmEmprestimoConfigParcelas : public ui::TfrmBase {
    Q_OBJECT
public:
    TfrmEmprestimoConfigParcelas(Sessao& sessao, TfrmGestaoEmprestimo* owner);

private:
    QDateEdit* dtpIniciarEm;
    QLineEdit* edtQtdParcelas;
    QLineEdit* edtValorParcela;
    QCheckBox* chkEntrada;          // "Considerar Valor de Entrada?"
    QLineEdit* edtValorEntrada;
    QDateEdit* dtpDataEntrada;
    QPushButton* btnAplicar;
    QPushButton* btnCancelar;

public:
    // "&Aplicar": checks, writes the instalments and closes; false when refused.
    bool Aplicar();

private:
    TfrmGestaoEmprestimo* janela_;
};

} // namespace talvane
