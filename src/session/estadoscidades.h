#pragma once
// The lists of states and cities the pickers of the record windows show, read
// whole and ordered by name as people read it (accents and case aside: "São
// Paulo" before "Sergipe"); a database's ORDER BY compares bytes on SQLite.
// A window narrows its city list to the record's state with ui::narrowList.

class QObject;
class QString;

namespace talvane::data {
class ClientDataSet;
class SqlConnection;
}

namespace talvane {

struct Sessao;

// EstadoID, Estado, Sigla; read-only, not yet open.
data::ClientDataSet* criaListaEstados(QObject* dono, data::SqlConnection* conexao, const QString& nome);
// CidadeID, EstadoID, Cidade; read-only, not yet open.
data::ClientDataSet* criaListaCidades(QObject* dono, data::SqlConnection* conexao, const QString& nome);
// The same on the session's central database, for a window.
data::ClientDataSet* criaListaEstados(QObject* dono, const Sessao& sessao, const QString& nome);
data::ClientDataSet* criaListaCidades(QObject* dono, const Sessao& sessao, const QString& nome);

} // namespace talvane
