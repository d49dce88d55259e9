/*
 * Prepares lookup datasets for states and cities. The overloads that take a connection supply
 * their SQL and sort field to lista, which configures a new dataset; the session overloads pass on
 * sessao.conexao. Opening is left to the caller.
 */
#include "session/estadoscidades.h"

#include "core/access/sessao.h"
#include "core/data/clientdataset.h"

#include <QString>

namespace talvane {

namespace {

data::ClientDataSet* lista(QObject* dono, data::SqlConnection* conexao, const QString& nome, const QString& sql,
                           const QString& ordem) {
    auto* ds = new data::ClientDataSet(dono, nome);
    ds->setConnection(conexao);
    ds->setCommandText(sql);
    ds->setReadOnly(true);
    // The SQL has no ORDER BY, so the row order comes from this index field.
    ds->setIndexFieldNames(ordem);
    return ds;
}

} // namespace

data::ClientDataSet* criaListaEstados(QObject* dono, data::SqlConnection* conexao, const QString& nome) {
    return lista(dono, conexao, nome, QStringLiteral("SELECT EstadoID, Estado, Sigla FROM Estado"), QStringLiteral("Estado"));
}

data::ClientDataSet* criaListaCidades(QObject* dono, data::SqlConnection* conexao, const QString& nome) {
    // EstadoID is selected so that the list can be narrowed to one state.
    return lista(dono, conexao, nome, QStringLiteral("SELECT CidadeID, EstadoID, Cidade FROM Cidade"), QStringLiteral("Cidade"));
}

data::ClientDataSet* criaListaEstados(QObject* dono, const Sessao& sessao, const QString& nome) {
    return criaListaEstados(dono, sessao.conexao, nome);
}

data::ClientDataSet* criaListaCidades(QObject* dono, const Sessao& sessao, const QString& nome) {
    return criaListaCidades(dono, sessao.conexao, nome);
}

} // namespace talvane
