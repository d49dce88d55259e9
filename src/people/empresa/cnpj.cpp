/*
 * Trims a typed tax number, then tests it for emptiness or hands its digits to ValidaCNPJ.
 */
#include "people/empresa/cnpj.h"

#include "core/utils/utils_text.h"

namespace talvane::people {

bool cnpjVazio(const QString& cnpj) {
    const QString t = cnpj.trimmed();
    return t.isEmpty() || t == QLatin1String(kCNPJVazio);
}

bool cnpjValido(const QString& cnpj) { return ValidaCNPJ(SomenteNumeros(cnpj.trimmed())); }

} // namespace talvane::people
