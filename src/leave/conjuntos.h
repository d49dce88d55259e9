#pragma once
// The datasets the folder's windows read from the session's central database:
// made here, their connection taken from the session, so a window names its
// statement and never the connection.

#include "core/access/sessao.h"

#include "core/data/sqlquery.h"

#include <QString>
#include <QVariantMap>

class QObject;

namespace talvane::data {
class ClientDataSet;
class Dialect;
}

namespace talvane::leave {

// A dataset owned by `dono`, named `nome`, over `sql` on the session's central
// database; opened by its window when it needs the rows.
data::ClientDataSet* conjunto(QObject* dono, const Sessao& sessao, const QString& nome, const QString& sql);
// The rows of `sql` on the session's central database, read at once, the
// values of `valores` bound where the statement names them.
data::SqlQuery consulta(const Sessao& sessao, const QString& sql, const QVariantMap& valores = {});
// The first column of the first row of `sql` (null without rows).
QVariant escalar(const Sessao& sessao, const QString& sql, const QVariantMap& valores = {});
// The states and the cities of the record windows' pickers (criaListaEstados,
// criaListaCidades), read-only, not yet open.
data::ClientDataSet* listaEstados(QObject* dono, const Sessao& sessao, const QString& nome);
data::ClientDataSet* listaCidades(QObject* dono, const Sessao& sessao, const QString& nome);
// The SQL dialect of the session's central database (for the statements whose
// text depends on the engine).
const data::Dialect& dialeto(const Sessao& sessao);

} // namespace talvane::leave
