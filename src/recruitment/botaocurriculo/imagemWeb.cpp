#include "imagemWeb.h"

#include "core/net/network.h"

namespace talvane::recruitment {

QByteArray imagemWeb(const QString& url, int esperaMs, QString* erro) {
    if (erro) erro->clear();
    try {
        net::Options o;
        o.responseTimeoutMs = esperaMs;
        return net::httpGet(url, o);
    } catch (const net::NetError& e) {
        if (erro) *erro = e.message();
        return {};
    }
}

} // namespace talvane::recruitment
