#pragma once
// "Relatório Resumo Financeiro de Folha de Pagamento": the validated records
// of a period grouped by reference date, with their employees and totals.

#include "core/report/document.h"
#include "core/ui/ufrmBase.h"
#include "payroll/folha/espelho.h"

class QDateEdit;
class QPushButton;

namespace talvane {

class TfrmRelatorioFolhaPagamentoResumo : public ui::TfrmBase {
    Q_OBJECT
public:
    explicit TfrmRelatorioFolhaPagamentoResumo(Sessao& sessao, QWidget* AOwner = nullptr);
    ~TfrmRelatorioFolhaPagamentoResumo() override;

private:
    QDateEdit* edtDataInicio;
    QDateEdit* edtDataTermino;
    QPushButton* btnGerarRelatorio;
    QPushButton* btnFechar;

public:
    // "&Gerar Relatório".
    void GerarRelatorio();
    const payroll::DadosResumo& dados() const { return dados_; }
    const report::Document& documento() const { return doc_; }

private:
    payroll::DadosResumo dados_;
    report::Document doc_;
};

} // namespace talvane
