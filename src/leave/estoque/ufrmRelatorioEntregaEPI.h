#pragma once
// The PPE delivery report: runs for the given employees and pairs while it is
// created; never shown.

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

// Runs the PPE delivery report for the given employees and pairs while it is
// created; never shown.
class TfrmRelatorioEntregaEPI : public ui::TfrmBase {
    Q_OBJECT
public:
    TfrmRelatorioEntregaEPI(Sessao& sessao, QWidget* owner, const QStringList& ListaColaboradores,
                            const leave::ParesEPI& ListaEPISelecionado);
    bool gerado = false;
    report::Document documento;
};

} // namespace talvane
