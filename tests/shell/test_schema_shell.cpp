// Tables of the shell on a fresh database: definitions, seeded states and
// cities, and the constraints the windows rely on.

#include "schemacheck.h"
#include "testdb.h"
#include "testdata.h"

#include "core/data/connection.h"
#include "core/data/schema.h"
#include "core/data/sqlquery.h"
#include "shell/schema_shell.h"

#include <gtest/gtest.h>

using talvane::data::ColType;
using talvane::data::DatabaseError;
using talvane::data::SchemaRegistry;
using talvane::data::SqlQuery;
using talvane::test::ColumnCase;
using talvane::test::count;
using talvane::test::insertRow;

namespace testdata = talvane::testdata;

namespace {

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

TEST_P(SchemaShell, SampleColumnsAreDefinedAndPresent) {
    talvane::test::checkColumns(SchemaRegistry::instance(), kColumns, QStringLiteral("shell"), &c());
}

TEST_P(SchemaShell, StatesAndCapitalsAreSeededOnceAndLinked) {
    // Seeding again (a later connection) adds nothing.
    c().begin();
    talvane::shell::seedEstadosCidades(c());
    c().commit();

    EXPECT_EQ(count(c(), "SELECT COUNT(*) FROM Estado"), 27);
    EXPECT_EQ(count(c(), "SELECT COUNT(DISTINCT Sigla) FROM Estado"), 27);
    EXPECT_EQ(count(c(), "SELECT COUNT(*) FROM Cidade"), 27);

    struct Capital { const char* cidade; const char* sigla; const char* estado; };
    const Capital casos[] = {
        {"São Paulo", "SP", "São Paulo"},
        {"Brasília", "DF", "Distrito Federal"},
        {"Goiânia", "GO", "Goiás"},
        {"Florianópolis", "SC", "Santa Catarina"},
        {"Rio de Janeiro", "RJ", "Rio de Janeiro"},
        {"Palmas", "TO", "Tocantins"},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(k.cidade);
        SqlQuery q(&c(), "SELECT e.Sigla, e.Estado FROM Cidade c JOIN Estado e ON e.EstadoID = c.EstadoID "
                         "WHERE c.Cidade = :Cidade");
        q.bind("Cidade", QString::fromUtf8(k.cidade));
        q.open();
        ASSERT_EQ(q.recordCount(), 1);
        EXPECT_EQ(q.value("Sigla").toString(), QString::fromUtf8(k.sigla));
        EXPECT_EQ(q.value("Estado").toString(), QString::fromUtf8(k.estado));
    }
}

TEST_P(SchemaShell, SeedingRestoresOnlyWhatIsMissing) {
    const qint64 sp = count(c(), "SELECT EstadoID FROM Estado WHERE Sigla = 'SP'");
    c().execute("DELETE FROM Cidade WHERE Cidade = 'Palmas'");
    c().execute("INSERT INTO Cidade (EstadoID, Cidade) VALUES (:E, 'Campinas')", {{"E", sp}});

    c().begin();
    talvane::shell::seedEstadosCidades(c());
    c().commit();

    EXPECT_EQ(count(c(), "SELECT COUNT(*) FROM Cidade WHERE Cidade = 'Palmas'"), 1);
    EXPECT_EQ(count(c(), "SELECT COUNT(*) FROM Cidade WHERE Cidade = 'Campinas'"), 1);
    EXPECT_EQ(count(c(), "SELECT COUNT(*) FROM Cidade"), 28);
    // Keys of existing states are kept (cities and people point to them).
    EXPECT_EQ(count(c(), "SELECT EstadoID FROM Estado WHERE Sigla = 'SP'"), sp);
}

TEST_P(SchemaShell, UserLoginIsUniqueAcrossCompanies) {
    const qint64 a = novaEmpresa(), b = novaEmpresa();
    novoUsuario(a, novoColaborador(a), novoGrupo(a), "rh@empresa.com.br");
    EXPECT_THROW(novoUsuario(b, novoColaborador(b), novoGrupo(b), "rh@empresa.com.br"), DatabaseError);
    EXPECT_EQ(count(c(), "SELECT COUNT(*) FROM Usuario"), 1);
}

TEST_P(SchemaShell, PasswordColumnHoldsAnArgon2idHash) {
    const qint64 e = novaEmpresa();
    const qint64 u = novoUsuario(e, novoColaborador(e), novoGrupo(e), "a@b.com");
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
    EXPECT_THROW(c().execute(nivel, {{"G", g}, {"I", 165}}), DatabaseError);

    c().execute("DELETE FROM GrupoAcesso WHERE GrupoAcessoID = :G", {{"G", g}});
    EXPECT_EQ(count(c(), "SELECT COUNT(*) FROM GrupoAcessoItem"), 0);
    EXPECT_EQ(count(c(), "SELECT COUNT(*) FROM Item"), itens);
}

TEST_P(SchemaShell, GroupWithUsersCannotBeDeleted) {
    const qint64 e = novaEmpresa();
    const qint64 g = novoGrupo(e);
    novoUsuario(e, novoColaborador(e), g, "a@b.com");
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
    c().execute("DELETE FROM Usuario WHERE UsuarioID = :U", {{"U", u}});
    EXPECT_EQ(count(c(), "SELECT COUNT(*) FROM LogAcesso"), 0);
}

TEST_P(SchemaShell, NewRowsTakeTheDefaultsOfTheirWindows) {
    const qint64 e = novaEmpresa();
    c().execute("INSERT INTO EmpresaNotificacaoConfig (EmpresaID) VALUES (:E)", {{"E", e}});
    SqlQuery q(&c(), "SELECT Ferias, FeriasDiasAntes, Aniver, Exp1De, Exp1Ate, Exp2De, Exp2Ate, Exp3De, Exp3Ate "
                     "FROM EmpresaNotificacaoConfig");
    q.open();
    ASSERT_EQ(q.recordCount(), 1);
    EXPECT_FALSE(q.value("Ferias").toBool());
    EXPECT_EQ(q.value("FeriasDiasAntes").toInt(), 0);
    EXPECT_TRUE(q.value("Aniver").isNull());
    EXPECT_EQ(q.value("Exp1De").toInt(), 0);
    EXPECT_EQ(q.value("Exp1Ate").toInt(), 45);
    EXPECT_EQ(q.value("Exp2De").toInt(), 46);
    EXPECT_EQ(q.value("Exp2Ate").toInt(), 90);
    EXPECT_EQ(q.value("Exp3De").toInt(), 150);
    EXPECT_EQ(q.value("Exp3Ate").toInt(), 195);

    c().execute("INSERT INTO EnviarEmail (EmpresaID, Para, CC, CCO) VALUES (:E, 'a@b.com', '', '')", {{"E", e}});
    EXPECT_EQ(count(c(), "SELECT Enviado FROM EnviarEmail"), 0);
}

INSTANTIATE_TEST_SUITE_P(Engines, SchemaShell, ::testing::ValuesIn(talvane::test::testEngines()),
                         talvane::test::engineParamName);

} // namespace
