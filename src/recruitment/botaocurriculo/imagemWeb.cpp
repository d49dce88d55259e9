/*
 * Downloads a URL's bytes under a cancellable wait box and turns a network error into an empty
 * result plus a message, so callers should test `erro` to tell a failure from an empty answer.
 */
#include "recruitment/botaocurriculo/imagemWeb.h"

#include "core/net/network.h"
#include "core/ui/esperarede.h"

namespace talvane::recruitment {

QByteArray imagemWeb(const QString& url, int esperaMs, QString* erro) {
    if (erro) erro->clear();
    try {
        // The window waits with the busy cursor and may cancel.
        ui::EsperaRede espera(QStringLiteral("Baixando a imagem do botão..."));
        net::Options o = espera.opcoes(net::Options(kLimiteImagemWeb));
        o.responseTimeoutMs = esperaMs;
        return net::httpGet(url, o);
    } catch (const net::NetError& e) {
        if (erro) *erro = e.message();
        return {};
    }
}

} // namespace talvane::recruitment
