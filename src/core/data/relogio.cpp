/*
 * Selects the dialect's expression for the current moment and coerces the one value to DateTime;
 * an invalid result throws, so it is not returned as a date.
 */
#include "core/data/relogio.h"

#include "core/data/connection.h"
#include "core/data/field.h"
#include "core/data/sqlquery.h"

namespace talvane::data {

QDateTime dataHoraServidor(SqlConnection& c) {
    SqlQuery q(&c, QStringLiteral("SELECT %1 AS Agora").arg(c.dialect().nowExpression()));
    q.open();
    const QVariant v = coerceToFieldType(q.value(0), FieldType::DateTime);
    if (!v.isValid()) throw DatabaseError(QStringLiteral("Não foi possível ler a data e a hora do servidor."));
    return v.toDateTime();
}

} // namespace talvane::data
