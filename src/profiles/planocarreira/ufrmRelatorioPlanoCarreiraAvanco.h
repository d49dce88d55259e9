#pragma once
// The advancement analysis of a career plan ("Análise de Plano de Carreira"):
// made while the window is created and released at once.

#include "core/report/document.h"
#include "core/ui/ufrmBase.h"
#include "profiles/planocarreira/avancoPlanoCarreira.h"

#include <QList>
#include <vector>

namespace talvane {

class TfrmRelatorioPlanoCarreiraAvanco : public ui::TfrmBase {
    Q_OBJECT
public:
    // EquipeID > 0: the team's members and leader; else the people of `ListaColaborador`.
    TfrmRelatorioPlanoCarreiraAvanco(Sessao& sessao, QWidget* AOwner, int EquipeID, const QList<int>& ListaColaborador);
    ~TfrmRelatorioPlanoCarreiraAvanco() override;
    const report::Document& documento() const { return documento_; }
    void setVisible(bool visible) override;

private:
    report::Document documento_;
};

} // namespace talvane
