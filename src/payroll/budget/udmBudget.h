#pragma once
// The datasets of "Gestão de Budget" and their rules: the company's budgets
// with their totals (a new one runs 30 days from the server's date; a
// budget needs a title, takes its dates from the window's pickers and is
// written with a log row), the teams and categories to choose from, the
// current budget's allocations (a new one belongs to it; each needs a
// category not yet used there and a value above zero; written with a log
// row), the operations with their employees, and the log. Refusals go
// through `aoRecusar` with the column ("Titulo" for a budget, "CategoriaID"
// or "Orcamento" for an allocation), then data::Abort. The window (ufrmBudget)
// binds onto the datasets.

#include "core/access/sessao.h"
#include "core/data/recusa.h"

#include <QChar>
#include <QDate>
#include <QDateTime>
#include <QObject>

#include <functional>

namespace talvane::data {
class ClientDataSet;
}

namespace talvane {

class TdmBudget : public QObject {
    Q_OBJECT
public:
    explicit TdmBudget(Sessao& sessao, QObject* parent = nullptr);
    ~TdmBudget() override;

    data::ClientDataSet* cdsB;         // budgets; calcTotalOrcado, calcTotalGasto, calcRestante
    data::ClientDataSet* cdsEquipe;    // teams with members, by name (read-only)
    data::ClientDataSet* cdsCategoria; // budget categories ('B'), by title (read-only)
    data::ClientDataSet* cdsBC;        // allocations; CategoriaNome looked up
    data::ClientDataSet* cdsOP;        // operations, by date; calcQtdColaborador (read-only)
    data::ClientDataSet* cdsOPC;       // employees of the operations, by name (read-only)
    data::ClientDataSet* cdsLog;       // log rows, newest first (read-only)

    data::AoRecusar aoRecusar;
    // The period a budget is posted with (the window's pickers).
    std::function<QDate()> dataInicio, dataTermino;

    // The current budget's key (-1 when none).
    int budgetAtual() const;
    // The creation stamp of the budget last started (to the second).
    QDateTime dataHoraCriacao() const { return dataHoraCriacao_; }

    // Applies the budget's (or the allocations') changes posted and still
    // held, with their log row; false when refused again.
    bool reaplicaBudget();
    bool reaplicaOrcamento();

private:
    Sessao& sessao_;
    QDateTime dataHoraCriacao_;
    QChar acaoBudget_, acaoOrcamento_;
};

} // namespace talvane
