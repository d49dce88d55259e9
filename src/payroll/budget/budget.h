#pragma once
// Team budgets: the rules of the budget window as plain functions of the data
// (budget and allocation checks, the burn-down points, the spending per
// category) and the writes that go with a change log. Every insert, change and
// deletion of Budget, BudgetCategoria and BudgetOperacao writes its BudgetLog
// row through BudgetLog() in the transaction of the change, so a write that
// fails leaves no log row and a log row never names a change that was undone.

#include "core/access/sessao.h"
#include "core/data/recusa.h"

#include <QChar>
#include <QObject>
#include <QPair>
#include <QDate>
#include <QList>
#include <QMap>
#include <QPointF>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>

namespace talvane::data {
class ClientDataSet;
class SqlConnection;
} // namespace talvane::data

namespace talvane::payroll {

// ---- the change log ------------------------------------------------------------------------

// What a log row is about. Its Comentario names it with the words the log
// tab's filters and the log reports look for: "Budget", "Orçamento" or
// "Operação", and never one of the others.
enum class TipoLogBudget { Budget, Orcamento, Operacao };

// 'I' insertion, 'A' change, 'E' deletion.
QString comentarioLogBudget(TipoLogBudget tipo, QChar acao);

// Writes one BudgetLog row (moment: the server's clock) on `c`, inside the
// caller's transaction.
void BudgetLog(data::SqlConnection& c, int BudgetID, int UsuarioID, TipoLogBudget tipo, QChar acao,
               const QString& Descricao, const QVariant& CategoriaID = QVariant());

// The description of a row ("Título: Viagens; Início: 01/03/2026; ...") and
// of a change between two versions of it (only the fields that changed).
QString descreveLinhaBudget(TipoLogBudget tipo, const QVariantMap& linha);
QString descreveAlteracaoBudget(TipoLogBudget tipo, const QVariantMap& antes, const QVariantMap& depois);

// Applies the pending change of the current row of `ds` (a list of Budget,
// BudgetCategoria or BudgetOperacao rows whose changes are applied one row at
// a time) and writes its log row in the same transaction. `acao` says what the
// pending change is ('I' or 'A'). Returns the number of rows that failed (the
// dataset's reconcile handler has seen them; no log row is written then).
int aplicaComLog(data::ClientDataSet& ds, data::SqlConnection& c, TipoLogBudget tipo, QChar acao, int UsuarioID);

// Deletions by key, each with its log row naming the user who deletes, in one
// transaction. A budget's allocations and operations and an operation's
// employee links go with it (foreign keys). False when the row was gone.
bool excluiBudget(data::SqlConnection& c, int BudgetID, int UsuarioID);
bool excluiOrcamento(data::SqlConnection& c, int BudgetCategoriaID, int UsuarioID);
bool excluiOperacao(data::SqlConnection& c, int BudgetOperacaoID, int UsuarioID);

// A new operation with the employees it was spent on, in one transaction with
// its log row; returns its key.
struct NovaOperacao {
    int BudgetID = 0;
    int CategoriaID = 0;
    double Valor = 0;
    QDate Data;
    QString Titulo;
    QString Obs;
    int UsuarioID = 0;
};
int insereOperacao(data::SqlConnection& c, const NovaOperacao& op, const QList<int>& colaboradores);

// ---- checks --------------------------------------------------------------------------------

// The checks: a refusal ("Atenção", the field to focus), none when accepted.
std::optional<data::Recusa> verificaBudget(const QString& Titulo);
// `categoriaGravada`: the category the row holds in the database (0 for a new
// row); `categoriasDoBudget`: the categories of the budget's allocations.
std::optional<data::Recusa> verificaOrcamento(int CategoriaID, const QVariant& Orcamento, int categoriaGravada,
                                              const QList<int>& categoriasDoBudget);
// The operation dialog's checks, in the dialog's order.
std::optional<data::Recusa> verificaOperacao(const NovaOperacao& op, const QDate& inicioBudget);

// The two dates of the pickers after one of them changed: a start after the
// end moves the end, an end before the start moves the start.
void ajustaDatasBudget(QDate& inicio, QDate& termino, bool mudouInicio);

// ---- charts --------------------------------------------------------------------------------

struct Burndown {
    QList<QPointF> ideal;       // (day, ideal remaining), days 1..N
    QStringList rotulosIdeal;   // "Dia k"
    QList<QPointF> real;        // (day, real remaining)
    int dias = 0;               // N
};

// The burn-down of a budget: N = the signed day count from `inicio` to the
// later of `termino` and the last operation; no point when N <= 0. The ideal
// line starts at the total on day 1 and falls by total / N a day; the real
// line takes each day's spending up to the last operation, then only today.
Burndown calculaBurndown(const QDate& inicio, const QDate& termino, double total, const QMap<QDate, double>& gastoPorDia,
                         const QDate& hoje);

struct FatiaGasto {
    int CategoriaID = 0;
    QString categoria;
    double valor = 0;
};

// Per budget, read from the database.
double totalOrcadoBudget(data::SqlConnection& c, int BudgetID);
QMap<QDate, double> gastoPorDiaBudget(data::SqlConnection& c, int BudgetID);
QList<FatiaGasto> gastoPorCategoriaBudget(data::SqlConnection& c, int BudgetID);
int operacoesBudget(data::SqlConnection& c, int BudgetID, int CategoriaID = 0);
// The categories a budget already has an allocation for.
QList<int> categoriasDoBudget(data::SqlConnection& c, int BudgetID);

// One category of a budget: the sum budgeted and the sum spent (0 when none).
struct SaldoCategoria {
    double orcado = 0;
    double gasto = 0;
    double restante() const { return orcado - gasto; }
};
SaldoCategoria saldoCategoriaBudget(data::SqlConnection& c, int BudgetID, int CategoriaID);

// The colour of the "Total Restante" cell and its legend.
enum class SituacaoRestante { Ultrapassou, Dentro, Atingiu };
SituacaoRestante situacaoRestante(double restante);

// ---- on the session: its central connection and company ------------------------------------

// The writers log the session's user.
inline int aplicaComLog(const Sessao& s, data::ClientDataSet& ds, TipoLogBudget tipo, QChar acao) {
    return aplicaComLog(ds, *s.conexao, tipo, acao, s.UsuarioID);
}
inline bool excluiBudget(const Sessao& s, int BudgetID) { return excluiBudget(*s.conexao, BudgetID, s.UsuarioID); }
inline bool excluiOrcamento(const Sessao& s, int BudgetCategoriaID) {
    return excluiOrcamento(*s.conexao, BudgetCategoriaID, s.UsuarioID);
}
inline bool excluiOperacao(const Sessao& s, int BudgetOperacaoID) {
    return excluiOperacao(*s.conexao, BudgetOperacaoID, s.UsuarioID);
}
inline int insereOperacao(const Sessao& s, const NovaOperacao& op, const QList<int>& colaboradores) {
    return insereOperacao(*s.conexao, op, colaboradores);
}
inline QList<FatiaGasto> gastoPorCategoriaBudget(const Sessao& s, int BudgetID) {
    return gastoPorCategoriaBudget(*s.conexao, BudgetID);
}
inline int operacoesBudget(const Sessao& s, int BudgetID, int CategoriaID = 0) {
    return operacoesBudget(*s.conexao, BudgetID, CategoriaID);
}
inline QList<int> categoriasDoBudget(const Sessao& s, int BudgetID) { return categoriasDoBudget(*s.conexao, BudgetID); }
inline double totalOrcadoBudget(const Sessao& s, int BudgetID) { return totalOrcadoBudget(*s.conexao, BudgetID); }
inline QMap<QDate, double> gastoPorDiaBudget(const Sessao& s, int BudgetID) {
    return gastoPorDiaBudget(*s.conexao, BudgetID);
}
inline SaldoCategoria saldoCategoriaBudget(const Sessao& s, int BudgetID, int CategoriaID) {
    return saldoCategoriaBudget(*s.conexao, BudgetID, CategoriaID);
}

// The budget window's lists on the session's connection, each with its
// statement (and, for the two it writes, its table and key): budgets, teams,
// categories, allocations, operations, the operations' employees, history.
struct ListasBudget {
    data::ClientDataSet *B, *Equipe, *Categoria, *BC, *OP, *OPC, *Log;
};
ListasBudget criaListasBudget(QObject* dono, const Sessao& s);
// A team's name; empty when there is none.
QString nomeEquipe(const Sessao& s, int EquipeID);
// The employees an operation is for, (ColaboradorID, Nome) by name: the
// team's members of the company, or every admitted employee (EquipeID 0).
QList<QPair<int, QString>> leColaboradoresOperacao(const Sessao& s, int EquipeID);

} // namespace talvane::payroll
