/*
 * Each helper here takes the connection from the session and hands it, with the caller's SQL or
 * owner and name, to the data layer. Dataset helpers only create, while the query helper binds and
 * opens before it returns.
 */
#include "leave/conjuntos.h"
#include "core/access/conjuntosessao.h"

#include "core/data/clientdataset.h"
#include "core/data/connection.h"
#include "session/estadoscidades.h"

namespace talvane::leave {

data::ClientDataSet* conjunto(QObject* dono, const Sessao& sessao, const QString& nome, const QString& sql) {
    return conjuntoNaSessao(dono, sessao, nome, sql);
}

data::SqlQuery consulta(const Sessao& sessao, const QString& sql, const QVariantMap& valores) {
    data::SqlQuery q(sessao.conexao, sql);
    // Entries the statement does not name are skipped, so one map of values can serve several
    // statements.
    for (auto it = valores.cbegin(); it != valores.cend(); ++it)
        if (q.params().has(it.key())) q.bind(it.key(), it.value());
    q.open();
    return q;
}

QVariant escalar(const Sessao& sessao, const QString& sql, const QVariantMap& valores) {
    return sessao.conexao->scalar(sql, valores);
}

data::ClientDataSet* listaEstados(QObject* dono, const Sessao& sessao, const QString& nome) {
    return criaListaEstados(dono, sessao.conexao, nome);
}

data::ClientDataSet* listaCidades(QObject* dono, const Sessao& sessao, const QString& nome) {
    return criaListaCidades(dono, sessao.conexao, nome);
}

const data::Dialect& dialeto(const Sessao& sessao) { return sessao.conexao->dialect(); }

} // namespace talvane::leave
