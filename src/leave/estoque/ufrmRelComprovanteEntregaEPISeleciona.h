#pragma once
// The PPE receipt: the active employees to mark, one page each.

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

class TfrmRelComprovanteEntregaEPISeleciona : public ui::TfrmBase {
    Q_OBJECT
public:
    TfrmRelComprovanteEntregaEPISeleciona(Sessao& sessao, QWidget* owner);

private:
    // Active employees: ColaboradorID, Nome, icalcSelecionado.
    data::ClientDataSet* cdsColaborador;
    QLineEdit* edtBuscar;
    QLabel* lblTotal;
    ui::DBGrid* dbgColaborador;
    QPushButton* btnGerar;
    QPushButton* btnFechar;

public:
    void AlternaColaborador();
    // "&Gerar Declaração": true when the report ran.
    bool Gerar();
    report::Document documento;
};

} // namespace talvane
