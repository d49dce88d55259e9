#pragma once
// The holders report of one benefit ("rvpRelatorioBeneficio"): never shown
// itself; creating it computes the totals through the run's benefit module
// (moduloBeneficio), lays the report out and opens the preview. The caller releases it at once.

#include "core/access/sessao.h"
#include "core/report/document.h"
#include "payroll/beneficio/relatoriobeneficio.h"

#include <QObject>

class QWidget;

namespace talvane {

class TfrmRelatorioBeneficioSelecionado : public QObject {
    Q_OBJECT
public:
    TfrmRelatorioBeneficioSelecionado(Sessao& sessao, QWidget* AOwner, int BeneficioID);

    const payroll::RelatorioBeneficio& dados() const { return dados_; }
    const report::Document& documento() const { return doc_; }
    bool gerado() const { return gerado_; }

private:
    payroll::RelatorioBeneficio dados_;
    report::Document doc_;
    bool gerado_ = false;
};

} // namespace talvane
