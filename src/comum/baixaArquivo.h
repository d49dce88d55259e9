#pragma once
// A file fetched over HTTP for a window that tells the user itself what went
// wrong.

#include "core/net/network.h"

#include <QString>

#include <optional>

namespace talvane::comum {

// Downloads `url` into `destino`: nothing when it arrived, the network's own
// message when it did not. `opcoes` names the cap (maxBytes) fitting the file.
[[nodiscard]] std::optional<QString> baixaArquivo(const QString& url, const QString& destino, const net::Options& opcoes);

} // namespace talvane::comum
