#pragma once
// Benefit rules: what one benefit given to an employee costs the company and
// deducts from the salary, how that deduction is described, and an employee's
// totals. Plain functions of the row, the salary and the working days of the
// month, shared by the benefits data module, payroll and the reports.

#include <QString>
#include <QVariant>
#include <vector>

namespace talvane::payroll {

// "Mensal" and "Diário": the amounts of a benefit row are per month or per
// working day.
extern const QString kTipoValorMensal;
extern const QString kTipoValorDiario;
bool ehDiario(const QString& TipoValor);

// A ColaboradorBeneficio row as the rules read it; empty amounts stay null.
struct BeneficioColaborador {
    int ColaboradorBeneficioID = 0;
    int ColaboradorID = 0;
    int BeneficioID = 0;
    QVariant Desconto;         // percentage of the salary
    QVariant ValorDesconto;    // fixed amount
    QVariant CustoEmpresa;
    QVariant AgregarSalario;   // Boolean
    QString TipoValor;
    int BeneficioVariavelID = 0;
};

// The summary of one employee's benefits.
class DescontosBeneficios {
public:
    double TotalAgregado = 0;  // company cost of the benefits added to the salary
    double TotalDesconto = 0;  // sum of the deductions
    double SalarioBruto = 0;   // active salary
    double SalarioLiquido = 0; // SalarioBruto + TotalAgregado - TotalDesconto
};

// The salary deduction of the row: Desconto % of the salary when Desconto is
// above 0, else ValorDesconto when above 0, else 0; a fixed amount (Desconto
// empty) of a "Diário" row counts once per working day. Never rounded.
double descontoSalario(const BeneficioColaborador& b, double salario, int diasUteis);
// The company cost of the row: CustoEmpresa, once per working day for "Diário".
double custoEmpresa(const BeneficioColaborador& b, int diasUteis);
// "Sem desconto" for 0; "R$ 10,00 por dia (Total R$ 220,00)" for a daily
// fixed amount; otherwise "R$ 220,00 por mês".
QString descontoSalarioDescricao(const BeneficioColaborador& b, double valor, int diasUteis);
// Totals of an employee's rows: the company cost of the rows added to the
// salary and the sum of the deductions, with the salary and the net result.
DescontosBeneficios calculaBeneficios(const std::vector<const BeneficioColaborador*>& linhas, double salario,
                                      int diasUteis);
// "Calculos do Tipo de Valor "Diário" foram calculados com base em Março (21 dias úteis)".
QString mensagemAlertaTipoDiario(int mes, int diasUteis);

// Helpers of the health-plan price table.
QString retornaValorIdade2CasasDecimais(const QString& Valor);   // "7" -> "07", "18" -> "18"
bool encontraValorArray(const QStringList& lista, const QString& valor);
int retornaIndiceValorArray(const QStringList& lista, const QString& valor); // 0 when absent

} // namespace talvane::payroll
