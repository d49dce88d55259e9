// Tables of the shell on a fresh database: definitions, seeded states and
// cities, and the constraints the windows rely on.

#include "schemacheck.h"
#include "testdb.h"
#include "testdata.h"

#include "core/data/connection.h"
#include "core/data/schema.h"
#include "core/data/schemamanager.h"
#include "core/data/sqlquery.h"
#include "shell/schema_shell.h"

#include <QElapsedTimer>

#include <gtest/gtest.h>
#include <iostream>

using talvane::data::ColType;
using talvane::data::DatabaseError;
using talvane::data::SchemaRegistry;
using talvane::data::SqlQuery;
using talvane::test::ColumnCase;
using talvane::test::count;
using talvane::test::insertRow;

namespace testdata = talvane::testdata;

namespace {

// Runs the shell's schema and its seeding against a live database, once for each engine under
// test, and reads the results back with plain SQL. The fixture supplies the connection through c()
// and creates rows whose returned keys feed the next call: a company first, then a person and a
// group in it, then a user that needs all three. The tests fall into two kinds: those that check
// what is seeded, on a new and on an upgraded database, and those that provoke a constraint,
// cascade or default and then count what is left.
class SchemaShell : public talvane::test::DatabaseTest<talvane::test::EngineTest> {
protected:
    qint64 novaEmpresa() { return testdata::empresa(c()).nome("Teste").razaoSocial("Empresa Teste").cria(); }
    qint64 novoColaborador(qint64 empresa) { return testdata::pessoa(c(), empresa).cria(); }
    qint64 novoGrupo(qint64 empresa) { return testdata::grupoAcesso(c(), empresa).nome("Administradores").cria(); }
    qint64 novoUsuario(qint64 empresa, qint64 pessoa, qint64 grupo, const QString& email) {
        return testdata::usuario(c(), empresa, pessoa, grupo).email(email).senha(QString(120, QLatin1Char('x'))).ativo(true).cria();
    }
};

// Sample columns, with the types and sizes the windows rely on.
const ColumnCase kColumns[] = {
    {"Estado", "Sigla", ColType::Text, 2},
    {"Estado", "Estado", ColType::Text, 80},
    {"Cidade", "Cidade", ColType::Text, 120},
    {"Cidade", "CodigoIBGE", ColType::Integer, 0},
    {"GrupoAcesso", "Grupo", ColType::Text, 50},
    {"GrupoAcesso", "Descricao", ColType::Memo, 0},
    {"Item", "ItemID", ColType::Integer, 0},
    {"Item", "CampoLogico", ColType::Boolean, 0},
    {"Item", "TipoSys", ColType::Text, 1},
    {"Item", "Descricao", ColType::Text, 100},
    {"GrupoAcessoItem", "NivelAcesso", ColType::Integer, 0},
    {"Usuario", "Email", ColType::Text, 150},
    {"Usuario", "Senha", ColType::Text, 255},
    {"Usuario", "CriadoEm", ColType::Date, 0},
    {"Usuario", "Diretor", ColType::Boolean, 0},
    {"LogAcesso", "ultimoAcesso", ColType::DateTime, 0},
    {"LogAcesso", "VersaoUpdate", ColType::Integer, 0},
    {"AtualizacaoErroLog", "Modulo", ColType::Text, 1},
    {"AtualizacaoErroLog", "DataHora", ColType::DateTime, 0},
    {"EmpresaNotificacaoConfig", "Exp3Ate", ColType::Integer, 0},
    {"EmpresaNotificacaoConfig", "FeriasEmails", ColType::Memo, 0},
    {"Categoria", "Titulo", ColType::Text, 150},
    {"Categoria", "CategoriaIDPai", ColType::Integer, 0},
    {"EnviarEmail", "CCO", ColType::Memo, 0},
    {"BancoDadosRelacionamento", "Script", ColType::Memo, 0},
};

// In kColumns the last figure is a length for Text columns, such as 2 for Sigla, and 0 for the
// other types. A column that is resized or retyped on purpose needs its sample row changed too.
TEST_P(SchemaShell, SampleColumnsAreDefinedAndPresent) {
    talvane::test::checkColumns(SchemaRegistry::instance(), kColumns, QStringLiteral("shell"), &c());
}

TEST_P(SchemaShell, EveryMunicipalityIsSeededOnceWithItsIbgeCode) {
    // Seeding again (a later upgrade) adds nothing.
    c().begin();
    talvane::shell::seedEstadosCidades(c());
    c().commit();

    // The list is held to a literal first and the table to the list afterwards, so a municipality
    // added to the list means changing 5571 here, while the later counts follow by themselves.
    const qint64 municipios = talvane::shell::municipios().size();
    EXPECT_EQ(municipios, 5571);   // IBGE's list since Boa Esperança do Norte (MT)
    EXPECT_EQ(count(c(), "SELECT COUNT(*) FROM Estado"), 27);
    EXPECT_EQ(count(c(), "SELECT COUNT(DISTINCT Sigla) FROM Estado"), 27);
    EXPECT_EQ(count(c(), "SELECT COUNT(*) FROM Cidade"), municipios);
    // COUNT(DISTINCT) skips nulls, so equality with the row count above proves two things at once:
    // every city has a code, and no code occurs twice.
    EXPECT_EQ(count(c(), "SELECT COUNT(DISTINCT CodigoIBGE) FROM Cidade"), municipios);

    struct Caso { int codigo; const char* cidade; const char* sigla; const char* estado; };
    const Caso casos[] = {
        {3509502, "Campinas", "SP", "São Paulo"},
        {3550308, "São Paulo", "SP", "São Paulo"},
        {5300108, "Brasília", "DF", "Distrito Federal"},
        {5208707, "Goiânia", "GO", "Goiás"},
        {4205407, "Florianópolis", "SC", "Santa Catarina"},
        {1100015, "Alta Floresta D'Oeste", "RO", "Rondônia"},
        {2408003, "Mossoró", "RN", "Rio Grande do Norte"},
        {5101837, "Boa Esperança do Norte", "MT", "Mato Grosso"},
    };
    // Each code is looked up through the join with its state, which catches a city filed under the
    // wrong state as well as a misspelt name. The samples include accents and an apostrophe, as in
    // Alta Floresta D'Oeste, that a badly quoted or encoded insert would spoil.
    for (const auto& k : casos) {
        SCOPED_TRACE(k.cidade);
        SqlQuery q(&c(), "SELECT c.Cidade, e.Sigla, e.Estado FROM Cidade c JOIN Estado e ON e.EstadoID = c.EstadoID "
                         "WHERE c.CodigoIBGE = :Codigo");
        q.bind("Codigo", k.codigo);
        q.open();
        // Fatal on purpose: the values below are only meaningful when exactly one row came back.
        ASSERT_EQ(q.recordCount(), 1);
        EXPECT_EQ(q.value("Cidade").toString(), QString::fromUtf8(k.cidade));
        EXPECT_EQ(q.value("Sigla").toString(), QString::fromUtf8(k.sigla));
        EXPECT_EQ(q.value("Estado").toString(), QString::fromUtf8(k.estado));
    }
    // Municipalities per state.
    for (auto [sigla, n] : {std::pair{"SP", 645}, {"MG", 853}, {"RR", 15}, {"DF", 1}}) {
        SCOPED_TRACE(sigla);
        EXPECT_EQ(count(c(), "SELECT COUNT(*) FROM Cidade c JOIN Estado e ON e.EstadoID = c.EstadoID WHERE e.Sigla = :S",
                        {{"S", QString::fromLatin1(sigla)}}),
                  n);
    }
    // Into an empty table (a new database): all of them in one pass.
    c().execute("DELETE FROM Cidade");
    QElapsedTimer tempo;
    // The time is only printed, with no limit asserted, so a slow machine cannot fail the test.
    tempo.start();
    c().begin();
    talvane::shell::seedEstadosCidades(c());
    c().commit();
    std::cout << "[ timing ] seeding " << municipios << " municipalities into an empty table: " << tempo.elapsed()
              << " ms\n";
    EXPECT_EQ(count(c(), "SELECT COUNT(*) FROM Cidade"), municipios);
    // Codes are unique.
    const qint64 sp = count(c(), "SELECT EstadoID FROM Estado WHERE Sigla = 'SP'");
    // 3509502 already belongs to Campinas. The state key is a real one and the name is new, so the
    // code is what makes this row collide.
    EXPECT_THROW(c().execute("INSERT INTO Cidade (EstadoID, Cidade, CodigoIBGE) VALUES (:E, 'Outra', 3509502)", {{"E", sp}}),
                 DatabaseError);
}

// A database of an older version: the capitals and cities the customer typed,
// without codes, some pointed at by other rows. Seeding adds the missing
// municipalities and keeps every row and its key; a city that is a
// municipality of its state (accents, case and punctuation aside) takes its code.
TEST_P(SchemaShell, SeedingAnOlderDatabaseKeepsItsCitiesAndTheirKeys) {
    // Returns the state's key, not a number of states: count() hands back the single integer the
    // query selects, and the same use recurs further down for other keys.
    auto estado = [&](const char* sigla) {
        return count(c(), "SELECT EstadoID FROM Estado WHERE Sigla = :S", {{"S", QString::fromLatin1(sigla)}});
    };
    auto cidade = [&](const char* sigla, const char* nome) {
        return insertRow(c(), "INSERT INTO Cidade (EstadoID, Cidade) VALUES (:E, :C)",
                         {{"E", estado(sigla)}, {"C", QString::fromUtf8(nome)}});
    };
    // The fresh database arrives already seeded, so its cities must go first; otherwise the typed
    // rows below would stand beside municipalities that already have codes.
    c().execute("DELETE FROM Cidade");
    const qint64 saoPaulo = cidade("SP", "São Paulo");
    const qint64 palmas = cidade("TO", "Palmas");
    const qint64 campinas = cidade("SP", "campinas");
    const qint64 sjc = cidade("SP", "Sao Jose dos Campos");
    const qint64 graoPara = cidade("SC", "Grão Pará");
    const qint64 distrito = cidade("SP", "Barão Geraldo");      // the customer's own: no municipality
    const qint64 outroEstado = cidade("RJ", "Campinas");       // no Campinas in RJ
    const qint64 empresa = testdata::empresa(c()).nome("Filial Campinas").cria();
    // Makes the typed Campinas a row that something else refers to. If seeding replaced it with a
    // new row instead of completing it, the company's CidadeID would no longer match the key
    // checked at the end.
    c().execute("UPDATE Empresa SET EstadoID = :E, CidadeID = :C WHERE EmpresaID = :Id",
                {{"E", estado("SP")}, {"C", campinas}, {"Id", empresa}});

    // The version before the code: no column, an older schema signature.
    if (c().engine() == talvane::data::Engine::SQLite) {
        // SQLite refuses to drop a column that an index still uses, so the indexes naming
        // CodigoIBGE go before the column. They are found by their SQL text, which spares the test
        // from knowing their names.
        SqlQuery ix(&c(), "SELECT name FROM sqlite_master WHERE type = 'index' AND tbl_name = 'Cidade' "
                          "AND sql LIKE '%CodigoIBGE%'");
        ix.open();
        for (; !ix.eof(); ix.next()) c().execute(QStringLiteral("DROP INDEX ") + ix.value(0).toString());
    }
    c().execute("ALTER TABLE Cidade DROP COLUMN CodigoIBGE");
    // The stored signature must differ from the current one as well, so that the database presents
    // itself to ensure() as one that still has an upgrade to go through.
    c().execute("UPDATE SchemaVersao SET Assinatura = 'anterior'");

    QElapsedTimer tempo;
    tempo.start();
    // The seeding is not called directly here: ensure() has to restore the dropped column and fill
    // in the cities in one go, as the checks below expect.
    talvane::data::SchemaManager(SchemaRegistry::instance()).ensure(c());
    std::cout << "[ timing ] upgrade seeding " << talvane::shell::municipios().size() - 5 << " municipalities: "
              << tempo.elapsed() << " ms\n";

    const qint64 municipios = talvane::shell::municipios().size();
    // Seven cities were typed and five of them match a municipality of their state, so 5571 - 5 =
    // 5566 rows are added to the 7, giving 5573, which is the list plus the two unmatched ones.
    EXPECT_EQ(count(c(), "SELECT COUNT(*) FROM Cidade"), municipios + 2);
    struct Caso { qint64 id; const char* nome; int codigo; };
    // A code of 0 stands for a city that must stay without one. Campinas appears twice to show
    // that the state counts in the match: the SP row takes 3509502, the RJ row takes nothing.
    const Caso casos[] = {
        {saoPaulo, "São Paulo", 3550308}, {palmas, "Palmas", 1721000}, {campinas, "campinas", 3509502},
        {sjc, "Sao Jose dos Campos", 3549904}, {graoPara, "Grão Pará", 4206108},
        {distrito, "Barão Geraldo", 0}, {outroEstado, "Campinas", 0},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        SqlQuery q(&c(), "SELECT Cidade, CodigoIBGE FROM Cidade WHERE CidadeID = :Id");
        q.bind("Id", k.id);
        q.open();
        ASSERT_EQ(q.recordCount(), 1);
        EXPECT_EQ(q.value("Cidade").toString(), QString::fromUtf8(k.nome));   // names as the customer left them
        // The null is tested explicitly because toInt() would turn it into 0 and hide the
        // difference between no code and a stored zero.
        if (k.codigo) EXPECT_EQ(q.value("CodigoIBGE").toInt(), k.codigo);
        else EXPECT_TRUE(q.value("CodigoIBGE").isNull());
    }
    // Together with the kept key, this shows that the code went to the typed row and that no
    // second Campinas was added for SP.
    EXPECT_EQ(count(c(), "SELECT COUNT(*) FROM Cidade WHERE CodigoIBGE = 3509502"), 1);
    EXPECT_EQ(count(c(), "SELECT CidadeID FROM Empresa WHERE EmpresaID = :Id", {{"Id", empresa}}), campinas);
    // Keys of existing states are kept; seeding again changes nothing.
    c().begin();
    talvane::shell::seedEstadosCidades(c());
    c().commit();
    // The two cities without a code are the ones at risk in a repeated run, since no code
    // identifies them; the total must remain 5573.
    EXPECT_EQ(count(c(), "SELECT COUNT(*) FROM Cidade"), municipios + 2);
}

TEST_P(SchemaShell, UserLoginIsUniqueAcrossCompanies) {
    const qint64 a = novaEmpresa(), b = novaEmpresa();
    novoUsuario(a, novoColaborador(a), novoGrupo(a), "rh@empresa.com.br");
    // The second user differs in company, person and group and shares only the e-mail, so
    // uniqueness has to hold over the whole table and not per company.
    EXPECT_THROW(novoUsuario(b, novoColaborador(b), novoGrupo(b), "rh@empresa.com.br"), DatabaseError);
    EXPECT_EQ(count(c(), "SELECT COUNT(*) FROM Usuario"), 1);
}

TEST_P(SchemaShell, PasswordColumnHoldsAnArgon2idHash) {
    const qint64 e = novaEmpresa();
    const qint64 u = novoUsuario(e, novoColaborador(e), novoGrupo(e), "a@b.com");
    // Built to the length of a real hash: 31 characters of parameters, 22 of salt, a separator and
    // 86 of digest make 140, within the column's 255. Comparing the whole string afterwards would
    // reveal a truncated value.
    const QString hash = QStringLiteral("$argon2id$v=19$m=65536,t=3,p=1$") + QString(22, QLatin1Char('s')) +
                         QLatin1Char('$') + QString(86, QLatin1Char('h'));
    c().execute("UPDATE Usuario SET Senha = :S WHERE UsuarioID = :U", {{"S", hash}, {"U", u}});
    EXPECT_EQ(c().scalar("SELECT Senha FROM Usuario WHERE UsuarioID = :U", {{"U", u}}).toString(), hash);
}

TEST_P(SchemaShell, GroupLevelsAreUniquePerItemAndGoWithTheirGroup) {
    const qint64 e = novaEmpresa();
    const qint64 g = novoGrupo(e);
    // Items 165 and 243 come with the database.
    const int itens = count(c(), "SELECT COUNT(*) FROM Item");
    EXPECT_EQ(count(c(), "SELECT COUNT(*) FROM Item WHERE ItemID IN (165, 243)"), 2);
    const QString nivel = QStringLiteral("INSERT INTO GrupoAcessoItem (GrupoAcessoID, ItemID, NivelAcesso) "
                                         "VALUES (:G, :I, 0)");
    c().execute(nivel, {{"G", g}, {"I", 165}});
    c().execute(nivel, {{"G", g}, {"I", 243}});
    // The same group took items 165 and 243 without complaint, so it is the repeated pair of group
    // and item that is refused, not a second level for the group.
    EXPECT_THROW(c().execute(nivel, {{"G", g}, {"I", 165}}), DatabaseError);

    // Deleting the group must take its level rows along but stop there: the items are shared by
    // all groups, hence the comparison with the count taken at the start.
    c().execute("DELETE FROM GrupoAcesso WHERE GrupoAcessoID = :G", {{"G", g}});
    EXPECT_EQ(count(c(), "SELECT COUNT(*) FROM GrupoAcessoItem"), 0);
    EXPECT_EQ(count(c(), "SELECT COUNT(*) FROM Item"), itens);
}

TEST_P(SchemaShell, GroupWithUsersCannotBeDeleted) {
    const qint64 e = novaEmpresa();
    const qint64 g = novoGrupo(e);
    novoUsuario(e, novoColaborador(e), g, "a@b.com");
    // Level rows give way when their group is deleted, but a user blocks the deletion. Changing
    // this reference to a cascade would silently remove the users along with the group.
    EXPECT_THROW(c().execute("DELETE FROM GrupoAcesso WHERE GrupoAcessoID = :G", {{"G", g}}), DatabaseError);
    EXPECT_EQ(count(c(), "SELECT COUNT(*) FROM GrupoAcesso"), 1);
}

TEST_P(SchemaShell, DeletingAUserDeletesItsSignInLog) {
    const qint64 e = novaEmpresa();
    const qint64 u = novoUsuario(e, novoColaborador(e), novoGrupo(e), "a@b.com");
    c().execute("INSERT INTO LogAcesso (EmpresaID, UsuarioID, VersaoAplicativo, VersaoUpdate) "
                "VALUES (:E, :U, '2.0.202.0', 202)",
                {{"E", e}, {"U", u}});
    // The first sign-in leaves ultimoAcesso empty.
    EXPECT_TRUE(c().scalar("SELECT ultimoAcesso FROM LogAcesso").isNull());
    // The log row refers to the user, so this delete succeeds only if the reference cascades; a
    // restricting one would throw here.
    c().execute("DELETE FROM Usuario WHERE UsuarioID = :U", {{"U", u}});
    EXPECT_EQ(count(c(), "SELECT COUNT(*) FROM LogAcesso"), 0);
}

TEST_P(SchemaShell, NewRowsTakeTheDefaultsOfTheirWindows) {
    const qint64 e = novaEmpresa();
    // Only the company is given, so whatever the query below reads comes from the column defaults.
    c().execute("INSERT INTO EmpresaNotificacaoConfig (EmpresaID) VALUES (:E)", {{"E", e}});
    SqlQuery q(&c(), "SELECT Ferias, FeriasDiasAntes, Aniver, Exp1De, Exp1Ate, Exp2De, Exp2Ate, Exp3De, Exp3Ate "
                     "FROM EmpresaNotificacaoConfig");
    q.open();
    ASSERT_EQ(q.recordCount(), 1);
    EXPECT_FALSE(q.value("Ferias").toBool());
    EXPECT_EQ(q.value("FeriasDiasAntes").toInt(), 0);
    // Aniver has no default, unlike Ferias. It is checked with isNull() because toBool() would
    // read a null as false.
    EXPECT_TRUE(q.value("Aniver").isNull());
    EXPECT_EQ(q.value("Exp1De").toInt(), 0);
    // The defaults form the ranges 0 to 45, 46 to 90 and 150 to 195: the first two adjoin without
    // sharing a day, and 91 to 149 falls in none of them.
    EXPECT_EQ(q.value("Exp1Ate").toInt(), 45);
    EXPECT_EQ(q.value("Exp2De").toInt(), 46);
    EXPECT_EQ(q.value("Exp2Ate").toInt(), 90);
    EXPECT_EQ(q.value("Exp3De").toInt(), 150);
    EXPECT_EQ(q.value("Exp3Ate").toInt(), 195);

    c().execute("INSERT INTO EnviarEmail (EmpresaID, Para, CC, CCO) VALUES (:E, 'a@b.com', '', '')", {{"E", e}});
    // Enviado was left out of the insert, and with a single row in the table count() returns its
    // value, so this reads the default 0 rather than a number of rows.
    EXPECT_EQ(count(c(), "SELECT Enviado FROM EnviarEmail"), 0);
}

// Without this instantiation none of the parameterised tests above would run. The engines come
// from testEngines() at run time, and engineParamName supplies the suffix that tells their results
// apart.
INSTANTIATE_TEST_SUITE_P(Engines, SchemaShell, ::testing::ValuesIn(talvane::test::testEngines()),
                         talvane::test::engineParamName);

} // namespace
