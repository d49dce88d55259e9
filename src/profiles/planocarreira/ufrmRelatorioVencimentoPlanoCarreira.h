#pragma once
// "Relatório de vencimento do plano de carreira": the career-plan changes
// whose expiry falls from "Dê:" to "Até:". (The advancement report of the
// plans: TfrmRelatorioPlanoCarreiraAvancoSeleciona.)

#include "core/report/document.h"
#include "core/ui/ufrmBase.h"
#include "profiles/planocarreira/avancoPlanoCarreira.h"

#include <vector>

class QDateEdit;
class QPushButton;

namespace talvane {

class TfrmRelatorioVencimentoPlanoCarreira : public ui::TfrmBase {
    Q_OBJECT
public:
    explicit TfrmRelatorioVencimentoPlanoCarreira(Sessao& sessao, QWidget* AOwner = nullptr);
    ~TfrmRelatorioVencimentoPlanoCarreira() override;

private:
    QDateEdit* dtpDe;              // "Dê:"
    QDateEdit* dtpAte;             // "Até:"
    QPushButton* btnGerar;
    QPushButton* btnFechar;

public:
    // The employees with a change expiring in the range; "Nenhum registro
    // encontrado." and false when there is none.
    bool Varifica_Parametros();
    void btnGerarClick();
    const report::Document& documento() const { return documento_; }

private:
    std::vector<profiles::VencimentoPlano> todos_, periodo_;
    report::Document documento_;
};

} // namespace talvane
