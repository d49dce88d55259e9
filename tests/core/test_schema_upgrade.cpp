// A database made with an earlier definition of the schema is brought up to
// date without losing rows, on both engines; a current database is left alone.

#include "core/data/connection.h"
#include "core/data/schema.h"
#include "core/data/schemamanager.h"
#include "core/data/sqlquery.h"
#include "pastas.h"
#include "schemacheck.h"
#include "shell/schema_all.h"
#include "testdata.h"
#include "testdb.h"

#include <QFile>
#include <QSqlError>
#include <QSqlQuery>
#include <gtest/gtest.h>

using namespace talvane::data;
using talvane::test::TestDatabase;
using talvane::test::readCatalogue;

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

// Tables made without a key, as logs and pairs once were.
void defineKeyless(SchemaRegistry& r) {
    r.table("UpgLog", "tests").comment("Log.").text("Texto", 20);
    r.table("UpgPar", "tests").comment("Pair.").integer("A").notNull().integer("B").notNull().unique({"A", "B"});
}

void defineKeyed(SchemaRegistry& r) {
    r.table("UpgLog", "tests").comment("Log.").text("Texto", 20).id("UpgLogID");
    r.table("UpgPar", "tests").comment("Pair.").integer("A").integer("B").naturalKey({"A", "B"});
}

TEST_P(SchemaUpgrade, AKeyDefinedLaterNumbersOrKeysTheRowsAlreadyThere) {
    TestDatabase db(GetParam(), false);
    SqlConnection& c = db.conn();
    {
        SchemaRegistry v1;
        defineKeyless(v1);
        SchemaManager(v1).ensure(c);
    }
    for (const char* t : {"um", "dois", "três"}) c.execute("INSERT INTO UpgLog (Texto) VALUES (:t)", {{"t", QString::fromUtf8(t)}});
    // A column of the customer's own, which no definition knows.
    c.execute("ALTER TABLE UpgLog ADD COLUMN Nota VARCHAR(10)");
    c.execute("UPDATE UpgLog SET Nota = 'n-' || Texto");
    c.execute("INSERT INTO UpgPar (A, B) VALUES (1, 2)");
    c.execute("INSERT INTO UpgPar (A, B) VALUES (2, 1)");

    SchemaRegistry v2;
    defineKeyed(v2);
    SchemaManager(v2).ensure(c);

    // The rows are numbered in the order they were written, and keep every value.
    SqlQuery q(&c, "SELECT UpgLogID, Texto, Nota FROM UpgLog ORDER BY UpgLogID");
    q.open();
    QStringList rows;
    for (; !q.eof(); q.next()) rows << QStringLiteral("%1 %2 %3").arg(q.value(0).toInt()).arg(q.value(1).toString(), q.value(2).toString());
    EXPECT_EQ(rows, (QStringList{"1 um n-um", "2 dois n-dois", "3 três n-três"}));
    c.execute("INSERT INTO UpgLog (Texto) VALUES ('quatro')");
    EXPECT_EQ(c.scalar("SELECT UpgLogID FROM UpgLog WHERE Texto = 'quatro'").toInt(), 4);

    // The pair is the key; the unique index it stands for is gone.
    EXPECT_THROW(c.execute("INSERT INTO UpgPar (A, B) VALUES (1, 2)"), DatabaseError);
    const auto live = readCatalogue(c);
    EXPECT_EQ(live.value("upglog").key, QStringList{"upglogid"});
    EXPECT_EQ(live.value("upgpar").key, (QStringList{"a", "b"}));
    EXPECT_EQ(live.value("upgpar").indexes, (QList<QStringList>{{"a", "b"}}));
    EXPECT_FALSE(live.contains("upglog_refeita"));
}

TEST_P(SchemaUpgrade, AKeyOverRepeatedRowsFailsAndLeavesTheTableAsItWas) {
    TestDatabase db(GetParam(), false);
    SqlConnection& c = db.conn();
    {
        SchemaRegistry v1;
        v1.table("UpgPar", "tests").comment("Pair.").integer("A").integer("B");
        SchemaManager(v1).ensure(c);
    }
    c.execute("INSERT INTO UpgPar (A, B) VALUES (1, 2)");
    c.execute("INSERT INTO UpgPar (A, B) VALUES (1, 2)");
    SchemaRegistry v2;
    v2.table("UpgPar", "tests").comment("Pair.").integer("A").integer("B").naturalKey({"A", "B"});
    EXPECT_THROW(SchemaManager(v2).ensure(c), DatabaseError);
    EXPECT_EQ(c.scalar("SELECT COUNT(*) FROM UpgPar WHERE A = 1 AND B = 2").toInt(), 2);
    EXPECT_TRUE(readCatalogue(c).value("upgpar").key.isEmpty());
}

// A key for a table that another table references: the referring rows stay.
// SQLite makes the table anew to add a key, and dropping the old one would
// run the references' delete rules, so there the upgrade refuses instead.
TEST_P(SchemaUpgrade, AKeyForAReferencedTableNeverCostsTheReferringRows) {
    TestDatabase db(GetParam(), false);
    SqlConnection& c = db.conn();
    auto define = [](SchemaRegistry& r, bool keyed) {
        TableDef& pai = r.table("UpgCodigo", "tests").comment("Codes.").text("Codigo", 5).notNull();
        if (keyed) pai.id("UpgCodigoID");
        pai.unique({"Codigo"});
        r.table("UpgUso", "tests").comment("Uses.").id("UpgUsoID").text("Codigo", 5)
            .references("UpgCodigo", OnDelete::Cascade, "Codigo").index({"Codigo"});
    };
    {
        SchemaRegistry v1;
        define(v1, false);
        SchemaManager(v1).ensure(c);
    }
    c.execute("INSERT INTO UpgCodigo (Codigo) VALUES ('A1')");
    c.execute("INSERT INTO UpgUso (Codigo) VALUES ('A1')");
    SchemaRegistry v2;
    define(v2, true);
    if (GetParam() == Engine::SQLite) {
        EXPECT_THROW(SchemaManager(v2).ensure(c), DatabaseError);
    } else {
        SchemaManager(v2).ensure(c);
        EXPECT_EQ(c.scalar("SELECT UpgCodigoID FROM UpgCodigo").toInt(), 1);
    }
    EXPECT_EQ(c.scalar("SELECT COUNT(*) FROM UpgUso").toInt(), 1);
    EXPECT_EQ(c.scalar("SELECT COUNT(*) FROM UpgCodigo").toInt(), 1);
}

// Runs the statements of a script (one per ";" at a line's end) as they are.
void runScript(SqlConnection& c, const QString& path) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << path.toStdString();
    const QStringList statements = QString::fromUtf8(f.readAll()).split(QStringLiteral(";\n"), Qt::SkipEmptyParts);
    QSqlQuery q(c.db());
    for (const QString& s : statements)
        if (!s.trimmed().isEmpty()) { ASSERT_TRUE(q.exec(s)) << s.toStdString() << ": " << q.lastError().text().toStdString(); }
}

// A database the previous version of the program created (its tables exactly
// as it made them, tests/core/schema-anterior) with rows in the tables that
// since got a key, brought up to date: the rows stay, the keys hold, and the
// whole database meets the rules a new one meets.
TEST_P(SchemaUpgrade, ADatabaseOfThePreviousVersionComesUpToTheRules) {
    namespace td = talvane::testdata;
    TestDatabase db(GetParam(), false);
    SqlConnection& c = db.conn();
    const bool pg = GetParam() == Engine::PostgreSQL;
    runScript(c, talvane::test::pastaFontes() + QStringLiteral("/tests/core/schema-anterior/%1.sql")
                     .arg(pg ? QStringLiteral("postgresql") : QStringLiteral("sqlite")));
    c.execute("INSERT INTO SchemaVersao (Versao, Assinatura, AtualizadoEm) VALUES (1, 'anterior', '2026-12-01T10:00:00')");

    const QVariant empresa = td::empresa(c).cria();
    const QVariant pessoa = td::pessoa(c, empresa).cria();
    const QVariant equipe = td::equipe(c, empresa).cria();
    td::membro(c, equipe, pessoa).cria();
    // As the previous version wrote them: these tables had no key to hand back.
    QSqlQuery antigo(c.db());
    for (int i = 1; i <= 3; ++i)
        ASSERT_TRUE(antigo.exec(QStringLiteral("INSERT INTO ReajusteLog (UsuarioIDResp, Porcentagem, TipoReajuste, EmpresaID) "
                                               "VALUES (7, %1, 'D', %2)").arg(i * 1.5).arg(empresa.toInt())));
    ASSERT_TRUE(antigo.exec(QStringLiteral("INSERT INTO UsuarioPCWeb (EmpresaID, Etapa, md5config) VALUES (%1, 4, 1)")
                                .arg(empresa.toInt())));

    talvane::registerAllSchema();
    SchemaManager(SchemaRegistry::instance()).ensure(c);

    talvane::test::checkDatabaseRules(c, SchemaRegistry::instance());
    // The log's rows are numbered in the order they were written.
    SqlQuery q(&c, "SELECT ReajusteLogID, Porcentagem FROM ReajusteLog ORDER BY ReajusteLogID");
    q.open();
    QStringList log;
    for (; !q.eof(); q.next()) log << QStringLiteral("%1:%2").arg(q.value(0).toInt()).arg(q.value(1).toDouble());
    EXPECT_EQ(log, (QStringList{"1:1.5", "2:3", "3:4.5"}));
    EXPECT_EQ(c.scalar("SELECT UsuarioPCWebID FROM UsuarioPCWeb WHERE Etapa = 4 AND md5config = 1").toInt(), 1);
    EXPECT_THROW(td::membro(c, equipe, pessoa).cria(), DatabaseError);
    EXPECT_EQ(c.scalar("SELECT COUNT(*) FROM EquipeMembro").toInt(), 1);
    // The punches' day index now carries the time and reason; the narrower one it replaces is gone.
    const QList<QStringList> pontos = readCatalogue(c).value("colaboradorponto").indexes;
    EXPECT_TRUE(pontos.contains(QStringList{"colaboradorid", "data", "horario", "motivorelogiopontoid"})) << pontos.size();
    EXPECT_FALSE(pontos.contains(QStringList{"colaboradorid", "data"}));
    // The version row is keyed by its version and stamped with a moment.
    EXPECT_EQ(c.scalar("SELECT COUNT(*) FROM SchemaVersao").toInt(), 1);
    EXPECT_EQ(c.scalar("SELECT Versao FROM SchemaVersao").toInt(), SchemaManager(SchemaRegistry::instance()).targetVersion());
    const QVariant quando = c.scalar("SELECT AtualizadoEm FROM SchemaVersao");
    EXPECT_EQ(quando.metaType().id(), QMetaType::QDateTime);
    EXPECT_TRUE(quando.toDateTime().isValid());
}

// A database whose order and search of names an earlier definition made
// takes the current ones on upgrade: names equal but for case in the order
// they are written, a name written with a separate accent found.
TEST_P(SchemaUpgrade, TheOrderAndSearchOfNamesOfAnEarlierDefinitionAreMadeAgain) {
    if (GetParam() != Engine::PostgreSQL) GTEST_SKIP() << "an SQLite connection registers its own as it opens";
    TestDatabase db(GetParam(), false);
    SqlConnection& c = db.conn();
    c.execute("CREATE COLLATION ptbr (provider = icu, locale = 'pt-BR')");
    c.execute("CREATE FUNCTION sem_acento(texto text) RETURNS text LANGUAGE sql IMMUTABLE STRICT AS "
              "'SELECT lower(translate(texto, ''ÉÃé'', ''eae''))'");
    c.execute("CREATE TABLE AntesNomes (Nome VARCHAR(40))");
    const QString joseAcentoAParte = QStringLiteral("Jose") + QChar(0x0301);
    for (const QString& n : {QStringLiteral("joao"), QStringLiteral("João"), joseAcentoAParte})
        c.execute("INSERT INTO AntesNomes (Nome) VALUES (:n)", {{"n", n}});
    const auto ordem = [&c] {
        SqlQuery q(&c, "SELECT Nome FROM AntesNomes ORDER BY Nome COLLATE PTBR");
        q.open();
        QStringList r;
        for (; !q.eof(); q.next()) r << q.value(0).toString();
        return r;
    };
    ASSERT_EQ(ordem(), (QStringList{"joao", "João", joseAcentoAParte})); // as the earlier definition ordered them

    SchemaRegistry v1;
    defineVersion1(v1);
    SchemaManager(v1).ensure(c);
    EXPECT_EQ(ordem(), (QStringList{"João", "joao", joseAcentoAParte}));
    EXPECT_EQ(c.scalar("SELECT COUNT(*) FROM AntesNomes WHERE sem_acento(Nome) LIKE sem_acento('%jose%')").toInt(), 1);
}

INSTANTIATE_TEST_SUITE_P(Engines, SchemaUpgrade, ::testing::ValuesIn(talvane::test::testEngines()),
                         [](const auto& caso) { return talvane::test::engineTestName(caso.param).toStdString(); });

} // namespace
