/*
 * Chains one table definition, reads its key, column and foreign key back, then expects bad
 * additions to throw.
 */
#include "core/data/schema.h"

#include <gtest/gtest.h>

using namespace talvane::data;

TEST(SchemaBuilder, ColumnsKeysAndIndexesAreRecordedAsDefined) {
    TableDef t("Colaborador", "people");
    t.id("ColaboradorID").integer("EmpresaID").notNull().references("Empresa", OnDelete::Cascade)
        .text("Nome", 120).boolean("Ativo").defaultValue("TRUE").index({"EmpresaID"});
    EXPECT_EQ(t.primaryKey(), "ColaboradorID");
    EXPECT_TRUE(t.hasIdentity());
    // Lookup ignores case; the assertion stops the test before the next lookup's pointer is
    // dereferenced.
    ASSERT_NE(t.findColumn("nome"), nullptr);
    EXPECT_EQ(t.findColumn("NOME")->size, 120);
    EXPECT_EQ(t.foreignKeys().size(), 1);
    EXPECT_EQ(t.foreignKeys()[0].onDelete, OnDelete::Cascade);
    // Differs from "Nome" only in case, so it counts as a duplicate.
    EXPECT_THROW(t.text("nome", 10), std::logic_error);
    EXPECT_THROW(t.index({"Missing"}), std::logic_error);
}
