/*
 * Creates a dataset under its owner, bound to the session's connection and query; table and key
 * are each set only when given, and opening is the caller's.
 */
#include "core/access/conjuntosessao.h"

#include "core/data/clientdataset.h"

namespace talvane {

data::ClientDataSet* conjuntoNaSessao(QObject* dono, const Sessao& sessao, const QString& nome, const QString& sql,
                                      const QString& tabela, const QString& chave) {
    auto* ds = new data::ClientDataSet(dono, nome);
    ds->setConnection(sessao.conexao);
    ds->setCommandText(sql);
    if (!tabela.isEmpty()) ds->setUpdateTable(tabela);
    if (!chave.isEmpty()) ds->setKeyFields(chave);
    return ds;
}

} // namespace talvane
