#pragma once
// The table shared by the client, the update program and the installer: the
// published client builds.

namespace talvane::data {
class SchemaRegistry;
}

namespace talvane::install {

void registerSchema(talvane::data::SchemaRegistry& r);

} // namespace talvane::install
