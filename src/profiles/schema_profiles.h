#pragma once
// Tables of behavioural profiles, jobs and competences: behavioural analyses
// and their reference tables, ideal profiles of functions, the occupations
// register (families, positions, career-plan levels, functions and their
// descriptions), the competence catalogue, the experience base, the salary
// survey tables and the mail-server settings.

namespace talvane::data {
class SchemaRegistry;
class SqlConnection;
}

namespace talvane::profiles {

void registerSchema(talvane::data::SchemaRegistry& r);

// The eight factor sides "+A", "-A", ... "-R" of the factor descriptions.
// Idempotent: inserts only the sides that are missing (by Fator).
void seedFatorPIF(talvane::data::SqlConnection& c);

// The eight factor sides "A+", "A-", ... "R-" of the attitude texts.
// Idempotent: inserts only the sides that are missing (by Fator).
void seedPalavraChavePerfil(talvane::data::SqlConnection& c);

// The template families 405, 406, 560 and 791 that the first-access
// configuration copies (a small example set of positions, functions,
// competences and career plans). Idempotent: a family whose key exists is
// left as it is.
void seedModelosCargosFuncoes(talvane::data::SqlConnection& c);

} // namespace talvane::profiles
