#pragma once
// Tables of the application core and shell: states and cities, sign-in log,
// update error log, access groups and the access-item catalogue, users,
// notification settings, categories, the e-mail queue and the script tables
// of the offline copy.

namespace talvane::data {
class SchemaRegistry;
class SqlConnection;
}

namespace talvane::shell {

void registerSchema(talvane::data::SchemaRegistry& r);

// The 27 federative units and their capitals. Idempotent: inserts only the
// states (by Sigla) and cities (by state and name) that are missing.
void seedEstadosCidades(talvane::data::SqlConnection& c);

} // namespace talvane::shell
