#pragma once
// The list of "Relatório de Parcelas a receber por Data": the company's
// loans with their employee and instalment counts, in memory with a mark
// each (for "Selecionar Especificos"). The window
// (ufrmRelatorioEmprestimoParcelasData) binds onto it; the marks are never written.

#include "core/access/sessao.h"

#include <QList>
#include <QObject>

namespace talvane::data {
class ClientDataSet;
}

namespace talvane {

class TdmRelatorioEmprestimoParcelasData : public QObject {
    Q_OBJECT
public:
    explicit TdmRelatorioEmprestimoParcelasData(Sessao& sessao, QObject* parent = nullptr);
    ~TdmRelatorioEmprestimoParcelasData() override;

    data::ClientDataSet* cdsEmprestimo; // icalcSelecionado, EmprestimoID, Titulo, Nome, TotalParcelas, TotalPagas

    // The loans, unmarked, on the first.
    void abre();
    void alternaSelecao();
    // Marks or clears every loan; the current one stays current.
    void marcaTodos(bool marcado);
    // The keys of the marked loans, in the list's order.
    QList<int> selecionados();

private:
    Sessao& sessao_;
};

} // namespace talvane
