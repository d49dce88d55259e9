// The central schema as a database administrator reads it from the catalogue,
// on every engine: each table has a primary key, the columns of each foreign
// key lead an index, and each table carries its definition's comment. Every
// table is checked, so a table added later is held to the same rules.

#include "core/data/schema.h"
#include "schemacheck.h"

#include <gtest/gtest.h>

using namespace talvane::data;
using namespace talvane::test;

namespace {

class SchemaRules : public EngineTest {};

TEST_P(SchemaRules, EveryTableHasItsKeyIndexedReferencesAndItsComment) {
    TestDatabase db(GetParam());
    checkDatabaseRules(db.conn(), SchemaRegistry::instance());
}

INSTANTIATE_TEST_SUITE_P(Engines, SchemaRules, ::testing::ValuesIn(testEngines()), engineParamName);

} // namespace
