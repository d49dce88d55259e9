#pragma once
// The report of a benefit's holders ("rvpRelatorioBeneficio"): the active
// employees holding one benefit, each with the company cost and the salary
// deduction, and the totals of the cost added to salaries and not added.

#include "core/access/sessao.h"
#include "core/report/document.h"

#include <QDate>
#include <QImage>
#include <QObject>
#include <QString>
#include <vector>

namespace talvane::data {
class SqlConnection;
}
namespace talvane {
class TdmBeneficio;
}

namespace talvane::data {
class ClientDataSet;
}

namespace talvane::payroll {

struct TitularBeneficio {
    int ColaboradorBeneficioID = 0;
    int ColaboradorID = 0;
    QString Nome;
    double Salario = 0;
    bool variavel = false;
    bool agregado = false;   // its cost counts as added to the salary
    double custo = 0;
    double desconto = 0;
    QString calcCustoEmpresa;   // "R$ 440,00"
    QString calcDesconto;       // "R$ 220,00"
};

struct RelatorioBeneficio {
    int BeneficioID = 0;
    QString Beneficio;  // the benefit's name
    std::vector<TitularBeneficio> titulares;  // by name
    double total = 0, totalAgregado = 0, totalNaoAgregado = 0;
    // Report parameters.
    QString Desconto, TotalAgregado, TotalNaoAgregado, TotalColaborador, Total;
};

// The holders of `BeneficioID` among the employees of `EmpresaID` with an open
// employment record (a row per holder and open record); amounts through
// `beneficio`'s rules, variable benefits by the month of `hoje`. A variable
// holder's deduction is the month's fixed amount, or else the month's
// percentage of the holder's salary.
RelatorioBeneficio carregaRelatorioBeneficio(data::SqlConnection& c, int EmpresaID, TdmBeneficio& beneficio,
                                             int BeneficioID, const QDate& hoje);

report::Document relatorioBeneficio(const RelatorioBeneficio& r, const QImage& logo);

// Text of the benefits offered by the selection window: each benefit held by
// someone of the company, with the count of its holders the report lists.
QString sqlBeneficiosComTitulares();

// ---- on the session: its central connection and company ------------------------------------

inline RelatorioBeneficio carregaRelatorioBeneficio(const Sessao& s, TdmBeneficio& beneficio, int BeneficioID,
                                                    const QDate& hoje) {
    return carregaRelatorioBeneficio(*s.conexao, s.EmpresaID, beneficio, BeneficioID, hoje);
}

// The selection window's benefits (sqlBeneficiosComTitulares) on the
// session's connection, read-only; :EmpresaID is bound on open.
data::ClientDataSet* criaBeneficiosComTitulares(QObject* dono, const Sessao& s);

} // namespace talvane::payroll
