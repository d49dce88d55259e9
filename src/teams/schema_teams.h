#pragma once
// Tables of teams and team development: teams and their members, ideal teams
// and their links to teams, and the packages of coached meetings (goals,
// participants, indicators, meetings, tasks and lessons).

namespace talvane::data {
class SchemaRegistry;
}

namespace talvane::teams {

void registerSchema(talvane::data::SchemaRegistry& r);

} // namespace talvane::teams
