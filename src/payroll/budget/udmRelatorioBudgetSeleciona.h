#pragma once
// The lists of "Relatórios de Budget": the company's budgets by title, in
// memory with a mark each (for the details report), and the budgets whose
// changes the log report shows. The window (ufrmRelatorioBudgetSeleciona)
// binds onto them; the marks are never written.

#include "core/access/sessao.h"

#include <QObject>
#include <QStringList>

namespace talvane::data {
class ClientDataSet;
}

namespace talvane {

class TdmRelatorioBudgetSeleciona : public QObject {
    Q_OBJECT
public:
    explicit TdmRelatorioBudgetSeleciona(Sessao& sessao, QObject* parent = nullptr);
    ~TdmRelatorioBudgetSeleciona() override;

    data::ClientDataSet* cdsBudgetDetalhe; // BudgetID, Titulo, icalcSelecionado
    data::ClientDataSet* cdsBudgetLog;     // BudgetID, Titulo

    // Both lists of the company, unmarked, on the first.
    void abre();
    // Marks or clears the current budget.
    void alternaSelecao();
    // Marks or clears every budget; the current one stays current.
    void marcaTodos(bool marcado);
    // The keys of the marked budgets, in the list's order.
    QStringList selecionados();
    // How many budgets the deletion log holds.
    int excluidos() const;

private:
    Sessao& sessao_;
};

} // namespace talvane
