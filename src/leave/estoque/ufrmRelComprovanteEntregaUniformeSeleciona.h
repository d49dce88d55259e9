#pragma once
// The uniform declaration: the active employees and the items (with the
// quantity typed) to print, one page per employee.

#include "core/report/document.h"
#include "core/ui/ufrmBase.h"
#include "leave/estoque/relatoriosestoque.h"

#include <QDate>
#include <QDateTime>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace talvane::data {
class ClientDataSet;
}
namespace talvane::ui {
class DBGrid;
}

namespace talvane {

class TdmRelComprovanteEntregaUniformeSeleciona;

class TfrmRelComprovanteEntregaUniformeSeleciona : public ui::TfrmBase {
    Q_OBJECT
public:
    TfrmRelComprovanteEntregaUniformeSeleciona(Sessao& sessao, QWidget* owner);

private:
    data::ClientDataSet* cdsColaborador;   // ColaboradorID, Nome, icalcSelecionado
    // Items with a category: EstoqueItemID, Titulo, Unidade, EPI,
    // CategoriaID, icalcSelecionado, icalcQtd (1 when the list opens).
    data::ClientDataSet* cdsItem;
    QLineEdit* edtBuscar;
    QLabel* lblTotal;
    ui::DBGrid* dbgColaborador;
    QComboBox* cbxCategoria;           // "Todas Categorias" -1, "Sem Categoria" 0, the categories in use
    QCheckBox* chkRemoverEPI;
    QLineEdit* edtProcurarItem;
    QLabel* lblCategoria;
    QLabel* lblTotalItens;
    ui::DBGrid* dbgItem;
    QPushButton* btnGerar;
    QPushButton* btnFechar;

public:
    void AlternaColaborador();
    void AlternaItem();
    void FiltraItens();
    bool Gerar();
    report::Document documento;

protected:
    void changeEvent(QEvent* event) override;

private:
    TdmRelComprovanteEntregaUniformeSeleciona* dm_;
};

} // namespace talvane
