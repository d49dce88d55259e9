#pragma once
// Tables of the people records: companies and branches with their bank
// accounts, work locations, the person record and its details, employment
// records with probation periods, occurrences and their types, and the
// org chart of positions.

namespace talvane::data {
class SchemaRegistry;
}

namespace talvane::people {

void registerSchema(talvane::data::SchemaRegistry& r);

} // namespace talvane::people
