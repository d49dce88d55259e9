#pragma once
// The stock movement report: the choice of items, period and kind.

#include "core/report/document.h"
#include "core/ui/ufrmBase.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QPushButton;

namespace talvane::data {
class ClientDataSet;
}
namespace talvane::ui {
class DBGrid;
}

namespace talvane {

class TdmRelatorioEstoqueMinimo;

class TfrmRelatorioEstoqueMinimo : public ui::TfrmBase {
    Q_OBJECT
public:
    TfrmRelatorioEstoqueMinimo(Sessao& sessao, QWidget* owner);

private:
    // Items: EstoqueItemID, Titulo (with the asset number), EPI, CategoriaID,
    // icalcSelecionado, icalcValida.
    data::ClientDataSet* cdsItem;   // the module's (udmRelatoriosEstoque) items
    QComboBox* cbxCategoria;        // "Todas Categorias" -1, "Sem Categoria" 0, the categories in use
    ui::DBGrid* dbgItem;
    QPushButton* btnSelecionarTodos;
    QPushButton* btnRemoverSelecao;
    QCheckBox* chkSemPeriodo;
    QDateEdit* dtpInicio;
    QDateEdit* dtpTermino;
    QButtonGroup* rdgOperacao;      // "Entrada e Saída", "Somente Entrada", "Somente Saída"
    QCheckBox* chkDetalhes;
    QPushButton* btnGerar;
    QPushButton* btnFechar;

public:
    void AlternaItem();
    // Marks (true) or unmarks every item shown, keeping the current one.
    void RemoveSeleciona(bool marca);
    void FiltraCategoria();
    // "&Gerar Relatório": true when the report ran.
    bool Gerar();
    report::Document documento;

private:
    TdmRelatorioEstoqueMinimo* dm_;
};

} // namespace talvane
