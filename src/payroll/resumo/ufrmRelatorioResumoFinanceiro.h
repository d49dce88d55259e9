#pragma once
// The financial summary of one employee ("rvpResumoFinanceiroColaborador"):
// never shown itself; creating it reads the employee's figures through the
// run's benefit module (moduloBeneficio), lays the report out and opens the
// preview (printing and PDF from there). The caller releases it at once.

#include "core/access/sessao.h"
#include "core/report/document.h"
#include "payroll/resumo/resumofinanceiro.h"

#include <QObject>

class QWidget;

namespace talvane {

class TfrmRelatorioResumoFinanceiro : public QObject {
    Q_OBJECT
public:
    // `Ocorrencias` adds the occurrence history, `Ordem` 0 oldest first, 1 newest first.
    TfrmRelatorioResumoFinanceiro(Sessao& sessao, QWidget* AOwner, int ColaboradorID, bool Ocorrencias, int Ordem);

    const payroll::ResumoFinanceiro& dados() const { return dados_; }
    const report::Document& documento() const { return doc_; }
    bool gerado() const { return gerado_; }

private:
    payroll::ResumoFinanceiro dados_;
    report::Document doc_;
    bool gerado_ = false;
};

} // namespace talvane
