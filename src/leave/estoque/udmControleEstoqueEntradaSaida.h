#pragma once
// The datasets of "Entrada e Saída de Itens" and the row rule: the company's
// items and active employees (the look-ups), and the entry and issue rows typed
// in memory (an entry shows the item's last purchase). A row is kept only
// when it passes validaLinhaOperacao; the batch is every row, each checked
// again, the first one refused stopping it. The window
// (ufrmControleEstoqueEntradaSaida) binds onto them.

#include "core/data/recusa.h"
#include "core/access/sessao.h"
#include "leave/estoque/estoque.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QString>
#include <functional>
#include <optional>

namespace talvane::data {
class ClientDataSet;
}

namespace talvane {

class TdmControleEstoqueEntradaSaida : public QObject {
    Q_OBJECT
public:
    explicit TdmControleEstoqueEntradaSaida(Sessao& sessao, QObject* parent = nullptr);
    ~TdmControleEstoqueEntradaSaida() override;

    data::ClientDataSet* cdsItens;          // EstoqueItemID, Titulo
    data::ClientDataSet* cdsColaboradores;  // active employees: ColaboradorID, Nome
    data::ClientDataSet* cdsEntrada;        // EstoqueItemID, Data, Qtd, ValorUnitario; lkItem, calcUltimaCompra, calcValorUnitarioUltima
    data::ClientDataSet* cdsSaida;          // EstoqueItemID, ColaboradorID, Qtd, Data; lkItem, lkColaborador

    // Reads the last purchases, the employees and the items of the session's company.
    void abre();

    // The row checks: false after aoRecusarLinha was told the refusal.
    bool linhaValida(data::ClientDataSet& ds);
    // The rows of the entry (true) or issue batch, each checked; none after a
    // refusal or, with "Necessário preencher ao menos um item ...", when
    // there are no rows. The list is left on its first row.
    std::optional<QList<leave::LinhaOperacao>> lote(bool entrada);

    // Told the dataset and the refusal ("Atenção", the field refused; no
    // field for a batch without rows) of a refused row.
    std::function<void(data::ClientDataSet& ds, const data::Recusa& r)> aoRecusarLinha;

private:
    Sessao& sessao_;
    QHash<int, leave::UltimaCompra> compras_;
};

} // namespace talvane
