#pragma once
// The category register's reads and writes: what still uses a category, and
// the occurrences of an occurrence type.

#include <QString>
#include <QVariant>

class QObject;

namespace talvane::data {
class ClientDataSet;
class SqlConnection;
}
namespace talvane { struct Sessao; }

namespace talvane::comum {

// The refusal text when rows of any table still name the category, empty
// when none does.
// The company's categories and occurrence types, by title, as the category
// register lists them.
QString consultaCategorias();
QString consultaTiposOcorrencia();

QString usoDaCategoria(data::SqlConnection& c, const QVariant& CategoriaID);

// The occurrences recorded with an occurrence type, and their deletion (the
// caller's transaction deletes the type with them).
qint64 contaOcorrenciasDoTipo(data::SqlConnection& c, const QVariant& ColaboradorOcorrenciaTipoID);
void excluiOcorrenciasDoTipo(data::SqlConnection& c, const QVariant& ColaboradorOcorrenciaTipoID);

// ---- the register's window, on the session's central database ---------------------------------

// Whether the session has a central database (the register reads nothing without).
bool temBancoCentral(const Sessao& s);
// The register's lists, each with its update table and key.
data::ClientDataSet* criaCategorias(const Sessao& s, QObject* dono);
data::ClientDataSet* criaTiposOcorrencia(const Sessao& s, QObject* dono);
QString usoDaCategoria(const Sessao& s, const QVariant& CategoriaID);
qint64 contaOcorrenciasDoTipo(const Sessao& s, const QVariant& ColaboradorOcorrenciaTipoID);
// Deletes the occurrence type current in `tipos` with its occurrences, in one
// transaction: false (everything rolled back, the list's change undone) when
// the list's write was refused; an error also undoes the list's change.
bool excluiTipoOcorrencia(const Sessao& s, data::ClientDataSet& tipos, const QVariant& ColaboradorOcorrenciaTipoID);

} // namespace talvane::comum
