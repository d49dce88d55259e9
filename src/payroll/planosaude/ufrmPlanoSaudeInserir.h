#pragma once
// "Inserir novo Plano", opened by "Configurar Plano de Saúde".

#include "core/ui/ufrmBase.h"
#include "payroll/planosaude/udmPlanoSaude.h"

#include <vector>

class QComboBox;
class QLineEdit;
class QPushButton;
class QSpinBox;

namespace talvane {

// "Inserir novo Plano": one price line of a benefit; "&Inserir" checks and
// saves it (the dialog then closes), "&Cancelar" asks first.
class TfrmPlanoSaudeInserir : public ui::TfrmBase {
    Q_OBJECT
public:
    TfrmPlanoSaudeInserir(Sessao& sessao, QWidget* AOwner, TdmPlanoSaude& modulo, int BeneficioID,
                          const std::vector<payroll::LinhaPlano>& linhas);

    bool Inserir();
    void Cancelar();

private:
    QComboBox* cbPlano = nullptr;
    QComboBox* cbAcomodacao = nullptr;
    QSpinBox* edtIdadeInicio = nullptr;
    QSpinBox* edtIdadeFim = nullptr;
    QLineEdit* edtValor = nullptr;
    QPushButton* btnInserir = nullptr;
    QPushButton* btnCancelar = nullptr;

private:
    TdmPlanoSaude& modulo_;
    int beneficioID_;
};

} // namespace talvane
