#pragma once
// The stock window ("Controle de Estoque"): the company's items with their
// current stock and status, filtered, searched and sorted; the movements of
// one item; deleting a movement or an item with its movements.

#include "core/ui/ufrmBase.h"

#include <QDate>

class QAction;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QWidget;

namespace talvane::data {
class ClientDataSet;
class DataSource;
}
namespace talvane::ui {
class DBGrid;
}

namespace talvane {

class TdmControleEstoque;

class TfrmControleEstoque : public ui::TfrmBase {
    Q_OBJECT
    // The display choice a caller presets before showing the window (the
    // dashboard: 1 "Abaixo Estoque Mínimo", 2 "EPI").
    Q_PROPERTY(int exibir READ exibir WRITE setExibir)
public: // interface
    TfrmControleEstoque(Sessao& sessao, QWidget* owner);
    ~TfrmControleEstoque() override;

    int exibir() const;
    void setExibir(int indice);

public:
private:
    TdmControleEstoque* dmEstoque;
    QAction* actEntradaSaida;
    QAction* actNovoItem;
    QAction* actEditarItem;
    QAction* actExcluirItem;
    QAction* actExcluirOperacao;
    QAction* actFechar;
    // The main window's report commands on this window's tool bar.
    QPushButton* btnRelComprovanteEntregaEPI;
    QPushButton* btnRelEntregaEPI;
    QPushButton* btnRelVencimentoEPI;
    QPushButton* btnRelComprovanteEntregaUniforme;

    QTabWidget* pgcEstoque;
    QWidget* tabLista;
    QWidget* tabControle;
    QButtonGroup* rdgExibir;
    QWidget* pnCategoria;
    QComboBox* cbxCategoria;
    QCheckBox* chkSemCategoria;
    QLineEdit* edtBuscar;
    QPushButton* btnLimparBusca;
    QComboBox* cbxOrdenar;
    QComboBox* cbxTipoOrdenacao;
    ui::DBGrid* dbgItens;
    QLabel* lblObs;
    QPlainTextEdit* mmObs;

    QLabel* lblTituloItem;
    QLabel* lblEstoqueMinimo;
    QLabel* lblEstoqueAtual;
    QButtonGroup* rdgOperacao;
    QCheckBox* chkFiltroData;
    QDateEdit* dtpInicio;
    QDateEdit* dtpFim;
    ui::DBGrid* dbgOperacoes;
    QPlainTextEdit* mmObsOperacao;

public:
    // The colour of a status cell (invalid for a normal item).
    static QColor corStatus(int status);

    // The window's commands, as the buttons run them.
    void NovoItem();
    void EditarItem();
    void EntradaSaida();
    void ExcluirItem();
    void ExcluirOperacao();
    // Applies the display choice (step 3); nothing while the list is closed.
    void AplicaExibir();
    void FiltraOperacoes();

protected:
    void showEvent(QShowEvent* e) override;

private:
    void abre();
    void encheCategorias();
    void atualizaItem();
    void abreEditor(bool editar);
    void abreRelatorio(const QString& comando);

    data::DataSource* dtsItem_;
    bool aberto_ = false;
    bool abrindo_ = false;
    int exibirInicial_ = 0;
};

} // namespace talvane
