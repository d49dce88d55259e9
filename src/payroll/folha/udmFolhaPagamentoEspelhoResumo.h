#pragma once
// The data of "Espelho da Folha de Pagamento": the mirror of a period read
// for the company, and its printed lines (earnings and deductions side by
// side, as texts) in memory. The window (ufrmFolhaPagamentoEspelhoResumo)
// binds onto it.

#include "core/access/sessao.h"
#include "payroll/folha/espelho.h"

#include <QDate>
#include <QObject>

namespace talvane::data {
class ClientDataSet;
}

namespace talvane {

class TdmFolhaPagamentoEspelhoResumo : public QObject {
    Q_OBJECT
public:
    explicit TdmFolhaPagamentoEspelhoResumo(Sessao& sessao, QObject* parent = nullptr);

    // LancamentoCodigo, LancamentoDescricao, LancamentoValor, LancamentoSoma,
    // DescontoCodigo, DescontoDescricao, DescontoValor, DescontoSoma (texts).
    data::ClientDataSet* cdsLancamento;

    // Reads the mirror of the period; the lines are filled only when it has
    // an employee.
    payroll::DadosEspelho carrega(const QDate& inicio, const QDate& fim);

private:
    Sessao& sessao_;
};

} // namespace talvane
