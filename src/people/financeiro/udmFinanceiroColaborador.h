#pragma once
// The data of the employee record's finance sub-tabs "Benefícios", "Férias"
// and "Salário - Folha de Pagamento": one person's benefit rows with the
// values the benefits module answers for them, the person's acquisition
// periods and bookings with the vacation module's answers, and the validated
// payroll records of the current employment row.
//
// Every list is read for one person when its sub-tab is entered. The rows
// this module writes itself are deletions: one benefit row, one booking, and
// the restart of the person's vacations (all periods and bookings deleted and
// the periods generated again, in one transaction).

#include "core/access/sessao.h"

#include <QDate>
#include <QObject>
#include <functional>

namespace talvane::data {
class ClientDataSet;
}

namespace talvane {

class TdmBeneficio;
class TdmFerias;

class TdmFinanceiroColaborador : public QObject {
    Q_OBJECT
public:
    explicit TdmFinanceiroColaborador(Sessao& sessao, QObject* parent = nullptr);

    // The run's benefit and vacation modules, taken at their first use (a
    // module of this one's own when the run has none, as in a window run alone).
    TdmBeneficio& beneficios();
    TdmFerias& ferias();

    // ---- benefits -------------------------------------------------------------------
    // The person's ColaboradorBeneficio rows (every column) with the
    // dependant's Nome, the benefit's name (NomeBeneficio) and the health-plan
    // line's texts; calculated: calcVariavel, calcAgregarSalario,
    // calcCustoEmpresa, calcDesconto, calcValorDesconto, calcTituloBeneficio,
    // calcSalarioDesc, calcSalarioDescS, calcPlanoSaude. Read-only.
    data::ClientDataSet* cdsBeneficio;
    void abreBeneficios(int ColaboradorID);
    // Re-reads the benefits module's employee rows and price lines, then the person's rows.
    void atualizaBeneficios();
    // 'Calculos do Tipo de Valor "Diário" são calculados com base em <mês> (<n> dias úteis)'.
    QString textoDiasUteis();
    // "Total Agregado: R$ … | Total Descontado: R$ …" of the person (from the module's rows).
    QString textoTotais();
    // The date whose month the variable benefits use (the workstation's today; tests fix it).
    std::function<QDate()> hoje;

    // Guards of the insert commands.
    int contaPlanosSaudeEmpresa();                  // price lines of the company's benefits
    bool temPlanoSaudeProprio(int ColaboradorID);   // an own (not a dependant's) health plan
    int contaDependentes(int ColaboradorID);
    int contaBeneficiosVariaveisEmpresa();          // company benefits with month rows
    // Deletes one benefit row of the person (by key).
    void excluiBeneficio(int ColaboradorBeneficioID);

    // ---- vacations --------------------------------------------------------------------
    // The person's periods by DataSistema, calculated: calcPeriodoAquisitivo,
    // calcFeriasInt, calcSaldoFerias, calcTotalDiasGozadosInt,
    // calcTotalDiasGozados, calcEstaVencida.
    data::ClientDataSet* cdsCF;
    // The person's bookings, filtered to the current period.
    data::ClientDataSet* cdsCFG;
    void abreFerias(int ColaboradorID);
    // The bookings of the current period (none without a period).
    void filtraGozos();
    int periodoAtual() const;   // ColaboradorFeriasID of the current period; 0 without one
    // The current booking came from a collective vacation.
    bool gozoColetivo() const;
    // Deletes the current booking (never a collective one), then the module's
    // lists and this person's lists are read again.
    void excluiGozo();
    // Deletes every booking and period of the person and generates the
    // company's missing periods, in one transaction: a failure leaves the old
    // periods and reaches the caller. Then the lists are read again.
    void reiniciaFerias(int ColaboradorID);

    // ---- payroll ------------------------------------------------------------------------
    // Validated FolhaPagamento rows of the person and the current employment
    // row by Referencia; calcReferencia "mm/yyyy".
    data::ClientDataSet* cdsFolha;
    void abreFolhas(int ColaboradorID);
    // The employment row the payroll list shows: the open one, or else the latest; 0 without one.
    int admissaoAtual(int ColaboradorID);
    int folhaAtual() const;     // FolhaPagamentoID of the current record; 0 without one

private:
    void calculaBeneficio(data::ClientDataSet& ds);
    void calculaPeriodo(data::ClientDataSet& ds);

    Sessao& sessao_;
    TdmBeneficio* beneficios_ = nullptr;
    TdmFerias* ferias_ = nullptr;
    int colaboradorBeneficios_ = 0;
    int colaboradorFerias_ = 0;
};

} // namespace talvane
