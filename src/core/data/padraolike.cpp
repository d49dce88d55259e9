/*
 * Turns typed text into a LIKE pattern by putting "!" before each "%", "_" and "!", so
 * padraoContem makes "50%" into "%50!%%".
 */
#include "core/data/padraolike.h"

namespace talvane::data {

QString escapaLike(const QString& texto) {
    QString t;
    t.reserve(texto.size() + 8);
    for (const QChar ch : texto) {
        if (ch == QLatin1Char('!') || ch == QLatin1Char('%') || ch == QLatin1Char('_')) t += QLatin1Char('!');
        t += ch;
    }
    return t;
}

QString padraoContem(const QString& texto) { return QLatin1Char('%') + escapaLike(texto) + QLatin1Char('%'); }

} // namespace talvane::data
