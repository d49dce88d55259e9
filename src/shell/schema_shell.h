#pragma once
// Tables of the application core and shell: states and cities, sign-in log,
// update error log, access groups and the access-item catalogue, users,
// notification settings, categories, the e-mail queue and the script tables
// of the offline copy.

#include <QList>
#include <QString>

namespace talvane::data {
class SchemaRegistry;
class SqlConnection;
}

namespace talvane::shell {

void registerSchema(talvane::data::SchemaRegistry& r);

// A municipality of the list delivered with the system (src/shell/dados/municipios.tsv).
struct Municipio {
    int codigo = 0; // IBGE, 7 digits
    QString uf;     // the state's Sigla
    QString nome;
};
// Every municipality of the list, ordered by code.
QList<Municipio> municipios();
// A short digest of the list: seeding runs again when the list changes.
QString digestMunicipios();

// The 27 federative units and every municipality of the list. Idempotent:
// inserts the states (by Sigla) and municipalities (by IBGE code) that are
// missing. A city without a code whose name (accents, case and punctuation
// aside) is a municipality of its state takes the code and keeps its key;
// other rows are left alone. The cities go in one bulk insert.
void seedEstadosCidades(talvane::data::SqlConnection& c);

} // namespace talvane::shell
