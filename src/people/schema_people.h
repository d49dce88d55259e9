#pragma once
// Tables of the people records: companies and branches with their bank
// accounts, work locations, the person record and its details, employment
// records with probation periods, occurrences and their types, and the
// org chart of positions.

#include <QList>
#include <QString>

namespace talvane::data {
class SchemaRegistry;
class SqlConnection;
}

namespace talvane::people {

void registerSchema(talvane::data::SchemaRegistry& r);

// A bank of the list delivered with the system (src/people/dados/bancos.tsv).
struct BancoLista {
    QString numero; // COMPE number, "001"
    QString nome;
};
// Every bank of the list, ordered by number.
QList<BancoLista> bancosLista();
// A short digest of the list, naming the seeder so a new list reaches databases already up to date.
QString digestBancos();
// Table Banco gains every bank of the list whose number it lacks; rows already
// there (by Numero, blanks aside) keep their key and name. Idempotent.
void seedBancos(talvane::data::SqlConnection& c);

} // namespace talvane::people
