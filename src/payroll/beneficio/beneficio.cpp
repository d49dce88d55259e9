/*
 * Works out what a benefit row costs the company and takes from the salary, and words the result
 * for display. descontoSalario and custoEmpresa each price one row, and calculaBeneficios sums
 * them over an employee's rows. The functions keep no state: salary and working days come in as
 * arguments, so the caller decides which month is meant.
 */
#include "payroll/beneficio/beneficio.h"
#include "payroll/pecas.h"

#include "core/format/brformat.h"
#include "core/utils/utils_date.h"

#include <QStringList>

namespace talvane::payroll {

const QString kTipoValorMensal = QStringLiteral("Mensal");
const QString kTipoValorDiario = QString::fromUtf8("Diário");

bool ehDiario(const QString& TipoValor) { return TipoValor.trimmed() == kTipoValorDiario; }

namespace {

// A fixed amount counted per working day.
bool fixoDiario(const BeneficioColaborador& b) { return ehDiario(b.TipoValor) && b.Desconto.isNull(); }

} // namespace

double descontoSalario(const BeneficioColaborador& b, double salario, int diasUteis) {
    double montante = 0;
    if (numeroOuZero(b.Desconto) > 0)
        montante = numeroOuZero(b.Desconto) / 100.0 * salario;
    else if (numeroOuZero(b.ValorDesconto) > 0)
        montante = numeroOuZero(b.ValorDesconto);
    // The days multiply the amount only when Desconto is null. ValorDesconto 10 in a "Diário" row
    // over 22 days gives 220, while 5% of a 2000 salary stays 100 whatever the days.
    if (fixoDiario(b)) montante *= diasUteis;
    return montante;
}

double custoEmpresa(const BeneficioColaborador& b, int diasUteis) {
    const double custo = numeroOuZero(b.CustoEmpresa);
    return ehDiario(b.TipoValor) ? custo * diasUteis : custo;
}

QString descontoSalarioDescricao(const BeneficioColaborador& b, double montante, int diasUteis) {
    if (montante == 0) return QStringLiteral("Sem desconto");
    // montante is the month's total, so it is divided back to the daily figure: 220 over 22 days
    // reads as 10 a day. With zero days the monthly wording is used, which avoids a division by
    // zero.
    if (fixoDiario(b) && diasUteis > 0)
        return fmt::money(montante / diasUteis) + QStringLiteral(" por dia (Total ") + fmt::money(montante) +
               QStringLiteral(")");
    return fmt::money(montante) + QString::fromUtf8(" por mês");
}

DescontosBeneficios calculaBeneficios(const std::vector<const BeneficioColaborador*>& linhas, double salario,
                                      int diasUteis) {
    DescontosBeneficios d;
    for (const BeneficioColaborador* b : linhas) {
        if (!b->AgregarSalario.isNull() && b->AgregarSalario.toBool()) d.TotalAgregado += custoEmpresa(*b, diasUteis);
        d.TotalDesconto += descontoSalario(*b, salario, diasUteis);
    }
    d.SalarioBruto = salario;
    // A salary of 2000 with 440 added and 220 deducted gives 2220.
    d.SalarioLiquido = d.SalarioBruto + d.TotalAgregado - d.TotalDesconto;
    return d;
}

QString mensagemAlertaTipoDiario(int mes, int diasUteis) {
    return QString::fromUtf8("Calculos do Tipo de Valor \"Diário\" foram calculados com base em ") + NomeMes(mes) +
           QStringLiteral(" (") + QString::number(diasUteis) + QString::fromUtf8(" dias úteis)");
}

QString retornaValorIdade2CasasDecimais(const QString& Valor) {
    bool ok = false;
    const int n = Valor.toInt(&ok);
    if (ok && n > 9) return Valor;
    return QStringLiteral("0") + Valor;
}

bool encontraValorArray(const QStringList& lista, const QString& valorProcurado) {
    return lista.contains(valorProcurado);
}

int retornaIndiceValorArray(const QStringList& lista, const QString& valorProcurado) {
    const qsizetype i = lista.indexOf(valorProcurado);
    // The first position also gives 0, so a caller that must tell it from an absent value asks
    // encontraValorArray first.
    return i < 0 ? 0 : int(i);
}

} // namespace talvane::payroll
