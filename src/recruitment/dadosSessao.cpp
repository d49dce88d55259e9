#include "dadosSessao.h"

#include "core/data/clientdataset.h"

namespace talvane::recruitment {

bool temBancoCentral(const Sessao& sessao) { return sessao.conexao != nullptr; }

data::ClientDataSet* conjuntoCentral(const Sessao& sessao, QObject* dono, const QString& nome, const QString& sql) {
    auto* ds = new data::ClientDataSet(dono, nome);
    ds->setConnection(sessao.conexao);
    ds->setCommandText(sql);
    return ds;
}

} // namespace talvane::recruitment
