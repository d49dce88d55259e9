#pragma once
// The category register's reads and writes: what still uses a category, and
// the occurrences of an occurrence type.

#include <QString>
#include <QVariant>

namespace talvane::data {
class SqlConnection;
}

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

} // namespace talvane::comum
