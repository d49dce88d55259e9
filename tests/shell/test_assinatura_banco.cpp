// The sweeps compare a fingerprint of every table around each press, and skip
// it when the database's write counter has not moved. A write the counter
// missed would be a write the sweep never sees: whichever connection commits
// it, and however often the client closed and opened its own connection, the
// counter must move. A write rolled back changes nothing; the counter
// may move for it or not, and the fingerprint then finds no difference.

#include "assinaturabanco.h"
#include "core/data/connection.h"
#include "testdb.h"
#include "texto.h"

#include <gtest/gtest.h>

using namespace talvane;
using namespace talvane::data;

namespace {

class AssinaturaBancoTest : public ::testing::TestWithParam<Engine> {
protected:
    void SetUp() override {
        if (GetParam() == Engine::PostgreSQL && !test::TestDatabase::postgresAvailable()) GTEST_SKIP();
        db = std::make_unique<test::TestDatabase>(GetParam(), false);
        db->conn().execute(u("CREATE TABLE Ficha (FichaID INTEGER PRIMARY KEY, Nome VARCHAR(40))"));
        db->conn().execute(u("INSERT INTO Ficha (FichaID, Nome) VALUES (1, 'Ana')"));
        outra = std::make_unique<SqlConnection>(u("assinatura_outra"));
        outra->setSettings(db->settings());
        outra->open();
    }
    void TearDown() override {
        outra.reset();
        db.reset();
    }

    std::unique_ptr<test::TestDatabase> db;
    std::unique_ptr<SqlConnection> outra;
};

TEST_P(AssinaturaBancoTest, EveryWriteMovesTheCounterWhicheverConnectionMadeIt) {
    test::AssinaturaBanco ass(db->conn());
    test::AssinaturaBanco::Digestos base = ass.tira();
    EXPECT_FALSE(ass.talvezMudou()) << "nothing was written";
    db->conn().execute(u("SELECT Nome FROM Ficha"));
    EXPECT_FALSE(ass.talvezMudou()) << "a read is no write";

    struct Caso {
        const char* nome;
        std::function<void()> escreve;
        bool grava;   // committed: the counter must move
    };
    const std::vector<Caso> casos = {
        // The client closes its central connection after each run of reads;
        // counters kept by a connection start again when it opens.
        {"an update on the central connection, newly opened",
         [&] {
             db->conn().close();
             db->conn().execute(u("UPDATE Ficha SET Nome = 'Bia' WHERE FichaID = 1"));
         },
         true},
        {"the same after the central connection was closed and opened again",
         [&] {
             db->conn().close();
             db->conn().execute(u("UPDATE Ficha SET Nome = 'Bea' WHERE FichaID = 1"));
         },
         true},
        {"an insert on another connection", [&] { outra->execute(u("INSERT INTO Ficha (FichaID, Nome) VALUES (2, 'Caio')")); },
         true},
        {"a delete on another connection, in a transaction",
         [&] {
             outra->begin();
             outra->execute(u("DELETE FROM Ficha WHERE FichaID = 2"));
             outra->commit();
         },
         true},
        {"a write rolled back on another connection",
         [&] {
             outra->begin();
             outra->execute(u("UPDATE Ficha SET Nome = 'Duda' WHERE FichaID = 1"));
             outra->rollback();
         },
         false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        c.escreve();
        if (c.grava) { EXPECT_TRUE(ass.talvezMudou()); }
        const test::AssinaturaBanco::Digestos agora = ass.tira();
        EXPECT_EQ(ass.diferencas(base, agora), c.grava ? QStringList{ass.tabelas().filter(u("ficha"), Qt::CaseInsensitive)}
                                                           : QStringList());
        EXPECT_FALSE(ass.talvezMudou()) << "the counter is read again with each fingerprint";
        base = agora;
    }
}

INSTANTIATE_TEST_SUITE_P(Engines, AssinaturaBancoTest, ::testing::ValuesIn(talvane::test::testEngines()),
                         [](const ::testing::TestParamInfo<Engine>& i) { return test::engineTestName(i.param).toStdString(); });

} // namespace
