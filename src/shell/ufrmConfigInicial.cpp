#include "ufrmConfigInicial.h"

#include "core/access/sessao.h"
#include "core/data/connection.h"

namespace talvane {

TfrmConfigInicial* frmConfigInicial = nullptr;

TfrmConfigInicial::TfrmConfigInicial(Sessao& sessao, QWidget* owner) : QWidget(owner), sessao_(sessao) {
    setObjectName(QStringLiteral("frmConfigInicial"));
    ConfiguraCargosFuncoes();
}

void TfrmConfigInicial::ConfiguraCargosFuncoes() {
    if (!sessao_.conexao) throw data::DatabaseError(QStringLiteral("Módulo de dados não disponível."));
    talvane::ConfiguraCargosFuncoes(*sessao_.conexao, sessao_.EmpresaID);
}

} // namespace talvane
