#pragma once
// The financial summary of one employee: the current employment's salary, the
// benefits with their cost and deduction texts, the salary adjustments of that
// employment and, when asked, the occurrence history; and its page layout
// ("rvpResumoFinanceiroColaborador").

#include "core/access/sessao.h"
#include "core/report/document.h"

#include <QDate>
#include <QImage>
#include <QObject>
#include <QString>
#include <QStringList>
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

struct ReajusteResumo {
    QDate DataReajuste;
    QString calcMotivo;
    QString calcTipoAnterior;
    QString calcTipoPosterior;
    QString calcPercentReajuste;
    QString calcSalarioAnterior;
    QString calcSalarioPosterior;
    QString calcCargo;  // two lines joined by a carriage return when the position changed
    QString Obs;
};

struct BeneficioResumo {
    int ColaboradorBeneficioID = 0;
    int BeneficioID = 0;
    QString Nome;
    QString TipoValor;
    bool AgregarSalario = false;
    bool calcVariavel = false;
    QString calcCustoEmpresa;
    QString calcValorDescontado;
};

struct OcorrenciaResumo {
    QDate DataOcorrencia;
    QString Tipo;
    QString Usuario;
    QString Ocorrencia;
};

struct ResumoFinanceiro {
    bool encontrado = false;  // an employee of the company
    int ColaboradorID = 0;
    QString Nome;
    QString Titulo;
    int ColaboradorAdmissaoRescisaoID = 0;  // the first current employment row; 0 when none
    QDate DataAdmissao;
    double Salario = 0;
    std::vector<BeneficioResumo> beneficios;
    std::vector<ReajusteResumo> reajustes;   // newest first
    bool comOcorrencias = false;
    std::vector<OcorrenciaResumo> ocorrencias;
    // Report parameters.
    QString Bruto, Agregado, Desconto, Liquido, Liquido2, DiasUteis;
    QStringList erros;  // texts of derivation errors, already shown to the user
};

// "Sem Alteração de Cargo" or "Cargo alterado De: 'A' (nível)\rPara: 'B' (nível)".
QString textoAlteracaoCargo(const QString& tituloDe, const QString& nivelDe, const QString& tituloPara,
                            const QString& nivelPara, bool mudouCargo);

// Reads everything for the employee of `EmpresaID` through `beneficio`'s
// caches and rules; `hoje` gives the month of the variable benefits.
// `Ordem` 0 lists occurrences oldest first, 1 newest first. Errors while
// deriving a text or computing the totals are shown and the summary goes on.
ResumoFinanceiro carregaResumoFinanceiro(data::SqlConnection& c, int EmpresaID, TdmBeneficio& beneficio,
                                         int ColaboradorID, bool Ocorrencias, int Ordem, const QDate& hoje);

report::Document relatorioResumoFinanceiro(const ResumoFinanceiro& r, const QImage& logo);

// Texts shared by the summaries: a variable benefit's month value (decimal
// comma text) as a number.
double valorVariavel(const QString& texto);

// ---- on the session: its central connection and company ------------------------------------

inline ResumoFinanceiro carregaResumoFinanceiro(const Sessao& s, TdmBeneficio& beneficio, int ColaboradorID,
                                                bool Ocorrencias, int Ordem, const QDate& hoje) {
    return carregaResumoFinanceiro(*s.conexao, s.EmpresaID, beneficio, ColaboradorID, Ocorrencias, Ordem, hoje);
}

// The selection window's employees (consultas::colaboradoresDoResumo) on
// the session's connection, read-only; :EmpresaID is bound on open.
data::ClientDataSet* criaColaboradoresDoResumo(QObject* dono, const Sessao& s);

} // namespace talvane::payroll
