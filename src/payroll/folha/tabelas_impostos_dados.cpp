// The official tax tables delivered with the central database, year by year,
// each beside the act that published it. Amounts in reais, rates as fractions.
//
// To deliver a new year, add its entries here and publish the build as an
// update; the seeder writes them into every database that lacks that year
// (or that IRRF period) when the new client first opens it. Where a customer
// cannot wait, the support adds a year with the SQL of
// docs/tabelas-impostos.md (installed beside the programs).
//
// What these tables cannot hold is listed in README.md, "What the client does
// not do itself".

#include "payroll/folha/tabelas_impostos.h"

namespace talvane::payroll {

// ---- INSS: contribution of employees, per year ----------------------------------------------
//
// Since March 2020 (Emenda Constitucional nº 103/2019, art. 28) the rates are
// progressive, each applying to the part of the salary inside its bracket; the
// last bracket ends at the contribution ceiling. Before, the rate of the
// bracket holding the salary applied to all of it. A year may hold several
// sets of brackets, each from its first month:
// - 2020: the former table in January and February (8 % up to 1.830,29, 9 %
//   up to 3.050,52, 11 % up to 6.101,06), the progressive one from March;
// - 2023: the brackets of January, then from May those with the first bracket
//   ending at 1.320,00 (the new minimum wage).

const std::vector<TabelaOficialINSS>& tabelasOficiaisINSS() {
    static const std::vector<TabelaOficialINSS> t{
        {2020,
         "Portaria SEPRT/ME nº 914, de 13/01/2020 (competências janeiro e fevereiro de 2020)",
         {{0.00, 1830.29, 0.08}, {1830.30, 3050.52, 0.09}, {3050.53, 6101.06, 0.11}}},
        {2020,
         "Emenda Constitucional nº 103, de 12/11/2019, art. 28; valores da Portaria SEPRT/ME nº 3.659, "
         "de 10/02/2020 (a partir da competência março de 2020)",
         {{0.00, 1045.00, 0.075}, {1045.01, 2089.60, 0.09}, {2089.61, 3134.40, 0.12}, {3134.41, 6101.06, 0.14}},
         3},
        {2021,
         "Portaria SEPRT/ME nº 477, de 12/01/2021",
         {{0.00, 1100.00, 0.075}, {1100.01, 2203.48, 0.09}, {2203.49, 3305.22, 0.12}, {3305.23, 6433.57, 0.14}}},
        {2022,
         "Portaria Interministerial MTP/ME nº 12, de 17/01/2022",
         {{0.00, 1212.00, 0.075}, {1212.01, 2427.35, 0.09}, {2427.36, 3641.03, 0.12}, {3641.04, 7087.22, 0.14}}},
        {2023,
         "Portaria Interministerial MPS/MF nº 26, de 10/01/2023 (faixas de janeiro)",
         {{0.00, 1302.00, 0.075}, {1302.01, 2571.29, 0.09}, {2571.30, 3856.94, 0.12}, {3856.95, 7507.49, 0.14}}},
        {2023,
         "Portaria Interministerial MPS/MF nº 27, de 19/05/2023 (a partir da competência maio de 2023)",
         {{0.00, 1320.00, 0.075}, {1320.01, 2571.29, 0.09}, {2571.30, 3856.94, 0.12}, {3856.95, 7507.49, 0.14}},
         5},
        {2024,
         "Portaria Interministerial MPS/MF nº 2, de 11/01/2024",
         {{0.00, 1412.00, 0.075}, {1412.01, 2666.68, 0.09}, {2666.69, 4000.03, 0.12}, {4000.04, 7786.02, 0.14}}},
        {2025,
         "Portaria Interministerial MPS/MF nº 6, de 10/01/2025",
         {{0.00, 1518.00, 0.075}, {1518.01, 2793.88, 0.09}, {2793.89, 4190.83, 0.12}, {4190.84, 8157.41, 0.14}}},
        // The 2025 limits corrected by the INPC of 2025 (3,90 %), the first
        // bracket ending at the minimum wage (R$ 1.621,00).
        {2026,
         "Portaria Interministerial MPS/MF nº 13, de 09/01/2026 (DOU de 12/01/2026)",
         {{0.00, 1621.00, 0.075}, {1621.01, 2902.84, 0.09}, {2902.85, 4354.27, 0.12}, {4354.28, 8475.55, 0.14}}},
    };
    return t;
}

// ---- IRRF: monthly progressive table, per period in force ----------------------------------
//
// Lei nº 11.482, de 31/05/2007, art. 1º, as amended; the deduction per
// dependant (Lei nº 9.250/1995, art. 4º, III) is 189,59 in every period here.
// The last bracket has no upper limit in the law; it is stored with a limit
// no monthly base reaches. Since May 2023 the monthly base may instead be
// reduced by the simplified discount (25 % of the exempt bracket's limit:
// 528,00, then 564,80 from February 2024 and 607,20 from May 2025) when it is
// larger than the legal deductions. A table stays in force until an act
// changes it: the one of May 2025 has no end (unchanged in 2026; what changes
// in 2026 is the reduction below), and applies to the years after.

namespace {
constexpr double kSemLimite = 999999999.99;
}

const std::vector<TabelaOficialIRRF>& tabelasOficiaisIRRF() {
    static const std::vector<TabelaOficialIRRF> t{
        {"2020-01-01",
         "2023-04-30",
         "Lei nº 11.482, de 31/05/2007, art. 1º, na redação da Lei nº 13.149, de 21/07/2015 "
         "(em vigor desde abril de 2015)",
         189.59,
         {{0.00, 1903.98, 0.0, 0.00},
          {1903.99, 2826.65, 0.075, 142.80},
          {2826.66, 3751.05, 0.15, 354.80},
          {3751.06, 4664.68, 0.225, 636.13},
          {4664.69, kSemLimite, 0.275, 869.36}}},
        {"2023-05-01",
         "2024-01-31",
         "Medida Provisória nº 1.171, de 30/04/2023, convertida na Lei nº 14.663, de 28/08/2023 "
         "(a partir de maio de 2023)",
         189.59,
         {{0.00, 2112.00, 0.0, 0.00},
          {2112.01, 2826.65, 0.075, 158.40},
          {2826.66, 3751.05, 0.15, 370.40},
          {3751.06, 4664.68, 0.225, 651.73},
          {4664.69, kSemLimite, 0.275, 884.96}},
         528.00},
        {"2024-02-01",
         "2025-04-30",
         "Medida Provisória nº 1.206, de 06/02/2024, convertida na Lei nº 14.848, de 01/05/2024 "
         "(a partir de fevereiro de 2024)",
         189.59,
         {{0.00, 2259.20, 0.0, 0.00},
          {2259.21, 2826.65, 0.075, 169.44},
          {2826.66, 3751.05, 0.15, 381.44},
          {3751.06, 4664.68, 0.225, 662.77},
          {4664.69, kSemLimite, 0.275, 896.00}},
         564.80},
        {"2025-05-01",
         nullptr,
         "Medida Provisória nº 1.294, de 11/04/2025, convertida na Lei nº 15.191, de 11/08/2025 "
         "(a partir de maio de 2025)",
         189.59,
         {{0.00, 2428.80, 0.0, 0.00},
          {2428.81, 2826.65, 0.075, 182.16},
          {2826.66, 3751.05, 0.15, 394.16},
          {3751.06, 4664.68, 0.225, 675.49},
          {4664.69, kSemLimite, 0.275, 908.73}},
         607.20},
    };
    return t;
}

// ---- FGTS: deposit rate, per year ----------------------------------------------------------
//
// 8 % of the remuneration; the 2 % of apprentices' contracts (Lei nº 10.097,
// de 19/12/2000) has no place in a single rate per year. The law gives the
// rate no end: the computation takes the latest year's rate for the years
// after it.

const std::vector<TaxaOficialFGTS>& taxasOficiaisFGTS() {
    static const char* const kLei = "Lei nº 8.036, de 11/05/1990, art. 15";
    static const std::vector<TaxaOficialFGTS> t{
        {2020, 0.08, kLei}, {2021, 0.08, kLei}, {2022, 0.08, kLei}, {2023, 0.08, kLei},
        {2024, 0.08, kLei}, {2025, 0.08, kLei}, {2026, 0.08, kLei},
    };
    return t;
}

// ---- IRRF: monthly reduction of the tax -------------------------------------------------------
//
// From January 2026 the tax the monthly table gives is reduced: by up to
// 312,89 (the table's tax on 5.000,00 less the simplified discount), which
// zeroes it, on a taxable income of up to 5.000,00; by 978,62 - 0,133145 x the
// income from 5.000,01 to 7.350,00, the reduction shrinking to nothing at
// 7.350,00; never by more than the tax. It applies after the choice between
// the legal deductions and the simplified discount, before the rule that a
// tax of R$ 10,00 or less is not withheld.

const std::vector<ReducaoOficialIRRF>& reducoesOficiaisIRRF() {
    static const std::vector<ReducaoOficialIRRF> t{
        {"2026-01-01", "Lei nº 15.270, de 26/11/2025 (a partir de janeiro de 2026)", 5000.00, 312.89, 7350.00, 978.62,
         0.133145},
    };
    return t;
}

} // namespace talvane::payroll
