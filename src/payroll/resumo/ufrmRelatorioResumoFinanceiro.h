#pragma once
// The financial summary of one employee ("rvpResumoFinanceiroColaborador"):
// TfrmRelatorioResumoFinanceiro::gera reads the employee's figures through the
// run's benefit module (moduloBeneficio), lays the report out and opens the
// preview (printing and PDF from there).

#include "core/access/sessao.h"
#include "core/report/document.h"
#include "payroll/resumo/resumofinanceiro.h"

class QWidget;

namespace talvane {

namespace TfrmRelatorioResumoFinanceiro {

struct Resultado {
    payroll::ResumoFinanceiro dados;
    report::Document documento;
    bool gerado = false;
};

// `Ocorrencias` adds the occurrence history, `Ordem` 0 oldest first, 1 newest first.
Resultado gera(Sessao& sessao, QWidget* AOwner, int ColaboradorID, bool Ocorrencias, int Ordem);

} // namespace TfrmRelatorioResumoFinanceiro

} // namespace talvane
