#pragma once
// The budget reports: rows first (read with every budget id bound), then the
// banded layouts of "rpBudgetDetalhe" (budgets, allocations with spending and
// remainder, operations newest first, footer totals), "rpvLogBudget" (the
// change log of one budget by kind) and "rvpLogExclusao" (deleted budgets).

#include "core/access/sessao.h"
#include "core/report/document.h"

#include <QDate>
#include <QDateTime>
#include <QImage>
#include <QList>
#include <QMap>
#include <QObject>
#include <QPair>
#include <QString>
#include <QVariant>

namespace talvane::data {
class ClientDataSet;
class SqlConnection;
}

namespace talvane::payroll {

struct OperacaoRel {
    int BudgetID = 0, CategoriaID = 0;
    QDate Data;
    QString Titulo, NomeUsuario;
    double Valor = 0;
};
struct OrcamentoRel {
    int BudgetID = 0, CategoriaID = 0;
    QString Categoria;
    double TotalOrcado = 0;
    double calcTotalGasto = 0;       // 0 when the category has no operation
    double calcTotalRestante = 0;
};
struct BudgetRel {
    int BudgetID = 0;
    QString Titulo, Obs, calcEquipe;
    QDate DataInicio, DataTermino;
    int TotalOrcamento = 0;          // number of allocations
    int TotalOperacao = 0;           // number of operations
    QVariant TotalOrcado, TotalGasto, TotalRestante;   // footer; TotalRestante null when either sum is
};
struct DadosBudgetDetalhe {
    QList<BudgetRel> budgets;        // by title
    QList<OrcamentoRel> orcamentos;  // by budget and category title
    QList<OperacaoRel> operacoes;    // newest first
};

// 0 "Exibir Orçamentos e Operações", 1 "Exibir Somente Orçamentos", 2 "Não Exibir Detalhes".
enum OpcaoDetalhe { ExibeTudo = 0, SomenteOrcamentos = 1, SemDetalhes = 2 };

DadosBudgetDetalhe leBudgetDetalhe(data::SqlConnection& c, int EmpresaID, const QList<int>& ids);
report::Document relatorioBudgetDetalhe(const DadosBudgetDetalhe& d, int opcao, const QImage& logo);

struct LogRel {
    QDateTime DataHora;
    QString Nome, Comentario, calcAcao, Descricao;
};
// The log kinds as the reports find them by Comentario.
enum class TipoLogRel { Budget, Orcamento, Operacao };
QList<LogRel> leLogBudget(data::SqlConnection& c, int EmpresaID, int BudgetID, TipoLogRel tipo);
QString tituloBudget(data::SqlConnection& c, int EmpresaID, int BudgetID);
QList<LogRel> leLogExclusao(data::SqlConnection& c, int EmpresaID);

struct DadosLogBudget {
    QString TituloBudget;
    bool exibeBudget = false, exibeOrcamento = false, exibeOperacao = false;
    QList<LogRel> budget, orcamento, operacao;
};
// `parametros` receives the report parameters set (TotalBudget, TotalOrcamento,
// TotalOperacao, TituloBudget; TotalExcluido for the deletion log).
report::Document relatorioLogBudget(const DadosLogBudget& d, const QImage& logo, QMap<QString, QVariant>* parametros);
report::Document relatorioLogExclusao(const QList<LogRel>& linhas, const QImage& logo, QMap<QString, QVariant>* parametros);

// ---- on the session: its central connection and company ------------------------------------

inline DadosBudgetDetalhe leBudgetDetalhe(const Sessao& s, const QList<int>& ids) {
    return leBudgetDetalhe(*s.conexao, s.EmpresaID, ids);
}
inline QList<LogRel> leLogBudget(const Sessao& s, int BudgetID, TipoLogRel tipo) {
    return leLogBudget(*s.conexao, s.EmpresaID, BudgetID, tipo);
}
inline QString tituloBudget(const Sessao& s, int BudgetID) { return tituloBudget(*s.conexao, s.EmpresaID, BudgetID); }
inline QList<LogRel> leLogExclusao(const Sessao& s) { return leLogExclusao(*s.conexao, s.EmpresaID); }

// The report selection's list of the company's budgets by title (for the
// change log), on the session's connection; its :EmpresaID is bound on open.
data::ClientDataSet* criaBudgetsPorTitulo(QObject* dono, const Sessao& s);
// The company's budgets, (BudgetID, Titulo) by title (for the detail report).
QList<QPair<int, QString>> leBudgetsPorTitulo(const Sessao& s);

} // namespace talvane::payroll
