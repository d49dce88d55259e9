#pragma once
// The pre-mapping's answers and their storage: one answer set per company,
// person and user, each factor +5 (left side picked) or -5 (right side).

#include <array>

namespace talvane::data {
class SqlConnection;
}

namespace talvane { struct Sessao; }

namespace talvane::recruitment {

// The factors in the questionnaire's order: A, C, E, R.
struct FatoresPreMapeamento {
    int A = 0, C = 0, E = 0, R = 0;
};

// The factors from the sides picked on the four steps (true: right side).
FatoresPreMapeamento fatoresPreMapeamento(const std::array<bool, 4>& ladoDireito);

// Replaces the user's earlier answer for the person with this one, stamped
// with the server's clock: the deletion and the insertion run in one
// transaction, so a failed insertion keeps the earlier answer. Throws on failure.
void gravaPreMapeamento(data::SqlConnection& c, int EmpresaID, int ColaboradorID, int UsuarioID,
                        const FatoresPreMapeamento& f);
void gravaPreMapeamento(const Sessao& s, int EmpresaID, int ColaboradorID, int UsuarioID, const FatoresPreMapeamento& f);

} // namespace talvane::recruitment
