#pragma once
// "Relatório da função": the chooser of the career-plan level whose job
// description sheet (TfrmRelDescCargo) is printed for one function.

#include "core/report/document.h"
#include "core/ui/ufrmBase.h"

#include <vector>

class QLabel;
class QPushButton;
class QTableWidget;

namespace talvane {

namespace profiles {
struct NivelFuncao;
}

class TfrmSelectCargoFuncao : public ui::TfrmBase {
    Q_OBJECT
public:
    TfrmSelectCargoFuncao(Sessao& sessao, QWidget* AOwner, int FuncaoID);
    ~TfrmSelectCargoFuncao() override;

private:
    QLabel* lblFuncao;
    QLabel* lblCargo;
    QTableWidget* grdPlano;        // "Selecione o plano de carreira:", column "Plano"
    QPushButton* btnGerar;         // "&Gerar Relatório"
    QPushButton* btnFechar;        // "&Fechar"
public:
    // The level of the current row (0: none).
    int planoAtual() const;
    void btnGerarClick();

private:
    std::vector<profiles::NivelFuncao> niveis_;
};

} // namespace talvane
