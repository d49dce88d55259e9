#pragma once
// Payroll computation: one employee's pay for one reference date, a header
// (FolhaPagamento) with its bases and totals and its lines
// (FolhaPagamentoDetalhe). Plain functions of a connection and of the tax
// tables, called by the payroll window, the closing screen, the tests and the
// benchmarks alike.
//
// Every change of a record (its creation, a line added or deleted) runs in
// one transaction and leaves the stored lines and the stored totals in step;
// a refusal (a missing tax table, no employment row...) leaves nothing
// written. What is paid and withheld is whole cents: each line's amount is
// rounded to the cent when it is computed (half up, as the acts round), and
// the totals are the sums of those amounts. Rates are kept as they are.

#include "core/data/connection.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QString>
#include <QVariant>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace talvane::payroll {

// ---- messages ------------------------------------------------------------------------------

// A message of the computation for the user: information or warning, caption "Atenção".
struct AvisoFolha {
    enum class Tipo { Informacao, Alerta };
    QString texto;
    Tipo tipo = Tipo::Informacao;
};
using Avisar = std::function<void(const AvisoFolha&)>;

// The operation stopped for the reason given; nothing was written. It is a
// refusal (data::Abort): the command path ends it quietly, so whoever runs the
// computation for a window tells the user first (avisaRecusa).
class FolhaRecusada : public data::Abort {
public:
    explicit FolhaRecusada(AvisoFolha a) : aviso(std::move(a)), texto_(aviso.texto.toStdString()) {}
    const char* what() const noexcept override { return texto_.c_str(); }
    AvisoFolha aviso;

private:
    std::string texto_;
};

// Runs `trabalho`; a refusal of the computation is told through `avisar`
// (when set) and goes on up as the quiet refusal it is.
template <class Trabalho>
decltype(auto) avisaRecusa(const Avisar& avisar, Trabalho&& trabalho) {
    try {
        return trabalho();
    } catch (const FolhaRecusada& e) {
        if (avisar) avisar(e.aviso);
        throw;
    }
}

// "Tabela de <tabela> não configurada para o ano de <ano>", what the clerk
// does (the support; the year comes with an update of the system), that the
// client reads the tables again only when restarted, and the document
// installed beside the programs that tells the support how to add a year.
QString mensagemTabelaNaoConfigurada(const QString& tabela, int ano);
extern const QString kMsgSemVinculo;  // no employment row covers the month
extern const QString kMsgSemCargo;    // [E001] the employee has no position

// ---- tax tables ----------------------------------------------------------------------------

struct FaixaINSS {
    int Ano = 0;
    double ValorInicio = 0, ValorFinal = 0, Aliquota = 0;
    int MesInicio = 1;   // the set of brackets is in force from this month of the year
};
struct TaxaFGTS {
    int Ano = 0;
    double Aliquota = 0;
};
struct FaixaIRRF {
    QDate DataInicio, DataTermino;
    double ValorInicio = 0, ValorFinal = 0, Aliquota = 0, DeduzirIR = 0, DescontoDependente = 0;
    double DescontoSimplificado = 0;   // 0: the period has none
};

// INSS and FGTS rows, loaded once (in key order, the server's order); IRRF is
// read for each computation (carregaTabelaIRRF).
struct TabelasImposto {
    std::vector<FaixaINSS> inss;
    std::vector<TaxaFGTS> fgts;
    static TabelasImposto carrega(data::SqlConnection& c);
    bool temINSS(int ano) const;
};

// The IRRF rows in force on `data`, by ValorInicio: those of the period valid
// on it (a period without DataTermino is in force until a later one starts)
// with the latest DataInicio; of two starting that day, the one with an end.
std::vector<FaixaIRRF> carregaTabelaIRRF(data::SqlConnection& c, const QDate& data);

// The employee's INSS contribution on `base` in the month of `referencia`,
// from the year's set of brackets in force that month (the set with the
// latest first month not after it). From March 2020 it is progressive: each
// bracket's rate on the part of the base inside it, summed; before, the rate
// of the bracket holding the base on all of it. Either way a base above the
// last bracket (the ceiling) pays what the ceiling pays. A month without its
// set (the brackets change each January) refuses (FolhaRecusada).
double contribuicaoINSS(const TabelasImposto& t, const QDate& referencia, double base);
// The effective rate (fraction) of that contribution on the base: the INSS
// line's reference value, so that base × rate, in cents, is its amount for
// every reader.
double aliquotaINSS(const TabelasImposto& t, const QDate& referencia, double base);
// The ceiling of the set of brackets in force in the month of `referencia`
// (the last bracket's end); 0 when the year has no rows.
double tetoINSS(const TabelasImposto& t, const QDate& referencia);
// FGTS amount of the year for a base, in cents, at the rate of the latest
// year up to `Ano` (a rate stays in force until a year gives another); no
// such year refuses (FolhaRecusada).
double retornaValorFGTS(const TabelasImposto& t, double SalarioBase, int Ano);

// IRRF on the month's income (the taxable earnings) by the law: the base is
// the income less the larger of the legal deductions (the INSS line's amount
// and dependants × DescontoDependente) and the period's simplified discount,
// when it has one, and never below 0; the bracket is the one holding that
// base, and the tax is rate × base − DeduzirIR, in cents, less the monthly
// reduction in force on `data` (reducaoIRRF). An exempt bracket gives no line,
// nor does a tax of R$ 10,00 or less (kDispensaIRRF): it is not withheld.
struct CalculoIRRF {
    bool linha = false;
    double aliquota = 0;  // fraction
    double imposto = 0;   // withheld: the table's tax less the reduction
    double base = 0;      // the base the table was applied to
    double reducao = 0;   // the monthly reduction taken off the table's tax
};
CalculoIRRF calculaIRRF(const std::vector<FaixaIRRF>& tabela, double rendimento, double inss, int dependentes,
                        const QDate& data);
// The monthly reduction of the tax of a month dated `data` (the delivered
// rule of tabelas_impostos_dados.cpp, by the month's taxable income
// `rendimento`), given the tax the table gave (`imposto`, in cents): in cents,
// between 0 and the tax; 0 before a reduction is in force.
double reducaoIRRF(const QDate& data, double rendimento, double imposto);
// The IRRF rate applied, in per cent as FaixaIRRF and the IRRF line keep it
// (27,5, not the 27,500000000000004 of 0,275 × 100); 0 without a line.
double faixaIRRF(const CalculoIRRF& irrf);
// The largest monthly tax that is not withheld (Lei nº 9.430/1996, art. 67).
inline constexpr double kDispensaIRRF = 10.00;

// ---- lines and totals ----------------------------------------------------------------------

enum CodigoLinha { kCodigoSalario = 1, kCodigoINSS = 2, kCodigoIRRF = 3 };

struct LinhaFolha {
    qint64 FolhaPagamentoDetalheID = 0;   // 0 until stored
    QVariant FolhaPagamentoItemID;        // catalogue lines only
    int Codigo = 0;
    QString Descricao;
    double ValorReferencia = 0;
    double Vencimento = 0;
    double Desconto = 0;
    bool Porcentagem = false;
    bool Desconta = false;
    bool Bonificacao = false;
    QVariant Agregar;
};

// The record's INSS line: Codigo 2 and Descricao "INSS" (a line carrying code
// 2 for another reason is not).
bool ehLinhaINSS(int Codigo, const QString& Descricao);
// The figure a line shows under "Referência" (record window, payslip, mirror): the
// INSS line's effective rate in per cent to two decimals (8,67), as the IRRF
// line shows its rate; any other line its stored figure.
double referenciaExibida(int Codigo, const QString& Descricao, double ValorReferencia);

LinhaFolha linhaSalario(double salario);
LinhaFolha linhaINSS(double aliquota);
LinhaFolha linhaIRRF(const CalculoIRRF& irrf);

struct TotaisFolha {
    double BaseFGTS = 0, BaseINSS = 0, BaseIRRF = 0;
    double TotalVencimento = 0, TotalDesconto = 0, SalarioLiquido = 0;
    double FGTS = 0;
    double FaixaIRRF = 0;
};

// recalcularFolha on lines held in memory, in display order (by Codigo): the
// INSS and percentage deductions from the base of the earnings that are
// neither deductions nor bonuses; bases and totals. FGTS is left to the
// caller, and so is the INSS ceiling: BaseINSS is here the whole base.
// A percentage earning (Porcentagem on, Desconta off) earns that share of the
// base of the other earnings, and joins the base unless it is a bonus. Every
// line's amount is rounded to the cent (fixed ones too), the bases and totals
// are sums of the rounded amounts.
TotaisFolha recalcularFolha(std::vector<LinhaFolha>& linhas, double FaixaIRRF);

// The whole computation of a record's lines (calcularFolhaComIRRF): recompute,
// replace the IRRF line for the base after INSS, recompute with the rate
// applied, FGTS of the year. BaseINSS is the contribution base: the earnings
// up to the ceiling of the month. Refuses (FolhaRecusada) on a missing IRRF
// table for `data` or FGTS row for its year; `linhas` is then unchanged.
TotaisFolha calculaFolha(std::vector<LinhaFolha>& linhas, const TabelasImposto& t,
                         const std::vector<FaixaIRRF>& irrf, int dependentes, const QDate& data);

// ---- benefits ------------------------------------------------------------------------------

// Upper case of the letters a to z only; accented letters stay as they are.
QString maiusculasAZ(const QString& texto);
// Nearest whole number, a half going to the even neighbour.
double arredondaPar(double v);

// An employee's benefit row as payroll reads it, with the month's values of a
// variable benefit (kind 3 percentage, kind 4 fixed amount; 0 when none).
struct BeneficioFolha {
    int BeneficioID = 0;
    QString Nome;
    int PlanoSaudeID = 0;
    QString Plano, Acomodacao;
    QVariant Desconto;       // per cent
    QVariant ValorDesconto;  // fixed amount, as stored (a "Diário" amount too)
    int BeneficioVariavelID = 0;
    double VariavelPercentual = 0;
    double VariavelValor = 0;
};
// The benefit's deduction line, or none for a benefit that deducts nothing.
std::optional<LinhaFolha> linhaBeneficio(const BeneficioFolha& b);
// The employee's benefit rows in key order with the month's variable values.
std::vector<BeneficioFolha> carregaBeneficios(data::SqlConnection& c, int ColaboradorID, int Ano, int Mes);

// ---- stored records ------------------------------------------------------------------------

int retornaQtdDependentes(data::SqlConnection& c, int ColaboradorID);

// Single-line writers of the computation (each one INSERT).
void insereSalario(data::SqlConnection& c, int FolhaPagamentoID, double Salario);
void insereINSS(data::SqlConnection& c, const TabelasImposto& t, const QDate& referencia, int FolhaPagamentoID,
                double SalarioBase);
void insereBeneficios(data::SqlConnection& c, int FolhaPagamentoID, int ColaboradorID, int Ano, int Mes);
// Replaces the record's IRRF lines; the table is checked first, so a refusal
// changes nothing. Returns the rate applied in per cent (0 when no line).
double insereIRRF(data::SqlConnection& c, const QDate& Data, int FolhaPagamentoID, int ColaboradorID,
                  double SalarioDescontandoINSS);

// Writes lines (one statement for all) under a record.
void insereLinhas(data::SqlConnection& c, int FolhaPagamentoID, const std::vector<LinhaFolha>& linhas);
std::vector<LinhaFolha> carregaLinhas(data::SqlConnection& c, int FolhaPagamentoID);

// Creates and computes the record of an employee for a reference date (stored
// as given) in one transaction: header, salary, INSS and benefit lines, IRRF,
// bases and totals; Validado off. Returns the new FolhaPagamentoID. Refuses
// (FolhaRecusada, nothing written) without an employment row for the month,
// without a position, or without the month's INSS set or the FGTS/IRRF tables.
int criaFolhaPagamento(data::SqlConnection& c, const TabelasImposto& t, int EmpresaID, int ColaboradorID,
                       const QDate& Referencia);

// Recomputes a stored record from its stored lines and writes the lines'
// deductions, the IRRF line and the header's bases and totals, in one
// transaction (refusal: nothing written). `data` dates the IRRF table and the
// FGTS year.
TotaisFolha calcularFolhaComIRRF(data::SqlConnection& c, const TabelasImposto& t, int FolhaPagamentoID,
                                 const QDate& data);

// A line added to a stored record, or one deleted, with the recomputation, in
// one transaction: a refusal of the recomputation keeps the line as it was.
TotaisFolha adicionaLinha(data::SqlConnection& c, const TabelasImposto& t, int FolhaPagamentoID, const LinhaFolha& linha,
                          const QDate& data);
TotaisFolha excluiLinha(data::SqlConnection& c, const TabelasImposto& t, int FolhaPagamentoID,
                        qint64 FolhaPagamentoDetalheID, const QDate& data);

// The line of a catalogue item or a free entry: TipoValor "P" percentage or
// "N" normal value, TipoDesconto "D" deduct or "A" add, v the typed value.
LinhaFolha linhaLancamento(const QString& TipoValor, const QString& TipoDesconto, double valor, bool Bonificacao,
                           int Codigo, const QString& Descricao, const QVariant& FolhaPagamentoItemID = QVariant());

// Ids of the employee's validated records with Referencia between the two
// dates (both included), by key.
QList<int> retornaFolhaPagamentoIDRelatorioHolerite(data::SqlConnection& c, int ColaboradorID,
                                                     const QDate& ReferenciaInicio, const QDate& ReferenciaFim);

// The same for many employees in one read (the list bound as one value): each
// employee's ids by key; an employee without a record has no entry.
QHash<int, QList<int>> retornaFolhasPagamentoPorColaborador(data::SqlConnection& c, const QList<int>& ColaboradorIDs,
                                                            const QDate& ReferenciaInicio, const QDate& ReferenciaFim);

// Deletes a record (lines, then header) in one transaction.
void excluiFolhaPagamento(data::SqlConnection& c, int FolhaPagamentoID);

// Sets an employment row's ValorDemissao to the sum of the six termination
// costs over its validated termination payrolls, when the row has a
// termination date.
void atualizaValorDemissao(data::SqlConnection& c, int ColaboradorAdmissaoRescisaoID);

// The next-month copy of validated records: header (figures as they are,
// Referencia one calendar month on, clamped to the month's end, validated) and
// every line, all records in one transaction; returns the new ids.
QList<int> copiaPagamentoProximoMes(data::SqlConnection& c, const QList<int>& FolhaPagamentoIDs);

} // namespace talvane::payroll
