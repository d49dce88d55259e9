#pragma once
// "Relatório de Plano de Carreira" of the positions chosen: the report is made
// while the window is created (to "Opções"); the window is released at once.

#include "core/report/document.h"
#include "core/ui/ufrmBase.h"
#include "profiles/planocarreira/detalhePlanoCarreira.h"

#include <QList>
#include <vector>

namespace talvane {

class TfrmRelatorioPlanoCarreiraSelecionados : public ui::TfrmBase {
    Q_OBJECT
public:
    TfrmRelatorioPlanoCarreiraSelecionados(Sessao& sessao, QWidget* AOwner, const QList<int>& Lista, bool cbConhecimento,
                                           bool cbResp, bool cbHabilidade, bool Agrupado);
    ~TfrmRelatorioPlanoCarreiraSelecionados() override;
    const report::Document& documento() const { return documento_; }
    void setVisible(bool visible) override;

private:
    report::Document documento_;
};

} // namespace talvane
