// Tables of teams and team development on a fresh database: definitions and
// the referential rules the team windows rely on when they delete rows.

#include "schemacheck.h"
#include "testdb.h"
#include "testdata.h"

#include "core/data/connection.h"
#include "core/data/schema.h"
#include "core/data/sqlquery.h"

#include <gtest/gtest.h>

using talvane::data::ColType;
using talvane::data::DatabaseError;
using talvane::data::SchemaRegistry;
using talvane::test::ColumnCase;
using talvane::test::count;
using talvane::test::insertRow;

namespace testdata = talvane::testdata;

namespace {

// Helpers that insert the smallest rows the tests need, all for the fixture's company. Those that
// create a team or a package return its key, which the tests then use to link and delete rows.
class SchemaTeams : public talvane::test::CompanyTest<> {
protected:
    // The default null QVariant makes a team without a leader. Every team is named "Vendas", so a
    // test that creates two also needs the schema to accept a repeated name within one company.
    qint64 equipe(const QVariant& lider = QVariant()) {
        return testdata::equipe(c(), empresa).nome("Vendas").lider(lider).cria();
    }
    // A refusal by the database comes out of here as a DatabaseError, which the membership test
    // expects for a repeated pair.
    void membro(qint64 equipe, qint64 pessoa) { testdata::membro(c(), equipe, pessoa).cria(); }
    // Only the company, title and target date are given. The other columns are left to the schema,
    // which is what lets the package test read a default from this row.
    qint64 pacote() {
        return insertRow(c(), "INSERT INTO GestaoEncontro (EmpresaID, Titulo, DataMeta) VALUES (:E, 'Meta', :D)",
                         {{"E", empresa}, {"D", QDate(2025, 12, 31)}});
    }
};

// Table, column, type and length. The length counts for Text columns only; the other types carry
// 0.
const ColumnCase kColumns[] = {
    {"Equipe", "Nome", ColType::Text, 150},
    {"Equipe", "Descricao", ColType::Memo, 0},
    {"Equipe", "ColaboradorID", ColType::Integer, 0},
    {"EquipeMembro", "ColaboradorID", ColType::Integer, 0},
    {"EquipeIdeal", "Titulo", ColType::Text, 200},
    {"EquipeIdeal", "DataHora", ColType::DateTime, 0},
    {"EquipeIdealPerfil", "AAPIID", ColType::Integer, 0},
    {"EquipeIdealPerfil", "PerfilIdealCargoID", ColType::Integer, 0},
    {"EquipeEquipeIdeal", "EquipeIdealID", ColType::Integer, 0},
    {"GestaoEncontro", "Titulo", ColType::Text, 100},
    {"GestaoEncontro", "DataMeta", ColType::Date, 0},
    {"GestaoEncontro", "EncontroFinalizado", ColType::Boolean, 0},
    {"GestaoEncontro", "AnalistaVorsticoID", ColType::Integer, 0},
    {"GestaoEncontroColaborador", "EmpresaID", ColType::Integer, 0},
    {"GestaoEncontroIndicador", "Indicador", ColType::Text, 500},
    {"GestaoEncontroEncontro", "HoraInicio", ColType::Time, 0},
    {"GestaoEncontroEncontro", "Tema", ColType::Text, 100},
    {"GestaoEncontroEncontro", "Script", ColType::Memo, 0},
    {"GestaoEncontroEncontro", "Preparar", ColType::Boolean, 0},
    {"GestaoEncontroEncontroTarefa", "Tarefa", ColType::Text, 500},
    {"GestaoEncontroEncontroLicao", "Licao", ColType::Text, 200},
};

TEST_F(SchemaTeams, SampleColumnsAreDefinedAndPresent) {
    // The registry gives the definitions and the connection gives the database built from them, so
    // a sample column is looked up in both.
    talvane::test::checkColumns(SchemaRegistry::instance(), kColumns, QStringLiteral("teams"), &c());
}

TEST_F(SchemaTeams, MembershipIsOnePerTeamAndPerson) {
    const qint64 a = person();
    const qint64 q1 = equipe();
    const qint64 q2 = equipe();
    membro(q1, a);
    membro(q2, a); // a person may belong to several teams
    // The pair (q1, a) is already there. Neither the team nor the person is refused for being
    // repeated alone, as the insert into q2 has just shown; only the two together are.
    EXPECT_THROW(membro(q1, a), DatabaseError);
    // Two rows, one for q1 and one for q2: the refused insert added nothing and removed nothing.
    EXPECT_EQ(count(c(), "SELECT COUNT(*) FROM EquipeMembro WHERE ColaboradorID = :P", {{"P", a}}), 2);
}

TEST_F(SchemaTeams, DeletedTeamsAndPeopleLeaveNoMemberships) {
    const qint64 lider = person(QStringLiteral("Líder"));
    const qint64 a = person();
    const qint64 b = person();
    const qint64 q = equipe(lider);
    const qint64 outra = equipe();
    // Three memberships in all: a and b in the first team, b alone in the other. The leader gets
    // none, so deleting the leader does not touch these counts.
    membro(q, a);
    membro(q, b);
    membro(outra, b);
    const qint64 ideal = insertRow(c(), "INSERT INTO EquipeIdeal (EmpresaID, Titulo) VALUES (:E, 'Ideal')",
                                   {{"E", empresa}});
    // The link row has to exist before the team is deleted, or the later count of 0 would prove
    // nothing.
    c().execute("INSERT INTO EquipeEquipeIdeal (EquipeID, EquipeIdealID) VALUES (:Q, :I)", {{"Q", q}, {"I", ideal}});

    // Deleting the leader leaves the team without leader.
    c().execute("DELETE FROM Colaborador WHERE ColaboradorID = :P", {{"P", lider}});
    EXPECT_TRUE(c().scalar("SELECT ColaboradorID FROM Equipe WHERE EquipeID = :Q", {{"Q", q}}).isNull());

    // Deleting a team takes its memberships and ideal-team link, not the
    // ideal team nor the people's other memberships.
    c().execute("DELETE FROM Equipe WHERE EquipeID = :Q", {{"Q", q}});
    // Of the three memberships the two of the deleted team are gone; the one left is b in the
    // other team.
    EXPECT_EQ(count(c(), "SELECT COUNT(*) FROM EquipeMembro"), 1);
    EXPECT_EQ(count(c(), "SELECT COUNT(*) FROM EquipeEquipeIdeal"), 0);
    EXPECT_EQ(count(c(), "SELECT COUNT(*) FROM EquipeIdeal"), 1);

    // Deleting a person takes their memberships.
    c().execute("DELETE FROM Colaborador WHERE ColaboradorID = :P", {{"P", b}});
    // The last row belonged to b, so the count falls from 1 to 0 although the other team itself
    // still exists.
    EXPECT_EQ(count(c(), "SELECT COUNT(*) FROM EquipeMembro"), 0);
}

// The order of the deletions is the test: the package is refused while it has a meeting, then the
// meeting goes, then the same package delete succeeds.
TEST_F(SchemaTeams, PackageDefaultsAndDeletionRules) {
    const qint64 g = pacote();
    const qint64 p = person();
    // pacote() does not set this column, so the value read is the one the schema gives a new
    // package.
    EXPECT_FALSE(c().scalar("SELECT EncontroFinalizado FROM GestaoEncontro WHERE GestaoEncontroID = :G", {{"G", g}})
                     .toBool());
    // This participant and the indicator below stay in place until the end. The final delete
    // succeeds with both still there, which shows that the meeting alone held the package back.
    c().execute("INSERT INTO GestaoEncontroColaborador (GestaoEncontroID, ColaboradorID, EmpresaID) VALUES (:G, :P, :E)",
                {{"G", g}, {"P", p}, {"E", empresa}});
    c().execute("INSERT INTO GestaoEncontroIndicador (GestaoEncontroID, Indicador) VALUES (:G, 'Vendas +10%')",
                {{"G", g}});
    // Feito was left out of the insert. The query needs no WHERE because the database is fresh and
    // holds this one indicator.
    EXPECT_FALSE(c().scalar("SELECT Feito FROM GestaoEncontroIndicador").toBool());

    // Preparar and Efetivado are given here while Passos is left out, so that its default can be
    // read next.
    const qint64 encontro = insertRow(c(),
                                      "INSERT INTO GestaoEncontroEncontro (GestaoEncontroID, EncontroNum, Data, "
                                      "HoraInicio, HoraFim, Preparar, Efetivado) VALUES (:G, 1, :D, :I, :F, :T, :N)",
                                      {{"G", g},
                                       {"D", QDate(2025, 6, 2)},
                                       {"I", QTime(9, 0)},
                                       {"F", QTime(10, 30)},
                                       {"T", true},
                                       {"N", false}});
    // count() serves here to read one integer from the only meeting, the default of Passos, not to
    // count rows.
    EXPECT_EQ(count(c(), "SELECT Passos FROM GestaoEncontroEncontro"), 0);
    // The end time comes back with its minutes, 10:30 as it was bound.
    EXPECT_EQ(c().scalar("SELECT HoraFim FROM GestaoEncontroEncontro").toTime(), QTime(10, 30));
    c().execute("INSERT INTO GestaoEncontroEncontroTarefa (GestaoEncontroEncontroID, Tarefa) VALUES (:M, 'Ligar')",
                {{"M", encontro}});
    c().execute("INSERT INTO GestaoEncontroEncontroLicao (GestaoEncontroEncontroID, Licao) VALUES (:M, 'Ouvir')",
                {{"M", encontro}});
    EXPECT_FALSE(c().scalar("SELECT Feita FROM GestaoEncontroEncontroTarefa").toBool());

    // A package with meetings cannot be deleted.
    EXPECT_THROW(c().execute("DELETE FROM GestaoEncontro WHERE GestaoEncontroID = :G", {{"G", g}}), DatabaseError);
    // A meeting takes its tasks and lessons along.
    c().execute("DELETE FROM GestaoEncontroEncontro WHERE GestaoEncontroEncontroID = :M", {{"M", encontro}});
    // One task was inserted above, so 0 means it went with its meeting.
    EXPECT_EQ(count(c(), "SELECT COUNT(*) FROM GestaoEncontroEncontroTarefa"), 0);
    EXPECT_EQ(count(c(), "SELECT COUNT(*) FROM GestaoEncontroEncontroLicao"), 0);
    // Without meetings the package goes, with its participants and indicators.
    c().execute("DELETE FROM GestaoEncontro WHERE GestaoEncontroID = :G", {{"G", g}});
    EXPECT_EQ(count(c(), "SELECT COUNT(*) FROM GestaoEncontroColaborador"), 0);
    EXPECT_EQ(count(c(), "SELECT COUNT(*) FROM GestaoEncontroIndicador"), 0);
    // Only the row linking the person to the package was removed; the person stays.
    EXPECT_EQ(count(c(), "SELECT COUNT(*) FROM Colaborador WHERE ColaboradorID = :P", {{"P", p}}), 1);
}

} // namespace
