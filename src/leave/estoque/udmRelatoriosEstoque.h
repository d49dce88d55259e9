#pragma once
// The datasets of the stock printouts' selection windows, in memory with a
// mark column: the company's active employees to mark (the receipt's and the
// uniform declaration's, TdmColaboradoresAtivos), the uniform declaration's
// items with the quantity typed (TdmRelComprovanteEntregaUniformeSeleciona:
// rows come from the item list only) and the movement report's items
// (TdmRelatorioEstoqueMinimo), the delivery report's employees and their
// deliveries (TdmRelatorioEntregaEPISeleciona); and the categories that hold items, for their
// category choice. The windows bind onto them.

#include "core/access/sessao.h"
#include "leave/estoque/relatoriosestoque.h"

#include <QList>
#include <QObject>
#include <QPair>
#include <QString>

namespace talvane::data {
class ClientDataSet;
}

namespace talvane::leave::epi {

// The company's stock categories that hold items, by title: (CategoriaID, Titulo).
QList<QPair<int, QString>> categoriasComItens(const Sessao& sessao);

} // namespace talvane::leave::epi

namespace talvane {

class TdmColaboradoresAtivos : public QObject {
    Q_OBJECT
public:
    explicit TdmColaboradoresAtivos(QObject* parent = nullptr);

    data::ClientDataSet* cdsColaborador;   // ColaboradorID, Nome, icalcSelecionado

    // The active employees of the session's company, by name, unmarked.
    void enche(Sessao& sessao);
};

class TdmRelComprovanteEntregaUniformeSeleciona : public QObject {
    Q_OBJECT
public:
    explicit TdmRelComprovanteEntregaUniformeSeleciona(QObject* parent = nullptr);
    ~TdmRelComprovanteEntregaUniformeSeleciona() override;

    // EstoqueItemID, Titulo, Unidade, EPI, CategoriaID, icalcSelecionado,
    // icalcQtd (1 to start; the one column typed).
    data::ClientDataSet* cdsItem;

    // The company's items with their categories.
    void enche(Sessao& sessao);
    // The marked items with their quantities, over the whole list; the
    // filter comes back on the item that was current.
    QList<leave::ItemDeclaracao> itensMarcados();

private:
    bool enchendo_ = false;
};

class TdmRelatorioEntregaEPISeleciona : public QObject {
    Q_OBJECT
public:
    explicit TdmRelatorioEntregaEPISeleciona(QObject* parent = nullptr);

    data::ClientDataSet* cdsColaborador;   // ColaboradorID, Nome, icalcSelecionado, icalcQtdSelecionado
    data::ClientDataSet* cdsEPI;           // ColaboradorID, EstoqueItemID, Titulo, CodigoEPI, Qtd, DataHora, icalcSelecionado

    // The company's PPE deliveries and the employees who received any.
    void enche(Sessao& sessao);
};

class TdmRelatorioEstoqueMinimo : public QObject {
    Q_OBJECT
public:
    explicit TdmRelatorioEstoqueMinimo(QObject* parent = nullptr);

    // EstoqueItemID, Titulo, EPI, CategoriaID, icalcSelecionado, icalcValida
    // (a marked item left out of a report, to be marked again).
    data::ClientDataSet* cdsItem;

    // The company's items for the report.
    void enche(Sessao& sessao);
};

} // namespace talvane
