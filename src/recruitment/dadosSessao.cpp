/*
 * Binds recruitment datasets to the session they are given, with the null test on its connection
 * kept as a separate question.
 */
#include "recruitment/dadosSessao.h"
#include "core/access/conjuntosessao.h"

#include "core/data/clientdataset.h"

namespace talvane::recruitment {

bool temBancoCentral(const Sessao& sessao) { return sessao.conexao != nullptr; }

data::ClientDataSet* conjuntoCentral(const Sessao& sessao, QObject* dono, const QString& nome, const QString& sql) {
    return conjuntoNaSessao(dono, sessao, nome, sql);
}

} // namespace talvane::recruitment
