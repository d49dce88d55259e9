#pragma once
// The below-minimum stock report, which prints while it is created.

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

// Counts the items below their minimum and prints them while created; with
// none it says so and prints nothing (gerado false), and its caller releases it.
class TfrmRelatorioEstoqueAbaixoMinimo : public ui::TfrmBase {
    Q_OBJECT
public:
    TfrmRelatorioEstoqueAbaixoMinimo(Sessao& sessao, QWidget* owner);
    bool gerado = false;
    QString Total;
    report::Document documento;
};

} // namespace talvane
