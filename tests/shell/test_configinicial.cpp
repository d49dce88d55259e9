// First access of a new company: the template families of its market are
// copied whole, once, in one transaction; and the copy of a template family.

#include "core/data/schema.h"
#include "core/data/schemamanager.h"
#include "core/data/sqlquery.h"
#include "profiles/ocupacao/exportarcargos.h"
#include "schemacheck.h"
#include "shell/ufrmConfigInicial.h"
#include "testdata.h"

#include <gtest/gtest.h>

using namespace talvane;
using namespace talvane::data;
using talvane::test::count;
using talvane::test::insertRow;

namespace {

// Rows of a family, table by table, in a fixed order.
const char* const kContagens[] = {
    "SELECT COUNT(*) FROM Titulo WHERE FamiliaID = :F",
    "SELECT COUNT(*) FROM AreaAtividade WHERE FamiliaID = :F",
    "SELECT COUNT(*) FROM Atividade t JOIN AreaAtividade a ON a.AreaAtividadeID = t.AreaAtividadeID WHERE a.FamiliaID = :F",
    "SELECT COUNT(*) FROM AreaAtividadeCHAGenerico l JOIN AreaAtividade a ON a.AreaAtividadeID = l.AreaAtividadeID "
    "WHERE a.FamiliaID = :F",
    "SELECT COUNT(*) FROM AreaAtividadeCHAEspecialista s JOIN AreaAtividadeCHAGenerico l "
    "ON l.AreaAtividadeCHAGenericoID = s.AreaAtividadeCHAGenericoID JOIN AreaAtividade a ON a.AreaAtividadeID = l.AreaAtividadeID "
    "WHERE a.FamiliaID = :F",
    "SELECT COUNT(*) FROM AreaAtividadePerfilIdeal WHERE FamiliaID = :F",
    "SELECT COUNT(*) FROM TituloPlanoCarreira p JOIN Titulo t ON t.TituloID = p.TituloID WHERE t.FamiliaID = :F",
    "SELECT COUNT(*) FROM TituloAreaAtividade l JOIN Titulo t ON t.TituloID = l.TituloID WHERE t.FamiliaID = :F",
    "SELECT COUNT(*) FROM TituloAreaAtividadeAtividade x JOIN TituloAreaAtividade l ON l.TituloAreaAtividadeID = x.TituloAreaAtividadeID "
    "JOIN Titulo t ON t.TituloID = l.TituloID WHERE t.FamiliaID = :F",
    "SELECT COUNT(*) FROM TAAAACHAGenerico x JOIN TituloAreaAtividade l ON l.TituloAreaAtividadeID = x.TituloAreaAtividadeID "
    "JOIN Titulo t ON t.TituloID = l.TituloID WHERE t.FamiliaID = :F",
};

// Tables a company's copy writes, with the company's rows.
const char* const kLinhasDaEmpresa[] = {
    "SELECT COUNT(*) FROM Familia WHERE EmpresaID = :E",
    "SELECT COUNT(*) FROM Titulo WHERE EmpresaID = :E",
    "SELECT COUNT(*) FROM AreaAtividade WHERE EmpresaID = :E",
    "SELECT COUNT(*) FROM GrupoCHA WHERE EmpresaID = :E",
    "SELECT COUNT(*) FROM GenericoCHA WHERE EmpresaID = :E",
    "SELECT COUNT(*) FROM EspecialistaCHA WHERE EmpresaID = :E",
    "SELECT COUNT(*) FROM AreaAtividadePerfilIdeal WHERE EmpresaID = :E",
    "SELECT COUNT(*) FROM Atividade t JOIN AreaAtividade a ON a.AreaAtividadeID = t.AreaAtividadeID WHERE a.EmpresaID = :E",
    "SELECT COUNT(*) FROM TituloPlanoCarreira p JOIN Titulo t ON t.TituloID = p.TituloID WHERE t.EmpresaID = :E",
};

// Runs against a database on each engine under test, with c() giving the connection. The helpers
// turn a copy into lists of row counts, either per family or per company, so a test can compare a
// copy with its template, or a company with its earlier self, in one equality. Those lists are
// positional: a query added to or moved within kContagens shifts the indexes that tests below pass
// to value() and mid().
class ConfigInicial : public talvane::test::DatabaseTest<talvane::test::EngineTest> {
protected:
    // Creates a company whose first access is still pending and returns its ID. Market and type
    // are QVariants so that a test can store NULL as well as text.
    qint64 empresa(const QVariant& mercado, const QVariant& tipo, bool afiliado) {
        return testdata::empresa(c()).nome("Nova").razaoSocial("Nova").primeiroAcesso(true).mercado(mercado).mercadoTipo(tipo)
            .afiliado(afiliado).cria();
    }
    // Gives one count per query of kContagens, in that order, for a template or a copy alike.
    // Entries 0 to 5 cover positions, functions and their competences and profile; entries 6 to 9
    // hang on the positions' career levels and function links, and are the ones that stay at zero
    // when a copy is made without career plans.
    QList<qint64> contagens(qint64 familia) {
        QList<qint64> r;
        for (const char* sql : kContagens) r << count(c(), sql, {{"F", familia}});
        return r;
    }
    // Serves as a before-and-after snapshot of what a company owns. Two equal snapshots show that
    // no rows were added or removed on balance; they don't show that the values inside the rows
    // stayed the same.
    QList<qint64> linhasDaEmpresa(qint64 e) {
        QList<qint64> r;
        for (const char* sql : kLinhasDaEmpresa) r << count(c(), sql, {{"E", e}});
        return r;
    }
    // Sorted by ID, so that families created one after another come back in the order they were
    // copied. The first-access test pairs them with the templates by index and depends on this.
    QList<qint64> familiasDaEmpresa(qint64 e) {
        QList<qint64> r;
        SqlQuery q(&c(), "SELECT FamiliaID FROM Familia WHERE EmpresaID = :E ORDER BY FamiliaID");
        q.bind("E", e);
        q.open();
        for (const auto& row : q.rows()) r << row[0].toLongLong();
        return r;
    }
    // Reads the flag back from the table, so it shows what was stored or rolled back rather than
    // what a caller believes.
    bool primeiroAcesso(qint64 e) {
        return c().scalar("SELECT PrimeiroAcesso FROM Empresa WHERE EmpresaID = :E", {{"E", e}}).toBool();
    }
};

// Needs no database, because the choice depends on the three arguments alone. It has a suite name
// of its own since GoogleTest doesn't let a plain TEST share a suite with the TEST_P tests of a
// fixture.
TEST(ConfigInicialMercado, FamiliesFollowTheMarket) {
    struct Caso { const char* mercado; const char* tipo; bool afiliado; QList<int> familias; };
    // For market E the affiliation decides first: without it only 560 is given, whatever the type.
    // With it, type P puts 405 in front of 560, and type E or an empty type puts 406 there. The
    // other markets listed give 791 alone. The lists are compared with their order, which is also
    // the order of copying.
    const Caso casos[] = {
        {"E", "P", true, {405, 560}},
        {"E", "E", true, {406, 560}},
        {"E", "", true, {406, 560}},
        {"E", "P", false, {560}},
        {"E", "E", false, {560}},
        {"O", "C", true, {791}},
        {"", "", false, {791}},
    };
    // The trace names the failing row, for example "E/P afiliada", since all the rows share one
    // assertion.
    for (const Caso& k : casos) {
        SCOPED_TRACE(std::string(k.mercado) + "/" + k.tipo + (k.afiliado ? " afiliada" : ""));
        EXPECT_EQ(FamiliasModeloDoMercado(QString::fromLatin1(k.mercado), QString::fromLatin1(k.tipo), k.afiliado), k.familias);
    }
}

// Follows one company through its first sign-in and a second one, then a company with no market.
// The per-family counts prove the copies whole, and the company snapshot proves that the second
// call wrote nothing.
TEST_P(ConfigInicial, FirstAccessCopiesTheMarketsTemplatesOnce) {
    const qint64 e = empresa("E", "P", true);
    // The returned list holds the IDs of the templates, not those of the new families, which is
    // why the new ones are read separately below.
    EXPECT_EQ(ConfiguraCargosFuncoes(c(), int(e)), (QList<int>{405, 560}));
    EXPECT_FALSE(primeiroAcesso(e));
    const QList<qint64> familias = familiasDaEmpresa(e);
    // An ASSERT, because the loop below indexes familias[0] and familias[1].
    ASSERT_EQ(familias.size(), 2);
    // In copy order, each a whole copy of its template.
    const int modelos[] = {405, 560};
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(modelos[i]);
        // The name is compared as well as the counts, so a copy paired with the wrong template is
        // noticed even if both had the same number of rows.
        EXPECT_EQ(c().scalar("SELECT Familia FROM Familia WHERE FamiliaID = :F", {{"F", familias[i]}}),
                  c().scalar("SELECT Familia FROM Familia WHERE FamiliaID = :F", {{"F", modelos[i]}}));
        EXPECT_EQ(contagens(familias[i]), contagens(modelos[i]));
        // Entry 9 is the last query, the competence items chosen on function links, at the far end
        // of the chain of copied tables. Without this check, a template with no such rows would
        // let the equality above pass as 0 = 0.
        EXPECT_GT(contagens(familias[i]).value(9), 0);
    }
    // Signing in again copies nothing.
    const QList<qint64> antes = linhasDaEmpresa(e);
    // The first call has already cleared PrimeiroAcesso, so this one has to return an empty list
    // and leave the company's rows alone.
    EXPECT_TRUE(ConfiguraCargosFuncoes(c(), int(e)).isEmpty());
    EXPECT_EQ(linhasDaEmpresa(e), antes);

    // An empty market is any other market.
    const qint64 outra = empresa(QVariant(), QVariant(), false);
    // Market and type are NULL in this row, where the market table above passes empty text; both
    // must lead to 791.
    EXPECT_EQ(ConfiguraCargosFuncoes(c(), int(outra)), (QList<int>{791}));
    // If no family had been created, value(0) would give 0 and the counts of a family that doesn't
    // exist would be compared with the template's, so a lost copy fails here instead of reading
    // out of range.
    EXPECT_EQ(contagens(familiasDaEmpresa(outra).value(0)), contagens(791));
}

// Makes the database itself refuse an insert late in the copy, checks that everything written
// before it is undone, then removes the obstacle and runs the same call again. The company is
// affiliated with type E, so the templates concerned are 406 and 560.
TEST_P(ConfigInicial, AnInterruptedFirstAccessLeavesNothingBehind) {
    const qint64 e = empresa("E", "E", true);
    // The copy fails at the responsibilities chosen for the position levels,
    // after families, positions, functions, competences and levels were written.
    const bool pg = c().engine() == Engine::PostgreSQL;
    // The two engines need different triggers: PostgreSQL runs a trigger through a separate
    // function, while the other branch puts the RAISE in the trigger body.
    if (pg) {
        // The function must exist before the trigger that names it. The $f$ quoting lets the body
        // hold the quoted message without doubling its quotes.
        c().execute("CREATE FUNCTION falha_simulada() RETURNS trigger LANGUAGE plpgsql AS "
                    "$f$ BEGIN RAISE EXCEPTION 'falha simulada'; END $f$");
        c().execute("CREATE TRIGGER falha_simulada BEFORE INSERT ON TituloAreaAtividadeAtividade "
                    "FOR EACH ROW EXECUTE FUNCTION falha_simulada()");
    } else {
        // In SQLite, ABORT undoes only the failing statement and leaves the transaction open. The
        // rows written earlier therefore vanish only if the copy rolls its own transaction back,
        // which is what the checks below look for.
        c().execute("CREATE TRIGGER falha_simulada BEFORE INSERT ON TituloAreaAtividadeAtividade "
                    "BEGIN SELECT RAISE(ABORT, 'falha simulada'); END");
    }
    // Taken after the trigger is in place and before the copy, so the comparison below covers
    // exactly the failed call.
    const QList<qint64> vazio = linhasDaEmpresa(e);
    EXPECT_THROW(ConfiguraCargosFuncoes(c(), int(e)), DatabaseError);
    // A transaction left open would swallow the statements that follow, and the retry would then
    // run inside the failed one.
    EXPECT_EQ(c().transactionDepth(), 0);
    EXPECT_EQ(linhasDaEmpresa(e), vazio);
    // Looks beyond this company: templates have no EmpresaID, so any family that has one would be
    // a leftover of the copy, even if it were filed under another company.
    EXPECT_EQ(count(c(), "SELECT COUNT(*) FROM Familia WHERE EmpresaID IS NOT NULL"), 0);
    // The flag has to survive the failure, since it is what makes the next sign-in try again.
    EXPECT_TRUE(primeiroAcesso(e));

    // The next sign-in runs it again, and exactly once.
    c().execute(pg ? "DROP TRIGGER falha_simulada ON TituloAreaAtividadeAtividade" : "DROP TRIGGER falha_simulada");
    // Both templates are returned, so the retry starts from the beginning and doesn't resume after
    // the first family.
    EXPECT_EQ(ConfiguraCargosFuncoes(c(), int(e)), (QList<int>{406, 560}));
    // Exactly two: a family left from the failed run would make it three or more.
    EXPECT_EQ(familiasDaEmpresa(e).size(), 2);
    EXPECT_EQ(contagens(familiasDaEmpresa(e).value(0)), contagens(406));
    EXPECT_FALSE(primeiroAcesso(e));
}

// Compares the parent columns (those ending in IDPai) of two copies. From a template that isn't a
// master, the family and its parts must have none while the company's competences still point to
// their origin; from a master, the family, positions and functions must have them.
TEST_P(ConfigInicial, ACopyOfANonMasterTemplateKeepsNoLinkButItsCompetencesDo) {
    const qint64 e = empresa("O", "O", false);
    // Returns the ID of the new family. The last argument asks for the career plans too; the test
    // that passes false shows what is then left out.
    const int nova = ExportarCargosFuncoes(c(), 405, int(e), true);
    const QVariantMap f{{"F", nova}};
    EXPECT_TRUE(c().scalar("SELECT FamiliaIDPai FROM Familia WHERE FamiliaID = :F", f).isNull());
    EXPECT_FALSE(c().scalar("SELECT Matriz FROM Familia WHERE FamiliaID = :F", f).toBool());
    // Each query counts rows that do have a parent, so zero is the wanted result. A table whose
    // copies may carry a parent link needs a query of its own here to be covered.
    const char* const semLigacao[] = {
        "SELECT COUNT(*) FROM Titulo WHERE FamiliaID = :F AND TituloIDPai IS NOT NULL",
        "SELECT COUNT(*) FROM AreaAtividade WHERE FamiliaID = :F AND AreaAtividadeIDPai IS NOT NULL",
        "SELECT COUNT(*) FROM Atividade t JOIN AreaAtividade a ON a.AreaAtividadeID = t.AreaAtividadeID "
        "WHERE a.FamiliaID = :F AND t.AtividadeIDPai IS NOT NULL",
        "SELECT COUNT(*) FROM AreaAtividadeCHAGenerico l JOIN AreaAtividade a ON a.AreaAtividadeID = l.AreaAtividadeID "
        "WHERE a.FamiliaID = :F AND l.AreaAtividadeCHAGenericoIDPai IS NOT NULL",
        "SELECT COUNT(*) FROM AreaAtividadeCHAEspecialista s JOIN AreaAtividadeCHAGenerico l "
        "ON l.AreaAtividadeCHAGenericoID = s.AreaAtividadeCHAGenericoID JOIN AreaAtividade a ON a.AreaAtividadeID = l.AreaAtividadeID "
        "WHERE a.FamiliaID = :F AND s.AreaAtividadeCHAEspecialistaIDPai IS NOT NULL",
    };
    // The SQL is added to the message because the loop would otherwise not tell which table kept a
    // link.
    for (const char* sql : semLigacao) EXPECT_EQ(count(c(), sql, f), 0) << sql;
    // The condition is turned round here: it counts competences without a parent, so zero means
    // that each one the company owns still points to its origin.
    EXPECT_EQ(count(c(), "SELECT COUNT(*) FROM GrupoCHA WHERE EmpresaID = :E AND GrupoCHAIDPai IS NULL", {{"E", e}}), 0);
    EXPECT_EQ(count(c(), "SELECT COUNT(*) FROM GenericoCHA WHERE EmpresaID = :E AND GenericoCHAIDPai IS NULL", {{"E", e}}), 0);
    // A company with no competences at all would also give zero in the two checks above; this one
    // shows that some were copied.
    EXPECT_GT(count(c(), "SELECT COUNT(*) FROM EspecialistaCHA WHERE EmpresaID = :E", {{"E", e}}), 0);
    // The company's links point to the company's own items.
    EXPECT_EQ(count(c(), "SELECT COUNT(*) FROM AreaAtividadeCHAGenerico l JOIN AreaAtividade a ON a.AreaAtividadeID = l.AreaAtividadeID "
                         "JOIN GenericoCHA g ON g.GenericoCHAID = l.GenericoCHAID WHERE a.FamiliaID = :F AND g.EmpresaID IS NULL", f), 0);

    // A master template's copy keeps every link.
    c().execute("UPDATE Familia SET Matriz = TRUE WHERE FamiliaID = 406");
    // Template 406 was turned into a master just above, in this test's database, so the same call
    // with the same company must now take the other path.
    const int derivada = ExportarCargosFuncoes(c(), 406, int(e), true);
    // count() returns the first column as a number, so here it reads the parent's ID, not a number
    // of rows.
    EXPECT_EQ(count(c(), "SELECT FamiliaIDPai FROM Familia WHERE FamiliaID = :F", {{"F", derivada}}), 406);
    // Zero positions without a parent, the reverse of the query used for the non-master copy.
    EXPECT_EQ(count(c(), "SELECT COUNT(*) FROM Titulo WHERE FamiliaID = :F AND TituloIDPai IS NULL", {{"F", derivada}}), 0);
    EXPECT_EQ(count(c(), "SELECT COUNT(*) FROM AreaAtividade WHERE FamiliaID = :F AND AreaAtividadeIDPai IS NULL", {{"F", derivada}}), 0);
}

// Copies one template twice into one company. Competences belong to the company and must be
// reused, while families, positions and links are made anew; the joins then look for a row of one
// copy or function attached to another.
TEST_P(ConfigInicial, CopyingTwiceSharesCompetencesAndKeepsChoicesOnTheirOwnLinks) {
    const qint64 e = empresa("O", "O", false);
    const int primeira = ExportarCargosFuncoes(c(), 405, int(e), true);
    // Measured between the two copies, as groups, generic items and specialist items. The list
    // built after the second copy must keep this order.
    const QList<qint64> competencias{count(c(), "SELECT COUNT(*) FROM GrupoCHA WHERE EmpresaID = :E", {{"E", e}}),
                                     count(c(), "SELECT COUNT(*) FROM GenericoCHA WHERE EmpresaID = :E", {{"E", e}}),
                                     count(c(), "SELECT COUNT(*) FROM EspecialistaCHA WHERE EmpresaID = :E", {{"E", e}})};
    const int segunda = ExportarCargosFuncoes(c(), 405, int(e), true);
    EXPECT_NE(primeira, segunda);
    // Equal totals mean the second copy found the existing competences. Had it inserted them
    // again, a company with 10 generic items would now have 20.
    EXPECT_EQ((QList<qint64>{count(c(), "SELECT COUNT(*) FROM GrupoCHA WHERE EmpresaID = :E", {{"E", e}}),
                             count(c(), "SELECT COUNT(*) FROM GenericoCHA WHERE EmpresaID = :E", {{"E", e}}),
                             count(c(), "SELECT COUNT(*) FROM EspecialistaCHA WHERE EmpresaID = :E", {{"E", e}})}),
              competencias);
    // The second copy is as whole as the first, responsibilities included.
    EXPECT_EQ(contagens(segunda), contagens(405));
    // The first copy is counted again after the second was made, so rows taken from it or added to
    // it by mistake would show.
    EXPECT_EQ(contagens(primeira), contagens(405));

    // Two functions at one level: each link's chosen responsibilities and
    // items belong to its own function of its own family.
    for (int familia : {primeira, segunda}) {
        SCOPED_TRACE(familia);
        // Makes sure the checks below have something to catch. It counts the family's function
        // links that sit on a position's lowest level ID; with fewer than two of them, choices
        // could not be swapped between links and the zero counts would prove little.
        EXPECT_GE(count(c(), "SELECT COUNT(*) FROM TituloAreaAtividade l JOIN Titulo t ON t.TituloID = l.TituloID "
                             "WHERE t.FamiliaID = :F AND l.TituloPlanoCarreiraID IN (SELECT MIN(TituloPlanoCarreiraID) "
                             "FROM TituloPlanoCarreira GROUP BY TituloID)", {{"F", familia}}), 2);
        // Reaches the function by two roads, through the link and through the chosen
        // responsibility, and counts the rows where they differ. A responsibility of function 8
        // stored on the link of function 7 would count as one.
        EXPECT_EQ(count(c(), "SELECT COUNT(*) FROM TituloAreaAtividadeAtividade x "
                             "JOIN TituloAreaAtividade l ON l.TituloAreaAtividadeID = x.TituloAreaAtividadeID "
                             "JOIN Titulo t ON t.TituloID = l.TituloID JOIN Atividade r ON r.AtividadeID = x.AtividadeID "
                             "WHERE t.FamiliaID = :F AND r.AreaAtividadeID <> l.AreaAtividadeID", {{"F", familia}}), 0);
        // The same two-way comparison for the chosen competence items: the item's function must be
        // the function of the link it's stored on.
        EXPECT_EQ(count(c(), "SELECT COUNT(*) FROM TAAAACHAGenerico x "
                             "JOIN TituloAreaAtividade l ON l.TituloAreaAtividadeID = x.TituloAreaAtividadeID "
                             "JOIN Titulo t ON t.TituloID = l.TituloID "
                             "JOIN AreaAtividadeCHAGenerico g ON g.AreaAtividadeCHAGenericoID = x.AreaAtividadeCHAGenericoID "
                             "WHERE t.FamiliaID = :F AND g.AreaAtividadeID <> l.AreaAtividadeID", {{"F", familia}}), 0);
        // Levels of the copied positions, never the template's.
        EXPECT_EQ(count(c(), "SELECT COUNT(*) FROM TituloAreaAtividade l JOIN Titulo t ON t.TituloID = l.TituloID "
                             "JOIN TituloPlanoCarreira p ON p.TituloPlanoCarreiraID = l.TituloPlanoCarreiraID "
                             "WHERE t.FamiliaID = :F AND p.TituloID <> l.TituloID", {{"F", familia}}), 0);
    }
}

// Covers the two other ways a copy can go: career plans left out on request, and a template ID
// that doesn't exist.
TEST_P(ConfigInicial, WithoutCareerPlansAndWithAMissingTemplate) {
    const qint64 e = empresa("O", "O", false);
    const int nova = ExportarCargosFuncoes(c(), 560, int(e), false);
    const QList<qint64> n = contagens(nova);
    const QList<qint64> modelo = contagens(560);
    // Entries 0 to 5, from positions to ideal profiles, don't depend on career plans and must
    // equal the template's.
    EXPECT_EQ(n.mid(0, 6), modelo.mid(0, 6));
    // Entries 6 to 9 are the levels, the function links and the choices made on those links.
    // Leaving out the plans leaves out all four, not the levels alone.
    EXPECT_EQ(n.mid(6), (QList<qint64>{0, 0, 0, 0}));

    const QList<qint64> antes = linhasDaEmpresa(e);
    // The missing template must raise an error instead of returning an ID, and the snapshot below
    // shows that nothing was written for the company before it did.
    EXPECT_THROW(ExportarCargosFuncoes(c(), 99999, int(e), true), DatabaseError);
    EXPECT_EQ(linhasDaEmpresa(e), antes);
}

// The shipped template families are offered, so are a company's copies of
// them; a database seeded before that gets both marked on its next upgrade.
TEST_P(ConfigInicial, TemplateFamiliesAndTheirCopiesAreOffered) {
    // COALESCE counts NULL as not offered. A plain comparison with FALSE would skip the NULL rows,
    // which are the very state simulated further down.
    const char* const naoOferecidas = "SELECT COUNT(*) FROM Familia WHERE COALESCE(flag_Exibir, FALSE) = FALSE";
    EXPECT_EQ(count(c(), naoOferecidas), 0);
    const qint64 e = empresa("E", "P", true);
    ConfiguraCargosFuncoes(c(), int(e));
    // Two, for the copies of 405 and 560 that an affiliated company of market E and type P
    // receives.
    EXPECT_EQ(count(c(), "SELECT COUNT(*) FROM Familia WHERE EmpresaID = :E AND flag_Exibir = TRUE", {{"E", e}}), 2);
    EXPECT_EQ(count(c(), naoOferecidas), 0);

    // As an earlier seed left them: no flag on the templates nor on the copies;
    // a family a company set apart keeps its choice.
    c().execute("UPDATE Familia SET flag_Exibir = NULL");
    // Inserted after the UPDATE above, which would otherwise have wiped its FALSE. It stands for a
    // deliberate choice that the upgrade must tell apart from NULL.
    const qint64 propria = insertRow(c(), "INSERT INTO Familia (EmpresaID, Codigo, Familia, flag_Exibir) "
                                          "VALUES (:E, 'P1', 'Própria', FALSE)", {{"E", e}});
    c().execute("UPDATE SchemaVersao SET Assinatura = ''");
    SchemaManager(SchemaRegistry::instance()).ensure(c());
    // Covers the whole table, so no family may be left undecided, whoever owns it.
    EXPECT_EQ(count(c(), "SELECT COUNT(*) FROM Familia WHERE flag_Exibir IS NULL"), 0);
    EXPECT_EQ(count(c(), "SELECT COUNT(*) FROM Familia WHERE FamiliaID IN (405, 406, 560, 791) AND flag_Exibir = TRUE"), 4);
    // Still two, although the company now owns three families: its own one must not be switched on
    // along with the copies.
    EXPECT_EQ(count(c(), "SELECT COUNT(*) FROM Familia WHERE EmpresaID = :E AND flag_Exibir = TRUE", {{"E", e}}), 2);
    // toBool() gives false for NULL as well, so this relies on the check above that no NULL is
    // left; together they prove that the stored FALSE was kept.
    EXPECT_FALSE(c().scalar("SELECT flag_Exibir FROM Familia WHERE FamiliaID = :F", {{"F", propria}}).toBool());
}

// Runs the TEST_P tests once per engine. The market test isn't part of this suite and runs a
// single time.
INSTANTIATE_TEST_SUITE_P(Engines, ConfigInicial, ::testing::ValuesIn(talvane::test::testEngines()),
                         talvane::test::engineParamName);

} // namespace
