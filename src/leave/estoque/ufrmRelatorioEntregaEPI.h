#pragma once
// The PPE delivery report (TfrmRelatorioEntregaEPI::gera).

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

namespace TfrmRelatorioEntregaEPI {

struct Resultado {
    bool gerado = false;
    report::Document documento;
};

// Runs the PPE delivery report for the given employees and pairs.
Resultado gera(Sessao& sessao, QWidget* owner, const QStringList& ListaColaboradores,
               const leave::ParesEPI& ListaEPISelecionado);

} // namespace TfrmRelatorioEntregaEPI

} // namespace talvane
