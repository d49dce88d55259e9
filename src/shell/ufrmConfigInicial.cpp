#include "ufrmConfigInicial.h"

namespace talvane {

TfrmConfigInicial* frmConfigInicial = nullptr;

TfrmConfigInicial::TfrmConfigInicial(QWidget* owner) : QWidget(owner) {
    setObjectName(QStringLiteral("frmConfigInicial"));
    ConfiguraCargosFuncoes();
}

void TfrmConfigInicial::ConfiguraCargosFuncoes() {}

} // namespace talvane
