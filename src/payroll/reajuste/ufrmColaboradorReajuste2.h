#pragma once
// "Reajuste Salarial" of one employee: the percentage and the new salary feed
// each other (a change between monthly and hourly converts by 220 hours), an
// indicator tells how the new salary sits in the employee's career level, a
// change of position proposes a level, and "&Aplicar Reajuste" writes the
// salary, the position and level and the history row in one transaction.
//
// Opened by the employee record for its current employee. An employee
// without an active employment is refused in the constructor: the message
// is shown and data::Abort is thrown, so the caller's ui::executa ends
// quietly and no window opens.

#include "core/ui/ufrmBase.h"
#include "payroll/reajuste/reajuste.h"

#include <vector>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace talvane {

class TdmColaboradorReajuste;

class TfrmColaboradorReajuste2 : public ui::TfrmBase {
    Q_OBJECT
public:
    TfrmColaboradorReajuste2(Sessao& sessao, QWidget* AOwner, int ColaboradorID);

    // "&Aplicar Reajuste": true when the adjustment was written (the dialog then closes).
    bool AplicarReajuste();

    // Working values.
    double novoSalario() const { return novoSalario_; }
    double porcentagem() const { return porcentagem_; }
    payroll::Indicador indicador() const { return indicador_; }
    payroll::TipoSalario tipoNovo() const;
    payroll::Motivo motivo() const;

private:
    TdmColaboradorReajuste* dmReajuste = nullptr;

    QLabel* lblNome = nullptr;
    QDateEdit* dtpDataReajuste = nullptr;
    QLabel* lblSalarioAtual = nullptr;
    QLabel* lblTipoAtual = nullptr;
    QComboBox* cbTipoNovo = nullptr;
    QComboBox* cbMotivo = nullptr;
    QLineEdit* edtPorcentagem = nullptr;
    QLineEdit* edtNovoSalario = nullptr;
    QLabel* shpIndicador = nullptr;
    QLabel* lblCargoAtual = nullptr;
    QLabel* lblPlanoAtual = nullptr;
    QCheckBox* ckAlterarCargo = nullptr;
    QComboBox* cbCargo = nullptr;
    QComboBox* cbPlano = nullptr;
    QLabel* lblPlanoInicio = nullptr;
    QLabel* lblPlanoFim = nullptr;
    QPlainTextEdit* memObs = nullptr;
    QPushButton* btnAplicar = nullptr;
    QPushButton* btnFechar = nullptr;

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void saiPorcentagem();
    void saiSalario();
    void tipoAlterado();
    void recalcula();
    void atualizaIndicador();
    void cargoAlterado();
    void planoAlterado();
    void atualizaEstadoPlano();
    void mostraSalario();
    const payroll::NivelCarreira* nivelEscolhido() const;

    double novoSalario_ = 0;
    double porcentagem_ = 5;
    payroll::Indicador indicador_ = payroll::Indicador::Cinza;
    bool tipoConfirmado_ = false;
    bool ocupado_ = false;
    std::vector<payroll::NivelCarreira> niveisCargo_;
    QLabel* rotuloDe_ = nullptr;
    QLabel* rotuloAte_ = nullptr;
};

} // namespace talvane
