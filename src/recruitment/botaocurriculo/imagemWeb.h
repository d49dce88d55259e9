#pragma once
// A picture fetched over HTTP for a window that shows what went wrong in its
// place.

#include <QByteArray>
#include <QString>

namespace talvane::recruitment {

// The largest picture fetched (a button image takes a few kilobytes).
constexpr qint64 kLimiteImagemWeb = qint64(2) << 20;

// The bytes at `url` (waiting at most `esperaMs` for the answer, at most
// kLimiteImagemWeb bytes, with the busy cursor and a box that cancels a long
// wait); on a network failure, nothing, with the network's message in `erro`.
QByteArray imagemWeb(const QString& url, int esperaMs, QString* erro);

} // namespace talvane::recruitment
