#pragma once
// The item editor of the stock window ("Adicionar Item"): title, minimum,
// unit, category, asset number, notes and the PPE settings.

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

class TdmControleEstoqueAddItem;

class TfrmControleEstoqueAddItem : public ui::TfrmBase {
    Q_OBJECT
public:
    // Editar false makes a new item; true edits item `EstoqueItemID` (the
    // current item of the stock window).
    TfrmControleEstoqueAddItem(Sessao& sessao, QWidget* owner, bool Editar, int EstoqueItemID = 0);

private:
    // The module's (udmControleEstoqueAddItem) item and categories.
    data::ClientDataSet* cdsItem;
    data::ClientDataSet* cdsCategoria;
    QLineEdit* edtTitulo;
    QLineEdit* edtEstoqueMinimo;
    QLineEdit* edtUnidade;
    QPlainTextEdit* mmObs;
    QLineEdit* edtPatrimonio;
    QComboBox* cbxCategoria;
    QPushButton* btnCategoria;
    QCheckBox* chkEPI;
    QGroupBox* gbEPI;
    QLineEdit* edtCodigoEPI;
    QLineEdit* edtVidaEPI;
    QPushButton* btnSalvar;
    QPushButton* btnCancelar;

public:
    // "&Salvar": true when the item was written.
    bool Salvar();
    void CadastroCategoria();

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void encheCategorias(const QVariant& escolhida);
    data::DataSource* dtsItem_;
    TdmControleEstoqueAddItem* dm_;
};

} // namespace talvane
