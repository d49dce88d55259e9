#pragma once
// "Itens para Folha de Pagamento": the company's payroll item catalogue. In
// management mode it maintains the company's own items (standard items are
// read-only); in selection mode a double-click on an item writes it as a line
// of the payroll record and closes the window.

#include "core/ui/ufrmBase.h"
#include "payroll/folha/udmFolhaPagamentoCodigos.h"

#include <QDate>

class QAction;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QTabWidget;

namespace talvane::data {
class ClientDataSet;
class DataSource;
}
namespace talvane::ui {
class DBGrid;
}

namespace talvane {

class TfrmFolhaPagamentoCodigos : public ui::TfrmBase {
    Q_OBJECT
public:
    // Referencia dates the recomputation of the record (its own when empty).
    TfrmFolhaPagamentoCodigos(Sessao& sessao, QWidget* AOwner, bool ModoPesquisa, int FolhaPagamentoID,
                              const QDate& Referencia = QDate());
    ~TfrmFolhaPagamentoCodigos() override;

private:
    TdmFolhaPagamentoCodigos* const dmCodigos;

private:
    data::ClientDataSet* cdsItem;
    data::DataSource* dtsItem;
    QTabWidget* pgcPadrao;
    ui::DBGrid* dbgItens;
    QLineEdit* edtBuscar;
    QLineEdit* edtCodigo;
    QLineEdit* edtDescricao;
    QCheckBox* ckBonificacao;
    QComboBox* cbxTipoValor;
    QLineEdit* edtValor;
    QComboBox* cbxTipoDesconto;
    QAction* actNovo;
    QAction* actEditar;
    QAction* actSalvar;
    QAction* actCancelar;
    QAction* actExcluir;
    QAction* actFechar;

public:
    void Novo();
    void Editar();
    void Salvar();
    void Cancelar();
    void Excluir();
    // Selection mode: the double-click on the current item.
    void Selecionar();

protected:
    void showEvent(QShowEvent* event) override;
    void done(int result) override;

private:
    void atualizaComandos();
    // Being edited, or posted and not yet taken by the database.
    bool pendente() const;
    bool modoPesquisa_;
    int folhaPagamentoID_;
    QDate referencia_;
    bool aberto_ = false;
    bool fechando_ = false;
};

} // namespace talvane
