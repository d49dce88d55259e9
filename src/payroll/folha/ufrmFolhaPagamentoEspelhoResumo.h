#pragma once
// "Espelho da Folha de Pagamento": the payroll mirror of a period (every
// record of the company, validated or not), earnings and deductions grouped
// by line and paired side by side in an in-memory dataset.

#include "core/report/document.h"
#include "core/ui/ufrmBase.h"
#include "payroll/folha/espelho.h"

class QDateEdit;
class QPushButton;

namespace talvane::data {
class ClientDataSet;
}

namespace talvane {

class TdmFolhaPagamentoEspelhoResumo;

class TfrmFolhaPagamentoEspelhoResumo : public ui::TfrmBase {
    Q_OBJECT
public:
    explicit TfrmFolhaPagamentoEspelhoResumo(Sessao& sessao, QWidget* AOwner = nullptr);
    ~TfrmFolhaPagamentoEspelhoResumo() override;

private:
    QDateEdit* edtDataInicio;
    QDateEdit* edtDataTermino;
    QPushButton* btnGerarRelatorio;
    QPushButton* btnFechar;
    // The module's (udmFolhaPagamentoEspelhoResumo) printed lines: LancamentoCodigo, LancamentoDescricao,
    // LancamentoValor, LancamentoSoma, DescontoCodigo, DescontoDescricao,
    // DescontoValor, DescontoSoma (texts).
    data::ClientDataSet* cdsLancamento;

public:
    // "&Gerar Relatório".
    void GerarRelatorio();
    const payroll::DadosEspelho& dados() const { return dados_; }
    const report::Document& documento() const { return doc_; }

private:
    TdmFolhaPagamentoEspelhoResumo* dm_;
    payroll::DadosEspelho dados_;
    report::Document doc_;
};

} // namespace talvane
