/*
 * Hands the session to the free function of the same name, from the constructor or whenever the
 * method is called.
 */
#include "shell/ufrmConfigInicial.h"

#include "core/access/sessao.h"

namespace talvane {


TfrmConfigInicial::TfrmConfigInicial(Sessao& sessao, QWidget* owner) : QWidget(owner), sessao_(sessao) {
    setObjectName(QStringLiteral("frmConfigInicial"));
    ConfiguraCargosFuncoes();
}

void TfrmConfigInicial::ConfiguraCargosFuncoes() {
    talvane::ConfiguraCargosFuncoes(sessao_);
}

} // namespace talvane
