// A database made with an earlier definition of the schema is brought up to
// date without losing rows, on both engines; a current database is left alone.

#include "core/data/connection.h"
#include "core/data/schema.h"
#include "core/data/schemamanager.h"
#include "testdb.h"

#include <gtest/gtest.h>

using namespace talvane::data;
using talvane::test::TestDatabase;

namespace {

class SchemaUpgrade : public ::testing::TestWithParam<Engine> {};

void defineVersion1(SchemaRegistry& r) {
    r.table("UpgPais", "tests").id("UpgPaisID").text("Nome", 40).notNull();
    r.table("UpgFilho", "tests").id("UpgFilhoID").integer("UpgPaisID").references("UpgPais", OnDelete::Cascade, "UpgPaisID")
        .text("Nome", 40);
}

TEST_P(SchemaUpgrade, RowsSurviveNewTablesColumnsAndIndexes) {
    TestDatabase db(GetParam(), /*withSchema=*/false);
    SqlConnection& c = db.conn();
    {
        SchemaRegistry v1;
        defineVersion1(v1);
        v1.addSeeder("tests.pais", [](SqlConnection& cc) {
            if (cc.scalar("SELECT COUNT(*) FROM UpgPais WHERE Nome = 'Brasil'").toInt() == 0)
                cc.execute("INSERT INTO UpgPais (Nome) VALUES ('Brasil')");
        });
        SchemaManager(v1).ensure(c);
    }
    c.execute("INSERT INTO UpgPais (Nome) VALUES ('Portugal')");
    c.execute("INSERT INTO UpgFilho (UpgPaisID, Nome) VALUES (1, 'São Paulo')");

    SchemaRegistry v2;
    defineVersion1(v2);
    const_cast<TableDef*>(v2.find("UpgPais"))->text("Sigla", 2).defaultValue("'BR'").boolean("Ativo").defaultValue("TRUE")
        .index({"Nome"});
    v2.table("UpgNovo", "tests").id("UpgNovoID").integer("UpgPaisID").references("UpgPais", OnDelete::Restrict, "UpgPaisID");
    int seeded = 0;
    v2.addSeeder("tests.pais", [&seeded](SqlConnection& cc) {
        ++seeded;
        if (cc.scalar("SELECT COUNT(*) FROM UpgPais WHERE Nome = 'Brasil'").toInt() == 0)
            cc.execute("INSERT INTO UpgPais (Nome) VALUES ('Brasil')");
    });
    SchemaManager(v2).ensure(c);
    EXPECT_EQ(seeded, 1);

    EXPECT_EQ(c.scalar("SELECT COUNT(*) FROM UpgPais").toInt(), 2);       // seed row not duplicated
    EXPECT_EQ(c.scalar("SELECT Nome FROM UpgFilho").toString(), QStringLiteral("São Paulo"));
    EXPECT_EQ(c.scalar("SELECT Sigla FROM UpgPais WHERE Nome = 'Portugal'").toString(), QStringLiteral("BR"));
    EXPECT_EQ(c.scalar("SELECT COUNT(*) FROM UpgPais WHERE Ativo = TRUE").toInt(), 2);
    c.execute("INSERT INTO UpgNovo (UpgPaisID) VALUES (1)");
    // The new table's reference is enforced: its parent cannot go.
    EXPECT_THROW(c.execute("DELETE FROM UpgPais WHERE UpgPaisID = 1"), DatabaseError);

    // A current database is recognised and nothing runs again.
    SchemaManager(v2).ensure(c);
    EXPECT_EQ(seeded, 1);
}

TEST_P(SchemaUpgrade, AFailedUpgradeLeavesTheDatabaseAsItWas) {
    TestDatabase db(GetParam(), false);
    SqlConnection& c = db.conn();
    SchemaRegistry v1;
    defineVersion1(v1);
    SchemaManager(v1).ensure(c);
    c.execute("INSERT INTO UpgPais (Nome) VALUES ('Chile')");

    SchemaRegistry v2;
    defineVersion1(v2);
    v2.table("UpgQuebrado", "tests").id("UpgQuebradoID").text("Nome", 10);
    v2.addSeeder("tests.falha", [](SqlConnection& cc) { cc.execute("INSERT INTO UpgQuebrado (Nome) VALUES ('nome longo demais para dez')");
                                                         cc.execute("INSERT INTO TabelaQueNaoExiste VALUES (1)"); });
    EXPECT_THROW(SchemaManager(v2).ensure(c), DatabaseError);
    // Neither the new table nor anything else of the failed upgrade remains.
    EXPECT_THROW(c.scalar("SELECT COUNT(*) FROM UpgQuebrado"), DatabaseError);
    EXPECT_EQ(c.scalar("SELECT COUNT(*) FROM UpgPais").toInt(), 1);
}

INSTANTIATE_TEST_SUITE_P(Engines, SchemaUpgrade, ::testing::ValuesIn(talvane::test::testEngines()),
                         [](const auto& info) { return talvane::test::engineTestName(info.param).toStdString(); });

} // namespace
