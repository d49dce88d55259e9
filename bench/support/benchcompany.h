#pragma once
// A realistic company for the benchmarks: N employees with their employment
// rows (some terminated), vacation periods, occurrences, occupational exams
// with date changes, team memberships and behavioural analyses, plus the
// holidays, trainings, stock and evaluations the dashboard reads. Dates are
// spread around a given "today" so every dashboard counter has something to
// count. Each table is written with one prepared multi-row statement, all in
// one transaction.

#include "core/data/connection.h"

#include <QDate>
#include <QList>
#include <optional>
#include <vector>

namespace talvane::bench {

struct BenchCompany {
    int empresaId = 0;
    int colaboradores = 0;
    int vinculos = 0;
    int linhas = 0; // every row written
};

// Writes a company with `employees` employees around `hoje`; the same seed
// gives the same rows.
BenchCompany createBenchCompany(data::SqlConnection& c, int employees, const QDate& hoje, quint32 seed = 42);

// The company's employees' ColaboradorID, in key order.
QList<int> colaboradoresDaEmpresa(data::SqlConnection& c, int empresaId);

// Adds one family with `funcoes` functions to the company, each with an
// approved ideal profile of 2 or 3 options (factors from -30 to 30, each factor
// fundamental, preferential or optional on one side); returns the rows written.
int addIdealProfiles(data::SqlConnection& c, int empresaId, int funcoes, quint32 seed = 7);

// A benefit kind "Alimentação" with five monthly benefits, "Benefício 1" to
// "Benefício 5", each costing the company `custoEmpresa` and with a discount
// of `desconto` where these are given; returns the benefits' keys.
std::vector<int> addMonthlyBenefits(data::SqlConnection& c, int empresaId, std::optional<double> custoEmpresa = {},
                                    std::optional<double> desconto = {});

// Gives every employee of the company one more behavioural analysis, made in
// 2015 (older than those createBenchCompany writes), its factors from -30 to
// 30; returns the rows written.
int addOldAnalyses(data::SqlConnection& c, int empresaId);

} // namespace talvane::bench
