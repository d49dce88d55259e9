/*
 * Turns a network error during an HTTP download into its message text; other exceptions still
 * reach the caller.
 */
#include "comum/baixaArquivo.h"

namespace talvane::comum {

std::optional<QString> baixaArquivo(const QString& url, const QString& destino, const net::Options& opcoes) {
    try {
        net::httpGetToFile(url, destino, opcoes);
    } catch (const net::NetError& e) {
        return e.message();
    }
    return std::nullopt;
}

} // namespace talvane::comum
