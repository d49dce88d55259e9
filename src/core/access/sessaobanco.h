#pragma once
// What a window asks of the session's central database without reaching the
// connection itself: the server's clock, and the end of a run of reads (the
// client closes the central connection after use; the next read opens it).
// Everything else a window reads or writes goes through its folder's data
// module or reader, which takes the session.

#include "core/access/sessao.h"
#include "core/data/connection.h"
#include "core/data/relogio.h"

#include <QDateTime>

namespace talvane {

// The server's date and time (data::dataHoraServidor on the central connection).
inline QDateTime dataHoraServidor(const Sessao& sessao) { return data::dataHoraServidor(*sessao.conexao); }

// Closes the central connection after a window's reads; nothing without one.
inline void fechaConexao(const Sessao& sessao) {
    if (sessao.conexao) sessao.conexao->close();
}

} // namespace talvane
