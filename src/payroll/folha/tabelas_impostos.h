#pragma once
// The official INSS, IRRF and FGTS tables delivered with the central
// database (tabelas_impostos_dados.cpp), each with the act that published it,
// and the seeder that writes them.
//
// The seeder fills what is missing and never touches a row that is there:
// - INSS and FGTS: a year's rows go in only when the table has no row of that
//   year;
// - IRRF: an official table is written as one validity period per calendar
//   year it covers (Jan-Apr 2023 and May-Dec 2023 are two periods), and a
//   period goes in only when no row of the table is valid on any of its days,
//   so a date is never covered by two sets of brackets. A table in force
//   until an act changes it is cut so up to the last year delivered; from the
//   next year on it is one period without an end (DataTermino empty).
// A database whose rows a customer keeps for a year therefore keeps them.

#include <QDate>
#include <QString>
#include <vector>

namespace talvane::data {
class SqlConnection;
class SchemaRegistry;
}

namespace talvane::payroll {

struct FaixaOficialINSS {
    double ValorInicio, ValorFinal, Aliquota;  // rate as a fraction
};
struct TabelaOficialINSS {
    int Ano;
    const char* fonte;  // the act that published the brackets (UTF-8)
    std::vector<FaixaOficialINSS> faixas;  // in ascending order, the last ending at the ceiling
    int mesInicio = 1;  // first month of the year the brackets are in force
};

struct FaixaOficialIRRF {
    double ValorInicio, ValorFinal, Aliquota, DeduzirIR;
};
struct TabelaOficialIRRF {
    const char* inicio;   // first day in force among the delivered years ("yyyy-MM-dd")
    const char* termino;  // last day in force; null: in force until an act changes it
    const char* fonte;
    double DescontoDependente;
    std::vector<FaixaOficialIRRF> faixas;
    double DescontoSimplificado = 0;  // the simplified monthly discount in force; 0: none
};

struct TaxaOficialFGTS {
    int Ano;
    double Aliquota;
    const char* fonte;
};

// The monthly reduction of the IRRF withheld (a rule of the computation, not
// rows of a table): on a month's taxable income (the taxable earnings, before
// any deduction) up to `isencaoAte` the tax the table gives is reduced by up
// to `reducaoMaxima`, which zeroes it; above that and up to `parcialAte` by
// `constante` - `fator` x the income, in cents; none above. The reduction
// never exceeds the tax.
struct ReducaoOficialIRRF {
    const char* inicio; // first day in force ("yyyy-MM-dd")
    const char* fonte;
    double isencaoAte, reducaoMaxima;
    double parcialAte, constante, fator;
};

const std::vector<TabelaOficialINSS>& tabelasOficiaisINSS();
const std::vector<TabelaOficialIRRF>& tabelasOficiaisIRRF();
const std::vector<TaxaOficialFGTS>& taxasOficiaisFGTS();
const std::vector<ReducaoOficialIRRF>& reducoesOficiaisIRRF();

// What a build delivers: the official tables it carries. A publisher ships a
// new year by adding its entries to tabelas_impostos_dados.cpp; the build's
// upgrade then writes them into every database that lacks them.
struct TabelasEntregues {
    std::vector<TabelaOficialINSS> inss;
    std::vector<TabelaOficialIRRF> irrf;
    std::vector<TaxaOficialFGTS> fgts;
};
// The tables of this build.
const TabelasEntregues& tabelasEntregues();

// One validity period of an IRRF table inside one calendar year, or from
// the year after the last delivered one on (DataTermino null).
struct PeriodoIRRF {
    QDate DataInicio, DataTermino;
    const TabelaOficialIRRF* tabela;
};
// The last year the delivered tables give (that of the latest INSS brackets).
int ultimoAnoEntregue(const TabelasEntregues& e = tabelasEntregues());
// The IRRF tables cut at the turn of each year, in date order.
std::vector<PeriodoIRRF> periodosOficiaisIRRF(const TabelasEntregues& e = tabelasEntregues());

// A digest of every delivered value: part of the seeder's name, so a changed
// table reaches databases that are otherwise up to date.
QString digestTabelasOficiais(const TabelasEntregues& e = tabelasEntregues());

// Writes the delivered rows that are missing (see above), in one transaction.
void seedTabelasImposto(data::SqlConnection& c, const TabelasEntregues& e = tabelasEntregues());

// Registers the seeder of `e` under a name carrying its digest: a build that
// delivers another year brings it at the next start of the client.
void registraTabelasImposto(data::SchemaRegistry& r, const TabelasEntregues& e = tabelasEntregues());

} // namespace talvane::payroll
