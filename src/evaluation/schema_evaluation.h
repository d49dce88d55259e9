#pragma once
// Tables of performance evaluation and training: questionnaires, answer
// formats, campaigns with their web logins and answers, and trainings with
// their days, participants, classes, notices and attached files.

namespace talvane::data {
class SchemaRegistry;
}

namespace talvane::evaluation {

void registerSchema(talvane::data::SchemaRegistry& r);

} // namespace talvane::evaluation
