#pragma once
// The report of employees whose age has left their health plan's bracket
// ("rvpPS"): each with the plan, bracket and price held and the line of the
// same benefit the age now falls into. It runs while the window is created
// (to the preview); the window itself is never shown.

#include "core/report/document.h"
#include "core/ui/ufrmBase.h"
#include "payroll/planosaude/udmPlanoSaude.h"

#include <vector>

namespace talvane {

class TfrmRelatorioPlanoSaudeVencido : public ui::TfrmBase {
    Q_OBJECT
public:
    TfrmRelatorioPlanoSaudeVencido(Sessao& sessao, QWidget* AOwner);

    std::vector<TdmPlanoSaude::Vencido> linhas;
    report::Document doc;
};

// The layout of the report over its rows.
report::Document relatorioPlanoSaudeVencido(const std::vector<TdmPlanoSaude::Vencido>& linhas, const QImage& logo);

} // namespace talvane
