#pragma once
// A picture fetched over HTTP for a window that shows what went wrong in its
// place.

#include <QByteArray>
#include <QString>

namespace talvane::recruitment {

// The bytes at `url` (waiting at most `esperaMs` for the answer); on a network
// failure, nothing, with the network's message in `erro`.
QByteArray imagemWeb(const QString& url, int esperaMs, QString* erro);

} // namespace talvane::recruitment
