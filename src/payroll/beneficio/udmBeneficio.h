#pragma once
// Domain data module (benefits), created by the main window after sign-in and
// alive for the rest of the run.
//
// It caches the signed-in company's active salaries (cdsCAR), employee benefits
// (cdsCB), health-plan price lines (cdsPS) and variable-benefit month rows
// (cdsBV), and answers the benefit amounts from those caches without going to
// the database. Reload a cache with its refresh method (or by opening it, e.g.
// AbreDataSetEmpresa): the lookups are rebuilt whenever a cache opens.

#include "payroll/beneficio/beneficio.h"

#include <QHash>
#include <QObject>
#include <QSet>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

namespace talvane::data {
class ClientDataSet;
class DataSource;
}
namespace talvane::ui {
class DBGrid;
}

namespace talvane {

struct Sessao;
using payroll::DescontosBeneficios;

class TdmBeneficio : public QObject {
    Q_OBJECT
public:
    // Opens the four caches for the session's company; database errors reach
    // the caller.
    explicit TdmBeneficio(Sessao& sessao, QObject* owner = nullptr);
    ~TdmBeneficio() override;

    // Caches of the signed-in company (parameter EmpresaID).
    data::ClientDataSet* cdsCAR = nullptr;  // Salario, ColaboradorID, EmpresaID of employment rows without DataRescisao
    data::ClientDataSet* cdsCB = nullptr;   // ColaboradorBeneficio rows (every column) of the company's persons
    data::ClientDataSet* cdsPS = nullptr;   // PlanoSaude price lines of the company's benefits
    data::ClientDataSet* cdsBV = nullptr;   // BeneficioVariavel month rows with the benefit's Nome and AgregarSalario

    // Re-reads the active salaries, employee benefits and variable benefits.
    void Refresh();
    // Re-reads one employee's active salary and benefit rows into what the
    // amounts are computed from, so that rows another clerk stored since show
    // for that employee without reading the whole company again (cdsCAR and
    // cdsCB themselves stay as the last Refresh read them).
    void refreshColaborador(int ColaboradorID);
    // Re-reads one cache.
    void refreshCAR();
    void refreshCB();
    void refreshPS();
    void refreshBV();

    // The employee's active salary; 0 when none.
    double retornaSalarioBruto(int ColaboradorID) const;
    // Company cost of one employee benefit row; 0 when the row is not cached.
    double retornaCustoEmpresa(int ColaboradorBeneficioID) const;
    // Salary deduction of one employee benefit row; 0 when the row is not cached.
    double retornaDescontoSalario(int ColaboradorBeneficioID) const;
    // Text of a deduction computed by retornaDescontoSalario; empty when the row is not cached.
    QString retornaDescontoSalario_Descricao(int ColaboradorBeneficioID, double ValorDesconto) const;
    // One value of a variable benefit's month as text: Tipo 1 AgregarSalario
    // ("True"/"False", empty when unset), 2 CustoEmpresa, 3 Desconto,
    // 4 ValorDesconto (decimal comma; an empty value gives "0"), any other
    // kind empty text; "0" when the month has no row.
    QString retornaCalcBeneficioVariavel(int Mes, int Ano, int Tipo, int BeneficioID) const;
    // The benefit's kind from the caches: it has a price line (health plan) /
    // a month row (variable benefit). Answered from sets rebuilt when cdsPS /
    // cdsBV open.
    bool temPlanoSaude(int BeneficioID) const { return comPlano_.contains(BeneficioID); }
    bool temBeneficioVariavel(int BeneficioID) const { return comMeses_.contains(BeneficioID); }
    // Fills DescColaborador for the employee.
    void calculaBeneficiosColaborador(int ColaboradorID);
    // The note explaining the "Diário" amounts of the current month.
    QString retornaMensagemAlertaTipoDiario() const;

    // The price table of one health-plan benefit, a row per age bracket and a
    // column per plan ("Plano" + position, titled "<Plano> - <Acomodacao>"):
    // Idade "00 a 18", IdadeProcessamento "0018" (hidden), then the plan cells
    // "R$ 123,45". Each build makes a new in-memory dataset, cdsPSExibe (the
    // previous one is released), and points the data source of the caller's
    // grid at it; the grid, when given, gets the columns, 100 pixels each.
    data::ClientDataSet* CriaGridPlanoSaude(int BeneficioID, ui::DBGrid* Gridx, data::DataSource* dtsPSExibe);
    data::ClientDataSet* cdsPSExibe = nullptr;
    // The price table is built in memory; nothing stays on the connection to drop.
    void removeTabelaTemp() { TempAtual.clear(); }
    QString TempAtual;

    // Result of the last calculaBeneficiosColaborador; created on the first call.
    DescontosBeneficios* DescColaborador = nullptr;

    // Working days of the month (Monday to Friday of the current month by
    // default); tests fix it.
    std::function<int()> diasUteis;
    // Month the "Diário" note names (the current one by default).
    std::function<int()> mesAtual;

private:
    void indexaCAR();
    Sessao& sessao_;
    void indexaCB();
    static void leSalarios(data::ClientDataSet* ds, QHash<int, double>& saida);
    static void leLinhas(data::ClientDataSet* ds, std::vector<payroll::BeneficioColaborador>& saida);
    data::ClientDataSet* cdsCARColaborador_ = nullptr; // cdsCAR's rows of one employee
    data::ClientDataSet* cdsCBColaborador_ = nullptr;  // cdsCB's rows of one employee
    void indexaBeneficios(data::ClientDataSet* ds, QSet<int>& ids);
    const payroll::BeneficioColaborador* linha(int ColaboradorBeneficioID) const;

    std::unique_ptr<DescontosBeneficios> desc_;
    QHash<int, double> salarios_;                                  // ColaboradorID -> Salario
    std::vector<payroll::BeneficioColaborador> linhas_;            // cdsCB in cache order
    QHash<int, int> linhaPorID_;                                   // ColaboradorBeneficioID -> index
    QHash<int, std::vector<int>> linhasPorColaborador_;            // ColaboradorID -> indexes
    QSet<int> comPlano_;                                           // BeneficioID of cdsPS rows
    QSet<int> comMeses_;                                           // BeneficioID of cdsBV rows
};

} // namespace talvane
