/*
 * Runs one relations statement while the object is being constructed and keeps the opened result
 * as its child for the window to show.
 */
#include "profiles/ocupacao/udmExibeRelacao.h"

#include "core/data/clientdataset.h"
#include "profiles/ocupacao/ocupacao.h"

namespace talvane::profiles {

TdmExibeRelacao::TdmExibeRelacao(const Sessao& sessao, const QString& sql, const QVariantMap& params, QObject* parent)
    : QObject(parent) {
    setObjectName(QStringLiteral("dmExibeRelacao"));
    cdsRelacao = abreRelacao(sessao, this, sql, params);
}

} // namespace talvane::profiles
