#pragma once
// "Beneficio": one plain benefit of an employee, new or edited. Choosing a
// benefit copies its defaults; "&Salvar e Fechar" keeps one kind of
// deduction (see payroll::preparaBeneficioColaborador), checks and saves.
// For a health-plan row the benefit and the company cost cannot change.

#include "core/ui/ufrmBase.h"
#include "payroll/beneficio/udmBeneficioInserir.h"

#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace talvane {

class TfrmBeneficioInserir : public ui::TfrmBase {
    Q_OBJECT
public:
    TfrmBeneficioInserir(Sessao& sessao, QWidget* AOwner, int ColaboradorID, int ColaboradorBeneficioID, int PlanoSaudeID);

    bool SalvarEFechar();

private:
    TdmBeneficioInserir* dmBeneficioInserir = nullptr;

public:
    std::vector<TdmBeneficioInserir::Opcao> beneficios;
    TdmBeneficioInserir::Linha linha;

private:
    QComboBox* cbBeneficio = nullptr;
    QComboBox* cbTipoValor = nullptr;
    QCheckBox* ckAgregar = nullptr;
    QLineEdit* edtCustoEmpresa = nullptr;
    QLineEdit* edtValorDesconto = nullptr;
    QLineEdit* edtDesconto = nullptr;
    QPlainTextEdit* memObs = nullptr;
    QLabel* lblDependente = nullptr;
    QPushButton* btnSalvar = nullptr;
    QPushButton* btnCancelar = nullptr;

private:
    void copiaPadrao(int indice);
    void mostraValores(const payroll::ValoresBeneficio& v);
    bool carregando_ = false;
};

} // namespace talvane
