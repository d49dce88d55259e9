#pragma once
// Copy of a template family of positions and functions into a company: the
// family, its positions and functions, the competence groups, items and
// specialist items they use (each copied once per company), the functions'
// competence links, ideal profiles and responsibilities and, optionally, the
// positions' career-plan levels with their function links and the
// responsibilities and items chosen at each level. Every copied row names the
// template row it came from in its ...IDPai column; when the template is not
// a master family (Matriz false) the copy's own links to the template are
// cleared at the end (groups and items keep theirs, so a later copy of
// another template reuses them).
//
// The copy is one transaction: a failure leaves nothing of it behind.

namespace talvane {

struct Sessao;
namespace data { class SqlConnection; }

// Copies the template family `familiaId` into company `empresaId`; returns the
// new family's key. Throws data::DatabaseError when the template does not
// exist or a statement fails (nothing is left written then).
int ExportarCargosFuncoes(data::SqlConnection& c, int familiaId, int empresaId, bool planoCarreira);
// The same on the session's central database; a session without one is a
// data::DatabaseError ("A sessão não tem banco de dados central.").
int ExportarCargosFuncoes(const Sessao& sessao, int familiaId, int empresaId, bool planoCarreira);

} // namespace talvane
