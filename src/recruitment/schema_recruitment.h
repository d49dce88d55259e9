#pragma once
// Tables of recruitment and the talent bank: evaluation criteria and their
// weighted items, the application of criteria to people, selection processes
// with their requirements, candidates and interviews, and the pre-mapping
// questionnaire. The web CV site's own tables live in the web database and
// are not part of this schema.

namespace talvane::data {
class SchemaRegistry;
}

namespace talvane::recruitment {

void registerSchema(talvane::data::SchemaRegistry& r);

} // namespace talvane::recruitment
