#pragma once
// What the folder's rules share about the central database: the session's
// connection, and the refusals of a row another user changed or removed.

#include "core/access/sessao.h"
#include "core/data/connection.h"

#include <QString>

namespace talvane::recruitment {

// The session's central database; an error when the session has none.
inline data::SqlConnection& central(const Sessao& s) {
    if (!s.conexao) throw data::DatabaseError(QStringLiteral("Módulo de dados não disponível."));
    return *s.conexao;
}

inline const QString kAlterado = QStringLiteral("Registro alterado por outro usuário depois de lido.");
inline const QString kExcluido = QStringLiteral("Registro não encontrado: foi excluído por outro usuário.");

} // namespace talvane::recruitment
