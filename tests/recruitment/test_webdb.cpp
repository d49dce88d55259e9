// The web CV database on the loopback MariaDB: the talent-bank visibility
// rule, the company's CVs, the CPF match and the fresh connection per
// operation.

#include "webpeers.h"

#include "recruitment/webdb.h"

#include <gtest/gtest.h>

#include <QSet>

using talvane::recruitment::BancoWeb;
using talvane::test::BancoWebTeste;

namespace {

// Exercises the client's SQL rules and its per-operation connections against a real MariaDB
// database made new for each test. Rows go in through the fixture's root session, then are read
// back through BancoWeb, which works on a SqlConnection set to the restricted client account, so
// missing grants show up as they would for the client. The visibility tests append a rule's text
// to a WHERE clause and compare the ids found with the ids inserted.
class BancoWebTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Stands ahead of the constructor below, which takes host and port from TALVANE_TEST_MYSQL
        // by index without counting its parts.
        TALVANE_PRECISA_BANCO_WEB();
        web = std::make_unique<BancoWebTeste>();
        conexao = std::make_unique<talvane::data::SqlConnection>(QStringLiteral("sqlConnMySQL_teste"));
        conexao->setSettings(web->cliente());
    }
    // The rule is pasted in as SQL text, so it must refer to the table by the alias u and to the
    // company by the parameter EmpresaID.
    QSet<int> ids(const QString& regra, int empresa) {
        BancoWeb b(*conexao);
        QSet<int> out;
        for (const auto& l : b.consulta(QStringLiteral("SELECT u.idUsuario FROM usuario u WHERE ") + regra,
                                        {{QStringLiteral("EmpresaID"), empresa}}))
            out << l.value(QStringLiteral("idusuario")).toInt();
        return out;
    }
    // Members are destroyed in reverse order, so the client connection goes before this destructor
    // queues the database and its account for dropping.
    std::unique_ptr<BancoWebTeste> web;
    std::unique_ptr<talvane::data::SqlConnection> conexao;
};

TEST_F(BancoWebTest, TalentBankOffersACompanysCvsToOthersOnlyAfterThirtyWholeDays) {
    const int X = BancoWebTeste::X, Y = BancoWebTeste::Y;
    // dias and hora place the registration relative to the server's current date; disponivel 0
    // means the person is looking for a job.
    struct Caso { QVariant empresa; int dias; QString hora; int disponivel; bool paraX; bool paraY; };
    // A null company and company 0 both mean that nobody owns the CV, so its age does not matter.
    // For an owned one the limit is strict: at midnight 30 days back it is still hidden from the
    // other company, at 31 it is offered.
    const QList<Caso> casos = {
        {QVariant(), 29, "00:00:00", 0, true, true},  {QVariant(), 31, "00:00:00", 0, true, true},
        {0, 29, "00:00:00", 0, true, true},           {0, 30, "00:00:00", 0, true, true},
        {X, 29, "00:00:00", 0, true, false},          {X, 30, "00:00:00", 0, true, false},
        {X, 31, "00:00:00", 0, true, true},
        // Registered at 10:00 31 days back: 30 whole days before today's start.
        {X, 31, "10:00:00", 0, true, false},
        {Y, 29, "00:00:00", 0, false, true},          {Y, 30, "00:00:00", 0, false, true},
        {Y, 31, "00:00:00", 0, true, true},
        // Not looking for a job: offered to nobody.
        {QVariant(), 100, "00:00:00", 1, false, false}, {X, 29, "00:00:00", 1, false, false},
        {Y, 31, "00:00:00", 1, false, false},
    };
    // Filled in the order of casos, so index i pairs each generated id with its expectations.
    QList<int> chaves;
    for (int i = 0; i < casos.size(); ++i)
        chaves << web->usuario(QStringLiteral("U%1").arg(i), casos[i].empresa, casos[i].dias, casos[i].disponivel,
                               casos[i].hora);
    const QSet<int> vistosX = ids(talvane::recruitment::regraBancoTalentos(), X);
    const QSet<int> vistosY = ids(talvane::recruitment::regraBancoTalentos(), Y);
    for (int i = 0; i < casos.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(vistosX.contains(chaves[i]), casos[i].paraX);
        EXPECT_EQ(vistosY.contains(chaves[i]), casos[i].paraY);
    }
}

TEST_F(BancoWebTest, CompanysCvsAreItsOwnAndSharedOnesWhateverTheAvailability) {
    const int proprio = web->usuario(QStringLiteral("Proprio"), BancoWebTeste::X, 1, 1);
    const int compartilhado = web->usuario(QStringLiteral("Compart"), BancoWebTeste::Y, 1, 0);
    // Same owner, age and availability as the shared CV; only the usuarioEmpresa row added below
    // sets them apart.
    const int alheio = web->usuario(QStringLiteral("Alheio"), BancoWebTeste::Y, 1, 0);
    // Done as root because the client account may only SELECT from this table.
    web->root().execute(QStringLiteral("INSERT INTO usuarioEmpresa (idUsuario, EmpresaID) VALUES (:u, :e)"),
                        {{QStringLiteral("u"), compartilhado}, {QStringLiteral("e"), BancoWebTeste::X}});
    const QSet<int> vistos = ids(talvane::recruitment::regraCurriculosEmpresa(), BancoWebTeste::X);
    EXPECT_TRUE(vistos.contains(proprio));
    EXPECT_TRUE(vistos.contains(compartilhado));
    EXPECT_FALSE(vistos.contains(alheio));
}

TEST_F(BancoWebTest, CpfMatchComparesTrimmedTexts) {
    struct Caso { const char* central; const char* web; bool igual; };
    const Caso casos[] = {
        {"123.456.789-09", "123.456.789-09", true},
        {" 123.456.789-09", "123.456.789-09  ", true},
        {"12345678909", "123.456.789-09", false},  // punctuation is part of the text
        {"", "", false},                           // no CPF matches nobody
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.central);
        EXPECT_EQ(talvane::recruitment::mesmoCpf(QString::fromUtf8(c.central), QString::fromUtf8(c.web)), c.igual);
    }
    // The SQL form finds the same rows.
    const int padded = web->usuario(QStringLiteral("Padded"), QVariant());
    const int pontuado = web->usuario(QStringLiteral("Pontuado"), QVariant());
    // usuario() stores an empty CPF, and the client's UPDATE grant leaves out the cpf column, so
    // root sets it.
    web->root().execute(QStringLiteral("UPDATE usuario SET cpf = ' 123.456.789-09 ' WHERE idUsuario = :u"),
                        {{QStringLiteral("u"), padded}});
    web->root().execute(QStringLiteral("UPDATE usuario SET cpf = '12345678909' WHERE idUsuario = :u"),
                        {{QStringLiteral("u"), pontuado}});
    BancoWeb b(*conexao);
    // The stored text has a space on both sides and the argument two at the end, so a match needs
    // both trimmed.
    const auto linhas = b.consulta(QStringLiteral("SELECT u.idUsuario FROM usuario u WHERE ") +
                                       talvane::recruitment::regraCpf(),
                                   {{QStringLiteral("CPF"), talvane::recruitment::cpfParaConsulta("123.456.789-09  ")}});
    // Stops the test here when the count is wrong, since the next line indexes the first row.
    ASSERT_EQ(linhas.size(), 1);
    EXPECT_EQ(linhas[0].value(QStringLiteral("idusuario")).toInt(), padded);
}

TEST_F(BancoWebTest, EveryOperationRunsOnAFreshConnectionClosedAfterwardsEvenOnError) {
    BancoWeb b(*conexao);
    web->usuario(QStringLiteral("Ana"), QVariant());
    EXPECT_EQ(b.consulta(QStringLiteral("SELECT idUsuario FROM usuario")).size(), 1);
    EXPECT_FALSE(conexao->isOpen());
    // The client's account may not delete web users: the error reaches the
    // caller and the connection is closed all the same.
    EXPECT_THROW(b.comando(QStringLiteral("DELETE FROM usuario")), talvane::data::DatabaseError);
    EXPECT_FALSE(conexao->isOpen());
    EXPECT_THROW(b.consulta(QStringLiteral("SELECT nada FROM usuario")), talvane::data::DatabaseError);
    EXPECT_FALSE(conexao->isOpen());
    // The next operation works on a new connection.
    EXPECT_EQ(b.comando(QStringLiteral("UPDATE usuario SET Enviar = 1, EmpresaIDSolicitante = 7")), 1);
    EXPECT_FALSE(conexao->isOpen());
    // Counts the rows with Enviar = 1 from root's own session, so 1 shows that the client's update
    // outlived its closed connection.
    EXPECT_EQ(web->trabalhoDoSite(), 1);
    EXPECT_EQ(web->root().scalar(QStringLiteral("SELECT qtdEnvioEmail FROM usuario")).toInt(), 1);
}

} // namespace
