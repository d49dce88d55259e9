#pragma once
// "Entrada e Saída de Itens": a batch of entries (item, quantity, date, unit
// price) or of issues (item, quantity, date, optionally the employee) typed
// into two in-memory grids, with one observation, written as a whole by
// "&Processar Operação" in one transaction.

#include "core/ui/ufrmBase.h"

#include <QHash>

class QAction;
class QButtonGroup;
class QPlainTextEdit;
class QPushButton;
class QStackedWidget;

namespace talvane::data {
class ClientDataSet;
class DataSource;
}
namespace talvane::ui {
class DBGrid;
}

namespace talvane {

class TdmControleEstoqueEntradaSaida;

class TfrmControleEstoqueEntradaSaida : public ui::TfrmBase {
    Q_OBJECT
public:
    enum Operacao { EntradaItens = 0, SaidaItens = 1 };

    TfrmControleEstoqueEntradaSaida(Sessao& sessao, QWidget* owner);
    ~TfrmControleEstoqueEntradaSaida() override;

private:
    // The module's (udmControleEstoqueEntradaSaida) datasets.
    data::ClientDataSet* cdsItens;          // EstoqueItemID, Titulo
    data::ClientDataSet* cdsColaboradores;  // active employees: ColaboradorID, Nome
    data::ClientDataSet* cdsEntrada;        // EstoqueItemID, Data, Qtd, ValorUnitario; lkItem, calcUltimaCompra, calcValorUnitarioUltima
    data::ClientDataSet* cdsSaida;          // EstoqueItemID, ColaboradorID, Qtd, Data; lkItem, lkColaborador
    QButtonGroup* rdgOperacao;
    QStackedWidget* pgcOperacao;
    ui::DBGrid* dbgEntrada;
    ui::DBGrid* dbgSaida;
    QPlainTextEdit* mmObs;
    QAction* actNovoEntrada;
    QAction* actSalvarEntrada;
    QAction* actExcluirEntrada;
    QAction* actNovoSaida;
    QAction* actSalvarSaida;
    QAction* actExcluirSaida;
    QAction* actRemoverColaborador;
    QPushButton* btnProcessar;
    QPushButton* btnCancelar;

public:
    // "&Processar Operação": true when the batch was written.
    bool Processar();
    // "&Cancelar": true when the window closed.
    bool Cancelar();

private:
    void novaLinha(data::ClientDataSet* ds, ui::DBGrid* grade);
    void excluiLinha(data::ClientDataSet* ds, const QString& pergunta);
    void atualizaRemoverColaborador();

    data::DataSource* dtsEntrada_;
    data::DataSource* dtsSaida_;
    TdmControleEstoqueEntradaSaida* dm_;
};

} // namespace talvane
