#include "relogio.h"

#include "connection.h"
#include "field.h"
#include "sqlquery.h"

namespace talvane::data {

QDateTime dataHoraServidor(SqlConnection& c) {
    SqlQuery q(&c, QStringLiteral("SELECT %1 AS Agora").arg(c.dialect().nowExpression()));
    q.open();
    const QVariant v = coerceToFieldType(q.value(0), FieldType::DateTime);
    if (!v.isValid()) throw DatabaseError(QStringLiteral("Não foi possível ler a data e a hora do servidor."));
    return v.toDateTime();
}

} // namespace talvane::data
